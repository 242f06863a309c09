/*
 * Lays out the rename form and carries its values into the template. A change in a box posts
 * _update, and the handler then calls UpdateTemplate, which copies all the boxes at once. OnCreate
 * fills the drop-down lists, picks the defaults and makes the first copy directly. The part
 * buttons open a menu of placeholders, and the pick is written into the matching pattern box,
 * which leads to the same posted update.
 */
#include "tools/MulRenOptionsCtrl.h"

#include <algorithm>
#include <string>

#include "settings/texts/LangGui.h"
#include "controls/commands/MenuItem.h"
#include "foundation/DateTimeManager.h"
#include "gui/TextFit.h"

namespace {

// The group boxes' insets: left, top (below the caption), right, bottom.
const int InsetLeft = 8, InsetTop = 18, InsetRight = 8, InsetBottom = 8;

// CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so the type bits are cleared before the new type is
// set: 3 becomes 0, then 2. Windows fixes a combo box's type when its window is created, so this
// has to run before that, as it does in the constructor.
void MakeEditable(ComboBox& box) {
  box.SetStyle((box.Style_Get() & ~static_cast<DWORD>(CBS_DROPDOWNLIST)) | CBS_DROPDOWN | CBS_AUTOHSCROLL);
}

}  // namespace

MulRenOptionsCtrl::MulRenOptionsCtrl() : _update(this) {
  _update.Bind(this, &MulRenOptionsCtrl::OnUpdateTemplate);
  MakeEditable(*NamePattern);
  MakeEditable(*ExtensionPattern);
  MakeEditable(*Format);
  // Both events are needed: typing changes the text, while a pick from the list changes the index.
  for (ComboBox* box : {NamePattern.Get(), ExtensionPattern.Get(), Format.Get(), Digits.Get()}) {
    box->TextChanged.Listeners.Bind(this, &MulRenOptionsCtrl::RequestUpdate);
    box->SelectedIndexChanged.Bind(this, &MulRenOptionsCtrl::RequestUpdate);
  }
  Start->ValueChanged.Bind(this, &MulRenOptionsCtrl::RequestUpdate);
  Step->ValueChanged.Bind(this, &MulRenOptionsCtrl::RequestUpdate);
  NamePart->Click.Bind(this, &MulRenOptionsCtrl::OnAddPart);
  ExtensionPart->Click.Bind(this, &MulRenOptionsCtrl::OnAddPart);
  Start->Spinner->SetRange(0, 1000000000);
  // The step starts at 1, not 0, so the spinner cannot offer a counter that stands still.
  Step->Spinner->SetRange(1, 10000);
  Start->Value_Set(1);
  Step->Value_Set(1);
}

MulRenOptionsCtrl::~MulRenOptionsCtrl() { DisposeOnce(); }

void MulRenOptionsCtrl::Dispose() {
  // An update still posted would otherwise reach a form that is being taken down.
  _update.CancelPost();
  GuiCtrl::Dispose();
}

void MulRenOptionsCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  Widget* children[] = {NameGroup.Get(), NamePattern.Get(), ExtensionGroup.Get(), ExtensionPattern.Get(),
                        FormatGroup.Get(), Format.Get(), NamePart.Get(), ExtensionPart.Get(),
                        CounterGroup.Get(), StartLabel.Get(), StepLabel.Get(), DigitsLabel.Get(),
                        Start.Get(), Step.Get(), Digits.Get()};
  for (Widget* child : children) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  for (LabelEx* label : {StartLabel.Get(), StepLabel.Get(), DigitsLabel.Get()}) label->AutoSize = true;
  NamePattern->SetText(L"[n]");
  ExtensionPattern->SetText(L"[e]");
  // The lists go into the boxes' windows, which exist now.
  Digits->EnsureHandle();
  // The item at index i - 1 reads i, from "1" at 0 to "10" at 9; UpdateTemplate relies on this to
  // turn an index back into a number.
  for (int i = 1; i <= 10; ++i) Digits->Items.Insert(i - 1, std::to_wstring(i).c_str());
  // Index 2 is the entry "3". CB_SETCURSEL sends no selection notice to the parent, so the
  // UpdateTemplate call at the end of OnCreate has to carry the defaults over.
  Digits->SendMessage(CB_SETCURSEL, 2, 0);
  Format->EnsureHandle();
  if (DateTimeManager* formats = DateTimeManager::Instance())
    for (int i = 0; i < formats->Count_Get(); ++i) Format->Items.Insert(i, (*formats)[i].Text());
  // Without any formats the box stays empty, and an empty format text goes to the template.
  if (Format->Items.Count_Get() > 0) Format->SendMessage(CB_SETCURSEL, 0, 0);
  ApplyTexts();
  UpdateTemplate();
}

