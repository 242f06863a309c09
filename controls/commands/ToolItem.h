#pragma once
// The windowless items of a toolbar: buttons (image, optional text, optional drop-down part) and
// separators. Each item knows its place in the bar and the drop marker it shows while files are
// dragged over the bar.
#include "foundation/Holder.h"
#include "foundation/String.h"
#include "gui/Glyph.h"
#include "gui/resources/SharedImage.h"

class Toolbar;

class ToolItem : public Glyph {
public:
  enum { MarkerNone = 0, MarkerOn = 1, MarkerBefore = 2, MarkerAfter = 3 };

  ToolItem() { SetVisible(true); }

  void OnMouseEnter() override;

  virtual SIZE GetPreferredSize();

  // 2 in a bar docked on the left or right, else 1.
  int Orientation_Get();
  Toolbar* Toolbar_Get();
  void DropMarker_Set(int marker);
  // Draws the drop marker over the item's own drawing.
  void PaintDropMarker(DC& dc);

  RefPtr<Object> Tag;
  RefPtr<Object> FolderRef;
  String IconSource;
  int Index = -1;
  int DropMarker = MarkerNone;
};

class ToolButton : public ToolItem {
public:
  static constexpr int DropDownWidth = 12;
  static constexpr int TextGap = 2;
  static constexpr int TextSpace = 3;

  ToolButton();

  SIZE GetPreferredSize() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;

  // Tells the toolbar that the button part was clicked.
  virtual void OnClick();

  void Image_Set(const SharedImage* image);
  const SharedImage& Image_Get() const { return _image; }
  void Checked_Set(bool checked);
  bool Checked_Get() const { return _checked; }
  void HasDropDown_Set(bool hasDropDown);
  bool HasDropDown_Get() const { return _hasDropDown; }
  // The skin's flags: 1 normal or disabled, 3 hot, 4 pressed, 8 checked, 11 checked and hot or
  // pressed.
  int PaintFlags();
  // The button part and the drop-down strip of the client rectangle.
  void SplitParts(RECT& button, RECT& dropDown);

private:
  void Press(MouseArgs& args);
  // The text's width, measured once per text on a client DC of the owner window; -1 unmeasured.
  int MeasuredTextWidth();

  SharedImage _image;
  bool _checked = false;
  bool _hasDropDown = false;
  String _cachedText;
  int _textWidth = -1;
  int _textHeight = 0;
};

class ToolSeparator : public ToolItem {
public:
  static constexpr int Thickness = 7;

  SIZE GetPreferredSize() override;
  void Paint(DC& dc, const RECT& updateRect) override;
};
