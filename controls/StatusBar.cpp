/*
 * Keeps the panels and their texts here and sends them to the window once it exists. Panels added
 * earlier are only stored until OnCreate runs UpdateParts, which numbers them, works out the edges
 * and sends everything. Later text changes go out singly through SendText.
 */
#include "controls/StatusBar.h"

#include <windows.h>
#include <commctrl.h>

namespace {

void InitBarClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
}

}  // namespace

void StatusBar::Panel::Text_Set(const wchar_t* text) {
  if (_text.Equals(text ? text : L"")) return;
  _text.Assign(text ? text : L"");
  if (Owner) Owner->SendText(this);
}

StatusBar::StatusBar() {
  InitBarClasses();
  SetClassName(STATUSCLASSNAMEW);
}

StatusBar::~StatusBar() { DisposeOnce(); }

StatusBar::Panel* StatusBar::AddPanel(int width) {
  Panel* panel = _panels.InsertNew(_panels.Count_Get());
  panel->Width = width;
  panel->Owner = this;
  UpdateParts();
  return panel;
}

void StatusBar::SendText(Panel* panel) {
  // Index is -1 until UpdateParts numbers the panel, and panels past the limit have no part to
  // write to.
  if (!Handle_Get() || panel->Index < 0 || panel->Index >= MaxParts) return;
  ::SendMessageW(Handle_Get(), SB_SETTEXTW, static_cast<WPARAM>(panel->Index),
                 reinterpret_cast<LPARAM>(panel->Text_Get().Text()));
}

void StatusBar::UpdateParts() {
  if (!Handle_Get()) return;
  int count = _panels.Count_Get();
  _partEdges.Count_Set(count);
  int edge = 0;
  for (int i = 0; i < count; ++i) {
    _panels[i]->Index = i;
    // Widths 80, 100 and 60 give edges 80, 180 and -1, where -1 means up to the right border.
    edge += _panels[i]->Width;
    *_partEdges[i] = i == count - 1 ? -1 : edge;
  }
  // Beyond the control's limit the last part it takes reaches the border; later panels stay
  // unshown.
  int parts = count < MaxParts ? count : MaxParts;
  if (parts > 0 && parts < count) *_partEdges[parts - 1] = -1;
  ::SendMessageW(Handle_Get(), SB_SETPARTS, static_cast<WPARAM>(parts),
                 reinterpret_cast<LPARAM>(parts > 0 ? _partEdges[0] : nullptr));
  // Texts follow SB_SETPARTS because a part must exist before it can take one.
  for (int i = 0; i < parts; ++i) SendText(_panels[i]);
}

void StatusBar::OnCreate() {
  Control::OnCreate();
  UpdateParts();
}
