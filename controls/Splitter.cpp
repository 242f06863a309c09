// The splitter's drag. A drag ends on release, on a right press or when the capture is lost to
// another window (Alt+Tab, a message box); every one of these paths takes the bar off the screen,
// since the caret holds the desktop's update lock while it is shown.
#include "controls/Splitter.h"

#include "gui/draw/Cursor.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"

namespace {

Cursor* SystemCursor(int orientation) {
  static Cursor sizeNs, sizeWe;
  Cursor& cursor = orientation == 1 ? sizeNs : sizeWe;
  // Loaded at first use and kept in the statics, so later calls skip the load; after a failed load
  // the next call tries again.
  if (!cursor.Handle_Get()) cursor.SetHandle(LoadCursorW(nullptr, orientation == 1 ? IDC_SIZENS : IDC_SIZEWE), true);
  return cursor.Handle_Get() ? &cursor : nullptr;
}

}  // namespace

Splitter::Splitter()
    : DragStarted(this), Moving(this), Moved(this), DragEnded(this), DragCancelled(this) {
  OpaquePaint = true;
}

Splitter::~Splitter() { _caret.Hide(); }

int Splitter::GetDragPosition() {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT now = GetBounds();
  // Starting edge plus cursor travel, less the present edge: from left 100 with the cursor 30
  // further right this gives 30, and 0 once the bar itself stands at 130. Offset plays no part, so
  // a limit set by a Moving listener does not show here.
  if (Orientation == 2) return _startBounds.left + (cursor.x - _startCursor.x) - now.left;
  return _startBounds.top + (cursor.y - _startCursor.y) - now.top;
}

void Splitter::Paint(DC& dc, const RECT& updateRect) {
  if (CtrlSkin* skin = GetCurrentSkin()) dc.FillSolidRect(updateRect, skin->GetFaceColor());
  Control::Paint(dc, updateRect);
}

void Splitter::GetCursor(int, int, Cursor*& cursor) {
  cursor = Orientation == 1 || Orientation == 2 ? SystemCursor(Orientation) : nullptr;
}

void Splitter::OnMouseDown(MouseArgs& args) {
  if (!(args.KeyState & MK_LBUTTON)) return Control::OnMouseDown(args);
  ObjectId self = ObjectId_Get();
  _dragging = true;
  SetCapture(true);
  Offset = 0;
  _startBounds = GetBounds();
  // Screen coordinates, because the caret is placed on the desktop and not inside the parent.
  _startScreen = GetScreenBounds();
  GetCursorPos(&_startCursor);
  DragStarted.Invoke();
  // A listener may have destroyed the splitter, so it is looked up by id before another member is
  // touched.
  if (!ObjectIndex::Find(self)) return;
  UpdateCaret();
  Control::OnMouseDown(args);
}

void Splitter::OnMouseMove(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (_dragging && IsCaptured()) {
    POINT cursor{};
    GetCursorPos(&cursor);
    int offset = Orientation == 2 ? cursor.x - _startCursor.x : cursor.y - _startCursor.y;
    if (offset != Offset) {
      int old = Offset;
      Offset = offset;
      if (Moving.HasHandlers()) Moving.Invoke();
      if (!ObjectIndex::Find(self)) return;
      // Compared again because Moving may have put Offset back: if it was 40, the cursor gives 55
      // and the listener sets 40, the bar stays and Moved is not raised.
      if (Offset != old) {
        UpdateCaret();
        Moved.Invoke();
        if (!ObjectIndex::Find(self)) return;
      }
    }
  }
  Control::OnMouseMove(args);
}

bool Splitter::EndDrag() {
  if (!_dragging) return false;
  // Cleared first: releasing the capture below comes back here as WM_CAPTURECHANGED.
  _dragging = false;
  SetCapture(false);
  _caret.Hide();
  return true;
}

void Splitter::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  // The capture and the bar are already gone when listeners run, so they may lay out or open a
  // window.
  if (EndDrag()) DragEnded.Invoke();
  if (ObjectIndex::Find(self)) Control::OnMouseUp(args);
}

void Splitter::OnRightMouseDown(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (EndDrag()) DragCancelled.Invoke();
  if (ObjectIndex::Find(self)) Control::OnRightMouseDown(args);
}

LRESULT Splitter::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // lParam names the window gaining the capture; a message naming the splitter itself does not
  // cancel the drag.
  if (msg == WM_CAPTURECHANGED && _dragging && reinterpret_cast<HWND>(lParam) != Handle_Get()) {
    ObjectId self = ObjectId_Get();
    if (EndDrag()) DragCancelled.Invoke();
    if (!ObjectIndex::Find(self)) return 0;
  }
  return Control::WndProc(msg, wParam, lParam);
}

void Splitter::UpdateCaret() {
  if (!ShowCaret || !_dragging || !IsCaptured()) {
    _caret.Hide();
    return;
  }
  // Shifted from the starting place each time, so moves never add up: left 200 with Offset -15
  // gives 185.
  RECT bar = _startScreen;
  if (Orientation == 2) {
    bar.left += Offset;
    bar.right += Offset;
  } else if (Orientation == 1) {
    bar.top += Offset;
    bar.bottom += Offset;
  }
  _caret.Show(bar);
}
