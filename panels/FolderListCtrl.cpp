// Stage 2 of keeping a list in step: the view's rows follow the candidates that pass the quick
// filter and the hidden/system test. The folders' ListMark is scratch space within one pass.
#include "panels/FolderListCtrl.h"

#include <algorithm>

#include "controls/commands/GuiTool.h"
#include "folders/FolderBase.h"
#include "panels/FileViewSettings.h"

// The candidates.

bool FolderListCtrl::SourceFolders::Contains(FolderBase* folder) const {
  return folder && _index.Find(folder->ObjectId_Get()) != nullptr;
}

bool FolderListCtrl::SourceFolders::RemoveUnmarked() {
  int n = Count_Get();
  std::vector<bool> drop(static_cast<size_t>(n));
  bool any = false;
  for (int i = n - 1; i >= 0; --i) {
    FolderBase* folder = Item_Get(i);
    if (folder && folder->ListMark) continue;
    drop[static_cast<size_t>(i)] = true;
    any = true;
    if (folder && _index.Find(folder->ObjectId_Get()) == folder) _index.Remove(folder->ObjectId_Get());
  }
  if (!any) return false;
  size_t w = 0;
  for (size_t r = 0; r < _items.size(); ++r) {
    if (drop[r]) continue;
    if (w != r) {
      _items[w] = std::move(_items[r]);
      ++_moves;
    }
    ++w;
  }
  _items.resize(w);  // releases the references of the entries that went
  return true;
}

int FolderListCtrl::VisibleFolderList::Count_Get() const { return _owner->_view->Folders_Get().Count_Get(); }

FolderBase* FolderListCtrl::VisibleFolderList::Item_Get(int index) const {
  return _owner->_view->Folders_Get().Item_Get(index);
}

// The control.

FolderListCtrl::FolderListCtrl() : ItemDrop(this), _sources(this), _visible(this) {
  SetStyle(Style_Get() | WS_CLIPCHILDREN);
  _view->Process.Bind(this, &FolderListCtrl::OnViewProcess);
  _view->ItemDrop.Bind(this, &FolderListCtrl::OnViewItemDrop);
  _filterBar->Changed.Listeners.Bind(this, &FolderListCtrl::OnFilterChanged);
  _filter = _filterBar.Get();
  // A list that is not shown gets no passes; showing it releases what waits.
  HoldUpdates_Set(true);
}

FolderListCtrl::~FolderListCtrl() { DisposeOnce(); }

void FolderListCtrl::Dispose() {
  _view->Process.Unbind(this);
  _view->ItemDrop.Unbind(this);
  _filterBar->Changed.Listeners.Unbind(this);
  GuiCtrl::Dispose();
}

void FolderListCtrl::OnViewProcess(Object*&, FolderProcessableArgs& args) { RaiseProcess(args.Folder); }

void FolderListCtrl::OnViewItemDrop(Object*&, ItemDropArgs& args) {
  if (ItemDrop.HasHandlers()) ItemDrop.Invoke(args);
}

FolderBase* FolderListCtrl::AddFolder(FolderBase* folder) {
  if (!folder) return nullptr;
  if (_sources.Contains(folder)) return folder;
  _sources._items.emplace_back(folder);
  _sources._index.Set(folder->ObjectId_Get(), folder);
  if (!_filter || _filter->Passes(folder)) PostUpdate(0);
  return folder;
}

void FolderListCtrl::RemoveFolder(FolderBase* folder) {
  if (!folder) return;
  RefPtr<FolderBase> keep(folder);
  if (UpdatePending_Get()) UpdateNow(0);
  std::vector<RefPtr<FolderBase>>& items = _sources._items;
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    if (items[static_cast<size_t>(i)].Get() != folder) continue;
    items.erase(items.begin() + i);
  }
  _sources._index.Remove(folder->ObjectId_Get());
  PostUpdate(0);
}

void FolderListCtrl::OnFilterChanged(Object*&, EventArgs&) { FilterChanged(); }

void FolderListCtrl::Filter_Set(IFolderListFilter* filter) {
  if (!filter) filter = _filterBar.Get();
  Widget* old = FilterWidget();
  _filter = filter;
  Widget* bar = FilterWidget();
  if (old && old != bar && Handle_Get()) old->SetVisible(false);
  if (bar && Handle_Get()) {
    bar->Parent_Set(this);
    bar->SetVisible(true);
  }
  RequestLayout();
  PostUpdate(0);
}

Widget* FolderListCtrl::FilterWidget() const { return dynamic_cast<Widget*>(_filter); }

void FolderListCtrl::SetSideControl(Control* control, int width) {
  _sideControl = RefPtr<Control>(control);
  _sideControlWidth = width;
  if (control) {
    control->Parent_Set(this);
    control->SetVisible(true);
  }
  if (IsShown()) RequestLayout();
}

bool FolderListCtrl::IsVisibleItem(const FileViewSettings::Visibility& visibility, FolderBase* folder) {
  ++_visibilityTests;
  return visibility.Passes(folder);
}

