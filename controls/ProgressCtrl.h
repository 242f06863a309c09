#pragma once
// The "Loading..." panel: a bold text, the progress glyph below it and a Cancel button below
// that, sized around them and centred in its parent. A click of Cancel posts CancelClicked, so its
// listeners run later on their own threads, once however often it was clicked meanwhile.
#include "controls/Button.h"
#include "controls/GlyphProgress.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "gui/Control.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"

class ProgressCtrl : public Control {
public:
  static constexpr int ButtonWidth = 75;
  static constexpr int ButtonHeight = 20;
  static constexpr int Spacing = 4;

  ProgressCtrl();
  ~ProgressCtrl() override;

  MultiMessenger CancelClicked;

  // The bold Arial of the loading texts.
  static void SetLoadingFont(Font& font);

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;

  GlyphProgress* Glyph_Get() const { return _glyph.Get(); }
  Button* CancelButton_Get() const { return _button.Get(); }
  SIZE TextSize_Get() const { return _textSize; }

private:
  void OnButtonClick(Object*& sender, EventArgs& args);

  Holder<GlyphProgress> _glyph;
  Holder<Button> _button;
  Font _font;
  // The text drawn once on the key colour, blitted without it at every paint.
  MemoryDC _text;
  SIZE _textSize{0, 0};
};
