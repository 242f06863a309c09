/*
 * Puts forms and menus on the real screen and drives them from the test's own thread. A capture
 * leaves its picture name, and for a menu bar the window, in shared variables, starts a timer and
 * enters the menu's modal loop; the timer runs inside that loop, copies the popup and ends the
 * menu. The outcome returns through the same variables, so captures must run one at a time. Other
 * helpers skip the screen and hand menu messages straight to the router, or open, focus and close
 * the form around a folder view.
 */
#include "tests/controls/MenuTestSupport.h"

#include "gui/draw/DC.h"
#include "support/Pump.h"
#include "support/Screenshot.h"

namespace menutest {

namespace {

std::wstring pendingName;
HWND alsoWindow = nullptr;
bool saved = false;
SIZE savedSize{};

// Runs inside the menu's own loop: once the popup window is up and painted, copies it.
void CALLBACK CaptureTick(HWND, UINT, UINT_PTR id, DWORD) {
  // #32768 is the window class Win32 uses for popup menus. Until such a window is visible the tick
  // just returns, and the timer tries again 100 ms later.
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  // Stopped before the slower work, so no second tick follows for the same menu.
  KillTimer(nullptr, id);
  // Paints what is still pending at once; otherwise the copy could show a half-drawn menu.
  RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW);
  RECT r;
  GetWindowRect(popup, &r);
  if (alsoWindow) {
    RECT w;
    GetWindowRect(alsoWindow, &w);
    UnionRect(&r, &r, &w);
  }
  saved = testsupport::SaveScreenArea(r, pendingName + L".png");
  savedSize = SIZE{r.right - r.left, r.bottom - r.top};
  // Ends the modal loop, which lets the call that opened the menu return to the waiting helper.
  EndMenu();
}

}  // namespace

RefPtr<Form> NewViewForm(FolderView* view) {
  RefPtr<Form> form = commandtest::Own(new Form());
  form->SetStyle(WS_POPUP | WS_BORDER);
  form->SetBounds(500, 60, 700, 200);
  // The window is made before the view becomes its child.
  form->EnsureHandle();
  view->Parent_Set(form);
  view->SetBounds(0, 0, 100, 50);
  return form;
}

void CloseViewForm(RefPtr<Form>& form) {
  form->DestroyHandle();
  form.Release();
  testsupport::PumpWaiting();
}

bool FocusView(Form* form, FolderView* view) {
  ShowWindow(form->Handle_Get(), SW_SHOW);
  SetForegroundWindow(form->Handle_Get());
  view->SetFocus(true);
  // Becoming active takes messages, so they are pumped until both registries name this view. The
  // result is false if that does not happen.
  return testsupport::PumpUntil([view] {
    return FolderSelectionManager::Instance()->Active_Get() == view &&
           FolderSelectableManager::Instance()->Active_Get() == view;
  });
}

RefPtr<Form> ShownForm() {
  RefPtr<Form> form = commandtest::Own(new Form());
  // Filled as a real form's client area is, and tall enough for the file menu: the pictures of
  // its menus would otherwise show black around them, a bare form or the screen below it.
  form->BackgroundFill = true;
  form->SetBounds(60, 60, 460, 460);
  form->EnsureHandle();
  ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
  testsupport::PumpWaiting();
  return form;
}

LRESULT InitPopup(SubMenu* menu) {
  // WM_INITMENUPOPUP carries the menu's handle in wParam, so no menu has to be open for its
  // filling and measuring to run.
  return MenuItem::HandleMenuMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu->Handle()), 0);
}

MEASUREITEMSTRUCT Measured(MenuItem* item) {
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_MENU;
  m.itemID = item->Id_Get();
  MenuItem::HandleMenuMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
  return m;
}

LRESULT MenuChar(SubMenu* menu, wchar_t typed) {
  return MenuItem::HandleMenuMessage(WM_MENUCHAR, MAKEWPARAM(typed, MF_POPUP), reinterpret_cast<LPARAM>(menu->Handle()));
}

bool OpenBarMenuAndCapture(HWND window, wchar_t key, const wchar_t* name) {
  pendingName = name;
  alsoWindow = window;
  saved = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, CaptureTick);
  // SC_KEYMENU with a letter opens the bar entry marked with it. The call returns only after the
  // menu has closed, so saved is final by then.
  SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, key);
  KillTimer(nullptr, timer);
  // Cleared because TrackAndCapture does not set it and would otherwise add this window to its
  // picture.
  alsoWindow = nullptr;
  return saved;
}

bool TrackAndCapture(PopupMenu* menu, HWND owner, const wchar_t* name, SIZE* size) {
  pendingName = name;
  saved = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, CaptureTick);
  menu->Track(nullptr, 100, 100, owner);
  // Covers a menu that closed before a tick found it; the timer would otherwise keep running after
  // the test.
  KillTimer(nullptr, timer);
  // The size belongs to this menu only when the result is true, because the tick sets both
  // together.
  if (size) *size = savedSize;
  return saved;
}

}  // namespace menutest
