#pragma once
// The painted kinds of glyph buttons: a push button with centred text, a flat tool button with an
// image or text that can be checked, and a drop-down arrow.
#include "controls/GlyphButtonBase.h"
#include "gui/resources/SharedImage.h"

class GlyphButton : public GlyphButtonBase {
public:
  void Paint(DC& dc, const RECT& updateRect) override;
  // Button painter part 1: 1 normal, 2 hot, 3 pressed, 4 disabled.
  int PaintState();
};

class GlyphToolButton : public GlyphButtonBase {
public:
  void Paint(DC& dc, const RECT& updateRect) override;
  // Toolbar painter part 1: 1 normal or disabled, 2 hot, 3 pressed, 5 checked, 6 checked and hot.
  int PaintState();

  // A null or empty image clears it; any change repaints.
  void Image_Set(const SharedImage* image);
  const SharedImage& Image_Get() const { return _image; }
  void Checked_Set(bool checked);
  bool Checked_Get() const { return _checked; }

private:
  SharedImage _image;
  bool _checked = false;
};

class GlyphComboBoxButton : public GlyphButtonBase {
public:
  void Paint(DC& dc, const RECT& updateRect) override;
  // Scroll-bar arrow part 1: 5 normal, 6 hot, 7 pressed; a disabled button looks normal.
  int PaintState();
};
