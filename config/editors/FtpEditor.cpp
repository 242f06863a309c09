// The site book editor. Nodes hold the copy's items they show; the shown item is kept by id, as a
// removal may free it between two refreshes.
#include "config/editors/FtpEditor.h"

#include <algorithm>
#include <vector>

#include "config/dialogs/ShowMessageBox.h"
#include "config/editors/EditorCommit.h"
#include "config/editors/EditorTree.h"
#include "settings/texts/LangGui.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/CryptManager.h"
#include "gui/resources/ImageManager.h"

namespace {

void ShowWarning(Window* owner, const wchar_t* text) { ShowMessageBox(owner, text, MB_OK, MB_ICONEXCLAMATION); }

// The root node holds Copy, itself a group, so this returns an item for the root too; callers that
// must leave the root alone test for it themselves.
FtpItem* ItemOf(UserTreeViewNode* node) { return node ? dynamic_cast<FtpItem*>(node->Data.Get()) : nullptr; }

// The shell's small pictures of the FTP root, a folder and a site, as the panels show them.
enum class Picture { Root, Group, Site };
void SetPicture(UserTreeViewNode* node, Picture picture) {
  ImageManager* images = ImageManager::Instance();
  if (!images) return;
  if (picture == Picture::Root) node->Image_Set(images->FtpRootSmall);
  else if (picture == Picture::Group) node->Image_Set(images->FolderClosedSmall);
  else node->Image_Set(images->FtpSiteSmall);
}

String Text(const LangItem& item) { return item.Text_Get(); }

}  // namespace

void (*FtpEditor::ShowMessage)(Window* owner, const wchar_t* text) = &ShowWarning;

int FtpEditor::ShownPort(int stored) {
  // A stored 0 means that no port was set. Other values are held between MinPort and MaxPort.
  if (stored == 0) return FtpSite::DefaultPort;
  return std::max(MinPort, std::min(MaxPort, stored));
}

FtpEditor::FtpEditor() {
  // Changes of selection, of the copy and of the check boxes all end in a posted OnUpdate, which
  // first saves the fields into the item shown so far and then shows the selected one.
  Tree->SelectedNodes.SelectionChanged.Listeners.Bind(this, &FtpEditor::OnPostRefresh);
  Tree->NodeEditRequested.Bind(this, &FtpEditor::OnEditRequested);
  Tree->NodeRenamed.Bind(this, &FtpEditor::OnRenamed);
  Copy->ChangeMessenger.Listeners.Bind(this, &FtpEditor::OnPostRefresh);
  AnonymousBox->CheckedChanged.Bind(this, &FtpEditor::OnPostRefresh);
  SavePasswordBox->CheckedChanged.Bind(this, &FtpEditor::OnPostRefresh);
  NewFolderButton->Click.Bind(this, &FtpEditor::OnButtonClick);
  NewSiteButton->Click.Bind(this, &FtpEditor::OnButtonClick);
  DeleteButton->Click.Bind(this, &FtpEditor::OnButtonClick);
  PasswordBox->SetStyle(PasswordBox->Style_Get() | ES_PASSWORD);
}

FtpEditor::~FtpEditor() { DisposeOnce(); }

int FtpEditor::ShowDialog(Widget* owner, FtpGroup* group, int mode) {
  RefPtr<FtpEditor> editor;
  // The reference keeps the editor alive until ShowModal has returned its result.
  editor.Attach(new FtpEditor());
  editor->StartGroup = group;
  editor->StartAction = mode;
  return editor->ShowModal(owner);
}

