#pragma once
// The one tool-tip window of the program: a borderless topmost popup holding a label that sizes
// itself to the text; the window is exactly the text plus frame and margin on each side.
#include "gui/Form.h"
#include "gui/LabelEx.h"

class ToolTipCtrl : public Form {
public:
  ToolTipCtrl();
  ~ToolTipCtrl() override;

  // Shows text with its top-left corner 24 pixels below (x, y), never taking the activation.
  void ShowAt(const wchar_t* text, int x, int y);

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseButtonDown(MouseArgs& args) override;
  void OnFocusChanged(bool gained, Widget* other) override;

  int X = 0;
  int Y = 0;
  String Text;
  RECT Border{1, 1, 1, 1};
  RECT Margin{2, 2, 2, 2};
  Holder<LabelEx> Label;
};
