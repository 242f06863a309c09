// The startup benchmark's baseline: the least a Win32 program with a list does before a person
// sees it. A window with a report list view of four columns and 200 rows (added with redraw off),
// shown; after its first paint, with nothing left to paint, it signals the event named by
// KORV_PROBE_PAINTED and ends.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "bench/BareWindowLoop.h"

namespace {

HWND mainWindow = nullptr;
HANDLE painted = nullptr;

LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case bench::WM_CHECKPAINTED:
      bench::CheckPainted(h, painted);
      return 0;
    case WM_SIZE:
      if (HWND list = GetDlgItem(h, 1)) MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  painted = bench::OpenPaintedEvent();
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"KorvaneBenchBareList";
  RegisterClassW(&wc);
  mainWindow = CreateWindowExW(0, wc.lpszClassName, L"Bare list", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100,
                               800, 600, nullptr, nullptr, instance, nullptr);
  RECT client;
  GetClientRect(mainWindow, &client);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, client.right,
                              client.bottom, mainWindow, reinterpret_cast<HMENU>(1), instance, nullptr);
  const wchar_t* headers[] = {L"Name", L"Size", L"Type", L"Modified"};
  for (int i = 0; i < 4; ++i) {
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 150;
    col.pszText = const_cast<wchar_t*>(headers[i]);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
  }
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int row = 0; row < 200; ++row) {
    std::wstring text = L"file" + std::to_wstring(row) + L".txt";
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = &text[0];
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const wchar_t* cells[] = {L"1 KB", L"Text Document", L"2026-01-01 12:00"};
    for (int sub = 1; sub < 4; ++sub) {
      LVITEMW cell = {};
      cell.iSubItem = sub;
      cell.pszText = const_cast<wchar_t*>(cells[sub - 1]);
      SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ShowWindow(mainWindow, SW_SHOW);
  return bench::RunUntilPainted(mainWindow);
}