void FtpEditor::OnCreate() {
  // The base call may end with the editor gone, so the id is kept to check that before going on.
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  ShowOkAndCancel();
  // Edits work on this copy, and the book itself is not changed until OnOk assigns the copy back.
  // Cancelling thus needs no undo.
  if (FtpManager* book = FtpManager::Instance()) Copy->Assign(*book->Root_Get());

  Tree->SetExStyle(Tree->ExStyle_Get() | WS_EX_CLIENTEDGE);
  for (TextBox* box : {NameBox.Get(), HostBox.Get(), UserBox.Get(), PasswordBox.Get(), FolderBox.Get()})
    box->SetExStyle(box->ExStyle_Get() | WS_EX_CLIENTEDGE);
  PortBox->Spinner->SetRange(MinPort, MaxPort);
  Window* controls[] = {Tree.Get(), SiteBox.Get(), NameLabel.Get(), NameBox.Get(), HostLabel.Get(), HostBox.Get(),
                        UserLabel.Get(), UserBox.Get(), PasswordLabel.Get(), PasswordBox.Get(), FolderLabel.Get(),
                        FolderBox.Get(), PortLabel.Get(), PortBox.Get(), AnonymousBox.Get(), SavePasswordBox.Get(),
                        NewFolderButton.Get(), NewSiteButton.Get(), DeleteButton.Get()};
  for (Window* control : controls) {
    // Labels and the box around the fields take no input, so Tab passes them by.
    if (!dynamic_cast<Label*>(control) && control != SiteBox.Get()) control->SetStyle(control->Style_Get() | WS_TABSTOP);
    control->Parent_Set(this);
    control->SetVisible(true);
  }
  if (LangGui* texts = LangGui::Instance()) {
    LangPref& t = texts->Pref;
    SetText(Text(t.FtpSitesConfiguration).Text());
    SiteBox->SetText(Text(t.FtpSite).Text());
    NameLabel->SetText(Text(t.Name).Text());
    HostLabel->SetText(Text(t.Host).Text());
    UserLabel->SetText(Text(t.UserName).Text());
    PasswordLabel->SetText(Text(t.Password).Text());
    FolderLabel->SetText(Text(t.InitialFolder).Text());
    PortLabel->SetText(Text(t.Port).Text());
    AnonymousBox->SetText(Text(t.Anonymous).Text());
    SavePasswordBox->SetText(Text(t.SavePassword).Text());
    NewFolderButton->SetText(Text(t.NewFolder).Text());
    NewSiteButton->SetText(Text(t.NewSite).Text());
    DeleteButton->SetText(Text(t.Delete).Text());
  }

  RootNode.Assign(Tree->Root->Children.Insert(0, Copy->Name_Get().Text()));
  SetPicture(RootNode, Picture::Root);
  // With Copy as its data the root works as a target group, so new folders and sites can be made
  // at the top level.
  RootNode->Data = RefPtr<HeapedObjectBase>(Copy.Get());

  RECT bounds = GetBounds();
  SetBounds(bounds.left, bounds.top, bounds.left + 400, bounds.top + 450);
  CenterOnMonitor();
  // Builds the nodes now: SelectNodeOf below finds nothing until the tree has been filled.
  UpdateNow(0);

  if (!StartGroup) return;
  // The tree's nodes hold the copy's own items, so the group given by the caller is matched to its
  // counterpart by id.
  auto* group = dynamic_cast<FtpGroup*>(Copy->FindById(StartGroup->Id_Get()));
  if (!group) return;
  SelectNodeOf(group);
  // Loads the fields for the new selection before an item is added, since AddItem begins by
  // committing what they show.
  UpdateNow(0);
  if (StartAction == StartNewGroup) OnNewFolder();
  else if (StartAction == StartNewSite) OnNewSite();
}

