// The toolbar editor. Rows hold the settings objects they show and are matched to them by identity,
// so a rename, a move or a removal never confuses two bars or entries of the same text.
#include "config/editors/ToolbarsEditor.h"

#include <algorithm>

#include "config/editors/EditorCommit.h"
#include "config/editors/EditorLayout.h"
#include "config/prefs/CmdChooser.h"
#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "foundation/ProgramPath.h"

namespace {

// Also the text of a row whose entry has no command or one the command list does not know.
const wchar_t* const SeparatorText = L"---------------";

Command* ChooseInList(Window* owner) { return CmdChooser::Choose(owner, nullptr); }

// The row of list that holds object, null when none does.
CheckBoxList::Item* RowOf(CheckBoxList& list, const Object* object) {
  // Compares object identity and not text, so two bars with the same description keep separate
  // rows.
  for (int i = 0; i < list.Items.Count_Get(); ++i)
    if (list.Items[i]->Tag.Get() == object) return list.Items[i];
  return nullptr;
}

// Puts object's row at index: moved there when it stands elsewhere, made there when it has none.
// True when the row is new.
bool PlaceRow(CheckBoxList& list, Object* object, int index, CheckBoxList::Item*& row) {
  // Callers go through the indexes upwards, so the rows before index are already right and a move
  // leaves them alone. With rows A, B, C and the order C, A, B, placing C at 0 moves it from 2,
  // and A and B then stand where they belong.
  row = RowOf(list, object);
  if (row) {
    if (row->Index != index) list.Items.Move(row->Index, index);
    return false;
  }
  row = list.InsertItem(index);
  // The row keeps a reference to its object. While the row lives, the object's address cannot pass
  // to another object and make RowOf match the wrong one.
  row->Tag = RefPtr<Object>(object);
  return true;
}

Command* CommandOf(const ToolItemConfig* entry) {
  // Separators and entries without a command give null, as does a null entry, so a non-null
  // command proves the entry is there.
  if (!entry || entry->IsSeparator_Get() || entry->CmdType_Get() == CmdType::None) return nullptr;
  CmdList* list = CmdList::Instance();
  return list ? list->FindById(entry->CmdType_Get()) : nullptr;
}

// Leaves a box alone that already shows the text, so that a refresh during typing does not raise
// another change. A null Text() counts as the empty string.
void SetTextIfDifferent(TextBox& box, const String& text) {
  if (!box.GetText().Equals(text.Text() ? text.Text() : L"")) box.SetText(text.Text() ? text.Text() : L"");
}

}  // namespace

Command* (*ToolbarsEditor::ChooseCommand)(Window* owner) = &ChooseInList;

// The handlers split in two: focus and copy changes post a refresh, while checks, renames and box
// edits are written into Copy's objects. Both lists share one focus handler, because a refresh
// works out the current bar and entry anew.
ToolbarsEditor::ToolbarsEditor() {
  ToolbarList->Editable = true;
  ToolbarList->ShowImages = false;
  ItemList->ShowImages = true;
  ToolbarList->FocusedItemChanged.Listeners.Bind(this, &ToolbarsEditor::OnListFocusChanged);
  ItemList->FocusedItemChanged.Listeners.Bind(this, &ToolbarsEditor::OnListFocusChanged);
  Copy->ChangeMessenger.Listeners.Bind(this, &ToolbarsEditor::OnCopyChanged);
  ToolbarList->CheckedChanged.Bind(this, &ToolbarsEditor::OnToolbarChecked);
  ItemList->CheckedChanged.Bind(this, &ToolbarsEditor::OnItemChecked);
  ToolbarList->ItemRenamed.Bind(this, &ToolbarsEditor::OnToolbarRenamed);
  ParametersBox->TextChanged.Listeners.Bind(this, &ToolbarsEditor::OnParamsChanged);
  TooltipBox->TextChanged.Listeners.Bind(this, &ToolbarsEditor::OnTooltipChanged);
  Button* buttons[] = {AddToolbarButton.Get(), RemoveToolbarButton.Get(), AddCommandButton.Get(),
                       AddSeparatorButton.Get(), RemoveItemButton.Get(), UpButton.Get(),
                       DownButton.Get(), SetDefaultsButton.Get()};
  for (Button* button : buttons) button->Click.Bind(this, &ToolbarsEditor::OnButtonClick);
}

