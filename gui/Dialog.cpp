// Dialogs over DialogBoxIndirectParamW. The template names no controls, no font and no size: the
// dialog takes its bounds at WM_INITDIALOG and its widgets make their own windows.
#include "gui/Dialog.h"

#include <cstring>

#include "foundation/HookManager.h"
#include "gui/TabStops.h"
#include "gui/WindowMap.h"

namespace {

bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

bool IsNavigationKey(unsigned key) {
  return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_TAB;
}

}  // namespace

Dialog::Dialog() {
  _bounds = RECT{200, 200, 600, 500};
  CenterOnMonitor();
  SetStyle(Style_Get() | WS_CAPTION | WS_SYSMENU);
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Bind(this, &Dialog::OnKeyHook);
}

Dialog::~Dialog() {
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Unbind(this);
  DisposeOnce();
}

bool Dialog::CanEnd(int id) { return CanClose(id); }
bool Dialog::OnOk() { return true; }
bool Dialog::OnCancel() { return true; }
bool Dialog::OnNavigationKey(unsigned) { return false; }

void Dialog::SetBounds(int left, int top, int right, int bottom) {
  if (Handle_Get()) BoundsSetLive = true;
  SetBoundsEx(left, top, right, bottom, false);
}

Window* Dialog::ModalOwner() {
  Window* main = DefaultOwner ? DefaultOwner() : nullptr;
  HWND mainHandle = main ? main->Handle_Get() : nullptr;
  // A window of another thread would tie the two threads' input together: a question on an
  // operation's own thread names its owner there.
  if (!mainHandle || GetWindowThreadProcessId(mainHandle, nullptr) != GetCurrentThreadId()) return nullptr;
  // A modal dialog already in front of the main form owns the next one, which then stays in front
  // of both.
  HWND front = GetLastActivePopup(mainHandle);
  if (front && front != mainHandle && IsWindowVisible(front) && IsWindowEnabled(front))
    if (Window* window = WindowMap::Find(front)) return window;
  return main;
}

int Dialog::ShowModal(Widget* owner) {
  // Without an owner the dialog would be a window of its own: the main form would go on taking
  // clicks and keys behind it, and could cover it.
  if (!owner) owner = ModalOwner();
  Parent_Set(owner);
  ResultCode = IDCANCEL;
  // Each run takes its bounds afresh at WM_INITDIALOG unless the dialog sets them itself.
  BoundsSetLive = false;
  HWND ownerHandle = nullptr;
  if (Window* window = dynamic_cast<Window*>(owner)) {
    window->EnsureHandle();
    ownerHandle = window->Handle_Get();
  }
  DWORD style = Style_Get();
  DWORD templateStyle = WS_VISIBLE | DS_MODALFRAME;
  DWORD exStyle = 0;
  if (style & WS_CAPTION) templateStyle |= WS_CAPTION;
  if (style & WS_SYSMENU) templateStyle |= WS_SYSMENU;
  if (style & WS_MINIMIZEBOX) templateStyle |= WS_MINIMIZEBOX;
  if (ToolFrame) {
    templateStyle &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                         WS_MAXIMIZEBOX);
    templateStyle |= WS_POPUP | WS_DLGFRAME;
    exStyle = WS_EX_TOOLWINDOW;
  }
  // The template and its three empty words (menu, class, title), zeroed and DWORD-aligned.
  alignas(DWORD) unsigned char buffer[sizeof(DLGTEMPLATE) + 4 * sizeof(WORD)];
  std::memset(buffer, 0, sizeof(buffer));
  DLGTEMPLATE* dialogTemplate = reinterpret_cast<DLGTEMPLATE*>(buffer);
  dialogTemplate->style = templateStyle;
  dialogTemplate->dwExtendedStyle = exStyle;
  ObjectId self = ObjectId_Get();
  AddRef();  // the object lives through its own loop whatever its handlers do
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, ownerHandle, &Dialog::DialogProc,
                                           reinterpret_cast<LPARAM>(this));
  int code = ResultCode;
  if (Alive(self) && Handle_Get()) ForgetHandle();
  ReleaseRef();
  // The loop may end without us (a WM_QUIT ends it and the system answers IDOK): only the id that
  // passed through the dialog's own end counts.
  return result == -1 ? -1 : code;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
  return AtBoundary([&]() -> INT_PTR {
    Dialog* dialog = dynamic_cast<Dialog*>(WindowMap::Find(handle));
    if (msg == WM_INITDIALOG) {
      dialog = reinterpret_cast<Dialog*>(lParam);
      if (dialog) dialog->AdoptHandle(handle);
    }
    if (!dialog) return FALSE;
    ObjectId id = dialog->ObjectId_Get();
    LRESULT result = dialog->WndProc(msg, wParam, lParam);
    if (msg == WM_NCDESTROY && Alive(id) && dialog->Handle_Get() == handle) dialog->ForgetHandle();
    // A dialog procedure's return value only says "handled": the answer to a notification (a
    // refused label edit, a custom-draw request) reaches the control through DWLP_MSGRESULT.
    if (msg == WM_NOTIFY && result) {
      if (IsWindow(handle)) SetWindowLongPtrW(handle, DWLP_MSGRESULT, result);
      return TRUE;
    }
    return result ? static_cast<INT_PTR>(result) : FALSE;
  });
}

