#include "controls/Caret.h"

#include "gui/draw/Brush.h"
#include "gui/draw/DC.h"
#include "gui/draw/Rgn.h"

void Caret::Show(const RECT& rect) {
  Hide();
  _rect = rect;
  _window = GetDesktopWindow();
  _locked = LockWindowUpdate(_window) != FALSE;
  _shown = true;
  Draw();
}

void Caret::Hide() {
  if (!_shown) return;
  Draw();
  // A desktop left locked stops all painting, so only the lock taken here is given back, always.
  if (_locked) LockWindowUpdate(nullptr);
  _locked = false;
  _shown = false;
}

void Caret::Draw() {
  DcEx dc(_window, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  if (!dc.Handle_Get()) return;
  RectRgn clip(_rect.left, _rect.top, _rect.right, _rect.bottom);
  clip.Update();
  dc.SelectClipRegion(&clip);
  {
    DcSelection brush(dc, &GetHalftoneBrush());
    PatBlt(dc.Handle_Get(), _rect.left, _rect.top, _rect.right - _rect.left, _rect.bottom - _rect.top, PATINVERT);
  }
  dc.SelectClipRegion(nullptr);
}