ToolbarsEditor::~ToolbarsEditor() { DisposeOnce(); }

int ToolbarsEditor::ShowDialog(Widget* owner, const ToolbarConfig* preselected) {
  RefPtr<ToolbarsEditor> editor;
  editor.Attach(new ToolbarsEditor());
  GuiConfig* config = GuiConfig::Instance();
  // The bar is remembered by its place, since the editor works on copies and the object passed in
  // has no row in the list. OnCreate turns the place back into the copy's bar.
  if (preselected && config) editor->Preselected = config->Toolbars->IndexOf(preselected);
  return editor->ShowModal(owner);
}

void ToolbarsEditor::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  // The base call may leave the editor destroyed; its id was taken beforehand so that this can be
  // found out without touching a member.
  if (!ObjectIndex::Find(self)) return;
  LangGui* texts = LangGui::Instance();
  if (texts) SetText(texts->Pref.CustomizeToolbars.Text_Get().Text());
  // Copy is filled before the first refresh and before Preselected is used as an index into it.
  // The live toolbars stay as they are until OnOk.
  if (GuiConfig* config = GuiConfig::Instance()) Copy->Assign(*config->Toolbars.Get());

  ShowOkAndCancel();
  ToolbarList->SetExStyle(ToolbarList->ExStyle_Get() | WS_EX_CLIENTEDGE);
  ItemList->SetExStyle(ItemList->ExStyle_Get() | WS_EX_CLIENTEDGE);
  for (TextBox* box : {ParametersBox.Get(), TooltipBox.Get()}) box->SetExStyle(box->ExStyle_Get() | WS_EX_CLIENTEDGE);
  Window* controls[] = {ToolbarsLabel.Get(), ToolbarList.Get(), AddToolbarButton.Get(), RemoveToolbarButton.Get(),
                        SetDefaultsButton.Get(), ItemsLabel.Get(), ItemList.Get(), AddCommandButton.Get(),
                        AddSeparatorButton.Get(), RemoveItemButton.Get(), UpButton.Get(), DownButton.Get(),
                        ParametersLabel.Get(), ParametersBox.Get(), TooltipLabel.Get(), TooltipBox.Get()};
  for (Window* control : controls) {
    bool label = control == ToolbarsLabel.Get() || control == ItemsLabel.Get() || control == ParametersLabel.Get() ||
                 control == TooltipLabel.Get();
    // Labels take no input, so the Tab key passes them by.
    if (!label) control->SetStyle(control->Style_Get() | WS_TABSTOP);
    control->Parent_Set(this);
    control->SetVisible(true);
  }
  if (texts) {
    ToolbarsLabel->SetText(texts->Pref.Toolbars.Text_Get().Text());
    AddToolbarButton->SetText(texts->Pref.AddToolbar.Text_Get().Text());
    ItemsLabel->SetText(texts->Pref.ItemsLabel.Text_Get().Text());
    AddCommandButton->SetText(texts->Pref.AddCommand.Text_Get().Text());
    AddSeparatorButton->SetText(texts->Pref.AddSeparator.Text_Get().Text());
    ParametersLabel->SetText(texts->Pref.Parameters.Text_Get().Text());
    TooltipLabel->SetText(texts->Pref.Tooltip.Text_Get().Text());
  }

  RECT bounds = GetBounds();
  // Sized before the centring, which depends on the size.
  SetBounds(bounds.left, bounds.top, bounds.left + 500, bounds.top + 350);
  CenterOnMonitor();
  ItemList->SetFocus(true);
  if (Preselected >= 0) {
    // A bar can be focused only once its row exists, so the first refresh runs at once here;
    // without a preselected bar a posted one will do. A place past the end of the copy is ignored,
    // and the first row keeps the focus that SyncToolbarRows gave it.
    UpdateNow(0);
    if (Preselected < Copy->Count_Get()) FocusRowOf(*ToolbarList, Copy->Toolbar_Get(Preselected));
  } else {
    PostUpdate(0);
  }
}

