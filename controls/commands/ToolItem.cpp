// Toolbar items. Hot, pressed and checked looks are not stored: each paint works them out from
// the capture, the cursor and Checked.
#include "controls/commands/ToolItem.h"

#include "controls/commands/Toolbar.h"
#include "foundation/Rect.h"
#include "gui/Window.h"
#include "gui/draw/ControlPainters.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "gui/resources/ToolTipManager.h"

// Size of a plain item. Buttons and separators override it, and the bar's Measure and layout both
// work from the result.
SIZE ToolItem::GetPreferredSize() { return SIZE{22, 22}; }

// Null for an item without a parent or with a parent that is no toolbar; callers have to test it.
Toolbar* ToolItem::Toolbar_Get() { return dynamic_cast<Toolbar*>(GetParent()); }

int ToolItem::Orientation_Get() {
  Toolbar* bar = Toolbar_Get();
  return bar && IsVerticalSide(bar->Side) ? 2 : 1;
}

// Drag moves set the same marker again and again, so an unchanged one returns before it causes a
// repaint.
void ToolItem::DropMarker_Set(int marker) {
  if (marker == DropMarker) return;
  DropMarker = marker;
  Invalidate();
}

void ToolItem::OnMouseEnter() {
  if (Toolbar* bar = Toolbar_Get()) bar->ShowItemTip(this);
}

void ToolItem::PaintDropMarker(DC& dc) {
  if (DropMarker == MarkerNone) return;
  RECT r = GetClientRect();
  COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  if (DropMarker == MarkerOn) {
    dc.FillHatch(ink, ink, false, r);
    return;
  }
  bool vertical = Orientation_Get() == 2;
  RECT line = r;
  if (vertical) {
    if (DropMarker == MarkerBefore) line.bottom = line.top + 2;
    else line.top = line.bottom - 2;
  } else {
    if (DropMarker == MarkerBefore) line.right = line.left + 2;
    else line.left = line.right - 2;
  }
  dc.FillSolidRect(line, ink);
}

ToolButton::ToolButton() {
  Font gui(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  SetFont(gui);
}

// Returns the width of the current text and refreshes the cached text, width and height when the
// text has changed. Paint draws from these cached values and does not measure.
int ToolButton::MeasuredTextWidth() {
  String text = GetText();
  if (!text.Equals(_cachedText.Text())) {
    _cachedText.Assign(text.Text());
    // Marks the width as stale, so the block below measures again.
    _textWidth = -1;
  }
  if (_textWidth < 0) {
    Window* owner = GetOwnerWindow();
    // Without an owner window the width stays -1; GetPreferredSize then adds no room for text, and
    // a later call tries again.
    if (!owner) return _textWidth;
    if (_cachedText.IsEmpty()) {
      _textWidth = 0;
      _textHeight = 0;
    } else {
      owner->EnsureHandle();
      // Measured on the process's measuring DC: one of the bar's window would cost a round trip
      // to the window server for each button, made before the bar shows.
      DC dc(ScreenMeasureDc());
      SIZE extent = dc.GetTextExtent(_cachedText.Text(), -1, &GetFont());
      _textWidth = extent.cx;
      _textHeight = extent.cy;
    }
  }
  return _textWidth;
}

// A vertical bar shows no text, and there the drop-down strip adds height instead of width. In a
// horizontal bar a button with a strip and a text 40 wide takes 22 + 12 + 3 + 2 + 40 = 79 pixels.
SIZE ToolButton::GetPreferredSize() {
  SIZE size{22, 22};
  bool vertical = Orientation_Get() == 2;
  if (_hasDropDown) {
    if (vertical) size.cy += DropDownWidth;
    else size.cx += DropDownWidth;
  }
  Toolbar* bar = Toolbar_Get();
  if (bar && bar->ShowText_Get() && !vertical) {
    int w = MeasuredTextWidth();
    if (w > 0) size.cx += TextSpace + TextGap + w;
  }
  return size;
}

// The strip is cut from the end of the client rectangle, right or bottom. A horizontal button 34
// wide gives a button part of 0 to 22 and a strip of 22 to 34; without a strip, dropDown is empty
// and contains no point.
void ToolButton::SplitParts(RECT& button, RECT& dropDown) {
  button = GetClientRect();
  dropDown = RECT{0, 0, 0, 0};
  if (!_hasDropDown) return;
  dropDown = button;
  if (Orientation_Get() == 2) {
    button.bottom -= DropDownWidth;
    dropDown.top = button.bottom;
  } else {
    button.right -= DropDownWidth;
    dropDown.left = button.right;
  }
}

// A disabled button yields 1 even when checked. A captured button whose cursor has moved off looks
// released, which shows that letting go there will not click.
int ToolButton::PaintFlags() {
  if (!IsEnabled()) return 1;
  Toolbar* bar = Toolbar_Get();
  // While the bar paints, the answer comes from the cursor position it read once; otherwise there
  // is no value and the button asks for itself.
  std::optional<bool> painting = bar && IsShown() ? bar->CursorInsideInPaint(GetBounds()) : std::nullopt;
  bool inside = painting ? *painting : IsCursorInside();
  if (IsCaptured() && inside) return _checked ? 11 : 4;
  if (inside) return _checked ? 11 : 3;
  return _checked ? 8 : 1;
}

void ToolButton::Paint(DC& dc, const RECT& updateRect) {
  RECT button, dropDown;
  SplitParts(button, dropDown);
  int flags = PaintFlags();
  int orientation = Orientation_Get();
  CtrlSkin* skin = GetCurrentSkin();
  if (skin) skin->DrawToolButton(dc, button, orientation, flags);
  Toolbar* owner = Toolbar_Get();
  // In a bar that is not flat, a resting button gets a frame; the hot, pressed and checked looks
  // are left to the skin. Flag 1 also stands for disabled, hence the second test.
  if (flags == 1 && IsEnabled() && owner && !owner->Flat_Get()) Draw3dFrame(dc, button, true);
  // Flag 11 means checked and hot as well as checked and pressed; the capture tells the two apart.
  bool pressed = flags == 4 || (flags == 11 && IsCaptured());
  RECT imageArea = button;
  Toolbar* bar = Toolbar_Get();
  // The width is above zero only once GetPreferredSize has measured the text, so a button not yet
  // measured paints without it.
  if (orientation == 1 && bar && bar->ShowText_Get() && _textWidth > 0) {
    int height = button.bottom - button.top;
    // The picture gets a nearly square area at the left. At a height of 22 it ends at 21 and the
    // text starts at 23.
    imageArea.right = button.left + height - 1;
    RECT text{imageArea.right + TextGap, button.top + (height - _textHeight) / 2, button.right, 0};
    text.bottom = text.top + _textHeight;
    if (pressed) OffsetRect(&text, 1, 1);
    DcSelection font(dc, &GetFont());
    dc.DrawText(_cachedText.Text(), -1, text, GetSysColor(COLOR_WINDOWTEXT), DT_SINGLELINE);
  }
  if (!_image.IsEmpty()) {
    if (pressed) OffsetRect(&imageArea, 1, 1);
    dc.DrawSharedImage(_image, imageArea, !IsEnabled());
  }
  // The strip gets the same flags as the button part, so both look hot or pressed together.
  if (_hasDropDown && skin) skin->DrawDropDown(dc, dropDown, orientation, flags);
  // Comes after the picture and the strip, so that neither hides the marker.
  PaintDropMarker(dc);
  ToolItem::Paint(dc, updateRect);
}

// Shared by single and double click. Capture makes the matching release arrive here even when the
// cursor has left the button, and OnMouseUp takes it as the sign that the press began here.
void ToolButton::Press(MouseArgs& args) {
  if (!IsEnabled()) {
    // A button disabled during a press must not hold on to the mouse.
    if (IsCaptured()) Window::ReleaseMouseCapture();
    return;
  }
  SetCapture(true);
  Invalidate();
  UpdateCursor();
  OnMouseButtonDown(args);
}

void ToolButton::OnMouseDown(MouseArgs& args) {
  if (!(args.KeyState & MK_LBUTTON)) return;
  Press(args);
}

// Windows sends a double click in place of the second press, so it must also act as a press, or
// every second click of a quick series would be lost. Press may run handlers that destroy the
// button, hence the lookup by id.
void ToolButton::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  Press(args);
  if (ObjectIndex::Find(self) && IsEnabled()) DoubleClick.Invoke(args);
}

