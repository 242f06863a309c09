// Nodes carry their item's id as the key and, for a folder entry, a handle on its folder. An
// update walks the shown group's sorted children and finds each one's node among the parent's
// children by key, then arranges the level once, moving only the nodes whose place changed; so a
// level whose items did not change moves and repaints nothing.
#include "tools/FavoritesTree.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "settings/texts/LangGui.h"
#include "controls/InputDlg.h"
#include "controls/commands/GuiTool.h"
#include "controls/commands/MenuEnvironment.h"
#include "controls/commands/MenuItem.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/RootFolders.h"
#include "gui/resources/GuiResourceManager.h"
#include "panels/FileViewSettings.h"
#include "panels/FolderInfoLines.h"
#include "panels/FolderTreeCtrl.h"
#include "panels/FolderTreeNodes.h"

namespace {

const unsigned GroupImage = 137;
const unsigned AddGroupImage = 182;
const unsigned RenameImage = 167;
const unsigned RemoveImage = 181;
enum MenuIds { MenuAddGroup = 7002, MenuRemove = 7003, MenuRename = 7005 };

// Takes a node key apart again: the low 32 bits are the id's first part, the high 32 bits its
// second. The key 0x0000000500000012 gives ObjectId(0x12, 5).
ObjectId IdOfKey(uint64_t key) { return ObjectId(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32)); }

// Null while no texts are loaded, so callers need a fallback.
LangGuiTools* Texts() {
  LangGui* texts = LangGui::Instance();
  return texts ? &texts->GuiTools : nullptr;
}

// The pointer to member names the text, so the check for missing texts is made here once for the
// menu and the dialog.
String Text(LangFolderItem LangGuiTools::*item, const wchar_t* fallback) {
  LangGuiTools* texts = Texts();
  return String(texts ? (texts->*item).Text_Get().Text() : fallback);
}

}  // namespace

FavoritesTree::FavoritesTree() : CurrentItemChanged(this), StateChanged(this) {
  CurrentItemChanged.Listeners.Sender_Set(this);
  StateChanged.Listeners.Sender_Set(this);
  // With several nodes selectable, the focused item and the selected items are different things:
  // SelectedItem_Get gives the first, SelectedItems_Get the second.
  _tree->MultiSelect = true;
  _tree->SetAllowDrop(true);
  _tree->ImageDraw.Bind(this, &FavoritesTree::OnImageDraw);
  _tree->DoubleClick.Bind(this, &FavoritesTree::OnDoubleClick);
  _tree->NodeActivated.Bind(this, &FavoritesTree::OnNodeActivated);
  _tree->NodeEditRequested.Bind(this, &FavoritesTree::OnEditRequested);
  _tree->NodeRenamed.Bind(this, &FavoritesTree::OnNodeRenamed);
  _tree->NodeContextMenu.Bind(this, &FavoritesTree::OnContextMenu);
  _tree->NodeDragDrop.Bind(this, &FavoritesTree::OnNodeDragDrop);
  _tree->DragStarting.Bind(this, &FavoritesTree::OnDragStarting);
  _tree->NodeTip.Bind(this, &FavoritesTree::OnNodeTip);
  _tree->NodeRemoved.Bind(this, &FavoritesTree::OnNodeRemoved);
  _tree->FocusChanged.Listeners.Bind(this, &FavoritesTree::OnFocusChanged);
  _tree->SelectedNodes.SelectionChanged.Listeners.Bind(this, &FavoritesTree::OnSelectionChanged);
  if (FavoritesManager* manager = FavoritesManager::Instance())
    manager->Changed.Listeners.Bind(this, &FavoritesTree::OnModelChanged);
}

// The nodes go first: their folder handles may outlive them in the icon loader's queue, and each
// forgets this control as it goes.
FavoritesTree::~FavoritesTree() {
  if (FavoritesManager* manager = FavoritesManager::Instance()) manager->Changed.Listeners.Unbind(this);
  CurrentItemChanged.CancelPost();
  StateChanged.CancelPost();
  // NodeRemoved has to be still bound here, as OnNodeRemoved is what clears the Owner of each
  // folder handle. Unbinding first would leave handles pointing at a destroyed control.
  _tree->Root->Children.Clear();
  _tree->FocusChanged.Listeners.Unbind(this);
  _tree->SelectedNodes.SelectionChanged.Listeners.Unbind(this);
  for (auto* e : {&_tree->NodeActivated, &_tree->NodeEditRequested, &_tree->NodeRenamed, &_tree->NodeContextMenu,
                  &_tree->NodeDragDrop, &_tree->NodeTip, &_tree->NodeRemoved})
    e->Unbind(this);
  _tree->ImageDraw.Unbind(this);
  _tree->DoubleClick.Unbind(this);
  _tree->DragStarting.Unbind(this);
  DisposeOnce();
}

