/*
 * Keeps a tree, a path selector and four buttons in step with one current group. CurrentGroup_Set
 * hands the group to both controls, and a group picked in the selector comes back to it through
 * OnGroupChanged. Changes in the tree or the favourites only post an update, and OnUpdate then
 * works out the button states from the tree's focus and selection. Execute and Go to Folder raise
 * a folder for processing, while Rename and Remove are left to the tree. The current group's path
 * is written to the layout and looked up again on reading.
 */
#include "tools/FavoritesTool.h"

#include <algorithm>

#include "settings/texts/LangGui.h"
#include "folders/FolderDirectory.h"
#include "gui/resources/GuiResourceManager.h"

namespace {
const unsigned ExecuteImage = 180;
const unsigned GoToFolderImage = 183;
const unsigned RenameImage = 167;
const unsigned RemoveImage = 181;
}  // namespace

FavoritesTool::FavoritesTool() : GuiTool(ToolTypeFavorites) {
  BackgroundFill = true;
  _tree->Mode = FavoritesTree::ModeOpen;
  _tree->SetExStyle(_tree->ExStyle_Get() | WS_EX_CLIENTEDGE);
  _tree->StateChanged.Listeners.Bind(this, &FavoritesTool::OnStateChanged);
  if (FavoritesManager* manager = FavoritesManager::Instance())
    manager->Changed.Listeners.Bind(this, &FavoritesTool::OnStateChanged);
  _selector->GroupChanged.Listeners.Bind(this, &FavoritesTool::OnGroupChanged);
  // This order is the buttons' order from left to right and must match the images array below,
  // which is read by the same index.
  for (GlyphToolButton* button : {_execute.Get(), _goToFolder.Get(), _rename.Get(), _remove.Get()}) {
    _buttons.Add(button);
    button->Click.Bind(this, &FavoritesTool::OnButtonClick);
  }
  const unsigned images[] = {ExecuteImage, GoToFolderImage, RenameImage, RemoveImage};
  for (int i = 0; i < _buttons.Count_Get(); ++i) _buttons[i]->Image_Set(LoadGuiImage(images[i]));
  UpdateCaption();
  ApplyTexts();
}

FavoritesTool::~FavoritesTool() { DisposeOnce(); }

// Mirrors the binds of the constructor: a bind added there needs its unbind here, above all on the
// manager, which the tool does not own.
void FavoritesTool::Dispose() {
  _tree->StateChanged.Listeners.Unbind(this);
  if (FavoritesManager* manager = FavoritesManager::Instance()) manager->Changed.Listeners.Unbind(this);
  _selector->GroupChanged.Listeners.Unbind(this);
  for (int i = 0; i < _buttons.Count_Get(); ++i) _buttons[i]->Click.Unbind(this);
  GuiTool::Dispose();
}

void FavoritesTool::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  // Without loaded texts the English fallbacks are used.
  LangGuiTools* t = texts ? &texts->GuiTools : nullptr;
  _execute->ToolTip_Set(t ? t->Execute.Text_Get().Text() : L"&Execute");
  _goToFolder->ToolTip_Set(t ? t->GoToFolder.Text_Get().Text() : L"Go to &Folder");
  _rename->ToolTip_Set(t ? t->Rename.Text_Get().Text() : L"&Rename");
  _remove->ToolTip_Set(t ? t->Remove.Text_Get().Text() : L"&Remove");
  PostUpdate(0);
}

void FavoritesTool::OnCreate() {
  GuiTool::OnCreate();
  _selector->Parent_Set(this);
  _selector->SetVisible(true);
  _tree->Parent_Set(this);
  _tree->SetVisible(true);
  for (int i = 0; i < _buttons.Count_Get(); ++i) {
    _buttons[i]->Parent_Set(this);
    _buttons[i]->SetVisible(true);
  }
  PostUpdate(0);
}

void FavoritesTool::OnLayout() {
  RECT c = GetClientRect();
  int buttons = _buttons.Count_Get() * ButtonWidth;
  // The selector is offered the full height but cuts itself to its own, so its bounds are read
  // back before the tree is put below it. In a client 300 wide the four buttons take 4 * 20 = 80:
  // the selector ends at 220 and the buttons start at 220, 240, 260 and 280. In a client narrower
  // than the buttons the selector's width is held at zero, not negative.
  _selector->SetBounds(c.left, c.top, std::max<int>(c.left, c.right - buttons), c.bottom);
  RECT selector = _selector->GetBounds();
  _tree->SetBounds(c.left, selector.bottom, c.right, c.bottom);
  for (int i = 0; i < _buttons.Count_Get(); ++i)
    _buttons[i]->SetBounds(selector.right + i * ButtonWidth, c.top, selector.right + (i + 1) * ButtonWidth, selector.bottom);
  GuiTool::OnLayout();
}

