#pragma once
// A thin bar the user drags to resize the areas on either side of it. The bar itself stays put
// during the drag: a caret shows where it would go, and the owner reads the distance and relays
// out when the drag ends.
#include "controls/Caret.h"
#include "foundation/MultiDelegate.h"
#include "gui/Control.h"

class Splitter : public Control {
public:
  Splitter();
  ~Splitter() override;

  // 1: a horizontal bar moving up and down; 2: a vertical bar moving left and right; 0: neither.
  int Orientation = 0;
  // The drag distance along the moving axis; a Moving listener may set it to hold the bar.
  int Offset = 0;
  bool ShowCaret = false;

  // From the splitter's current place to where the cursor would put it, along the moving axis.
  int GetDragPosition();
  bool IsDragging() const { return _dragging; }
  const Caret& Caret_Get() const { return _caret; }

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnRightMouseDown(MouseArgs& args) override;
  void GetCursor(int x, int y, Cursor*& cursor) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  MultiDelegate<EventArgs> DragStarted;
  MultiDelegate<EventArgs> Moving;
  MultiDelegate<EventArgs> Moved;
  MultiDelegate<EventArgs> DragEnded;
  MultiDelegate<EventArgs> DragCancelled;

private:
  void UpdateCaret();
  // Ends a drag: no capture, no bar, the desktop unlocked. False when no drag was running.
  bool EndDrag();

  POINT _startCursor{};
  RECT _startBounds{};
  RECT _startScreen{};
  bool _dragging = false;
  Caret _caret;
};
