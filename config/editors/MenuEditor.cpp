// The menu editor. Nodes hold the copy's items they show.
#include "config/editors/MenuEditor.h"

#include "config/editors/EditorCommit.h"
#include "config/editors/EditorLayout.h"
#include "config/editors/EditorTree.h"
#include "config/prefs/CmdChooser.h"
#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "controls/InputDlg.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuItem.h"
#include "gui/draw/ImageList.h"
#include "gui/resources/Icon.h"
#include "gui/resources/GuiResourceManager.h"

namespace {

// Describe passes these ids to GuiImage for entries that have no command to lend them an image.
const unsigned SeparatorImageId = 218;
const unsigned SubmenuImageId = 219;

Command* ChooseInList(Window* owner) { return CmdChooser::Choose(owner, nullptr); }

MenuItem* TrackAtCursor(MenuEditor& editor, PopupMenu& menu) { return menu.TrackAtCursor(nullptr, editor.Handle_Get()); }

// name goes in as the text first offered and comes back changed when the dialog is confirmed; on
// cancel it keeps its old value.
bool AskName(Window* owner, String& name) {
  LangGui* texts = LangGui::Instance();
  RefPtr<InputDlg> dialog;
  dialog.Attach(new InputDlg());
  InputDlg::QueryParam* row =
      dialog->AddQuery(texts ? texts->Common.EnterNewName.Text_Get().Text() : L"Enter new name:", name.Text());
  row->SelectAll = true;
  if (!dialog->Execute(owner, L"")) return false;
  name = row->Value;
  return true;
}

// The root node carries Copy itself as its Data, so callers that act on a menu entry compare the
// result with Copy.Get() to keep the root out. A null node, or Data of another type, gives null.
MenuItemConfig* ItemOf(UserTreeViewNode* node) { return node ? dynamic_cast<MenuItemConfig*>(node->Data.Get()) : nullptr; }

// Null for a null item, for a submenu or separator, and for an id the command list does not know.
// Handlers lean on this: a non-null result also proves that item is not null.
Command* CommandOf(const MenuItemConfig* item) {
  if (!item || item->Type_Get() != MenuItemType::Command) return nullptr;
  CmdList* list = CmdList::Instance();
  return list ? list->FindById(item->CmdType_Get()) : nullptr;
}

// Describe hands out a pointer to this image, so it has to outlive the call; hence a static and
// not a local.
const SharedImage& NoImage() {
  static SharedImage none;
  return none;
}

const SharedImage& GuiImage(unsigned id) {
  SharedImage* image = LoadGuiImage(id);
  return image ? *image : NoImage();
}

// A node's text and image for item.
void Describe(const MenuItemConfig* item, String& text, const SharedImage*& image) {
  // Both outputs get a value first, so an entry whose command or type is unknown shows an empty
  // text and the empty image, and SyncNode can dereference image whatever the type.
  text = String();
  image = &NoImage();
  switch (item->Type_Get()) {
    case MenuItemType::Command:
      if (Command* command = CommandOf(item)) {
        text = command->Caption_Get();
        image = &command->Image_Get();
      }
      break;
    case MenuItemType::DefSubMenu: {
      MenuConfigManager* menus = MenuConfigManager::Instance();
      DefSubMenuItem* def = menus ? menus->FindDefSubMenu(item->SubMenuType_Get()) : nullptr;
      // The brackets set a built-in submenu apart from the user's own: the caption Tools shows as
      // [Tools], and a type the manager does not know as [].
      text = L"[";
      if (def) text.Append(def->Caption_Get().Text());
      text.Append(L"]");
      image = &GuiImage(SubmenuImageId);
      break;
    }
    case MenuItemType::UserSubMenu:
      text = item->Text_Get();
      image = &GuiImage(SubmenuImageId);
      break;
    case MenuItemType::Separator:
      text = L"-----";
      image = &GuiImage(SeparatorImageId);
      break;
    default:
      break;
  }
  // A permanent item called Open reads *Open. The star goes into the node's text and not into the
  // item, which is why inline editing has to start from the item's text.
  if (item->Permanent_Get()) {
    String marked(L"*");
    marked.Append(text.Text());
    text = marked;
  }
  // Runs last, over whichever text was chosen, so that the menu access-key marker does not show in
  // the tree: &Open reads Open.
  text.RemoveAll(L'&');
}

// A refresh can run while the user types in the box. Text that already matches is left alone, so
// the refresh does not send it through the change handlers again. A null Text() counts as the
// empty string.
void SetTextIfDifferent(TextBox& box, const String& text) {
  const wchar_t* wanted = text.Text() ? text.Text() : L"";
  if (!box.GetText().Equals(wanted)) box.SetText(wanted);
}

String Text(const LangItem& item) { return item.Text_Get(); }

}  // namespace

