/*
 * Keeps a list of links in one of two states, told apart by _filled. Before the tab is first
 * shown, the links are plain paths in _stored; Fill then splits them into list rows and the
 * unresolved paths in _absent. WriteXml saves from whichever state holds, and ReadXml goes back to
 * the unfilled one. Changes to the selection or the links post an update, and OnUpdate fills the
 * list if needed and then sets the buttons' enabled state.
 */
#include "tools/LinksTool.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderBase.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "gui/resources/ResourceManager.h"
#include "panels/FolderSortSettings.h"
#include "tools/ToolColumnSets.h"

namespace {

const unsigned GoToFolderImage = 183;
const unsigned RemoveImage = 181;

// The current count as the index puts the new path at the end, which keeps the stored order.
void AppendPath(HeapedBoxList<FolderPath>& list, const FolderPath& path) {
  list.InsertNew(list.Count_Get())->value.Assign(path);
}

}  // namespace

void LinksTool::ButtonsPanel::OnCreate() {
  Control::OnCreate();
  ResourceManager* resources = ResourceManager::Instance();
  for (GlyphToolButton* button : {GoToFolder.Get(), Remove.Get()}) {
    button->Parent_Set(this);
    button->SetVisible(true);
  }
  if (resources) {
    GoToFolder->Image_Set(resources->GetImage(GoToFolderImage, L"resgui"));
    Remove->Image_Set(resources->GetImage(RemoveImage, L"resgui"));
  }
}

void LinksTool::ButtonsPanel::OnLayout() {
  GoToFolder->SetBounds(0, 0, ButtonSize, ButtonSize);
  // The bounds are edges, not sizes: with ButtonSize 20, Remove runs from 20 to 40, directly right
  // of Go to Folder.
  Remove->SetBounds(ButtonSize, 0, 2 * ButtonSize, ButtonSize);
  Control::OnLayout();
}

LinksTool::LinksTool() : GuiTool(ToolTypeLinks) {
  FolderListView* view = _list->View_Get();
  view->ColumnSet_Set(LinksColumnSet());
  view->SortSettings_Get()->Type_Set(FolderSortType::Name);
  view->SortSettings_Get()->Direction_Set(SortDirection::Ascend);
  _list->ItemDrop.Bind(this, &LinksTool::OnItemDrop);
  _list->Process.Bind(this, &LinksTool::OnListProcess);
  ApplyTexts();
}

LinksTool::~LinksTool() { DisposeOnce(); }

// Takes off the bindings of the constructor and of OnCreate alike; a handler bound in either needs
// its line here.
void LinksTool::Dispose() {
  _list->ItemDrop.Unbind(this);
  _list->Process.Unbind(this);
  _list->View_Get()->SelectedFolders_Get().Changed.Listeners.Unbind(this);
  _buttons->GoToFolder->Click.Unbind(this);
  _buttons->Remove->Click.Unbind(this);
  GuiTool::Dispose();
}

void LinksTool::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.Links.Text_Get().Text() : L"Links");
  _buttons->GoToFolder->ToolTip_Set(texts ? texts->GuiTools.GoToFolder.Text_Get().Text() : L"Go to &Folder");
  _buttons->Remove->ToolTip_Set(texts ? texts->GuiTools.Remove.Text_Get().Text() : L"&Remove");
}

void LinksTool::OnCreate() {
  GuiTool::OnCreate();
  _list->Parent_Set(this);
  _list->SetVisible(true);
  // The width must match ButtonsPanel::OnLayout: two buttons of 20 side by side need 40.
  _list->SetSideControl(_buttons.Get(), 2 * _buttons->ButtonSize);
  _list->View_Get()->SelectedFolders_Get().Changed.Listeners.Bind(this, &LinksTool::OnSelectionChanged);
  _buttons->GoToFolder->Click.Bind(this, &LinksTool::OnGoToFolder);
  _buttons->Remove->Click.Bind(this, &LinksTool::OnRemove);
  PostUpdate(0);
}

void LinksTool::OnLayout() {
  RECT client = GetClientRect();
  _list->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiTool::OnLayout();
}


void LinksTool::OnShownChanged() {
  // Only asks for an update; the filling itself happens in OnUpdate, which tests both conditions
  // again.
  if (IsShown() && !_filled) PostUpdate(0);
  GuiTool::OnShownChanged();
}

void LinksTool::Fill() {
  // Set before the loop, so an OnUpdate arriving during it cannot start a second Fill.
  _filled = true;
  _absent.Count_Set(0);
  // Without a desktop object no path can be resolved, and every link goes to _absent instead of
  // being lost.
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  for (int i = 0; i < _stored.Count_Get(); ++i) {
    // Exact, without the fallback to the Desktop: a link whose place is not there now is kept
    // as it was, never turned into a link to the Desktop.
    FolderPtr item = desktop ? desktop->FolderFromPath(_stored[i], 0) : FolderPtr();
    if (!item.IsEmpty() && item->Exists_Get()) _list->AddFolder(item.Folder_Get());
    else AppendPath(_absent, _stored[i]);
  }
  // Each path now lives in the list or in _absent. For stored A, X, B with X not there, A and B
  // become rows and X waits in _absent.
  _stored.Count_Set(0);
}

