#include <gtest/gtest.h>

#include "ListTestSupport.h"

namespace listtest {

RefPtr<wintest::LogForm> ShowForm(int width, int height) {
  RefPtr<wintest::LogForm> form;
  form.Attach(new wintest::LogForm());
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

void SendKey(Window& window, WPARAM key) { ::SendMessageW(window.Handle_Get(), WM_KEYDOWN, key, 0); }

void SetKeyDown(int key, bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[key] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace listtest