// Three replaceable steps at which the editor waits for the user. The editor may be destroyed and
// the selection may move meanwhile, so the callers check the editor's id and look up the target
// again afterwards.
Command* (*MenuEditor::ChooseCommand)(Window* owner) = &ChooseInList;
MenuItem* (*MenuEditor::TrackSubmenuMenu)(MenuEditor& editor, PopupMenu& menu) = &TrackAtCursor;
bool (*MenuEditor::AskSubmenuName)(Window* owner, String& name) = &AskName;

// A mode other than ModeMainMenu edits the popup menu. A moved selection and a change in Copy
// share one handler, which posts a refresh instead of rebuilding nodes inside the event.
MenuEditor::MenuEditor(uint8_t mode) : MainMenuMode(mode == ModeMainMenu) {
  Tree->SelectedNodes.SelectionChanged.Listeners.Bind(this, &MenuEditor::OnPostRefresh);
  Tree->NodeEditRequested.Bind(this, &MenuEditor::OnEditRequested);
  Tree->NodeRenamed.Bind(this, &MenuEditor::OnRenamed);
  Copy->ChangeMessenger.Listeners.Bind(this, &MenuEditor::OnPostRefresh);
  ParametersBox->TextChanged.Listeners.Bind(this, &MenuEditor::OnParamsChanged);
  UserTextBox->TextChanged.Listeners.Bind(this, &MenuEditor::OnUserTextChanged);
  UserTextCheck->CheckedChanged.Bind(this, &MenuEditor::OnUserTextChecked);
  UserTextCheck->AutoSize = true;
  ParametersLabel->AutoSize = true;
  Button* buttons[] = {AddCommandButton.Get(), AddSubmenuButton.Get(), RenameButton.Get(),
                       UpButton.Get(),         DownButton.Get(),       RemoveButton.Get()};
  for (Button* button : buttons) button->Click.Bind(this, &MenuEditor::OnButtonClick);
}

MenuEditor::~MenuEditor() { DisposeOnce(); }

