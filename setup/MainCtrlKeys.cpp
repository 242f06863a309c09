// The wizard's keyboard. The setup's window is no dialog of the system's, and its controls are
// made by code in the toolkit's order, so the wizard walks its own controls in that order rather
// than leave it to the system's dialog navigation, which goes by window stacking and tab-stop
// styles. Keys are taken in the thread's keyboard hook, before any control sees them, as the
// toolkit's dialogs take theirs; a press is posted, never made inside the hook: a press that asks
// a question runs a message loop of its own.
#include "setup/MainCtrl.h"

#include <cwctype>

#include "gui/TabStops.h"

namespace setup {

namespace {

bool Usable(HWND handle) { return handle && IsWindowVisible(handle) && IsWindowEnabled(handle); }

bool IsPushButton(HWND handle) {
  return (::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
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

}  // namespace

std::vector<Window*> MainCtrl::TabStops() {
  ArrayList<Window> buttons;
  for (Button* b : {Back.Get(), Next.Get(), Install.Get(), Close.Get(), Cancel.Get()}) buttons.Add(b);
  // A page made current is shown by the next layout; until then it offers no stops, and the
  // page it replaces none either.
  StepClrl* page = CurrentPage();
  bool shown = page && IsWindowVisible(page->Handle_Get());
  return ::TabStops::Collect(shown ? page : nullptr, &buttons);
}

Button* MainCtrl::DefaultButton() {
  for (Button* b : {Next.Get(), Install.Get(), Close.Get()})
    if (Usable(b->Handle_Get())) return b;
  return nullptr;
}

bool MainCtrl::FocusFirstControl() {
  StepClrl* page = CurrentPage();
  if (!page || !IsWindowVisible(page->Handle_Get())) return false;
  std::vector<Window*> stops = ::TabStops::Collect(page);
  if (!stops.empty()) ::TabStops::Focus(stops.front());
  else if (Button* b = DefaultButton()) ::TabStops::Focus(b);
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
  args.Handled = true;
  if (GetKeyState(VK_MENU) >= 0) {
    _swallowedKey = args.Key;
    return;
  }
  // Alt's letter. The window's default handling saw Alt go down and will see it go up; unless it
  // hears of a key between, it takes that for a lone Alt and arms the window's menu, whose loop
  // then takes the next Enter or arrow as well (Wine keeps that count there, not in the input
  // queue). It hears of the letter here, as a key down with Alt, never as a character; and the
  // letter's release passes, for the same reason.
  HWND root = GetAncestor(Handle_Get(), GA_ROOT);
  if (root) ::DefWindowProcW(root, WM_SYSKEYDOWN, args.Key, MAKELPARAM(1, KF_ALTDOWN));
}

bool MainCtrl::HandleKey(unsigned key) {
  bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  if (ctrl) return false;
  HWND focus = GetFocus();
  if (key == VK_TAB && !alt) {
    std::vector<Window*> stops = TabStops();
    int next = ::TabStops::Step(stops, ::TabStops::IndexOf(stops, focus), !shift);
    if (next >= 0) ::TabStops::Focus(stops[static_cast<size_t>(next)]);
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
  if (arrow && !alt && ::TabStops::IsRadioButton(focus)) {
    // An arrow in a group of radio buttons checks the next or the previous one, as in any dialog.
    std::vector<Window*> group = ::TabStops::RadioGroup(CurrentPage(), focus);
    int at = ::TabStops::IndexOf(group, focus);
    if (at >= 0) {
      Window* to = group[static_cast<size_t>(::TabStops::Step(group, at, key == VK_DOWN || key == VK_RIGHT))];
      ::TabStops::Focus(to);
      Press(to);
    }
    return true;
  }
  bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  if (!alt || !letter) return false;
  for (Window* stop : TabStops()) {
    if (Mnemonic(stop->GetText()) != static_cast<wchar_t>(key)) continue;
    HWND handle = stop->Handle_Get();
    if (!IsPushButton(handle)) ::TabStops::Focus(stop);
    if (::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) Press(stop);
    return true;
  }
  return false;
}

}  // namespace setup
