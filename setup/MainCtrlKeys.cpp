// The wizard's keyboard. The setup's window is no dialog of the system's, and its controls are
// made by code in the toolkit's order, so the wizard walks its own controls in that order rather
// than leave it to the system's dialog navigation, which goes by window stacking and tab-stop
// styles. Keys are taken in the thread's keyboard hook, before any control sees them, as the
// toolkit's dialogs take theirs; a press is posted, never made inside the hook: a press that asks
// a question runs a message loop of its own.
#include "setup/MainCtrl.h"

#include <cwctype>

namespace setup {

namespace {

bool Usable(HWND handle) { return handle && IsWindowVisible(handle) && IsWindowEnabled(handle); }

bool IsPushButton(HWND handle) {
  return (::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The shown, enabled controls under parent that take the keyboard, in the order they were given
// their parents, depth first. Labels, pictures and the progress bar answer no dialog code; of a
// group of radio buttons only the checked one is a stop, as in any dialog.
void CollectStops(Widget* parent, std::vector<Window*>& out) {
  WidgetList& children = parent->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) {
    Window* child = dynamic_cast<Window*>(children[i]);
    HWND handle = child ? child->Handle_Get() : nullptr;
    if (!Usable(handle)) continue;
    LRESULT code = ::SendMessageW(handle, WM_GETDLGCODE, 0, 0);
    if (code == 0 || (code & DLGC_STATIC)) {
      CollectStops(child, out);
      continue;
    }
    if ((code & DLGC_RADIOBUTTON) && ::SendMessageW(handle, BM_GETCHECK, 0, 0) != BST_CHECKED) continue;
    out.push_back(child);
  }
}

// The shown, enabled radio buttons under parent whose window's parent is group, in order: the
// group the arrow keys move in.
void CollectRadios(Widget* parent, HWND group, std::vector<Window*>& out) {
  WidgetList& children = parent->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) {
    Window* child = dynamic_cast<Window*>(children[i]);
    HWND handle = child ? child->Handle_Get() : nullptr;
    if (!Usable(handle)) continue;
    if (::GetParent(handle) == group && (::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
      out.push_back(child);
    CollectRadios(child, group, out);
  }
}

// The letter after the single "&" of text, 0 when it has none.
wchar_t Mnemonic(const String& text) {
  const wchar_t* t = text.Text();
  for (int i = 0; t[i]; ++i)
    if (t[i] == L'&') {
      if (t[i + 1] != L'&') return static_cast<wchar_t>(std::towupper(t[i + 1]));
      ++i;
    }
  return 0;
}

// A push button is pressed as a dialog presses it, by its notification to its parent, so that the
// focus stays where it is (Escape leaves it where it was when the question is answered No); a
// click by message would move it to the button. Other buttons click themselves, which also
// changes a check box's state.
void Press(Window* control) {
  HWND handle = control->Handle_Get();
  if (IsPushButton(handle))
    ::PostMessageW(::GetParent(handle), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(handle), BN_CLICKED),
                   reinterpret_cast<LPARAM>(handle));
  else
    ::PostMessageW(handle, BM_CLICK, 0, 0);
}

void Focus(Window* control) {
  control->SetFocus(true);
  // A one-line text box taken with the keyboard shows its whole text selected, ready to be typed
  // over; a view of many lines (the licence) keeps its place, which a selection to the end would
  // scroll to its last line.
  HWND handle = control->Handle_Get();
  if ((::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) && !(GetWindowLongW(handle, GWL_STYLE) & ES_MULTILINE))
    ::SendMessageW(handle, EM_SETSEL, 0, -1);
}

}  // namespace

std::vector<Window*> MainCtrl::TabStops() {
  std::vector<Window*> stops;
  if (StepClrl* page = CurrentPage()) CollectStops(page, stops);
  for (Button* b : {Back.Get(), Next.Get(), Install.Get(), Close.Get(), Cancel.Get()})
    if (Usable(b->Handle_Get())) stops.push_back(b);
  return stops;
}

Button* MainCtrl::DefaultButton() {
  for (Button* b : {Next.Get(), Install.Get(), Close.Get()})
    if (Usable(b->Handle_Get())) return b;
  return nullptr;
}

bool MainCtrl::FocusFirstControl() {
  StepClrl* page = CurrentPage();
  if (!page || !IsWindowVisible(page->Handle_Get())) return false;
  std::vector<Window*> stops;
  CollectStops(page, stops);
  if (!stops.empty()) Focus(stops.front());
  else if (Button* b = DefaultButton()) Focus(b);
  // Nothing to take it (the installing page): the frame holds it, so no hidden button does.
  else ::SetFocus(Handle_Get());
  return true;
}

void MainCtrl::FocusNewPage() {
  // A pending update still changes which buttons are shown: the focus waits for it.
  if (_focusedPage == CurrentIndex || _update.IsPending()) return;
  HWND root = Handle_Get() ? GetAncestor(Handle_Get(), GA_ROOT) : nullptr;
  // Not under a question the wizard asks: its box keeps the focus.
  if (!root || !IsWindowVisible(root) || !IsWindowEnabled(root)) return;
  if (FocusFirstControl()) _focusedPage = CurrentIndex;
}

bool MainCtrl::HoldsFocus() {
  HWND handle = Handle_Get();
  HWND root = handle ? GetAncestor(handle, GA_ROOT) : nullptr;
  HWND focus = GetFocus();
  return root && focus && IsWindowEnabled(root) && (focus == root || ::IsChild(root, focus));
}

void MainCtrl::OnKeyHook(Object*&, KeyArgs& args) {
  if (args.Handled || args.HookCode != HC_ACTION) return;
  if (!args.Down) {
    // The release of a key the wizard took goes with it.
    if (args.Key == _swallowedKey) {
      _swallowedKey = 0;
      args.Handled = true;
    }
    return;
  }
  if (!HoldsFocus() || !HandleKey(args.Key)) return;
  // The release of Alt's letter passes: the window's default handling, which never saw the letter
  // go down, takes any release as the end of a lone Alt, which would open the window's menu.
  if (GetKeyState(VK_MENU) >= 0) _swallowedKey = args.Key;
  args.Handled = true;
}

bool MainCtrl::HandleKey(unsigned key) {
  bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  if (ctrl) return false;
  HWND focus = GetFocus();
  if (key == VK_TAB && !alt) {
    std::vector<Window*> stops = TabStops();
    if (stops.empty()) return true;
    int at = -1, count = static_cast<int>(stops.size());
    for (int i = 0; i < count; ++i)
      if (stops[static_cast<size_t>(i)]->Handle_Get() == focus || ::IsChild(stops[static_cast<size_t>(i)]->Handle_Get(), focus)) at = i;
    int next = at < 0 ? (shift ? count - 1 : 0) : (at + (shift ? count - 1 : 1)) % count;
    Focus(stops[static_cast<size_t>(next)]);
    return true;
  }
  if (key == VK_RETURN && !alt) {
    for (Window* stop : TabStops())
      if (stop->Handle_Get() == focus && IsPushButton(focus)) {
        Press(stop);
        return true;
      }
    if (Button* b = DefaultButton()) Press(b);
    return true;
  }
  if (key == VK_ESCAPE && !alt) {
    for (Button* b : {Cancel.Get(), Close.Get()})
      if (Usable(b->Handle_Get())) {
        Press(b);
        break;
      }
    return true;
  }
  bool arrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
  if (arrow && !alt && focus && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
    // An arrow in a group of radio buttons checks the next or the previous one, as in any dialog.
    std::vector<Window*> group;
    if (StepClrl* page = CurrentPage()) CollectRadios(page, ::GetParent(focus), group);
    int count = static_cast<int>(group.size());
    for (int i = 0; i < count; ++i)
      if (group[static_cast<size_t>(i)]->Handle_Get() == focus) {
        bool forward = key == VK_DOWN || key == VK_RIGHT;
        Window* to = group[static_cast<size_t>((i + (forward ? 1 : count - 1)) % count)];
        Focus(to);
        Press(to);
      }
    return true;
  }
  bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  if (!alt || !letter) return false;
  for (Window* stop : TabStops()) {
    if (Mnemonic(stop->GetText()) != static_cast<wchar_t>(key)) continue;
    HWND handle = stop->Handle_Get();
    if (!IsPushButton(handle)) Focus(stop);
    if (::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) Press(stop);
    return true;
  }
  return false;
}

}  // namespace setup