void MenuEditor::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  // The editor may be gone after the base call, so its id, taken beforehand, is looked up before a
  // member is touched.
  if (!ObjectIndex::Find(self)) return;
  ShowOkAndCancel();

  LangGui* texts = LangGui::Instance();
  CmdType id = MainMenuMode ? CmdType::EditMainMenu : CmdType::EditPopupMenu;
  Command* command = CmdList::Instance() ? CmdList::Instance()->FindById(id) : nullptr;
  if (texts) SetText(Text(MainMenuMode ? texts->Pref.EditMainMenu : texts->Pref.EditPopupMenu).Text());
  if (command) {
    const SharedImage& image = command->Image_Get();
    Icon icon;
    if (ImageList* list = image.List_Get())
      if (list->GetIcon(image.Index_Get(), icon)) SetSmallIcon(icon);
  }
  MenuItemConfig* source = MainMenuMode ? static_cast<MenuItemConfig*>(MainMenuConfig::Instance())
                                        : static_cast<MenuItemConfig*>(PopupMenuConfig::Instance());
  // Filled before the root node is made. From here on the edits go to Copy, and the live menu
  // changes in OnOk.
  if (source) Copy->Assign(*source);

  Tree->SetExStyle(Tree->ExStyle_Get() | WS_EX_CLIENTEDGE);
  RootNode.Assign(Tree->Root->Children.Insert(0, nullptr));
  // With Copy as the root's Data, SelectedItem returns Copy for the root node and SyncNode can
  // treat it like a submenu.
  RootNode->Data = RefPtr<HeapedObjectBase>(Copy.Get());
  RootNode->Expanded_Set(true);
  if (command) RootNode->Image_Set(command->Image_Get());
  if (texts) RootNode->Text_Set(Text(MainMenuMode ? texts->Pref.MainMenu : texts->Pref.PopupMenu).Text());

  for (TextBox* box : {ParametersBox.Get(), UserTextBox.Get()}) box->SetExStyle(box->ExStyle_Get() | WS_EX_CLIENTEDGE);
  Window* controls[] = {Tree.Get(),          AddCommandButton.Get(), AddSubmenuButton.Get(), RenameButton.Get(),
                        RemoveButton.Get(),  UpButton.Get(),         DownButton.Get(),       ParametersLabel.Get(),
                        ParametersBox.Get(), UserTextCheck.Get(),    UserTextBox.Get()};
  for (Window* control : controls) {
    if (control != ParametersLabel.Get()) control->SetStyle(control->Style_Get() | WS_TABSTOP);
    control->Parent_Set(this);
    control->SetVisible(true);
  }
  if (texts) {
    AddCommandButton->SetText(Text(texts->Pref.AddCommand).Text());
    AddSubmenuButton->SetText(Text(texts->Pref.AddSubmenu).Text());
    ParametersLabel->SetText(Text(texts->Pref.Parameters).Text());
    UserTextCheck->SetText(Text(texts->Pref.UserText).Text());
  }
  // Starting on the root gives the first refresh a selected item, so both add buttons are enabled
  // without a click.
  Tree->SelectNode(RootNode);

  RECT bounds = GetBounds();
  // The size comes before the centring, which depends on it.
  SetBounds(bounds.left, bounds.top, bounds.left + 400, bounds.top + 450);
  CenterOnMonitor();
  PostUpdate(0);
}

void MenuEditor::OnLayout() {
  RECT r = GetContentRect();
  const int s = Margin, bw = ButtonWidth, bh = ButtonHeight, eh = EditHeight;
  int treeRight = r.right - s - bw;
  // Two rows lie below the tree, each a gap and an edit box high. With a Margin of 8 and an
  // EditHeight of 20 the tree would end 56 above the bottom, and the second row would end exactly
  // on it.
  int treeBottom = r.bottom - 2 * s - 2 * eh;
  Tree->SetBounds(r.left, r.top, treeRight, treeBottom);

  int x = treeRight + s;
  int y = r.top;
  for (Button* button : {static_cast<Button*>(AddCommandButton.Get()), static_cast<Button*>(AddSubmenuButton.Get()),
                         static_cast<Button*>(RenameButton.Get()), static_cast<Button*>(RemoveButton.Get())}) {
    button->SetBounds(x, y, x + bw, y + bh);
    y += bh + s;
  }
  for (Button* button : {static_cast<Button*>(UpButton.Get()), static_cast<Button*>(DownButton.Get())}) {
    button->SetBounds(x, y, x + WideButtonWidth, y + bh);
    y += bh + s;
  }

  y = treeBottom + s;
  int label = LabelTextWidth(*ParametersLabel);
  // The label is centred on its box: with an EditHeight of 20 and a LabelHeight of 14 it starts 3
  // below the row's top.
  ParametersLabel->SetBounds(r.left, y + (eh - LabelHeight) / 2, r.left + label, y + (eh - LabelHeight) / 2 + LabelHeight);
  ParametersBox->SetBounds(r.left + label + s, y, r.right, y + eh);
  y += eh + s;
  int check = UserTextCheck->AutoWidth_Get();
  UserTextCheck->SetBounds(r.left, y + (eh - CheckBoxHeight) / 2, r.left + check, y + (eh - CheckBoxHeight) / 2 + CheckBoxHeight);
  UserTextBox->SetBounds(r.left + check + s, y, r.right, y + eh);
  GuiDialog::OnLayout();
}

// Refresh.

