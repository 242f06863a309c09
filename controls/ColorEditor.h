#pragma once
// A colour swatch that opens the system colour dialog (its "..." button or a click on the
// swatch), and the captioned row that holds one.
#include "controls/EditorCtrl.h"

class ColorBox : public Control {
public:
  ColorBox();
  ~ColorBox() override;

  COLORREF Color_Get() const { return _color; }
  // A different colour is stored, painted and raises Changed.
  void Color_Set(COLORREF color);
  // The system colour dialog from the current colour; a different confirmed colour is set.
  void ChooseColor();

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnMouseUp(MouseArgs& args) override;

  MultiDelegate<EventArgs> Changed;
  Holder<Button> Browse;
  int32_t ButtonWidth = 16;

private:
  void OnBrowseClick(Object*& sender, EventArgs& args);

  COLORREF _color = 0;
};

class ColorEditor : public EditorCtrl {
public:
  ColorEditor();
  ~ColorEditor() override;

  COLORREF Color_Get() const { return Box->Color_Get(); }
  void OnCreate() override;
  void OnLayout() override;

  Holder<ColorBox> Box;
  int32_t BoxWidth = 80;

private:
  void OnBoxChanged(Object*& sender, EventArgs& args);
};