void ToolbarsEditor::OnLayout() {
  RECT r = GetContentRect();
  const int s = Margin, bw = ButtonWidth, bh = ButtonHeight, lh = LabelHeight, eh = EditHeight;
  // Two equal list columns and a button column share the width. With 500 to share, a Margin of 8
  // and a ButtonWidth of 90, each list gets (500 - 24 - 90) / 2 = 193, and 98 remains for the
  // buttons. A window too narrow for this gives 0 and not a negative width.
  int w = std::max(0, static_cast<int>((r.right - r.left - 3 * s - bw) / 2));

  int x = r.left;
  ToolbarsLabel->SetBounds(x, r.top, x + w, r.top + lh);
  // Leaves room for three buttons with a gap above each, so the last one ends on the bottom edge.
  int listBottom = r.bottom - 3 * s - 3 * bh;
  ToolbarList->SetBounds(x, r.top + lh, x + w, listBottom);
  int y = listBottom + s;
  for (Button* button : {static_cast<Button*>(AddToolbarButton.Get()), static_cast<Button*>(RemoveToolbarButton.Get()),
                         static_cast<Button*>(SetDefaultsButton.Get())}) {
    button->SetBounds(x, y, x + bw, y + bh);
    y += bh + s;
  }

  x = x + w + s;
  ItemsLabel->SetBounds(x, r.top, x + w, r.top + lh);
  // Below the entry list come a gap, a label, a box, another gap and the tooltip's box: two gaps,
  // two boxes and one label height, which end on the bottom edge.
  int itemsBottom = r.bottom - 2 * (eh + s) - lh;
  ItemList->SetBounds(x, r.top + lh, x + w, itemsBottom);
  y = itemsBottom + s;
  ParametersLabel->SetBounds(x, y, r.right, y + lh);
  y += lh;
  ParametersBox->SetBounds(x, y, r.right, y + eh);
  y += eh + s;
  int label = LabelTextWidth(*TooltipLabel);
  // Centres the label beside its box: an EditHeight of 20 and a LabelHeight of 14 put it 3 below
  // the box's top.
  TooltipLabel->SetBounds(x, y + (eh - lh) / 2, x + label, y + (eh - lh) / 2 + lh);
  TooltipBox->SetBounds(x + label + s, y, r.right, y + eh);

  x = x + w + s;
  y = r.top + lh;
  for (Button* button : {static_cast<Button*>(AddCommandButton.Get()), static_cast<Button*>(AddSeparatorButton.Get()),
                         static_cast<Button*>(RemoveItemButton.Get())}) {
    button->SetBounds(x, y, r.right, y + bh);
    y += bh + s;
  }
  for (Button* button : {static_cast<Button*>(UpButton.Get()), static_cast<Button*>(DownButton.Get())}) {
    button->SetBounds(x, y, x + WideButtonWidth, y + bh);
    y += bh + s;
  }
  GuiDialog::OnLayout();
}

// Refresh.

void ToolbarsEditor::SyncToolbarRows() {
  CheckBoxList& list = *ToolbarList;
  for (int i = 0; i < Copy->Count_Get(); ++i) {
    ToolbarConfig* bar = Copy->Toolbar_Get(i);
    // The result of PlaceRow is not needed here: check mark and text are set again for old rows
    // too, so a rename in Copy reaches the list.
    CheckBoxList::Item* row = nullptr;
    PlaceRow(list, bar, i, row);
    row->Checked_Set(bar->IsVisible_Get());
    row->Text_Set(bar->Description_Get().Text());
  }
  while (list.Items.Count_Get() > Copy->Count_Get()) list.Items.RemoveAt(list.Items.Count_Get() - 1);
  // Some bar stays current as long as there is one. Without a focused row CurrentToolbar is null,
  // and the entry list would be empty.
  if (!list.FocusedItem() && list.Items.Count_Get() > 0) list.FocusedIndex_Set(0);
}

