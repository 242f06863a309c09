#pragma once
// AutoScrollCtrl: the scrolling canvas under the viewers. The derived canvas sets its content size
// and vertical line step in its layout and paints shifted by the two scroll positions; this base
// shows the scroll bars and scrolls on the bars, the keys and the wheel.
//
// Sizes and positions are 64-bit: a hex dump of a large file is taller than any 32-bit pixel
// count. The bars take 32-bit values, so a content past their range is scaled into them.
#include <cstdint>

#include "controls/views/ScrollableCtrl.h"

class AutoScrollCtrl : public ScrollableCtrl {
public:
  // The largest range handed to a scroll bar unscaled.
  static constexpr int64_t BarRange = 0x3FFFFFFF;

  AutoScrollCtrl();
  ~AutoScrollCtrl() override;

  int64_t ContentWidth_Get() const { return _contentWidth; }
  int64_t ContentHeight_Get() const { return _contentHeight; }
  int64_t HScrollPos_Get() const { return _hPos; }
  int64_t VScrollPos_Get() const { return _vPos; }
  int VStep_Get() const { return _vStep; }

  // Negative values become 0; a change relayouts (which clamps) and repaints.
  void HScrollPos_Set(int64_t x);
  void VScrollPos_Set(int64_t y);
  // Clamp and apply a position, moving the window's pixels.
  void ScrollToX(int64_t x);
  void ScrollToY(int64_t y);
  // The client height rounded down to whole lines.
  int64_t PageHeight_Get();

  void OnLayout() override;
  void OnHScroll(uint32_t flags) override;
  void OnVScroll(uint32_t flags) override;
  void OnKeyDown(KeyArgs& args) override;
  void OnMouseWheel(MouseArgs& args) override;

  // The factor by which a content of this size is divided for its bar.
  static int64_t BarScale(int64_t content) { return content > BarRange ? content / BarRange + 1 : 1; }

protected:
  // Set by the derived layout before it runs this one.
  void ContentSize_Set(int64_t width, int64_t height) {
    _contentWidth = width;
    _contentHeight = height;
  }
  void VStep_Set(int step) { _vStep = step < 1 ? 1 : step; }

private:
  int ClientWidth();
  void ScrollBy(int64_t oldPos, int64_t newPos, bool vertical);

  int64_t _contentWidth = 0;
  int64_t _contentHeight = 0;
  int64_t _hPos = 0;
  int64_t _vPos = 0;
  int _vStep = 1;
};
