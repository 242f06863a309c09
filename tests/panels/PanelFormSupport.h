#pragma once
// A real form in front for the panel controls' tests, and a picture of a window's client area.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "gui/Form.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace paneltest {

// A popup form of that client size at (40, 40), shown in front with the focus.
inline RefPtr<Form> ShowForm(int width, int height) {
  RefPtr<Form> form;
  form.Attach(new Form());
  // Filled as a real form's client area is: a bare form leaves black around what it holds.
  form->BackgroundFill = true;
  form->SetStyle(WS_POPUP | WS_BORDER);
  form->EnsureHandle();
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, WS_POPUP | WS_BORDER, FALSE, 0);
  SetWindowPos(form->Handle_Get(), HWND_TOP, 40, 40, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  SetForegroundWindow(form->Handle_Get());
  SetActiveWindow(form->Handle_Get());
  EXPECT_TRUE(testsupport::PumpUntilIdle()) << "showing the form";
  return form;
}

// Repaints the window and writes its client area as build/screenshots/<name>.
inline bool ShootClient(HWND window, const std::wstring& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  testsupport::PumpUntilIdle();
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return testsupport::SaveScreenArea(client, name);
}

}  // namespace paneltest