// Clicks only if the press began on this button and the release falls on one of its parts;
// released elsewhere, the press is dropped. MouseUp is raised in either case.
void ToolButton::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (IsEnabled() && IsCaptured()) {
    Window::ReleaseMouseCapture();
    Invalidate();
    RECT button, dropDown;
    SplitParts(button, dropDown);
    if (Rect(button).Contains(args.X, args.Y)) {
      OnClick();
    } else if (Rect(dropDown).Contains(args.X, args.Y)) {
      if (Toolbar* bar = Toolbar_Get()) bar->ShowDropDown(this);
    }
    // The click or drop-down may have removed this button, and then nothing below may touch it.
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  MouseUp.Invoke(args);
}

void ToolButton::OnClick() {
  if (Toolbar* bar = Toolbar_Get()) bar->OnButtonClick(this);
}

// A disabled button has no hot look, so only an enabled one is repainted.
void ToolButton::OnMouseEnter() {
  if (IsEnabled()) Invalidate();
  ToolItem::OnMouseEnter();
}

// The tip is hidden for a disabled button too, as entering one also shows it.
void ToolButton::OnMouseLeave() {
  if (IsEnabled()) Invalidate();
  if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
}

void ToolButton::Image_Set(const SharedImage* image) {
  if (_image.Replace(image)) Invalidate();
}

void ToolButton::Checked_Set(bool checked) {
  if (checked == _checked) return;
  _checked = checked;
  Invalidate();
}

void ToolButton::HasDropDown_Set(bool hasDropDown) {
  if (hasDropDown == _hasDropDown) return;
  _hasDropDown = hasDropDown;
  Invalidate();
}

// The thickness runs along the bar, so a separator takes 7 pixels of its length and 22 across.
SIZE ToolSeparator::GetPreferredSize() {
  return Orientation_Get() == 2 ? SIZE{22, Thickness} : SIZE{Thickness, 22};
}

void ToolSeparator::Paint(DC& dc, const RECT& updateRect) {
  if (CtrlSkin* skin = GetCurrentSkin()) skin->DrawSeparator(dc, GetClientRect(), Orientation_Get());
  PaintDropMarker(dc);
  ToolItem::Paint(dc, updateRect);
}