void FavoritesTree::OnCreate() {
  GuiCtrl::OnCreate();
  _tree->Parent_Set(this);
  _tree->SetVisible(true);
  // A group set before creation is kept; only a tree without one starts at the root.
  if (!_current.Get())
    if (FavoritesManager* manager = FavoritesManager::Instance()) _current.Assign(manager->RootGroup_Get());
  PostUpdate(0);
}

void FavoritesTree::OnLayout() {
  RECT client = GetClientRect();
  _tree->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiCtrl::OnLayout();
}

// Brings the nodes in line with the model. The focused item is held by reference across Sync,
// since its node may go, and is selected again afterwards. If the shown group was removed, the
// tree climbs to the nearest ancestor that was not: with A > B > C shown at C, and B and C
// removed, it shows A.
void FavoritesTree::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  RefPtr<FavoriteItem> focused(SelectedItem_Get());
  while (_current.Get() && _current->Removed_Get() && _current->Parent_Get()) _current.Assign(_current->Parent_Get());
  if (!_current.Get())
    if (FavoritesManager* manager = FavoritesManager::Instance()) _current.Assign(manager->RootGroup_Get());
  if (_current.Get()) Sync(_tree->Root.Get(), _current.Get());
  else _tree->Root->Children.Clear();
  SelectItem(focused.Get() && !focused->Removed_Get() ? focused.Get() : nullptr);
}

// Decides which items get nodes. Groups that are not removed show in every mode, so the hierarchy
// stays whole. Choosing a group hides all folder entries, and the directories mode keeps only
// entries whose folder is a FolderDirectory, which leaves out entries without a folder.
bool FavoritesTree::Shows(FavoriteItem* item) const {
  if (item->Removed_Get()) return false;
  if (item->Type_Get() == FavoriteItem::TypeGroup) return true;
  if (Mode & ModeChooseGroup) return false;
  if (Mode & ModeDirectories) return dynamic_cast<FolderDirectory*>(static_cast<FavoriteFolder*>(item)->Folder_Get());
  return true;
}

// Makes the children of node match the shown items of group, then does the same for each subgroup.
// With nodes A, C and items A, B, C, the nodes of A and C are reused, B is inserted at the end,
// and Arrange receives A, B, C. Reuse matters beyond speed: a node made anew would lose the state
// the view keeps on it.
void FavoritesTree::Sync(UserTreeViewNode* node, FavoriteGroup* group) {
  std::vector<FavoriteItem*> items;
  items.reserve(static_cast<size_t>(group->Count_Get()));
  for (int i = 0; i < group->Count_Get(); ++i)
    if (Shows(group->Item_Get(i))) items.push_back(group->Item_Get(i));
  // Stable, so items that compare equal keep the order they have in the group.
  std::stable_sort(items.begin(), items.end(), [](FavoriteItem* a, FavoriteItem* b) { return a->CompareWith(*b) < 0; });

  UserTreeViewNodeList& children = node->Children;
  std::unordered_map<uint64_t, UserTreeViewNode*> byKey;
  byKey.reserve(static_cast<size_t>(children.Count_Get()));
  for (int i = 0; i < children.Count_Get(); ++i) byKey[children.GetAt(i)->Key] = children.GetAt(i);
  // New items get their nodes at the end; one arrangement then puts every node in its place.
  std::vector<UserTreeViewNode*> order;
  order.reserve(items.size());
  for (FavoriteItem* item : items) {
    auto found = byKey.find(item->ObjectId_Get().Key());
    UserTreeViewNode* child = nullptr;
    if (found != byKey.end()) {
      child = found->second;
      byKey.erase(found);
      // A reused node may belong to an item renamed since the last update.
      child->Text_Set(item->Name_Get().Text());
    } else {
      child = children.Insert(children.Count_Get(), item->Name_Get().Text());
      child->Key = item->ObjectId_Get().Key();
      if (item->Type_Get() == FavoriteItem::TypeGroup) {
        if (SharedImage* image = LoadGuiImage(GroupImage)) child->Image_Set(*image);
      } else if (FolderBase* folder = static_cast<FavoriteFolder*>(item)->Folder_Get()) {
        // The handle is made only together with its node, and a reused node keeps the one it has.
        // AddFolders therefore sets the entry's folder before it calls UpdateNow. Passing this
        // makes the tree the one told when the icon is ready.
        child->Data.Assign(MakeNodeData(folder, this).Get());
      }
    }
    order.push_back(child);
  }
  children.Arrange(order);
  // order runs parallel to items, so order[i] is the node of items[i].
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->Type_Get() == FavoriteItem::TypeGroup) Sync(order[i], static_cast<FavoriteGroup*>(items[i]));
}

