// A docked bar's geometry and its drag. The drag has no frame and no drop step: at every mouse
// move with the grip held the bar is inserted where the pointer is, in whichever side docker lies
// under it; the window keeps the mouse capture when it changes parent.
#include "controls/docking/FrameDockedCtrl.h"

#include "controls/docking/FrameDockContainer.h"
#include "controls/docking/FrameSideDocker.h"
#include "foundation/Logger.h"
#include "foundation/Rect.h"
#include "gui/draw/Cursor.h"
#include "gui/draw/SkinManager.h"

SIZE FrameDockedCtrl::Measure(int, int) { return SIZE{0, 0}; }

// The limit handed to Measure is below zero whatever the margins, so the content is measured
// without one. With the default margins and grip it is -1 - 2 - 2 - 8 = -13, and a horizontal bar
// then grows by 12 along and 2 across.
SIZE FrameDockedCtrl::GetPreferredSize(int orientation) {
  int grip = GripExtent();
  SIZE size = Measure(orientation, -1 - TrailingMargin - LeadingMargin - grip);
  int along = TrailingMargin + LeadingMargin + grip;
  int across = FarMargin + NearMargin;
  if (orientation == 2) {
    size.cy += along;
    size.cx += across;
  } else {
    size.cx += along;
    size.cy += across;
  }
  return size;
}

RECT FrameDockedCtrl::GetGripRect() {
  RECT r = GetClientRect();
  if (IsVertical()) {
    r.top += LeadingMargin;
    r.left += NearMargin;
    r.right -= FarMargin;
    r.bottom = r.top + GripExtent();
  } else {
    r.left += LeadingMargin;
    r.top += NearMargin;
    r.bottom -= FarMargin;
    r.right = r.left + GripExtent();
  }
  return r;
}

// Starts where GetGripRect ends; a hidden grip has extent 0, so the content then begins right
// after the leading margin.
RECT FrameDockedCtrl::GetContentRect() {
  RECT r = GetClientRect();
  if (IsVertical()) {
    r.top += LeadingMargin + GripExtent();
    r.bottom -= TrailingMargin;
    r.left += NearMargin;
    r.right -= FarMargin;
  } else {
    r.left += LeadingMargin + GripExtent();
    r.right -= TrailingMargin;
    r.top += NearMargin;
    r.bottom -= FarMargin;
  }
  return r;
}

// The margins feed GetPreferredSize, so a change of theme changes the bar's size as well as its
// content rectangle.
void FrameDockedCtrl::UpdateSkin() {
  DockCtrlBase::UpdateSkin();
  CtrlSkin* skin = GetCurrentSkin();
  bool flat = skin && skin->UsesSystemTheme();
  LeadingMargin = flat ? 0 : 2;
  TrailingMargin = flat ? 0 : 2;
  NearMargin = flat ? 0 : 1;
  FarMargin = flat ? 0 : 1;
}

void FrameDockedCtrl::GetCursor(int x, int y, Cursor*& cursor) {
  if (Rect(GetGripRect()).Contains(x, y)) cursor = &GetStandardCursor(CursorSizeAll);
}

// Capture doubles as the drag state: it is taken only on the grip, and OnMouseMove moves the bar
// only while it is held.
void FrameDockedCtrl::OnMouseDown(MouseArgs& args) {
  if (Rect(GetGripRect()).Contains(args.X, args.Y)) SetCapture(true);
  UpdateCursor();
  OnMouseButtonDown(args);
}

void FrameDockedCtrl::OnMouseMove(MouseArgs& args) {
  Logger::LogInfo(L"OnMouseMove");
  if (IsCaptured()) {
    // The button may have come up without OnMouseUp seeing it; the next move then ends the drag
    // here.
    if (GetKeyState(VK_LBUTTON) & 0x8000) {
      FrameDockContainer* container = nullptr;
      if (FrameSideDocker* docker = dynamic_cast<FrameSideDocker*>(GetParent()))
        container = dynamic_cast<FrameDockContainer*>(docker->GetParent());
      // The screen position is read afresh because args is relative to the bar, which itself
      // moves. Over the bar itself DropIndex gives its present index and InsertCtrl changes
      // nothing; over no bar it gives -1, which InsertCtrl raises to 0, the front.
      POINT p;
      if (container && ::GetCursorPos(&p))
        if (FrameSideDocker* target = container->SideDockerAt(p.x, p.y))
          target->InsertCtrl(target->DropIndex(this, p.x, p.y), this);
    } else {
      SetCapture(false);
    }
  }
  UpdateCursor();
  MouseMove.Invoke(args);
}

void FrameDockedCtrl::OnMouseUp(MouseArgs& args) {
  if (IsCaptured()) SetCapture(false);
  UpdateCursor();
  MouseUp.Invoke(args);
}