void FolderListCtrl::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  FolderListView* view = _view.Get();
  RefPtr<FolderListView> keep(view);
  FolderListBase::FolderList& rows = view->Folders_Get();
  // The rows change many at a time: the list asks for its repaint and layout once.
  UserListBase::Batch batch(*view);
  int count = rows.Count_Get();
  // Rows added in this pass go to the end until the sort: only these keep their places.
  int placed = count;
  for (int i = 0; i < count; ++i)
    if (FolderBase* folder = rows.Item_Get(i)) folder->ListMark = 0;
  FileViewSettings::Visibility visibility;
  bool changed = false;
  int sources = _sources.Count_Get();
  for (int i = 0; i < sources; ++i) {
    FolderBase* c = _sources.Item_Get(i);
    if (!c) continue;
    bool exempt = view->ParentRow_Get() && (rows.Count_Get() == 0 || rows.Item_Get(0) == c);
    bool passes = exempt ? IsVisibleItem(visibility, c) : (!_filter || _filter->Passes(c)) && IsVisibleItem(visibility, c);
    if (rows.Contains(c)) {
      c->ListMark = passes ? 1 : 0;
    } else if (passes) {
      rows.Add(c);
      c->ListMark = 1;
      changed = true;
    }
  }
  // Every row that goes leaves in one sweep.
  count = rows.Count_Get();
  std::vector<bool> drop(static_cast<size_t>(count));
  bool removing = false;
  for (int i = 0; i < count; ++i) {
    FolderBase* folder = rows.Item_Get(i);
    if (folder && folder->ListMark) continue;
    drop[static_cast<size_t>(i)] = true;
    removing = true;
  }
  if (removing) {
    // A focused row that goes hands the focus to the row that took its place, as a deleted or
    // moved file leaves the cursor on the next one; the one before it when it was the last.
    RefPtr<UserListItem> successor;
    int focused = view->FocusedIndex();
    if (focused >= 0 && focused < count && drop[static_cast<size_t>(focused)]) {
      for (int i = focused + 1; i < placed && !successor; ++i)
        if (!drop[static_cast<size_t>(i)]) successor.Assign(view->GetAt(i));
      for (int i = focused - 1; i >= 0 && !successor; --i)
        if (!drop[static_cast<size_t>(i)]) successor.Assign(view->GetAt(i));
    }
    view->RemoveItems(drop);
    if (successor) {
      view->SetFocusedItem(successor);
      view->EnsureVisible(view->IndexOf(successor));
    }
    rows.Changed.Post();
    changed = true;
  }
  if (!changed) return;
  view->PostUpdate(FolderListBase::UpdateSort);
  view->Invalidate();
  if (view->ViewType == ListViewList) view->MeasureMessenger.Post();
}

void FolderListCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  _view->Parent_Set(this);
  _view->SetVisible(true);
  if (Widget* bar = FilterWidget()) {
    bar->Parent_Set(this);
    bar->SetVisible(true);
  }
}

void FolderListCtrl::OnLayout() {
  RECT client = GetClientRect();
  int barHeight = 0;
  if (Widget* bar = FilterWidget()) {
    RECT b = bar->GetBounds();
    // The bar keeps a height of its own; another filter widget stands as tall as it is.
    barHeight = bar == _filterBar.Get() ? _filterBar->BarHeight : b.bottom - b.top;
    int top = client.bottom - barHeight;
    int right = client.right;
    if (_sideControl) {
      right = std::max(static_cast<int>(client.left), static_cast<int>(client.right) - _sideControlWidth);
      _sideControl->SetBounds(right, top, client.right, client.bottom);
    }
    bar->SetBounds(client.left, top, right, client.bottom);
  }
  _view->SetBounds(client.left, client.top, client.right, client.bottom - barHeight);
  GuiCtrl::OnLayout();
}

void FolderListCtrl::SetFocus(bool focus) { _view->SetFocus(focus); }

void FolderListCtrl::UpdateState(bool) {
  HWND view = _view->Handle_Get();
  if (!view || !_view->IsShown()) return;
  // The focus comes from elsewhere (another panel, the window itself); within the tool, on its
  // path selector say, it stays where the user put it.
  GuiTool* tool = GuiTool::FromWidget(this);
  HWND within = tool && tool->Handle_Get() ? tool->Handle_Get() : view;
  HWND focus = GetFocus();
  if (focus && (focus == within || ::IsChild(within, focus))) return;
  // The list that takes the keyboard shows where the keys will act.
  _view->FocusFirstIfNone();
  _view->SetFocus(true);
}

void FolderListCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* view = XmlNode::FindItem(element->children, L"FileListView");
  if (!view) view = XmlNode::AddNode(element->children, L"FileListView");
  _view->WriteXml(view);
  if (IXmlSerializeable* filter = dynamic_cast<IXmlSerializeable*>(_filter)) {
    XmlNode* node = XmlNode::FindItem(element->children, L"Filter");
    if (!node) node = XmlNode::AddNode(element->children, L"Filter");
    filter->WriteXml(node);
  }
}

void FolderListCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  if (XmlNode* view = XmlNode::FindItem(element->children, L"FileListView")) _view->ReadXml(view);
  if (IXmlSerializeable* filter = dynamic_cast<IXmlSerializeable*>(_filter))
    if (XmlNode* node = XmlNode::FindItem(element->children, L"Filter")) filter->ReadXml(node);
}