void MenuEditor::SyncNode(UserTreeViewNode* node, MenuItemConfig* item) {
  // Position i is settled before i + 1, so nodes without an item collect at the end, where the
  // last loop cuts them off. Nodes A, B, C against items A, C become A, C, B, and then B goes.
  // Reusing a node keeps its place in the selection and its expanded state.
  UserTreeViewNodeList& children = node->Children;
  for (int i = 0; i < item->Count_Get(); ++i) {
    MenuItemConfig* child = item->Item_Get(i);
    // Required by PlaceNodeOf but not consulted: text and image are set again for old nodes too,
    // since the item may have been renamed.
    bool made = false;
    UserTreeViewNode* childNode = PlaceNodeOf(children, child, i, made);
    String text;
    const SharedImage* image = nullptr;
    Describe(child, text, image);
    childNode->Text_Set(text.Text());
    childNode->Image_Set(*image);
    SyncNode(childNode, child);
  }
  while (children.Count_Get() > item->Count_Get()) children.RemoveAt(children.Count_Get() - 1);
}

void MenuEditor::OnUpdate(uint32_t flags) {
  GuiDialog::OnUpdate(flags);
  // An update can arrive before OnCreate has made the root node; there is nothing to bring in step
  // yet.
  if (!Handle_Get() || !RootNode) return;
  SyncNode(RootNode, Copy);
  UpdateControls();
}

void MenuEditor::UpdateControls() {
  MenuItemConfig* item = SelectedItem();
  auto* parent = item ? dynamic_cast<MenuItemConfig*>(item->Parent_Get()) : nullptr;
  // Without a parent k and n stay 0, which disables both move buttons: 0 > 0 and 0 < -1 are false.
  // The last of three entries has k = 2, so Up is enabled and Down, 2 < 2, is not.
  int k = parent ? parent->Items_Get().IndexOf(item) : 0;
  int n = parent ? parent->Count_Get() : 0;
  Command* command = CommandOf(item);
  bool root = item == Copy.Get();

  AddCommandButton->SetEnabled(item != nullptr);
  AddSubmenuButton->SetEnabled(item != nullptr);
  RenameButton->SetEnabled(item && !root && item->Type_Get() == MenuItemType::UserSubMenu);
  RemoveButton->SetEnabled(item && !root && !item->HasPermanent());
  UpButton->SetEnabled(k > 0);
  DownButton->SetEnabled(k < n - 1);
  // This has to precede the setting of the box's text below. OnParamsChanged stores the text while
  // the box is enabled, so a box that merely follows the selection must be disabled by then.
  ParametersBox->SetEnabled(command && (command->Flags_Get() & Command::FlagExecute) != 0);
  UserTextCheck->SetEnabled(command != nullptr);
  UserTextBox->SetEnabled(command && item->IsUserText_Get());

  SetTextIfDifferent(*ParametersBox, item ? item->Params_Get() : String());
  bool userText = command && item->IsUserText_Get();
  // Setting the box just on a difference keeps a refresh from raising a change whose handler would
  // post the next refresh.
  if (UserTextCheck->Checked != userText) UserTextCheck->SetChecked(userText);
  // The stored user text is shown even while its check box is off; the text box is then disabled,
  // and OnUserTextChanged ignores the change.
  SetTextIfDifferent(*UserTextBox, command ? item->UserText_Get() : String());
}

MenuItemConfig* MenuEditor::SelectedItem() {
  UserTreeViewNode* node = Tree->SelectedNodes.Count_Get() > 0 ? Tree->SelectedNodes.GetAt(0) : nullptr;
  return ItemOf(node);
}

UserTreeViewNode* MenuEditor::NodeOf(const MenuItemConfig* item) { return FindNodeOf(RootNode.Get(), item); }

void MenuEditor::SelectNodeOf(MenuItemConfig* item) {
  // A new or moved item has its node in place only after a refresh, so one runs at once instead of
  // being posted. The second one, at the end, lets the buttons and boxes follow the new selection
  // before the caller returns.
  UpdateNow(0);
  UserTreeViewNode* node = NodeOf(item);
  if (!node) return;
  // Opens the parents up to, but not including, the tree's own Root, so that the node can be seen.
  for (UserTreeViewNode* up = node->Parent; up && up != Tree->Root.Get(); up = up->Parent) up->Expanded_Set(true);
  Tree->SelectNode(node);
  Tree->EnsureVisible(node);
  UpdateNow(0);
}