void FtpEditor::OnLayout() {
  RECT r = GetContentRect();
  const int s = Margin, lh = LabelHeight, eh = EditHeight;
  Tree->SetBounds(r.left, r.top, r.left + TreeWidth, r.bottom);
  int left = r.left + TreeWidth + s;
  // The box starts with no height; its bottom is set once the rows have been placed.
  RECT box{left, r.top, r.right, r.top};
  int x = box.left + SiteBox->ContentMargin.left + GroupMargin / 2;
  int right = box.right - SiteBox->ContentMargin.right - GroupMargin / 2;
  int y = box.top + SiteBox->ContentMargin.top + 2;
  struct Row {
    Window* label;
    Window* field;
  } rows[] = {{NameLabel, NameBox},         {HostLabel, HostBox},     {UserLabel, UserBox},
              {PasswordLabel, PasswordBox}, {FolderLabel, FolderBox}, {PortLabel, PortBox}};
  for (const Row& row : rows) {
    row.label->SetBounds(x, y, right, y + lh);
    y += lh;
    // The port needs less room and gets two thirds of the row: from 200 to 380 the field ends at
    // 200 + 120 = 320.
    int fieldRight = row.field == PortBox.Get() ? x + (right - x) * 2 / 3 : right;
    row.field->SetBounds(x, y, fieldRight, y + eh);
    y += eh + Spacing;
  }
  for (CheckBox* check : {AnonymousBox.Get(), SavePasswordBox.Get()}) {
    check->SetBounds(x, y, right, y + CheckBoxHeight);
    y += CheckBoxHeight + Spacing;
  }
  box.bottom = y + SiteBox->ContentMargin.bottom;
  SiteBox->SetBounds(box.left, box.top, box.right, box.bottom);
  y = box.bottom + s;
  for (Button* button : {NewFolderButton.Get(), NewSiteButton.Get(), DeleteButton.Get()}) {
    button->SetBounds(box.left, y, box.left + ButtonWidth, y + ButtonHeight);
    y += ButtonHeight + s;
  }
  // The fields and the three buttons need more height than the usual size leaves in larger
  // fonts: the dialog grows rather than hide "Delete" behind the OK row.
  int needed = y - s;
  // The gap added after the last button is taken off again in needed. After growing, needed no
  // longer exceeds r.bottom, so the next layout goes on to the base call instead of growing again.
  if (needed > r.bottom) {
    SetContentRect(r.left, r.top, r.right, needed);
    CenterOnMonitor();
    return;
  }
  GuiDialog::OnLayout();
}

// The tree.

void FtpEditor::SyncNode(UserTreeViewNode* node, FtpGroup* group) {
  // Sorting a separate list leaves the order of the items in the group untouched.
  std::vector<FtpItem*> items;
  for (int i = 0; i < group->Items.Count_Get(); ++i) items.push_back(group->Items[i]);
  // A stable sort keeps items that compare equal in the group's order, so they do not change
  // places between refreshes.
  std::stable_sort(items.begin(), items.end(),
                   [](FtpItem* a, FtpItem* b) { return CompareText(a->Name_Get().Ptr(), b->Name_Get().Ptr()) < 0; });
  UserTreeViewNodeList& children = node->Children;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    FtpItem* item = items[i];
    bool made = false;
    // After step i the first i + 1 children match the sorted items, which pushes stale nodes to
    // the end, where the last loop cuts them. With nodes A, B, C and B deleted, A stays, C moves
    // from 2 to 1, and B, now at 2, is removed.
    UserTreeViewNode* child = PlaceNodeOf(children, item, i, made);
    if (made) SetPicture(child, item->IsGroup_Get() ? Picture::Group : Picture::Site);
    child->Text_Set(item->Name_Get().Text());
    if (auto* sub = dynamic_cast<FtpGroup*>(item)) SyncNode(child, sub);
  }
  while (children.Count_Get() > static_cast<int>(items.size())) children.RemoveAt(children.Count_Get() - 1);
}

UserTreeViewNode* FtpEditor::NodeOf(const FtpItem* item) { return FindNodeOf(RootNode.Get(), item); }

void FtpEditor::SelectNodeOf(FtpItem* item) {
  UserTreeViewNode* node = NodeOf(item);
  if (!node) return;
  // Opens the parents up to the tree's hidden root, so that the node can be scrolled into view;
  // the node itself is not expanded.
  for (UserTreeViewNode* up = node->Parent; up && up != Tree->Root.Get(); up = up->Parent) up->Expanded_Set(true);
  Tree->SelectNode(node);
  Tree->EnsureVisible(node);
}

FtpItem* FtpEditor::SelectedItem() {
  UserTreeViewNode* node = Tree->SelectedNodes.Count_Get() > 0 ? Tree->SelectedNodes.GetAt(0) : nullptr;
  // The root counts as no item, which keeps it out of reach of the name box and of Delete.
  return node && node != RootNode.Get() ? ItemOf(node) : nullptr;
}

FtpGroup* FtpEditor::TargetGroup() {
  UserTreeViewNode* node = Tree->SelectedNodes.Count_Get() > 0 ? Tree->SelectedNodes.GetAt(0) : nullptr;
  FtpItem* item = ItemOf(node);
  if (!item) return nullptr;
  // New items go into the selected group itself, or beside the selected site in its parent group.
  // No selection gives null, which disables both buttons for new items.
  if (auto* group = dynamic_cast<FtpGroup*>(item)) return group;
  return item->ParentGroup_Get();
}

