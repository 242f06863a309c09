#pragma once
// A cosmetic pen of one pixel: colour and style.
#include "gui/draw/GdiObject.h"

class Pen : public GdiObject {
public:
  explicit Pen(COLORREF color = 0, int style = PS_SOLID) : GdiObject(OBJ_PEN), _color(color), _style(style) {}
  ~Pen() override = default;

  // Another colour drops the handle; the next GetHandle makes a new pen.
  void SetColor(COLORREF color) { SetDescription(_color, color); }
  COLORREF Color_Get() const { return _color; }
  int Style_Get() const { return _style; }
  int Width_Get() const { return 1; }

protected:
  void CreateHandle(HGDIOBJ& out) override { out = CreatePen(_style, 1, _color); }

private:
  COLORREF _color;
  int _style;
};