MenuItemConfig* MenuEditor::TargetItem() {
  MenuItemConfig* item = SelectedItem();
  if (!item) return nullptr;
  // A built-in submenu does not take new items: with one selected, the new item goes into the menu
  // that holds it. The result is null when nothing is selected or the item has no parent menu.
  if (item->Type_Get() == MenuItemType::UserSubMenu) return item;
  return dynamic_cast<MenuItemConfig*>(item->Parent_Get());
}

// Handlers.

void MenuEditor::OnPostRefresh(Object*&, EventArgs&) { PostUpdate(0); }

void MenuEditor::OnEditRequested(Object*&, UserTreeView::NodeArgs& args) {
  MenuItemConfig* item = ItemOf(args.Node);
  if (!item || item == Copy.Get() || item->Type_Get() != MenuItemType::UserSubMenu) return;
  // Editing starts from the stored text, because the node's text has lost its & and may carry a
  // star; both would otherwise end up in the item through OnRenamed.
  Tree->BeginEditNode(args.Node, item->Text_Get().Text());
}

void MenuEditor::OnRenamed(Object*&, UserTreeView::NodeArgs& args) {
  MenuItemConfig* item = ItemOf(args.Node);
  if (!item || item == Copy.Get() || item->Type_Get() != MenuItemType::UserSubMenu) return;
  item->Text_Set(args.Text);
}

void MenuEditor::OnParamsChanged(Object*&, EventArgs&) {
  MenuItemConfig* item = SelectedItem();
  // A disabled box only follows the selection; what it shows is no user's edit.
  if (item && ParametersBox->IsEnabledSelf()) item->Params_Set(ParametersBox->GetText());
}

void MenuEditor::OnUserTextChanged(Object*&, EventArgs&) {
  MenuItemConfig* item = SelectedItem();
  // CommandOf is null for a null item, so the second test may dereference it. With the option off,
  // the text is the refresh's doing and is not stored.
  if (CommandOf(item) && item->IsUserText_Get()) item->UserText_Set(UserTextBox->GetText());
}

void MenuEditor::OnUserTextChecked(Object*&, EventArgs&) {
  MenuItemConfig* item = SelectedItem();
  if (CommandOf(item) && item->IsUserText_Get() != UserTextCheck->Checked) item->IsUserText_Set(UserTextCheck->Checked);
  // The user text box is enabled or disabled by this refresh, according to the new setting.
  PostUpdate(0);
}

void MenuEditor::OnButtonClick(Object*& sender, EventArgs&) {
  if (sender == AddCommandButton.Get()) AddCommand();
  else if (sender == AddSubmenuButton.Get()) AddSubmenu();
  else if (sender == RenameButton.Get()) Rename();
  else if (sender == RemoveButton.Get()) Remove();
  else if (sender == UpButton.Get()) MoveItem(-1);
  else if (sender == DownButton.Get()) MoveItem(1);
}

// Button operations.

void MenuEditor::AddCommand() {
  // Asked before the chooser opens, so the user is not made to pick a command that has nowhere to
  // go.
  if (!TargetItem()) return;
  ObjectId self = ObjectId_Get();
  Command* command = ChooseCommand(this);
  if (!ObjectIndex::Find(self) || !command) return;
  // The chooser ran a loop of its own: the target is looked up again.
  MenuItemConfig* target = TargetItem();
  if (!target) return;
  SelectNodeOf(target->AddCommand(command->Id_Get()));
}

void MenuEditor::BuildSubmenuMenu(PopupMenu& menu) {
  LangGui* texts = LangGui::Instance();
  menu.AddItem(0, texts ? Text(texts->Pref.User) : String(L"User"));
  SubMenu* defined = menu.AddSubMenu(1, texts ? Text(texts->Pref.Defined) : String(L"Defined"));
  SubMenu* autoFill = menu.AddSubMenu(2, texts ? Text(texts->Pref.AutoFill) : String(L"AutoFill"));
  MenuConfigManager* menus = MenuConfigManager::Instance();
  if (!menus) return;
  for (int i = 0; i < menus->Items_Get().Count_Get(); ++i) {
    DefSubMenuItem* def = menus->Items_Get()[i];
    // A submenu whose items have not been read is listed under AutoFill, the others under Defined.
    // Entries are numbered within their own submenu, so the first in each gets 0.
    SubMenu* under = def->ItemsNotRead ? autoFill : defined;
    MenuItem* entry = under->AddItem(under->Count_Get(), def->Caption_Get());
    // The tag is how AddChosenSubmenu tells a built-in submenu from the User entry, which has
    // none.
    entry->Tag = RefPtr<HeapedObjectBase>(def);
  }
}

