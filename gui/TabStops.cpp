#include "gui/TabStops.h"

#include "gui/Window.h"

namespace {

// The window's own bits: while a dialog is being made it is not shown yet, and neither is anything
// in it as the system counts it.
bool Usable(HWND handle) {
  if (!handle) return false;
  LONG style = GetWindowLongW(handle, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool TakesKeyboard(LRESULT code) { return code != 0 && !(code & DLGC_STATIC); }

void CollectUnder(Widget* parent, const ArrayList<Window>* last, Window* keep, std::vector<Window*>& out) {
  WidgetList& children = parent->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) {
    Window* child = dynamic_cast<Window*>(children[i]);
    HWND handle = child ? child->Handle_Get() : nullptr;
    if (!handle || child->AsForm() || (last && last->IndexOf(child) >= 0)) continue;
    if (child != keep && !Usable(handle)) continue;
    LRESULT code = ::SendMessageW(handle, WM_GETDLGCODE, 0, 0);
    if (!TakesKeyboard(code)) {
      // A panel, a group box, a box made of parts: its controls are the stops.
      CollectUnder(child, last, keep, out);
      continue;
    }
    if (child != keep && (code & DLGC_RADIOBUTTON) && ::SendMessageW(handle, BM_GETCHECK, 0, 0) != BST_CHECKED) continue;
    out.push_back(child);
  }
}

void CollectRadios(Widget* parent, HWND group, std::vector<Window*>& out) {
  WidgetList& children = parent->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) {
    Window* child = dynamic_cast<Window*>(children[i]);
    HWND handle = child ? child->Handle_Get() : nullptr;
    if (!Usable(handle) || child->AsForm()) continue;
    if (::GetParent(handle) == group && TabStops::IsRadioButton(handle)) out.push_back(child);
    CollectRadios(child, group, out);
  }
}

}  // namespace

std::vector<Window*> TabStops::Collect(Widget* root, const ArrayList<Window>* last, Window* keep) {
  std::vector<Window*> stops;
  if (root) CollectUnder(root, last, keep, stops);
  for (int i = 0; last && i < last->Count_Get(); ++i) {
    Window* window = last->Item_Get(i);
    HWND handle = window ? window->Handle_Get() : nullptr;
    if (handle && (window == keep || Usable(handle))) stops.push_back(window);
  }
  return stops;
}

int TabStops::IndexOf(const std::vector<Window*>& stops, HWND focus) {
  if (!focus) return -1;
  for (size_t i = 0; i < stops.size(); ++i) {
    HWND handle = stops[i]->Handle_Get();
    if (handle == focus || ::IsChild(handle, focus)) return static_cast<int>(i);
  }
  return -1;
}

int TabStops::Step(const std::vector<Window*>& stops, int at, bool forward) {
  int count = static_cast<int>(stops.size());
  if (count == 0) return -1;
  if (at < 0 || at >= count) return forward ? 0 : count - 1;
  return (at + (forward ? 1 : count - 1)) % count;
}

void TabStops::Focus(Window* control) {
  if (!control) return;
  control->SetFocus(true);
  HWND handle = control->Handle_Get();
  if (!handle) return;
  LRESULT code = ::SendMessageW(handle, WM_GETDLGCODE, 0, 0);
  // A view of many lines keeps its place, which a selection to its end would scroll away.
  if ((code & DLGC_HASSETSEL) && !(GetWindowLongW(handle, GWL_STYLE) & ES_MULTILINE))
    ::SendMessageW(handle, EM_SETSEL, 0, -1);
}

LRESULT TabStops::DialogCode(HWND handle, unsigned key) {
  if (!handle) return 0;
  // With the key's message, as the dialog manager asks: a control may want a key only at times
  // (a combo box's text takes Enter while its list is dropped down).
  MSG msg{};
  msg.hwnd = handle;
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  return ::SendMessageW(handle, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
}

bool TabStops::WantsKey(LRESULT code, unsigned key) {
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return true;
  if (key == VK_TAB) return (code & DLGC_WANTTAB) != 0;
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return (code & DLGC_WANTARROWS) != 0;
  return false;
}

bool TabStops::IsRadioButton(HWND handle) {
  return handle && (::SendMessageW(handle, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

std::vector<Window*> TabStops::RadioGroup(Widget* root, HWND radio) {
  std::vector<Window*> group;
  if (root && radio) CollectRadios(root, ::GetParent(radio), group);
  return group;
}