GuiCtrl* FavoritesTree::MakeNavigatorTree() {
  auto* tree = new FavoritesTree();
  // Set before the first update, because Shows filters by it.
  tree->Mode = ModeDirectories;
  return tree;
}

// A node holds only the id, not the item, so an item that has been destroyed gives null instead of
// a dangling pointer. The key 0 stands for no item. Callers have to expect null even for a node
// that is still in the view.
FavoriteItem* FavoritesTree::NodeItem(const UserTreeViewNode* node) {
  return node && node->Key ? ObjectIndex::Find<FavoriteItem>(IdOfKey(node->Key)) : nullptr;
}

// Null also for an item that has no node: one hidden by the mode, one outside the shown group, the
// shown group itself, or one added since the last update.
UserTreeViewNode* FavoritesTree::NodeOf(const FavoriteItem* item) const {
  return item ? _tree->FindNodeByKey(_tree->Root.Get(), item->ObjectId_Get().Key()) : nullptr;
}

FavoriteItem* FavoritesTree::SelectedItem_Get() const { return NodeItem(_tree->FocusedNode()); }

void FavoritesTree::SelectedItems_Get(AutoPtrList<FavoriteItem>& out) const {
  out.Clear();
  const UserTreeView::SelectedNodesList& nodes = _tree->SelectedNodes;
  for (int i = 0; i < nodes.Count_Get(); ++i)
    if (nodes.GetAt(i)->Selected)
      if (FavoriteItem* item = NodeItem(nodes.GetAt(i))) out.Add(item);
}

// Makes item the only selected node and scrolls to it; null or an item without a node clears the
// selection. It runs on every update, so the checks leave a selection that is already right
// untouched.
void FavoritesTree::SelectItem(FavoriteItem* item) {
  UserTreeViewNode* node = NodeOf(item);
  if (!node) {
    if (_tree->FocusedNode() || _tree->SelectedNodes.Count_Get() > 0) {
      _tree->ClearSelection();
      _tree->SetFocusedNode(nullptr);
    }
    return;
  }
  if (node != _tree->FocusedNode() || _tree->SelectedNodes.Count_Get() != 1) _tree->SelectNode(node);
  _tree->EnsureVisible(node);
}

void FavoritesTree::EditItemName(FavoriteItem* item) {
  if (UserTreeViewNode* node = NodeOf(item)) _tree->BeginEditNode(node, item->Name_Get().Text());
}

// Only posts the update, so the nodes are those of the old group until it runs. A caller that
// needs the new nodes at once has to call UpdateNow first.
void FavoritesTree::CurrentItem_Set(FavoriteGroup* group) {
  while (group && group->Removed_Get() && group->Parent_Get()) group = group->Parent_Get();
  if (!group || group == _current.Get()) return;
  _current.Assign(group);
  PostUpdate(0);
}

// A folder can be a favourite in several groups, so the search begins near the user: the focused
// node, then its siblings, and only then all the favourites. An entry found by the manager need
// not have a node in this tree.
FavoriteFolder* FavoritesTree::FindFolderItem(FolderBase* folder) const {
  if (!folder) return nullptr;
  if (UserTreeViewNode* focused = _tree->FocusedNode()) {
    auto matches = [folder](UserTreeViewNode* node) {
      auto* entry = dynamic_cast<FavoriteFolder*>(NodeItem(node));
      return entry && entry->Folder_Get() == folder ? entry : nullptr;
    };
    if (FavoriteFolder* entry = matches(focused)) return entry;
    UserTreeViewNodeList& siblings = focused->Parent->Children;
    for (int i = 0; i < siblings.Count_Get(); ++i)
      if (FavoriteFolder* entry = matches(siblings.GetAt(i))) return entry;
  }
  FavoritesManager* manager = FavoritesManager::Instance();
  return manager ? manager->FindFolder(folder) : nullptr;
}