// Fields.

void FtpEditor::RefuseName(const String& text, FtpItem* item) {
  _telling = true;
  // The message box runs a message loop, and the editor may be gone when it closes; then _telling
  // must not be written either.
  ObjectId self = ObjectId_Get();
  ShowMessage(this, text.Text());
  if (!ObjectIndex::Find(self)) return;
  _telling = false;
  // Goes back to the refused item and its stored name, as the selection may already have moved on.
  SelectNodeOf(item);
  NameBox->SetText(item->Name_Get().Text());
}

bool FtpEditor::CommitFields() {
  // A refresh that the open message box lets run must not tell the user a second time.
  if (_telling) return false;
  FtpItem* item = ObjectIndex::Find<FtpItem>(ShownItem);
  // Nothing shown, an item already freed, the root, or an item without a node: there is nothing to
  // save, and callers may go on.
  if (!item || item == Copy.Get() || !NodeOf(item)) return true;
  // These fields are stored before the name is checked, so they stay in the copy even when the
  // name is refused.
  if (auto* site = dynamic_cast<FtpSite*>(item)) {
    site->Host_Set(HostBox->GetText());
    site->UserName_Set(UserBox->GetText());
    String password = PasswordBox->GetText();
    site->Password_Set(password);
    WipePassword(password);
    site->InitialFolder_Set(FolderBox->GetText());
    // A negative value is stored as 0, which ShownPort turns back into the default port.
    site->Port_Set(std::max(0, PortBox->Value_Get()));
    site->Anonymous_Set(AnonymousBox->Checked);
    site->SavePassword_Set(SavePasswordBox->Checked);
  }
  String name = NameBox->GetText();
  LangGui* texts = LangGui::Instance();
  FtpGroup* parent = item->ParentGroup_Get();
  if (name.IsEmpty()) {
    RefuseName(texts ? Text(texts->Common.NameCannotBeEmpty) : String(L"Name cannot be empty"), item);
    return false;
  }
  // The book's paths are names joined by "\": such a name could never be opened.
  if (name.Find(L"\\") >= 0) {
    RefuseName(texts ? Text(texts->Common.NameCannotContainBackslash) : String(L"Name cannot contain \"\\\""), item);
    return false;
  }
  // The item is passed along so that its own present name does not count as taken.
  if (parent && parent->FindByName(name.Text(), item)) {
    RefuseName(texts ? Text(texts->Common.NameAlreadyTaken) : String(L"Name is already taken"), item);
    return false;
  }
  // Posts on a real change only: OnUpdate calls this method, so an unconditional post would make
  // each refresh ask for the next. The refresh is needed because a new name can change the sorted
  // order.
  if (!name.Equals(item->Name_Get().Text())) {
    item->Name_Set(name);
    PostUpdate(0);
  }
  return true;
}

// Refresh.

