#include "foundation/AidWnd.h"

#include "foundation/WinVersion.h"

const wchar_t* AidWnd::ClassName = L"AidWnd";

namespace {

LRESULT CALLBACK AidWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  AidWnd* wnd = reinterpret_cast<AidWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (wnd && wnd->receiver) wnd->receiver->OnMessage(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

bool AidWnd::Create(IMsgCallback* receiver, AidWnd& wnd) {
  if (wnd.handle && wnd.receiver != receiver) Destroy(wnd);
  wnd.receiver = receiver;
  if (wnd.handle) return true;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(instance, ClassName, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = AidWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = ClassName;
    RegisterClassExW(&wc);  // another thread may have won the race; creation tells
  }
  HWND parent = WinVersion::IsWin2000OrLater() ? HWND_MESSAGE : nullptr;
  HWND hwnd = CreateWindowExW(0, ClassName, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, parent, nullptr, instance, &wnd);
  if (!hwnd) return false;
  wnd.handle = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&wnd));
  return true;
}

void AidWnd::Destroy(AidWnd& wnd) {
  HWND hwnd = wnd.handle;
  if (!hwnd) return;
  wnd.handle = nullptr;
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(hwnd);
  } else if (IsWindow(hwnd)) {
    // The owner thread may still pump messages (a thread that was left to finish on its own):
    // it must never reach the pair again, and it closes the window itself.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
  }
}
