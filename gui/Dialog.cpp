// Dialogs over DialogBoxIndirectParamW. The template names no controls, no font and no size: the
// dialog takes its bounds at WM_INITDIALOG and its widgets make their own windows.
#include "gui/Dialog.h"

#include <cstring>

#include "foundation/HookManager.h"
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
    if (!HoldsFocus()) FocusFirstControl();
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

bool Dialog::HoldsFocus() {
  HWND handle = Handle_Get();
  HWND focus = GetFocus();
  return handle && focus && (focus == handle || ::IsChild(handle, focus));
}

// The first shown, enabled control with a tab stop (with tabStops), or the first that is no label,
// in the order the controls were given their parents, depth first. The system's own walk goes by
// the windows' stacking, and a window made by code lands on top of the ones made before it: that
// walk would start at the last control.
Window* Dialog::FirstControl(Widget* parent, bool tabStops) {
  WidgetList& children = parent->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) {
    Window* child = dynamic_cast<Window*>(children[i]);
    HWND handle = child ? child->Handle_Get() : nullptr;
    // The window's own visible bit: the dialog itself is not shown yet.
    LONG style = handle ? GetWindowLongW(handle, GWL_STYLE) : 0;
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED) || dynamic_cast<Form*>(child)) continue;
    bool takes = tabStops ? (style & WS_TABSTOP) != 0 : !(::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
    if (takes) return child;
    if (Window* inner = FirstControl(child, tabStops)) return inner;
  }
  return nullptr;
}

void Dialog::FocusFirstControl() {
  Window* first = FirstControl(this, true);
  if (!first) first = FirstControl(this, false);
  if (first) first->SetFocus(true);
  // Nothing takes the focus: the dialog itself does, so Enter and Escape still reach it.
  else if (HWND handle = Handle_Get()) ::SetFocus(handle);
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
  if (!args.Down) return;
  RouteKey(args.Key, &handled);
  args.Handled = handled;
}
