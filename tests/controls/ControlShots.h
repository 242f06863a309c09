#pragma once
// A picture of a real window's client area, taken from the screen after it has painted.
#include <windows.h>

#include <string>

#include "gui/draw/DC.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace controltest {

// Copies the client area of window into shot (which must outlive the check of its pixels) and
// writes it as name under build/screenshots.
inline bool ShootClient(HWND window, DibMemDc& shot, const std::wstring& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpUntilIdle();
  RECT client;
  GetClientRect(window, &client);
  ClientDC screen(window);
  if (!shot.Create(&screen, client.right, client.bottom)) return false;
  shot.BitBlt(screen, 0, 0, client.right, client.bottom, 0, 0, SRCCOPY);
  return testsupport::SaveScreenshot(static_cast<HBITMAP>(GetCurrentObject(shot.Handle_Get(), OBJ_BITMAP)), name);
}

}  // namespace controltest