// Works out where something new goes. A click on a group with 4 items gives that group and index
// 4, its end; a click on the entry at index 2 gives the entry's parent and index 3, right behind
// it; a click on no item gives the end of the shown group. The index counts the group's own items,
// not the rows, which Sync filters and sorts.
FavoritesTree::Place FavoritesTree::PlaceFor(FavoriteItem* clicked) const {
  Place place;
  if (clicked && clicked->Type_Get() == FavoriteItem::TypeGroup) {
    place.Group = static_cast<FavoriteGroup*>(clicked);
  } else if (clicked && clicked->Parent_Get()) {
    place.Group = clicked->Parent_Get();
    place.Index = place.Group->IndexOf(clicked) + 1;
    return place;
  } else {
    place.Group = _current.Get();
  }
  place.Index = place.Group ? place.Group->Count_Get() : 0;
  return place;
}

// A group needs a name: one without is passed over when the favourites are loaded, and with it
// everything put into it, so an emptied name adds nothing, as it renames nothing.
FavoriteGroup* FavoritesTree::AddGroupAt(const Place& place, const wchar_t* name) {
  if (!place.Group || !name || !*name) return nullptr;
  FavoriteGroup* group = place.Group->AddGroup(name, place.Index);
  // The new group has no node until the update has run, and SelectItem would clear the selection
  // instead.
  UpdateNow(0);
  SelectItem(group);
  return group;
}

void FavoritesTree::RemoveSelected() {
  // The items are collected first, because removing them changes the nodes and the selection being
  // read. One that is already removed when its turn comes is passed over.
  AutoPtrList<FavoriteItem> items;
  SelectedItems_Get(items);
  for (int i = 0; i < items.Count_Get(); ++i)
    if (FavoriteGroup* parent = items[i]->Parent_Get())
      if (!items[i]->Removed_Get()) parent->RemoveItem(items[i]);
}

// Adds the folders to the place's group and selects the last of them. A folder the group already
// holds gets no second entry; the existing one is used for the selection. False means that there
// was no group or nothing to add.
bool FavoritesTree::AddFolders(const Place& place, const IList<FolderBase*>& folders) {
  if (!place.Group || folders.Count_Get() == 0) return false;
  RefPtr<FavoriteItem> last;
  for (int i = 0; i < folders.Count_Get(); ++i) {
    FolderBase* folder = folders.Item_Get(i);
    FavoriteFolder* entry = nullptr;
    for (int j = 0; j < place.Group->Count_Get() && !entry; ++j) {
      auto* same = dynamic_cast<FavoriteFolder*>(place.Group->Item_Get(j));
      if (same && !same->Removed_Get() && same->Folder_Get() == folder) entry = same;
    }
    if (!entry) {
      // The index is held to the item count, so a place worked out earlier stays valid if the
      // group has shrunk.
      entry = place.Group->AddFolder(folder->Caption_Get().Text(), std::min(place.Index, place.Group->Count_Get()));
      entry->Folder_Set(folder);
    }
    last.Assign(entry);
  }
  UpdateNow(0);
  SelectItem(last.Get());
  // The tool's buttons depend on the focus that has just moved.
  if (GuiTool* tool = GuiTool::FromWidget(this)) tool->PostUpdate(0);
  return true;
}

// Groups, and entries without a folder, add no path, so the list can be shorter than the selection
// or empty.
void FavoritesTree::DragPaths_Get(Strings& out) const {
  AutoPtrList<FavoriteItem> items;
  SelectedItems_Get(items);
  for (int i = 0; i < items.Count_Get(); ++i)
    if (auto* entry = dynamic_cast<FavoriteFolder*>(items[i]))
      if (FolderBase* folder = entry->Folder_Get()) out.Add(FolderTreeCtrl::DragPath(folder).Text());
}

// The tree opens nothing itself: the tool it sits in raises the folder. Groups, entries without a
// folder and trees outside a tool do nothing here.
void FavoritesTree::OpenItem(FavoriteItem* item) {
  auto* entry = dynamic_cast<FavoriteFolder*>(item);
  if (!entry || !entry->Folder_Get()) return;
  if (GuiTool* tool = GuiTool::FromWidget(this)) tool->RaiseProcess(entry->Folder_Get());
}

