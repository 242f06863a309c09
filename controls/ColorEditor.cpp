/*
 * Shows a colour as a filled box and lets the user pick another. A click on the box or on its
 * button runs ChooseColor, which passes a different confirmed colour to Color_Set; that stores it,
 * repaints and raises Changed. The captioned row listens to its box and raises its own Changed in
 * turn.
 */
#include "controls/ColorEditor.h"

#include "gui/draw/DC.h"
#include "gui/resources/CommonDialogs.h"

ColorBox::ColorBox() : Changed(this) {
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  Browse->Click.Bind(this, &ColorBox::OnBrowseClick);
}

ColorBox::~ColorBox() { DisposeOnce(); }

void ColorBox::Color_Set(COLORREF color) {
  if (color == _color) return;
  _color = color;
  Invalidate();
  Changed.Invoke();
}

void ColorBox::ChooseColor() {
  ColorDialog dialog;
  COLORREF chosen = _color;
  if (dialog.Execute(this, chosen, _color) && chosen != _color) Color_Set(chosen);
}

void ColorBox::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Browse->Parent_Set(this);
  Browse->SetText(L"...");
  Browse->SetVisible(true);
}

void ColorBox::OnLayout() {
  RECT r = GetClientRect();
  // A box narrower than the button gives it the whole width; an 80-pixel box puts a 16-pixel
  // button at 64.
  int left = r.right - r.left < ButtonWidth ? r.left : r.right - ButtonWidth;
  Browse->SetBounds(left, r.top, r.right, r.bottom);
  Control::OnLayout();
}

void ColorBox::Paint(DC& dc, const RECT& updateRect) {
  dc.FillSolidRect(GetClientRect(), _color);
  Control::Paint(dc, updateRect);
}

void ColorBox::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  ChooseColor();
  // Changed handlers may have destroyed the box, so its id is checked before members are used.
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  if (MouseUp.HasHandlers()) MouseUp.Invoke(args);
}

void ColorBox::OnBrowseClick(Object*&, EventArgs&) { ChooseColor(); }

ColorEditor::ColorEditor() { Box->Changed.Bind(this, &ColorEditor::OnBoxChanged); }

ColorEditor::~ColorEditor() { DisposeOnce(); }

void ColorEditor::OnCreate() {
  ObjectId self = ObjectId_Get();
  EditorCtrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Box->Parent_Set(this);
  Box->SetVisible(true);
}

void ColorEditor::OnLayout() {
  RECT r = GetClientRect();
  int captionRight = LayoutCaption();
  // Short of room, the box starts right after the caption gap and shrinks, down to zero width.
  int left = BoxWidth < r.right - captionRight - EditorGap ? r.right - BoxWidth : captionRight + EditorGap;
  if (left > r.right) left = r.right;
  Box->SetBounds(left, r.top, r.right, r.bottom);
  Control::OnLayout();
}

void ColorEditor::OnBoxChanged(Object*&, EventArgs&) { Changed.Invoke(); }