LRESULT Dialog::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  ObjectId self = ObjectId_Get();
  if (msg == WM_INITDIALOG) {
    OnCreate();
    if (!Alive(self)) return 0;
    if (!BoundsSetLive) SetBounds(_bounds.left, _bounds.top, _bounds.right, _bounds.bottom);
    if (!Alive(self)) return 0;
    // Left to itself the system would pick a control by the windows' stacking as the dialog
    // shows, which puts the last control made first. A focus OnCreate set stays, and a press it
    // posted moves the focus later.
    if (!FocusInside()) FocusFirstControl();
    if (!Alive(self)) return 0;
    return Form::WndProc(msg, wParam, lParam);
  }
  if (msg == WM_COMMAND) {
    int id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) {
      if (!CanEnd(id)) return 1;
      if (!Alive(self)) return 0;
      if (id == IDOK && !OnOk()) return 1;
      if (id == IDCANCEL && !OnCancel()) return 1;
      if (!Alive(self) || !Handle_Get()) return 0;
      ResultCode = id;
      HWND handle = Handle_Get();
      BOOL ended = EndDialog(handle, id);
      ForgetHandle();
      OnDestroy();
      return ended;
    }
  }
  return Form::WndProc(msg, wParam, lParam);
}

bool Dialog::FocusInside() {
  HWND handle = Handle_Get();
  HWND focus = GetFocus();
  return handle && focus && (focus == handle || ::IsChild(handle, focus));
}

bool Dialog::HoldsFocus() {
  HWND handle = Handle_Get();
  return FocusInside() || (handle && !GetFocus() && GetActiveWindow() == handle);
}

void Dialog::FocusFirstControl() {
  std::vector<Window*> stops = TabStops::Collect(this, &TabLast);
  if (!stops.empty()) TabStops::Focus(stops.front());
  // Nothing takes the focus: the dialog itself does, so Enter and Escape still reach it.
  else if (HWND handle = Handle_Get()) ::SetFocus(handle);
}