// The common end of Enter and of a double click outside the open mode. ItemChosen is invoked
// directly, not posted, so a listener such as the popup closes within this call.
void FavoritesTree::Chosen(UserTreeViewNode* node) {
  FavoriteItem* item = NodeItem(node);
  if (!item) return;
  if (Mode & ModeOpen) {
    OpenItem(item);
  } else if (Mode & ModeChooseGroup) {
    FavoriteArgs args;
    args.Item = item;
    ItemChosen.Invoke(args);
  }
}

void FavoritesTree::ApplyConfig() { FileViewSettings::ApplyTo(*_tree); }

// Only posted, so the nodes are rebuilt after the model's change is over and not in the middle of
// it.
void FavoritesTree::OnModelChanged(Object*&, EventArgs&) { PostUpdate(0); }

void FavoritesTree::OnImageDraw(Object*&, UserTreeView::ImageDrawArgs& args) { DrawNodeIcon(args); }

// The view has toggled the node's expansion already; a folder entry opens only when the click
// landed on the node that was focused, so the first click of a double click only selects.
void FavoritesTree::OnDoubleClick(Object*&, MouseArgs& args) {
  UserTreeViewNode* node = _tree->NodeFromPoint(args.X, args.Y);
  if (!node) return;
  if (Mode & ModeOpen) {
    if (node == _tree->FocusedNode()) OpenItem(NodeItem(node));
  } else {
    // Outside the open mode the focus is not asked for: the node under the mouse counts.
    Chosen(node);
  }
}

void FavoritesTree::OnNodeActivated(Object*&, UserTreeView::NodeArgs& args) { Chosen(args.Node); }

void FavoritesTree::OnEditRequested(Object*&, UserTreeView::NodeArgs& args) {
  if (FavoriteItem* item = NodeItem(args.Node)) _tree->BeginEditNode(args.Node, item->Name_Get().Text());
}

void FavoritesTree::OnNodeRenamed(Object*&, UserTreeView::NodeArgs& args) {
  FavoriteItem* item = NodeItem(args.Node);
  // Name_Set changes the model, and an emptied name leaves the old one in place.
  if (item && !args.Text.IsEmpty()) item->Name_Set(args.Text.Text());
}

void FavoritesTree::OnContextMenu(Object*&, UserTreeView::NodeArgs& args) {
  FavoriteItem* clicked = NodeItem(args.Node);
  // An entry with a folder gets that folder's own menu. Groups, entries without a folder and the
  // empty area get the favourites menu.
  if (auto* entry = dynamic_cast<FavoriteFolder*>(clicked))
    if (entry->Folder_Get()) {
      if (MenuEnvironment::ShowFolderMenuForFolder) MenuEnvironment::ShowFolderMenuForFolder(entry->Folder_Get());
      return;
    }
  ShowMenu(clicked);
}

// The menu and the dialog both wait for the user, and anything may be destroyed meanwhile. The
// clicked item is therefore held by reference, and the tree keeps its own id to find out whether
// it still exists before it uses a member.
void FavoritesTree::ShowMenu(FavoriteItem* clicked) {
  RefPtr<FavoriteItem> hold(clicked);
  ObjectId self = ObjectId_Get();
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  struct Entry {
    unsigned Id;
    LangFolderItem LangGuiTools::*Text;
    const wchar_t* Fallback;
    unsigned Image;
    bool Enabled;
  };
  // The order counts: the choice is compared with items[0] to items[2] below. Rename and Remove
  // need a clicked item, while a group can be added from the empty area too.
  const Entry entries[] = {{MenuAddGroup, &LangGuiTools::AddGroup, L"&Add group", AddGroupImage, true},
                           {MenuRename, &LangGuiTools::Rename, L"&Rename", RenameImage, clicked != nullptr},
                           {MenuRemove, &LangGuiTools::Remove, L"&Remove", RemoveImage, clicked != nullptr}};
  MenuItem* items[3];
  for (int i = 0; i < 3; ++i) {
    items[i] = menu->AddItem(i, Text(entries[i].Text, entries[i].Fallback));
    items[i]->Image_Set(LoadGuiImage(entries[i].Image));
    items[i]->Enabled_Set(entries[i].Enabled);
  }
  MenuItem* chosen = menu->TrackAtCursor(nullptr, Handle_Get());
  if (!ObjectIndex::Find(self) || !chosen) return;
  if (chosen == items[0]) {
    Place place = PlaceFor(clicked);
    // Held while the dialog is open; a group removed in that time takes no new subgroup.
    RefPtr<FavoriteGroup> group(place.Group);
    Holder<InputDlg> dialog;
    dialog->AddQuery(Text(&LangGuiTools::EnterGroupName, L"&Enter group name").Text(), L"New Group");
    if (dialog->Execute(this, L"") && ObjectIndex::Find(self) && !group->Removed_Get())
      AddGroupAt(place, dialog->Rows[0]->Value.Text());
  } else if (chosen == items[1]) {
    EditItemName(clicked);
  } else if (chosen == items[2]) {
    // Remove takes the whole selection, whereas Rename takes the clicked item alone.
    RemoveSelected();
  }
}