void MulRenOptionsCtrl::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  if (!texts) return;
  const LangGuiTools& t = texts->GuiTools;
  NameGroup->SetText(t.FileNamePattern.Text_Get().Text());
  ExtensionGroup->SetText(t.ExtentionPattern.Text_Get().Text());
  FormatGroup->SetText(t.DateTimeFormat.Text_Get().Text());
  NamePart->SetText(t.AddPart.Text_Get().Text());
  ExtensionPart->SetText(t.AddPart.Text_Get().Text());
  CounterGroup->SetText(t.CounterSettings.Text_Get().Text());
  StartLabel->SetText(t.StartAt.Text_Get().Text());
  StepLabel->SetText(t.StepBy.Text_Get().Text());
  DigitsLabel->SetText(t.NumberOfDigits.Text_Get().Text());
  // The counter boxes start right of the widest label, so new texts can move them.
  RequestLayout();
}

// Before the window exists there is no selection to ask for, and -1 stands for none.
int MulRenOptionsCtrl::SelectionOf(ComboBox& box) { return box.Handle_Get() ? box.SelectedIndex() : -1; }

void MulRenOptionsCtrl::UpdateTemplate() {
  MulRenTemplate* made = Template.Get();
  made->Start_Set(Start->Value_Get());
  made->Step_Set(Step->Value_Get());
  // Index 2 gives 3 digits; no selection gives -1 + 1 = 0.
  made->Digits_Set(SelectionOf(*Digits) + 1);
  made->DateFormat_Set(Format->GetText());
  made->Patterns_Set(NamePattern->GetText(), ExtensionPattern->GetText());
}

// OnLayout writes out the same 80 and 100, so a changed row height has to be changed in both
// places. ExtensionGroupHeight is not taken into account here.
int MulRenOptionsCtrl::Height_Get() const {
  // Two rows of groups, 80 and 100 high, each followed by the small distance.
  return 80 + Spacing + 100 + Spacing;
}

void MulRenOptionsCtrl::PlacePatternGroup(GroupBox& group, ComboBox& box, GlyphButton* button, int left, int top,
                                          int right, int height) {
  group.SetBounds(left, top, right, top + height);
  int boxTop = top + InsetTop;
  // The maximum keeps the right edge from falling left of the left edge when the group is narrower
  // than its insets.
  box.SetBounds(left + InsetLeft, boxTop, std::max(left + InsetLeft, right - InsetRight), boxTop + RowHeight);
  if (!button) return;
  int buttonTop = boxTop + RowHeight + Margin;
  button->SetBounds(left + InsetLeft, buttonTop, left + InsetLeft + ButtonWidth, buttonTop + ButtonHeight);
}