void ToolbarsEditor::SyncItemRows(ToolbarConfig* toolbar) {
  CheckBoxList& list = *ItemList;
  // No toolbar counts as no entries, so the loop at the end empties the list. After a switch to
  // another bar the same loop removes the former bar's rows, which the new ones have pushed to the
  // end.
  int count = toolbar ? toolbar->Count_Get() : 0;
  for (int j = 0; j < count; ++j) {
    ToolItemConfig* entry = toolbar->Item_Get(j);
    CheckBoxList::Item* row = nullptr;
    Command* command = CommandOf(entry);
    // True for an entry whose command runs a program and whose parameters are filled in; its row
    // is then named after that program.
    bool program = command && (command->Flags_Get() & Command::FlagExecute) && !entry->Params_Get().IsEmpty();
    if (PlaceRow(list, entry, j, row)) {
      // The text is set once: a command's caption does not change while the editor runs.
      if (command) {
        String caption = command->Caption_Get();
        // The caption's & is a menu access-key marker and would show up in the row.
        caption.RemoveAll(L'&');
        row->Text_Set(caption.Text());
        row->Image_Set(command->Image_Get());
      } else {
        row->Text_Set(SeparatorText);
      }
    }
    // A program button reads as its program, which follows the parameters as they are typed: a
    // row of "Execute" for each of them would not tell them apart.
    if (program) {
      String name = ProgramName(entry->Params_Get());
      // Compared first because this runs in each refresh, not just when the row is made.
      if (!name.Equals(row->Text.Text())) row->Text_Set(name.Text());
    }
    row->Checked_Set(entry->IsVisible_Get());
  }
  while (list.Items.Count_Get() > count) list.Items.RemoveAt(list.Items.Count_Get() - 1);
}

void ToolbarsEditor::UpdateControls(ToolbarConfig* toolbar) {
  CheckBoxList& items = *ItemList;
  // Without focus the index is -1, which fails the tests below and disables Remove, Up and Down.
  // In a list of three, index 2 enables Up but not Down, as 2 < 2 is false.
  int focused = items.FocusedIndex();
  ToolItemConfig* entry = FocusedEntry();
  Command* command = CommandOf(entry);
  RemoveToolbarButton->SetEnabled(toolbar != nullptr);
  RemoveItemButton->SetEnabled(focused >= 0);
  UpButton->SetEnabled(focused > 0);
  DownButton->SetEnabled(focused >= 0 && focused < items.Items.Count_Get() - 1);
  ParametersBox->SetEnabled(command && (command->Flags_Get() & Command::FlagExecute) != 0);
  TooltipBox->SetEnabled(entry && !entry->IsSeparator_Get());
  // Setting the box can call OnParamsChanged, which writes to the focused entry. That is the entry
  // the text has just come from, so it gets its own value back. The tooltip box works the same
  // way.
  SetTextIfDifferent(*ParametersBox, entry ? entry->Params_Get() : String());
  SetTextIfDifferent(*TooltipBox, entry && !entry->IsSeparator_Get() ? entry->Tooltip_Get() : String());
}

void ToolbarsEditor::OnUpdate(uint32_t flags) {
  GuiDialog::OnUpdate(flags);
  if (!Handle_Get()) return;
  // The order matters: syncing the bars can move the focus, so the current bar is read afterwards;
  // its entries are then brought in step, and the controls come last because they depend on the
  // focused entry and the row count.
  SyncToolbarRows();
  ToolbarConfig* toolbar = CurrentToolbar();
  SyncItemRows(toolbar);
  UpdateControls(toolbar);
}

