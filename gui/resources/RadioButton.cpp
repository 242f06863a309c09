/*
 * Keeps the check of a radio button in the program's hands. A click or SetChecked changes the
 * window's check; UpdateChecked compares it with Checked, raises CheckedChanged and schedules
 * ApplyGroup, which settles the siblings. Handlers may destroy the button, so its id is looked up
 * in ObjectIndex before it is used again.
 */
#include "gui/resources/RadioButton.h"

#include "foundation/MsgrManager.h"
#include "gui/TextFit.h"

RadioButton::RadioButton() : CheckedChanged(this), Clicked(this) {
  SetClassName(L"Button");
  // Not the automatic kind: the program moves the check within a group.
  SetStyle(Style_Get() | BS_RADIOBUTTON);
}

bool RadioButton::IsChecked() { return (SendMessage(BM_GETCHECK, 0, 0) & 1) != 0; }

void RadioButton::SetChecked(bool state) {
  if (IsChecked() == state) return;
  SendMessage(BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
  UpdateChecked();
}

void RadioButton::UpdateChecked() {
  bool state = IsChecked();
  if (state == Checked) return;
  // Stored before the event, so a handler that calls UpdateChecked again finds no change.
  Checked = state;
  ObjectId self = ObjectId_Get();
  CheckedChanged.Invoke();
  if (ObjectIndex::Find(self) && GroupIndex >= 0)
    MsgrManager::TimerCall(MsgrManager::Current(), this, &RadioButton::ApplyGroup, EventArgs(), 0);
}

void RadioButton::ApplyGroup(EventArgs) {
  Widget* parent = GetParent();
  if (GroupIndex < 0 || !Handle_Get() || !parent) return;
  ObjectId self = ObjectId_Get();
  // If this button is checked, other checked ones are cleared. If not, the first checked sibling
  // stays and later ones are cleared; with none, this button gets its check back.
  bool mine = IsChecked();
  WidgetList& children = parent->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) {
    RadioButton* other = dynamic_cast<RadioButton*>(children[i]);
    if (!other || other == this || !other->IsChecked()) continue;
    if (mine) other->SetChecked(false);
    else mine = true;
    if (!ObjectIndex::Find(self)) return;
  }
  if (mine) return;
  SendMessage(BM_SETCHECK, BST_CHECKED, 0);
  UpdateChecked();
}

void RadioButton::OnCommandReflect(UINT code) {
  if (code != BN_CLICKED) return;
  ObjectId self = ObjectId_Get();
  // A click on the group's only checked button clears it for the moment; ApplyGroup then restores
  // it.
  SetChecked(!IsChecked());
  if (ObjectIndex::Find(self))
    MsgrManager::AsyncCall(MsgrManager::Current(), this, &RadioButton::RaiseClicked, EventArgs());
}

void RadioButton::RaiseClicked(EventArgs) { Clicked.Invoke(); }

void RadioButton::OnLayout() {
  if (AutoSize) FitToText();
  Control::OnLayout();
}

void RadioButton::OnTextChanged() {
  // -1 marks the width as not measured, so FitToText measures the new text.
  FittedWidth = -1;
  if (AutoSize) FitToText();
}

void RadioButton::FitToText() {
  if (!Handle_Get()) return;
  if (FittedWidth == -1) FittedWidth = GlyphWidth + OwnTextWidth(*this);
  SetClientWidth(*this, FittedWidth);
}