void LinksTool::OnUpdate(uint32_t flags) {
  GuiTool::OnUpdate(flags);
  // Filling comes before the button states, which are read from the view.
  if (!_filled && IsShown()) Fill();
  FolderListView* view = _list->View_Get();
  _buttons->Remove->SetEnabled(view->SelectedFolders_Get().Count_Get() > 0 && view->SelectedItems.Count_Get() > 0);
  // Go to Folder depends on the focused row, Remove on the selection, so one can be enabled
  // without the other.
  _buttons->GoToFolder->SetEnabled(view->FocusedFolder_Get() != nullptr);
}

void LinksTool::AddLinks(const IList<FolderBase*>& items) {
  for (int i = 0; i < items.Count_Get(); ++i)
    if (FolderBase* item = items.Item_Get(i))
      if (!_list->SourceFolders_Get().Contains(item)) _list->AddFolder(item);
  PostUpdate(0);
}

void LinksTool::OnItemDrop(Object*&, ItemDropArgs& args) {
  // The effect is set for every drag event, so the cursor shows a link while hovering; only the
  // drop itself resolves the paths and adds them.
  args.Effect = DROPEFFECT_LINK;
  if (args.Kind != DragDropArgs::Drop) return;
  FolderPtrList found;
  if (FolderDesktop* desktop = RootFolders::ThreadDesktop_Get()) desktop->FoldersFromTexts(args.Files, found);
  AddLinks(found);
}

void LinksTool::OnListProcess(Object*&, FolderProcessableArgs& args) { RaiseProcess(args.Folder); }

void LinksTool::GoToFolder() {
  _list->SetFocus(true);
  FolderBase* focused = _list->View_Get()->FocusedFolder_Get();
  // An item without a parent, such as a root, has no folder to go to, and nothing is raised.
  if (focused && focused->Parent_Get()) RaiseProcess(focused->Parent_Get());
}

void LinksTool::RemoveSelected() {
  _list->SetFocus(true);
  FolderListView* view = _list->View_Get();
  // Works from the last selected item and reads the count anew each round, so it relies on
  // RemoveFolder also shrinking the selection. A row without a folder ends the loop, which could
  // not get past it.
  while (view->SelectedItems.Count_Get() > 0) {
    FolderBase* last = view->FolderAt(view->IndexOf(view->SelectedItems[view->SelectedItems.Count_Get() - 1]));
    if (!last) break;
    _list->RemoveFolder(last);
  }
  PostUpdate(0);
}

void LinksTool::WriteXml(XmlNode* element) {
  if (!element) return;
  // An existing node is reused, so saving twice into the same element does not add a second one.
  XmlNode* listNode = XmlNode::FindItem(element->children, L"FileListCtrl");
  if (!listNode) listNode = XmlNode::AddNode(element->children, L"FileListCtrl");
  _list->WriteXml(listNode);
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  if (!items) items = XmlNode::AddNode(element->children, L"Items");
  // Old entries go first, or a repeated save would append the links again.
  XmlNode::ClearChildren(items->children);
  auto write = [items](const FolderPath& path) {
    XmlNode::SetAttribute(XmlNode::AddNode(items->children, L"Item")->attributes, L"Path", path.Text_Get().Text());
  };
  // A tab not shown since it was read has no rows yet; its paths are written back from _stored
  // without being resolved.
  if (_filled) {
    FolderListCtrl::SourceFolders& links = _list->SourceFolders_Get();
    for (int i = 0; i < links.Count_Get(); ++i)
      if (FolderBase* item = links.Item_Get(i))
        if (item->Exists_Get()) write(item->Path_Get());
    for (int i = 0; i < _absent.Count_Get(); ++i) write(_absent[i]);
  } else {
    for (int i = 0; i < _stored.Count_Get(); ++i) write(_stored[i]);
  }
  GuiTool::WriteXml(element);
}

void LinksTool::ReadXml(XmlNode* element) {
  if (!element) return;
  _stored.Count_Set(0);
  _absent.Count_Set(0);
  // Rows of an earlier state are taken out from the end; otherwise the next Fill would add the
  // links read now to the old ones.
  FolderListCtrl::SourceFolders& links = _list->SourceFolders_Get();
  while (links.Count_Get() > 0) _list->RemoveFolder(links.Item_Get(links.Count_Get() - 1));
  // Makes the next update of a shown tab run Fill on the new _stored; a hidden tab waits until it
  // is shown.
  _filled = false;
  if (XmlNode* listNode = XmlNode::FindItem(element->children, L"FileListCtrl")) _list->ReadXml(listNode);
  if (XmlNode* items = XmlNode::FindItem(element->children, L"Items")) {
    for (int i = 0; i < items->children.Count_Get(); ++i) {
      XmlNode* node = items->children[i];
      // Nodes of another name, and items without a Path, are skipped rather than stored as empty
      // links.
      XmlAttribute* path = node->name.Equals(L"Item") ? XmlNode::FindItem(node->attributes, L"Path") : nullptr;
      if (!path) continue;
      FolderPath parsed;
      parsed.Text_Set(path->value.Text());
      AppendPath(_stored, parsed);
    }
  }
  GuiTool::ReadXml(element);
  PostUpdate(0);
}

void LinksTool::AssignFrom(GuiTool* other) {
  if (auto* links = dynamic_cast<LinksTool*>(other)) {
    // The copy goes through XML in memory, so it works whether the other tab is filled or not.
    // This tab ends up unfilled and resolves the paths itself. A tool of another kind hands over
    // only what GuiTool::AssignFrom takes.
    RefPtr<XmlNode> copy;
    copy.Attach(new XmlNode());
    links->WriteXml(copy.Get());
    ReadXml(copy.Get());
  }
  GuiTool::AssignFrom(other);
}
