#pragma once
// Bars of fixed content size for the docking and toolbar tests, and a form to dock them in.
#include "controls/docking/FrameDockContainer.h"
#include "controls/docking/FrameDockedCtrl.h"
#include "gui/draw/DC.h"
#include "gui/window/WindowTestSupport.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace docktest {

// Content of length x thickness along any side.
class FixedBar : public FrameDockedCtrl {
public:
  FixedBar(int length, int thickness) : _length(length), _thickness(thickness) {}
  SIZE Measure(int orientation, int) override {
    return orientation == 2 ? SIZE{_thickness, _length} : SIZE{_length, _thickness};
  }

private:
  int _length;
  int _thickness;
};

template <class T, class... A> RefPtr<T> Make(A... args) {
  RefPtr<T> p;
  p.Attach(new T(args...));
  return p;
}

// Repaints the form and saves its client area as the screen shows it (own-painted parts are blank
// in PrintWindow's picture); pixel answers the colour at a client point of the capture.
inline bool SaveFormFromScreen(Window* form, const wchar_t* name, POINT probe, COLORREF* pixel) {
  testsupport::PumpUntilIdle();
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpUntilIdle();
  RECT client = form->GetClientRect();
  POINT origin = form->ClientToScreen(0, 0);
  HDC screen = GetDC(nullptr);
  DC screenDc(screen);
  MemoryDC shot;
  bool made = shot.Create(&screenDc, client.right, client.bottom);
  if (made) ::BitBlt(shot.Handle_Get(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (!made) return false;
  GdiFlush();
  if (pixel) *pixel = shot.GetPixel(probe.x, probe.y);
  return testsupport::SaveScreenshot(static_cast<HBITMAP>(GetCurrentObject(shot.Handle_Get(), OBJ_BITMAP)), name);
}

}  // namespace docktest
