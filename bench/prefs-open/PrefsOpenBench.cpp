// Preferences (command 18) until its first paint has ended, against a bare captioned window made
// with CreateWindowExW that holds the same windows: a tree view with the eight page names, a page
// with three check boxes and three push buttons. Both are timed the same way: a thread timer,
// which fires only once no paint is pending, ends the timing; destroying the captioned window
// stays out of it (Wine takes some 2 s for that).
#include <windows.h>
#include <commctrl.h>

#include "BenchTimer.h"
#include "controls/commands/CmdList.h"
#include "shell/KorvaneApp.h"
#include "support/PumpUntilIdle.h"

namespace {

double started = 0;
double elapsed = 0;
HWND shownDialog = nullptr;

const wchar_t BareClass[] = L"BenchPrefs";

// The shown dialog box or bare window of this thread: found among the thread's windows, as
// another program's window may hold the activation on a loaded machine.
BOOL CALLBACK MatchShown(HWND window, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (!IsWindowVisible(window) || (lstrcmpW(cls, L"#32770") != 0 && lstrcmpW(cls, BareClass) != 0)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The timing ends when the queue holds no paint; then the shown window is closed.
void CALLBACK EndOfFirstPaint(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  elapsed = bench::Now() - started;
  HWND shown = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), MatchShown, reinterpret_cast<LPARAM>(&shown));
  if (shown) PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
  shownDialog = shown;
}

double ProjectRound() {
  started = bench::Now();
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, EndOfFirstPaint);
  CmdList::ExecuteById(CmdType::Preferences);
  testsupport::PumpUntilIdle();
  return elapsed;
}

double BaselineRound() {
  static bool registered = false;
  if (!registered) {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = BareClass;
    RegisterClassExW(&cls);
    registered = true;
  }
  started = bench::Now();
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, EndOfFirstPaint);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND form = CreateWindowExW(WS_EX_DLGMODALFRAME, BareClass, L"Preferences", WS_CAPTION | WS_SYSMENU | WS_POPUP,
                              100, 100, 550, 350, nullptr, nullptr, instance, nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS,
                              8, 8, 150, 270, form, nullptr, instance, nullptr);
  const wchar_t* names[] = {L"General", L"Display", L"File View", L"Fonts and Colors", L"Confirmation", L"Hotkeys",
                            L"Tool Tabs", L"Archives"};
  HTREEITEM first = nullptr;
  for (const wchar_t* name : names) {
    TVINSERTSTRUCTW item{};
    item.hParent = TVI_ROOT;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT;
    item.item.pszText = const_cast<wchar_t*>(name);
    HTREEITEM made = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (!first) first = made;
  }
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
  HWND page = CreateWindowExW(0, BareClass, L"", WS_CHILD | WS_VISIBLE, 166, 8, 376, 270, form, nullptr, instance, nullptr);
  const wchar_t* boxes[] = {L"Allow only one instance at a time", L"Minimize to system tray", L"Save settings on exit"};
  for (int i = 0; i < 3; ++i) {
    HWND box = CreateWindowExW(0, L"Button", boxes[i], WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 8, 8 + i * 24, 360, 16, page,
                               nullptr, instance, nullptr);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  const wchar_t* buttons[] = {L"OK", L"Cancel", L"Apply"};
  for (int i = 0; i < 3; ++i) {
    HWND button = CreateWindowExW(0, L"Button", buttons[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 278 + i * 88, 290, 80, 24,
                                  form, nullptr, instance, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  ShowWindow(form, SW_SHOW);
  MSG msg;
  double before = elapsed;
  elapsed = -1;
  while (elapsed < 0 && GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  double taken = elapsed;
  elapsed = before;
  DestroyWindow(form);
  testsupport::PumpUntilIdle();
  return taken;
}

}  // namespace

int main() {
  KorvaneApp* app = new KorvaneApp();
  app->Init();
  // One warm-up round of each: classes registered, code paged in.
  ProjectRound();
  BaselineRound();
  double project = 0, baseline = 0;
  for (int i = 0; i < 3; ++i) {
    project += ProjectRound();
    baseline += BaselineRound();
  }
  testsupport::PumpUntilIdle();
  app->Exit();
  app->ReleaseRef();
  bench::Report(project, baseline);
  return 0;
}
