#pragma once
// Brushes: a Brush only carries a handle set or attached from outside (the stock null brush, a
// DC's previous brush); a SolidBrush makes its own from a colour; a TextureBrush is given a
// pattern brush.
#include "gui/draw/GdiObject.h"

class Brush : public GdiObject {
public:
  Brush() : GdiObject(OBJ_BRUSH) {}
  ~Brush() override = default;
};

class SolidBrush : public Brush {
public:
  explicit SolidBrush(COLORREF color) : _color(color) {}
  ~SolidBrush() override = default;

  void SetColor(COLORREF color) { SetDescription(_color, color); }
  COLORREF Color_Get() const { return _color; }

protected:
  void CreateHandle(HGDIOBJ& out) override { out = CreateSolidBrush(_color); }

private:
  COLORREF _color;
};

class TextureBrush : public Brush {
public:
  TextureBrush() = default;
  ~TextureBrush() override = default;
};

// The stock NULL_BRUSH, borrowed for the life of the process: outlines without a fill.
extern Brush NullBrush;

// The process-wide 50 % halftone brush (a one-pixel checkerboard), made on first use; the
// splitter's drag bar paints with it.
TextureBrush& GetHalftoneBrush();