void FtpEditor::OnUpdate(uint32_t flags) {
  GuiDialog::OnUpdate(flags);
  if (!Handle_Get() || !RootNode) return;
  // Must come first: the fields still belong to ShownItem though the selection may have moved, and
  // the lines below overwrite them. A refusal needs no handling here, as RefuseName has selected
  // the item again.
  CommitFields();
  RootNode->Text_Set(Copy->Name_Get().Text());
  SyncNode(RootNode, Copy);
  RootNode->Expanded_Set(true);

  // Read after the commit, which may have moved the selection back.
  FtpItem* item = SelectedItem();
  auto* site = dynamic_cast<FtpSite*>(item);
  bool isSite = site != nullptr;
  NameBox->SetEnabled(item != nullptr);
  for (Window* field : {static_cast<Window*>(HostBox.Get()), static_cast<Window*>(UserBox.Get()),
                        static_cast<Window*>(PasswordBox.Get()), static_cast<Window*>(FolderBox.Get()),
                        static_cast<Window*>(PortBox.Get()), static_cast<Window*>(AnonymousBox.Get()),
                        static_cast<Window*>(SavePasswordBox.Get())})
    field->SetEnabled(isSite);
  bool target = TargetGroup() != nullptr;
  NewFolderButton->SetEnabled(target);
  NewSiteButton->SetEnabled(target);
  DeleteButton->SetEnabled(item != nullptr);

  // Without an item the fields are emptied; a folder fills the name alone.
  NameBox->SetText(item ? item->Name_Get().Text() : L"");
  HostBox->SetText(site ? site->Host_Get().Text() : L"");
  UserBox->SetText(site ? site->UserName_Get().Text() : L"");
  PasswordBox->SetText(site ? site->Password_Get().Text() : L"");
  FolderBox->SetText(site ? site->InitialFolder_Get().Text() : L"");
  PortBox->Value_Set(ShownPort(site ? site->Port_Get() : FtpSite::DefaultPort));
  AnonymousBox->SetChecked(site && site->Anonymous_Get());
  SavePasswordBox->SetChecked(site && site->SavePassword_Get());
  // From here on the fields belong to this item, and the next CommitFields writes them to it.
  ShownItem = item ? item->ObjectId_Get() : ObjectId();
}

// Buttons and events.

void FtpEditor::AddItem(bool group) {
  // The new item will take over the fields, so pending edits are saved first; a refused name stops
  // the adding.
  if (!CommitFields()) return;
  FtpGroup* target = TargetGroup();
  if (!target) return;
  // A name unique within the group lets the new item pass the check in CommitFields as it stands.
  String name = target->UniqueName_Get(group ? L"NewFolder" : L"NewSite");
  FtpItem* item = group ? static_cast<FtpItem*>(target->AddGroup(name)) : target->AddSite(name);
  // The first update makes the node that SelectNodeOf needs, and the second loads the item into
  // the fields. Then its whole name is selected, so that typing replaces it.
  UpdateNow(0);
  SelectNodeOf(item);
  UpdateNow(0);
  NameBox->Select(0, -1);
}

void FtpEditor::OnNewFolder() { AddItem(true); }
void FtpEditor::OnNewSite() { AddItem(false); }

void FtpEditor::OnDelete() {
  if (!CommitFields()) return;
  FtpItem* item = SelectedItem();
  FtpGroup* parent = item ? item->ParentGroup_Get() : nullptr;
  if (!parent) return;
  // Cleared before the removal, so the posted refresh finds nothing selected, empties the fields
  // and drops the node. The item is not used after RemoveAt, which may release it.
  Tree->ClearSelection();
  int at = parent->Items.IndexOf(item);
  if (at >= 0) parent->Items.RemoveAt(at);
  PostUpdate(0);
}

bool FtpEditor::OnOk() {
  // A refused name keeps the dialog open with the book unchanged.
  if (!CommitFields()) return false;
  // Assigned before the save, so that the settings written hold the edited book.
  if (FtpManager* book = FtpManager::Instance()) book->Root_Get()->Assign(*Copy.Get());
  SaveConfigAfterEdit();
  return true;
}

void FtpEditor::OnPostRefresh(Object*&, EventArgs&) { PostUpdate(0); }

void FtpEditor::OnEditRequested(Object*&, UserTreeView::NodeArgs& args) {
  // The root stands for the book itself and cannot be renamed.
  if (!args.Node || args.Node == RootNode.Get()) return;
  if (FtpItem* item = ItemOf(args.Node)) Tree->BeginEditNode(args.Node, item->Name_Get().Text());
}

void FtpEditor::OnRenamed(Object*&, UserTreeView::NodeArgs& args) {
  FtpItem* item = ItemOf(args.Node);
  if (!item || args.Node == RootNode.Get()) return;
  // A name edited in the tree is put through the name box, so the update below gives it the same
  // checks in CommitFields as one typed there.
  NameBox->SetText(args.Text.Text());
  ShownItem = item->ObjectId_Get();
  UpdateNow(0);
}

void FtpEditor::OnButtonClick(Object*& sender, EventArgs&) {
  if (sender == NewFolderButton.Get()) OnNewFolder();
  else if (sender == NewSiteButton.Get()) OnNewSite();
  else if (sender == DeleteButton.Get()) OnDelete();
}