void MenuEditor::AddSubmenu() {
  if (!TargetItem()) return;
  ObjectId self = ObjectId_Get();
  // The reference is held until the function returns, since chosen is an entry of this menu and is
  // still read by AddChosenSubmenu.
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  BuildSubmenuMenu(*menu);
  MenuItem* chosen = TrackSubmenuMenu(*this, *menu);
  if (!ObjectIndex::Find(self)) return;
  AddChosenSubmenu(chosen);
}

void MenuEditor::AddChosenSubmenu(MenuItem* chosen) {
  // Defined and AutoFill are headings with entries below them; choosing one of them adds nothing.
  if (!chosen || dynamic_cast<SubMenu*>(chosen)) return;
  if (auto* def = dynamic_cast<DefSubMenuItem*>(chosen->Tag.Get())) {
    MenuItemConfig* target = TargetItem();
    if (target) SelectNodeOf(target->AddDefSubMenu(def->Type));
    return;
  }
  ObjectId self = ObjectId_Get();
  String name(L"Submenu name");
  // The question comes first and the id check second: the editor can go away while the name is
  // being asked. The target is then looked up afresh for the same reason.
  if (!AskSubmenuName(this, name) || !ObjectIndex::Find(self)) return;
  MenuItemConfig* target = TargetItem();
  if (target) SelectNodeOf(target->AddUserSubMenu(name));
}

void MenuEditor::Rename() {
  MenuItemConfig* item = SelectedItem();
  if (!item || item == Copy.Get() || item->Type_Get() != MenuItemType::UserSubMenu) return;
  // This just opens the inline edit; the new name reaches the item later, through OnRenamed.
  if (UserTreeViewNode* node = NodeOf(item)) Tree->BeginEditNode(node, item->Text_Get().Text());
}

void MenuEditor::Remove() {
  MenuItemConfig* item = SelectedItem();
  // A click may beat the refresh that disabled the button: the rule is checked here again.
  if (!item || item == Copy.Get() || item->HasPermanent()) return;
  auto* parent = dynamic_cast<MenuItemConfig*>(item->Parent_Get());
  if (!parent) return;
  // The selection is dropped before the item goes, so no handler finds the removed item through
  // its node. The refresh below then sees no selected item and disables the buttons and boxes
  // until the user selects again.
  Tree->ClearSelection();
  parent->RemoveChild(item);
  UpdateNow(0);
}

void MenuEditor::MoveItem(int step) {
  MenuItemConfig* item = SelectedItem();
  auto* parent = item ? dynamic_cast<MenuItemConfig*>(item->Parent_Get()) : nullptr;
  if (!parent) return;
  int from = parent->Items_Get().IndexOf(item);
  int to = from + step;
  // Moves stay within the parent. Among three entries, 0 with step -1 gives -1 and 2 with step 1
  // gives 3, and both are refused. Checked here as well because a click may come before the
  // buttons are refreshed.
  if (from < 0 || to < 0 || to >= parent->Count_Get()) return;
  parent->Items_Get().Move(from, to);
  // The moved item stays selected, so pressing the button again moves it further.
  SelectNodeOf(item);
}

bool MenuEditor::OnOk() {
  MenuItemConfig* target = MainMenuMode ? static_cast<MenuItemConfig*>(MainMenuConfig::Instance())
                                        : static_cast<MenuItemConfig*>(PopupMenuConfig::Instance());
  if (target) target->Assign(*Copy.Get());
  // Saving follows the assignment, so that the saved settings include the edit.
  SaveConfigAfterEdit();
  return true;
}