ToolbarConfig* ToolbarsEditor::CurrentToolbar() {
  CheckBoxList::Item* row = ToolbarList->FocusedItem();
  // The bar comes from the row's tag, so the result is an object in Copy and not a live toolbar.
  return row ? dynamic_cast<ToolbarConfig*>(row->Tag.Get()) : nullptr;
}

ToolItemConfig* ToolbarsEditor::FocusedEntry() {
  CheckBoxList::Item* row = ItemList->FocusedItem();
  return row ? dynamic_cast<ToolItemConfig*>(row->Tag.Get()) : nullptr;
}

void ToolbarsEditor::FocusRowOf(CheckBoxList& list, Object* object) {
  // An object just added or moved gets its row in this refresh; only then can the row be found and
  // focused.
  UpdateNow(0);
  CheckBoxList::Item* row = RowOf(list, object);
  // A null row, when the object is not shown, is passed on as well.
  list.FocusedItem_Set(row);
  if (row) list.EnsureVisible(row->Index);
  // The other list and the buttons follow the new focus before the handler returns.
  UpdateNow(0);
}

// Handlers.

void ToolbarsEditor::OnListFocusChanged(Object*&, EventArgs&) { PostUpdate(0); }
void ToolbarsEditor::OnCopyChanged(Object*&, EventArgs&) { PostUpdate(0); }

void ToolbarsEditor::OnToolbarChecked(Object*&, ItemEventArgs& args) {
  // The index comes with the event, so it is checked against the present rows before use.
  if (args.Index < 0 || args.Index >= ToolbarList->Items.Count_Get()) return;
  CheckBoxList::Item* row = ToolbarList->Items[args.Index];
  if (auto* bar = dynamic_cast<ToolbarConfig*>(row->Tag.Get())) bar->IsVisible_Set(row->Checked);
}

void ToolbarsEditor::OnItemChecked(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= ItemList->Items.Count_Get()) return;
  CheckBoxList::Item* row = ItemList->Items[args.Index];
  if (auto* entry = dynamic_cast<ToolItemConfig*>(row->Tag.Get())) entry->IsVisible_Set(row->Checked);
}

void ToolbarsEditor::OnToolbarRenamed(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= ToolbarList->Items.Count_Get()) return;
  // The name goes into the copy's bar; the row's text is set from it in the next refresh.
  if (auto* bar = dynamic_cast<ToolbarConfig*>(ToolbarList->Items[args.Index]->Tag.Get())) bar->Description_Set(args.Text);
}

void ToolbarsEditor::OnParamsChanged(Object*&, EventArgs&) {
  // While RemoveItem is at work the boxes and the focus change in steps, and text meant for one
  // entry must not be stored in the one that has the focus at that moment.
  if (Removing) return;
  if (ToolItemConfig* entry = FocusedEntry()) entry->Params_Set(ParametersBox->GetText());
}

void ToolbarsEditor::OnTooltipChanged(Object*&, EventArgs&) {
  if (Removing) return;
  if (ToolItemConfig* entry = FocusedEntry()) entry->Tooltip_Set(TooltipBox->GetText());
}

void ToolbarsEditor::OnButtonClick(Object*& sender, EventArgs&) {
  if (sender == AddToolbarButton.Get()) AddToolbar();
  else if (sender == RemoveToolbarButton.Get()) RemoveToolbar();
  else if (sender == AddCommandButton.Get()) AddCommand();
  else if (sender == AddSeparatorButton.Get()) AddSeparator();
  else if (sender == RemoveItemButton.Get()) RemoveItem();
  else if (sender == UpButton.Get()) MoveItem(-1);
  else if (sender == DownButton.Get()) MoveItem(1);
  else if (sender == SetDefaultsButton.Get()) SetDefaults();
}

// Button operations.

void ToolbarsEditor::AddToolbar() {
  // Added bars may share this name; their rows are told apart by object.
  ToolbarConfig* bar = Copy->AddToolbar(L"New Toolbar");
  FocusRowOf(*ToolbarList, bar);
}

