/*
 * Shows a short text in a popup window that fits itself round its label. ShowAt stores the text
 * and position, gives the window an empty rectangle and asks for a layout; OnLayout then measures
 * the label and grows the window to match. OnCreate sets up the label after the base class has
 * done its part. A mouse move or press on the tip hides it.
 */
#include "gui/resources/ToolTipCtrl.h"

#include "foundation/WinVersion.h"
#include "gui/draw/DC.h"
#include "gui/draw/Theme.h"

ToolTipCtrl::ToolTipCtrl() {
  SetClassName(L"TToolTipCtrl");
  SetStyle((Style_Get() & ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU)) | WS_POPUP);
  SetExStyle(ExStyle_Get() | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  if (WinVersion::IsXpOrLater()) ClassStyle |= CS_DROPSHADOW;
}

ToolTipCtrl::~ToolTipCtrl() { DisposeOnce(); }

void ToolTipCtrl::ShowAt(const wchar_t* text, int x, int y) {
  Text.Assign(text ? text : L"");
  X = x;
  Y = y;
  Label->SetText(Text.Text());
  // Only the corner counts here, (200, 300) giving (200, 324); OnLayout finds the size from the
  // label.
  SetBounds(x, y + 24, x, y + 24);
  if (!IsMinimized()) RequestLayout();
  EnsureHandle();
  if (Handle_Get()) ShowWindow(Handle_Get(), SW_SHOWNOACTIVATE);
}

void ToolTipCtrl::OnCreate() {
  ObjectId self = ObjectId_Get();
  Form::OnCreate();
  // The id taken before the base call shows whether this object outlived it; the label is touched
  // only if it did.
  if (!ObjectIndex::Find(self)) return;
  Label->AutoSize = true;
  Label->MultiLine = true;
  Label->Transparent = true;
  Label->Parent_Set(this);
  Label->SetVisible(true);
}

void ToolTipCtrl::OnLayout() {
  // The window is made when the first tip is due, never by a layout (a skin change lays out all).
  if (!Handle_Get()) {
    Form::OnLayout();
    return;
  }
  RECT c = GetClientRect();
  int left = c.left + Border.left + Margin.left;
  int top = c.top + Border.top + Margin.top;
  Label->SetBounds(left, top, left, top);
  if (!IsMinimized()) Label->DoLayout();
  RECT label = Label->GetBounds();
  // label.right already includes the left border and margin: a label 100 wide runs from 3 to 103,
  // so the client width is 106.
  int width = label.right + Margin.right + Border.right;
  int height = label.bottom + Margin.bottom + Border.bottom;
  if (width != c.right || height != c.bottom) {
    RECT screen = ClientToScreenRect(RECT{0, 0, width, height});
    RECT frame = AdjustRect(screen.left, screen.top, screen.right, screen.bottom);
    SetBounds(frame.left, frame.top, frame.right, frame.bottom);
    Invalidate();
  }
  Form::OnLayout();
}

void ToolTipCtrl::Paint(DC& dc, const RECT& updateRect) {
  if (Theme* theme = Theme::Instance()) theme->ToolTip.Draw(dc, 1, GetClientRect());
  Form::Paint(dc, updateRect);
}

void ToolTipCtrl::OnMouseMove(MouseArgs& args) {
  SetVisible(false);
  Form::OnMouseMove(args);
}

void ToolTipCtrl::OnMouseButtonDown(MouseArgs& args) {
  SetVisible(false);
  Form::OnMouseButtonDown(args);
}

void ToolTipCtrl::OnFocusChanged(bool gained, Widget* other) {
  // The tip never keeps the focus: it goes straight back where it came from.
  if (other) other->SetFocus(true);
  Form::OnFocusChanged(gained, other);
}