void FavoritesTool::OnUpdate(uint32_t flags) {
  GuiTool::OnUpdate(flags);
  FavoriteItem* focused = _tree->SelectedItem_Get();
  // Execute and Go to Folder need a focused folder entry, Rename takes a focused group too, and
  // Remove goes by the selection, which can hold several items.
  bool entry = focused && focused->Type_Get() == FavoriteItem::TypeFileDir;
  _execute->SetEnabled(entry);
  _goToFolder->SetEnabled(entry);
  _rename->SetEnabled(focused != nullptr);
  AutoPtrList<FavoriteItem> selected;
  _tree->SelectedItems_Get(selected);
  _remove->SetEnabled(selected.Count_Get() > 0);
}

// Set when the group changes, so that a caption read with the layout afterwards stays.
void FavoritesTool::UpdateCaption() {
  FavoritesManager* manager = FavoritesManager::Instance();
  FavoriteGroup* group = _current.Get();
  // The root and a group not set yet both show the tool's own title; other groups show their name.
  if (!group || (manager && group == manager->RootGroup_Get())) {
    LangGui* texts = LangGui::Instance();
    UserInfo->Caption_Set(texts ? texts->GuiTools.Favorites.Text_Get().Text() : L"Favorites");
  } else {
    UserInfo->Caption_Set(group->Name_Get().Text());
  }
}

void FavoritesTool::OnActiveWithinChanged() {
  // The flag gives the selector the button face colour as background while the tool is inactive.
  _selector->StyleFlag_Set(!ActiveWithin);
  GuiTool::OnActiveWithinChanged();
}

// Selector_Get's group change is announced later and arrives here again with the same group; the
// comparison with _current ends that round trip, so _current has to be assigned before the
// selector is set.
void FavoritesTool::CurrentGroup_Set(FavoriteGroup* group) {
  while (group && group->Removed_Get() && group->Parent_Get()) group = group->Parent_Get();
  if (!group || group == _current.Get()) return;
  _current.Assign(group);
  _tree->CurrentItem_Set(group);
  _selector->Group_Set(group);
  UpdateCaption();
  PostUpdate(0);
}

void FavoritesTool::Execute() {
  if (auto* entry = dynamic_cast<FavoriteFolder*>(_tree->SelectedItem_Get())) RaiseProcess(entry->Folder_Get());
}

void FavoritesTool::GoToFolder() {
  // Raises the folder that contains the entry's folder: for an entry on C:\Work\Docs that is
  // C:\Work.
  if (auto* entry = dynamic_cast<FavoriteFolder*>(_tree->SelectedItem_Get()))
    if (FolderBase* folder = entry->Folder_Get()) RaiseProcess(folder->Parent_Get());
}

void FavoritesTool::Rename() {
  UpdateNow(0);
  if (FavoriteItem* item = _tree->SelectedItem_Get()) _tree->EditItemName(item);
}

void FavoritesTool::Remove() {
  if (_tree->SelectedItem_Get()) _tree->RemoveSelected();
}

void FavoritesTool::OnButtonClick(Object*& sender, EventArgs&) {
  PostUpdate(0);
  // The four buttons share this handler, and the sender tells them apart.
  if (sender == _execute.Get()) Execute();
  else if (sender == _goToFolder.Get()) GoToFolder();
  else if (sender == _rename.Get()) Rename();
  else if (sender == _remove.Get()) Remove();
}

void FavoritesTool::OnStateChanged(Object*&, EventArgs&) { PostUpdate(0); }

void FavoritesTool::OnGroupChanged(Object*&, EventArgs&) { CurrentGroup_Set(_selector->Group_Get()); }

void FavoritesTool::WriteXml(XmlNode* element) {
  if (!element) return;
  // Nothing is written while no group has been set, and reading then falls back to the root.
  if (_current.Get()) XmlNode::SetAttribute(element->attributes, L"RootPath", _current->Path_Get().Text());
  GuiTool::WriteXml(element);
}

void FavoritesTool::ReadXml(XmlNode* element) {
  if (!element) return;
  FavoritesManager* manager = FavoritesManager::Instance();
  // The root stands unless the stored path leads to a group: a missing attribute, a path that is
  // not found and a path to a folder entry all end there. Without a manager the current group
  // stays as it is.
  FavoriteGroup* group = manager ? manager->RootGroup_Get() : nullptr;
  if (XmlAttribute* path = XmlNode::FindItem(element->attributes, L"RootPath"))
    if (auto* found = dynamic_cast<FavoriteGroup*>(manager ? manager->FindByPath(path->value.Text()) : nullptr))
      group = found;
  if (group) CurrentGroup_Set(group);
  GuiTool::ReadXml(element);
}
