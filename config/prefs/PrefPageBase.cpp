/*
 * Ties check boxes to boolean settings through functions that look the item up in the dialog's
 * copy at each use. Rows have to be added before OnCreate, which gives them their parent and
 * texts. After that, updates carry values from the copy to the boxes and clicks carry them back;
 * without a copy, neither direction does anything.
 */
#include "config/prefs/PrefPageBase.h"

#include "config/prefs/PreferencesDlg.h"
#include "settings/texts/LangGui.h"

PrefPageBase::PrefPageBase() = default;

PrefPageBase::~PrefPageBase() { DisposeOnce(); }

void PrefPageBase::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiCtrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  PostUpdate(1);
  if (GroupText) {
    Group->Parent_Set(this);
    Group->SetVisible(true);
  }
  for (int i = 0; i < Checks.Count_Get(); ++i) {
    Checks[i]->Box->Parent_Set(this);
    Checks[i]->Box->SetVisible(true);
  }
  ApplyTexts();
}

GuiConfig* PrefPageBase::Copy() {
  auto* dialog = dynamic_cast<PreferencesDlg*>(GetParent());
  return dialog ? dialog->Copy_Get() : nullptr;
}

String PrefPageBase::TextOf(PrefText text) {
  LangGui* texts = LangGui::Instance();
  return texts ? (texts->Pref.*text).Text_Get() : String();
}

CheckBox* PrefPageBase::AddCheck(PrefText text, BoolItemOf item) {
  auto* row = new CheckRow();
  row->Text = text;
  row->Item = item;
  row->Box->CheckedChanged.Bind(this, &PrefPageBase::OnCheckChanged);
  Checks.Add(row);
  // The list holds its own reference, so the creating one is dropped; the returned box lives as
  // long as its row.
  row->ReleaseRef();
  return row->Box.Get();
}

CheckBox* PrefPageBase::CheckFor(BoolItemOf item) {
  for (int i = 0; i < Checks.Count_Get(); ++i)
    if (Checks[i]->Item == item) return Checks[i]->Box.Get();
  return nullptr;
}

// The gap goes between rows only: three rows from top 10 with gap 4 end at 18 plus three box
// heights. An empty range returns top.
int PrefPageBase::StackChecks(int from, int to, int x, int top, int right, int gap) {
  int y = top;
  for (int i = from; i <= to && i < Checks.Count_Get(); ++i) {
    if (i > from) y += gap;
    Checks[i]->Box->SetBounds(x, y, right, y + CheckBoxHeight);
    y += CheckBoxHeight;
  }
  return y;
}

void PrefPageBase::ApplyTexts() {
  if (GroupText) Group->SetText(TextOf(GroupText).Text());
  for (int i = 0; i < Checks.Count_Get(); ++i) Checks[i]->Box->SetText(TextOf(Checks[i]->Text).Text());
}

void PrefPageBase::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  GuiConfig* copy = Copy();
  if (!copy) return;
  for (int i = 0; i < Checks.Count_Get(); ++i) Checks[i]->Box->SetChecked(Checks[i]->Item(copy)->Value_Get());
}

void PrefPageBase::OnCheckChanged(Object*& sender, EventArgs&) {
  GuiConfig* copy = Copy();
  if (!copy) return;
  for (int i = 0; i < Checks.Count_Get(); ++i) {
    CheckBox* box = Checks[i]->Box.Get();
    if (box != sender) continue;
    // Asks the window for its state; only the checked bit counts, so an indeterminate box is
    // stored as false.
    bool checked = (box->SendMessage(BM_GETCHECK, 0, 0) & 1) != 0;
    Checks[i]->Item(copy)->Value_Set(checked);
  }
}