void FavoritesTree::OnNodeDragDrop(Object*&, UserTreeView::NodeArgs& args) {
  // Refusal is the starting point, so each early return below leaves the drop refused.
  args.Drag.Effect = DROPEFFECT_NONE;
  if (args.Drag.Kind == DragDropArgs::DragLeave || args.Drag.Format != DragDropArgs::FormatFiles) return;
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  if (!desktop) return;
  FolderPtrList folders;
  for (int i = 0; i < args.Drag.Files.Count_Get(); ++i) {
    // A path that is not there does not resolve (the model would give its nearest ancestor).
    const wchar_t* path = args.Drag.Files[i].Text();
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) continue;
    FolderPtr folder = desktop->LocalFolderFromText(path);
    if (folder.IsEmpty()) continue;
    // Outside the open mode a single folder that is not a directory refuses the whole drag, while
    // a path that does not resolve is merely skipped: of three paths with one missing, two are
    // offered.
    if (!(Mode & ModeOpen) && !dynamic_cast<FolderDirectory*>(folder.Folder_Get())) return;
    folders.Add(folder.Folder_Get());
  }
  if (folders.Count_Get() == 0) return;
  // A favourite refers to the folder and neither copies nor moves it, hence the link effect. It is
  // set while hovering as well; only the drop itself adds anything.
  args.Drag.Effect = DROPEFFECT_LINK;
  if (args.Drag.Kind == DragDropArgs::Drop) AddFolders(PlaceFor(NodeItem(args.Node)), folders);
}

void FavoritesTree::OnDragStarting(Object*&, EventArgs&) {
  if (!(Mode & ModeOpen)) return;
  POINT p = _tree->GetClientCursorPos();
  // A drag has to begin on a node, but what is dragged is the selection, which may be more than
  // that node.
  if (!_tree->NodeFromPoint(p.x, p.y)) return;
  Strings paths;
  DragPaths_Get(paths);
  if (paths.Count_Get() > 0) _tree->DragSource_Get().DoDragDrop(paths);
}

void FavoritesTree::OnNodeTip(Object*&, UserTreeView::NodeArgs& args) {
  FolderBase* folder = NodeFolder(args.Node);
  if (!folder) return;
  Strings lines;
  FolderInfoLines(folder, lines);
  lines.Join(args.Text, L"\r\n");
}

void FavoritesTree::OnNodeRemoved(Object*&, UserTreeView::NodeArgs& args) {
  // Runs for nodes dropped by an update as well as for those cleared by the destructor. Group
  // nodes carry no folder handle, so the cast skips them.
  if (auto* data = dynamic_cast<GuiFolderPtr*>(args.Node->Data.Get())) data->Owner = nullptr;
}

void FavoritesTree::OnFocusChanged(Object*&, EventArgs&) {
  // Posted, so listeners run once the view has finished moving the focus.
  CurrentItemChanged.Post();
  StateChanged.Post();
}

void FavoritesTree::OnSelectionChanged(Object*&, EventArgs&) { StateChanged.Post(); }

void FavoritesTree::OnFolderImageReady(GuiFolderPtr* handle) { OnFolderItemChanged(handle); }

void FavoritesTree::OnFolderItemChanged(GuiFolderPtr* handle) {
  // Walks all nodes, as a handle does not know its own. The first match ends the walk, since Sync
  // makes a handle for each node separately. A handle whose node has gone matches nothing.
  for (UserTreeViewNode* node = _tree->Root->NextNode(); node; node = node->NextNode())
    if (node->Data.Get() == handle) {
      if (node->Row >= 0) node->Invalidate();
      return;
    }
}