void Dialog::MoveFocus(unsigned key) {
  HWND focus = GetFocus();
  bool forward = key == VK_TAB ? GetKeyState(VK_SHIFT) >= 0 : (key == VK_RIGHT || key == VK_DOWN);
  if (key != VK_TAB && TabStops::IsRadioButton(focus)) {
    std::vector<Window*> group = TabStops::RadioGroup(this, focus);
    int next = TabStops::Step(group, TabStops::IndexOf(group, focus), forward);
    if (next < 0) return;
    Window* to = group[static_cast<size_t>(next)];
    TabStops::Focus(to);
    // Checked as a click checks it, after the hook has let the key go.
    ::PostMessageW(to->Handle_Get(), BM_CLICK, 0, 0);
    return;
  }
  std::vector<Window*> stops = TabStops::Collect(this, &TabLast);
  int next = TabStops::Step(stops, TabStops::IndexOf(stops, focus), forward);
  if (next >= 0) TabStops::Focus(stops[static_cast<size_t>(next)]);
}

void Dialog::PassFocusFrom(Window* control) {
  HWND handle = Handle_Get();
  if (!handle || !control || GetActiveWindow() != handle) return;
  std::vector<Window*> stops = TabStops::Collect(this, &TabLast, control);
  int at = TabStops::IndexOf(stops, GetFocus());
  // The system gave it to another control already.
  if (at >= 0 && stops[static_cast<size_t>(at)] != control) return;
  int from = -1;
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == control) from = static_cast<int>(i);
  int next = TabStops::Step(stops, from, true);
  if (next >= 0 && stops[static_cast<size_t>(next)] != control) TabStops::Focus(stops[static_cast<size_t>(next)]);
  else ::SetFocus(handle);
}

bool Dialog::PressFocusedButton() {
  HWND handle = Handle_Get();
  HWND focus = GetFocus();
  if (!handle || !focus || focus == handle || !::IsChild(handle, focus)) return false;
  if (!IsWindowVisible(focus) || !IsWindowEnabled(focus)) return false;
  LRESULT code = ::SendMessageW(focus, WM_GETDLGCODE, 0, 0);
  if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return false;
  // The system's dialog loop turns Enter into OK unless the focused button is its default one,
  // which none of ours is: the button clicks itself instead. Not here but from the loop's next
  // dispatch: this runs inside the loop's GetMessage, and a dialog the click ends there makes the
  // loop take one more message and throw it away, whatever work it was.
  return PostMessageW(focus, BM_CLICK, 0, 0) != FALSE;
}

void Dialog::OnKeyHook(Object*&, KeyArgs& args) {
  // Only a shown dialog that holds the focus takes keys: not a dialog object waiting to be shown,
  // nor the owner of a nested dialog; and only keys really taken from the queue. A key one dialog
  // took is not seen again by the dialog that gets the focus when that one ends.
  if (args.Handled || args.HookCode != HC_ACTION || !HoldsFocus()) return;
  if (args.Key == VK_RETURN) {
    if (args.Down && PressFocusedButton()) args.Handled = true;
    return;
  }
  if (!IsNavigationKey(args.Key)) return;
  ObjectId self = ObjectId_Get();
  KeyIsDown = args.Down;
  bool handled = OnNavigationKey(args.Key);
  if (!Alive(self)) {
    args.Handled = handled;
    return;
  }
  KeyIsDown = false;
  if (handled) {
    args.Handled = true;
    return;
  }
  // Alt and Ctrl with these keys are the system's and the controls' own.
  if (!args.Down || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0) return;
  // A control that uses the key itself gets it: the arrows move the caret of a text box and the
  // focus of a list, and its own window hands the key to the widgets with the control as the
  // receiver, so a text box keeps what is typed into it from the widgets around it.
  LRESULT code = TabStops::DialogCode(GetFocus(), args.Key);
  if (TabStops::WantsKey(code, args.Key)) return;
  // The toolkit's own windows that tell no dialog code take the key through the widgets. A
  // control of the system that does not use the key (a button, Tab in a text box) has nothing
  // there to take it: a text box there would only keep it from the dialog.
  if (code == 0) {
    RouteKey(args.Key, &handled);
    if (!Alive(self) || handled) {
      args.Handled = handled;
      return;
    }
  }
  MoveFocus(args.Key);
  args.Handled = true;
}
