#pragma once
// A windowless busy indicator: ten frames of a bitmap strip of the control library, one below
// the other, shown in turn by a 100 ms timer and stretched over the glyph. The strip is loaded
// on the first layout or paint inside a window; white pixels of the strip are not drawn.
#include "foundation/Timer.h"
#include "gui/Glyph.h"
#include "gui/draw/DC.h"
#include "gui/resources/SharedImage.h"

class GlyphProgress : public Glyph {
public:
  static constexpr int FrameCount = 10;
  static constexpr int IntervalMs = 100;
  static constexpr unsigned StripId = 103;
  static constexpr unsigned AlternateStripId = 104;
  static constexpr COLORREF KeyColor = RGB(255, 255, 255);

  GlyphProgress();
  ~GlyphProgress() override;

  // Selects the second strip; read when the strip is loaded.
  bool AlternateLook = false;

  // Loads the strip and starts the animation, once, as soon as the glyph is inside a window.
  void EnsureLoaded();

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;

  bool Loaded_Get() const { return _loaded; }
  bool Animating_Get() const { return _timer.IsRunning(); }
  int Frame_Get() const { return _frame; }
  int FrameWidth_Get() const { return _frameWidth; }
  int FrameHeight_Get() const { return _frameHeight; }

protected:
  // The strip to show; null when it cannot be had.
  virtual SharedImage* LoadStrip();

private:
  void OnTick(Object*& sender, EventArgs& args);

  Timer _timer;
  SharedImage _strip;
  MemoryDC _stripDc;
  bool _loaded = false;
  RECT _source{0, 0, 0, 0};
  int _frame = 0;
  int _frameWidth = 0;
  int _frameHeight = 0;
};