void ToolbarsEditor::RemoveToolbar() {
  // No refresh is asked for here: the listener on Copy's ChangeMessenger posts one, and that drops
  // the row.
  if (ToolbarConfig* bar = CurrentToolbar()) Copy->RemoveChild(bar);
}

int ToolbarsEditor::InsertPlace(ToolbarConfig* toolbar) {
  int focused = ItemList->FocusedIndex();
  // With entry 2 of 5 focused the new one goes to 3, right behind it. The min keeps the place
  // within the bar should the list show more rows than the bar has entries.
  return focused > 0 ? std::min(focused + 1, toolbar->Count_Get()) : toolbar->Count_Get();
}

void ToolbarsEditor::AddCommand() {
  ObjectId self = ObjectId_Get();
  Command* command = ChooseCommand(this);
  // The chooser waits for the user, and the editor may be gone when it returns, so this comes
  // before the current bar is read.
  if (!ObjectIndex::Find(self) || !command) return;
  ToolbarConfig* toolbar = CurrentToolbar();
  if (!toolbar) return;
  ToolItemConfig* entry = toolbar->InsertItem(InsertPlace(toolbar));
  // The command must be set before FocusRowOf refreshes the list. SyncItemRows takes caption and
  // image just when it makes the row, so a row made earlier would keep the separator's text.
  entry->CmdType_Set(command->Id_Get());
  FocusRowOf(*ItemList, entry);
}

void ToolbarsEditor::AddSeparator() {
  ToolbarConfig* toolbar = CurrentToolbar();
  if (!toolbar) return;
  ToolItemConfig* entry = toolbar->InsertItem(InsertPlace(toolbar));
  // Set before the refresh in FocusRowOf, so that the tooltip box is already disabled when the new
  // row gets the focus.
  entry->IsSeparator_Set(true);
  FocusRowOf(*ItemList, entry);
}

void ToolbarsEditor::RemoveItem() {
  ToolbarConfig* toolbar = CurrentToolbar();
  ToolItemConfig* entry = FocusedEntry();
  if (!toolbar || !entry) return;
  // Raised across both refreshes, so that box text changed by them is not written into a
  // neighbouring entry.
  Removing = true;
  int index = toolbar->IndexOf(entry);
  toolbar->RemoveChild(entry);
  // The row has to go before a new focus is chosen, because the count and the indexes below are
  // those of the shortened list.
  UpdateNow(0);
  int count = ItemList->Items.Count_Get();
  // Focus moves to the entry that took the removed one's place, or to the new last one. Removing
  // index 3 of 4 leaves 3 rows and gives min(3, 2) = 2. Removing the sole entry leaves none, and
  // the focus is set to -1.
  index = std::max(std::min(index, count - 1), 0);
  ItemList->FocusedIndex_Set(count > 0 ? index : -1);
  if (count > 0) ItemList->EnsureVisible(index);
  UpdateNow(0);
  Removing = false;
}

void ToolbarsEditor::MoveItem(int step) {
  ToolbarConfig* toolbar = CurrentToolbar();
  ToolItemConfig* entry = FocusedEntry();
  if (!toolbar || !entry) return;
  int from = toolbar->IndexOf(entry);
  int to = from + step;
  // Refuses a step off either end: 0 - 1 gives -1, and from the last of three 2 + 1 gives 3. A
  // from of -1 means the entry is not in the current bar.
  if (from < 0 || to < 0 || to >= toolbar->Count_Get()) return;
  toolbar->Items_Get().Move(from, to);
  // The focus follows the moved entry, so repeated presses carry it on.
  FocusRowOf(*ItemList, entry);
}

// Acts on Copy alone; the live toolbars take over the defaults when OK is pressed.
void ToolbarsEditor::SetDefaults() { Copy->SetDefaultToolbars(); }

bool ToolbarsEditor::OnOk() {
  if (GuiConfig* config = GuiConfig::Instance()) config->Toolbars->Assign(*Copy.Get());
  // Comes after the assignment, so that the edited toolbars are the ones saved.
  SaveConfigAfterEdit();
  return true;
}
