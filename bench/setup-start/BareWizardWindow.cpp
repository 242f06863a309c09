// The setup-start benchmark's baseline: the least a Win32 wizard does before a person sees it. A
// 500 x 405 window with a white band of 68 pixels, a 48 x 48 bitmap in it, a label and three
// buttons, shown; after its first paint, with nothing left to paint, it signals the event named by
// KORV_PROBE_PAINTED and ends.
#include <windows.h>

#include "bench/BareWindowLoop.h"

namespace {

HANDLE painted = nullptr;
HBITMAP picture = nullptr;

LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case bench::WM_CHECKPAINTED:
      bench::CheckPainted(h, painted);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT client;
      GetClientRect(h, &client);
      RECT band{0, 0, client.right, 68};
      FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, picture);
      BitBlt(dc, client.right - 16 - 48, 10, 48, 48, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  painted = bench::OpenPaintedEvent();
  picture = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(143), IMAGE_BITMAP, 0, 0, 0));
  WNDCLASSW wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"KorvaneBenchBareWizard";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"Korvane", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                                100, 100, 500, 405, nullptr, nullptr, instance, nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND label = CreateWindowExW(0, L"Static", L"The installer will guide you through the steps required to install Korvane.",
                               WS_CHILD | WS_VISIBLE, 16, 86, 450, 32, window, nullptr, instance, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  const wchar_t* captions[] = {L"Cancel", L"< &Back", L"&Next >"};
  for (int i = 0; i < 3; ++i) {
    HWND button = CreateWindowExW(0, L"Button", captions[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 228 + 88 * i, 341,
                                  80, 24, window, nullptr, instance, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  ShowWindow(window, SW_SHOW);
  return bench::RunUntilPainted(window);
}