void MulRenOptionsCtrl::OnLayout() {
  RECT client = GetClientRect();
  // The small distance between groups and rows; the main distance from a box to its button.
  int middle = (client.left + client.right) / 2 - Spacing / 2;
  int second = middle + Margin;
  PlacePatternGroup(*NameGroup, *NamePattern, NamePart.Get(), client.left, client.top, middle, 80);
  PlacePatternGroup(*ExtensionGroup, *ExtensionPattern, ExtensionPart.Get(), second, client.top, client.right,
                    ExtensionGroupHeight);

  int rowTop = client.top + 80 + Spacing;
  CounterGroup->SetBounds(client.left, rowTop, middle, rowTop + 100);
  LabelEx* labels[] = {StartLabel.Get(), StepLabel.Get(), DigitsLabel.Get()};
  Widget* boxes[] = {Start.Get(), Step.Get(), Digits.Get()};
  int widest = 0;
  // The widest label decides for all three: with widths 40, 55 and 70, each box starts at 70 plus
  // the inset and the spacing.
  for (LabelEx* label : labels) widest = std::max(widest, OwnTextWidth(*label));
  int boxLeft = client.left + InsetLeft + widest + Spacing;
  // The box is ButtonWidth wide at most, is cut at the group's inner edge when space is short, and
  // shrinks to zero width rather than turning negative.
  int boxRight = std::max(boxLeft, std::min(boxLeft + ButtonWidth, middle - InsetRight));
  for (int i = 0; i < 3; ++i) {
    int top = rowTop + InsetTop + i * (RowHeight + Spacing);
    // Centres the label on its box: a label of 13 in a row of 21 would start 4 below the row's
    // top.
    labels[i]->SetBounds(client.left + InsetLeft, top + (RowHeight - LabelHeight) / 2, boxLeft - Spacing,
                         top + (RowHeight - LabelHeight) / 2 + LabelHeight);
    boxes[i]->SetBounds(boxLeft, top, boxRight, top + RowHeight);
  }
  PlacePatternGroup(*FormatGroup, *Format, nullptr, second, rowTop, client.right, 100);
  GuiCtrl::OnLayout();
}

void MulRenOptionsCtrl::OnAddPart(Object*& sender, EventArgs&) {
  auto* button = dynamic_cast<GlyphButton*>(sender);
  MulRenManager* manager = MulRenManager::Instance();
  if (!button || !manager) return;
  // The menu runs its own message loop, in which the form can be destroyed. The id is taken
  // beforehand, since afterwards even reading a member could touch freed memory.
  ObjectId self = ObjectId_Get();
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  for (int i = 0; i < manager->Count_Get(); ++i) {
    const MulRenManager::ParamInfo* info = manager->Item_Get(i);
    String text = info->Description;
    text.Append(L"  ");
    text.Append(info->Placeholder);
    menu->AddItem(i, text);
  }
  MenuItem* chosen = menu->TrackAtCursor(nullptr, Handle_Get());
  // Entries are added in the manager's order, so the position in the menu is also the table row
  // that InsertPart looks up.
  int row = chosen ? menu->IndexOf(chosen) : -1;
  if (row < 0 || !ObjectIndex::Find(self)) return;
  InsertPart(button, row);
}

void MulRenOptionsCtrl::InsertPart(GlyphButton* button, int row) {
  const auto& table = MulRenManager::Table();
  if (row < 0 || row >= table.Count_Get()) return;
  ComboBox& box = button == ExtensionPart.Get() ? *ExtensionPattern : *NamePattern;
  const String& placeholder = table[row]->Placeholder;
  String text = box.GetText();
  DWORD start = 0, end = 0;
  if (box.Handle_Get()) box.SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  int length = text.Length_Get();
  // By default the part goes to the end; a bare caret in the middle does not count as a selection.
  // A range reaching past the text read above is ignored too, as its offsets would not fit.
  int from = length, to = length;
  if (end > start && static_cast<int>(end) <= length) {
    from = static_cast<int>(start);
    to = static_cast<int>(end);
  }
  String made;
  // With "[n]abc" and abc selected, from is 3 and to is 6, so a placeholder [x] gives "[n][x]" and
  // the caret lands at 6. With nothing selected the result is "[n]abc[x]" with the caret at 9.
  made.Assign(from, text.Text());
  made.Append(placeholder);
  made.Append(text.Text() + to);
  box.SetText(made.Text());
  int caret = from + placeholder.Length_Get();
  // Equal start and end set a caret without selecting, so the next part is not written over this
  // one.
  if (box.Handle_Get()) box.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(caret, caret));
  _update.Post();
}
