// The probe's questions about a panel's navigators: which one shows, its share of the row, where
// its splitter and buttons stand, the folder tree's focused and drop-target folders, the
// favourites it shows, and where one node stands on the screen (its label and its expand box), so
// that a scenario clicks and drags on what a person sees.
#include "tests/e2e/probe/TreeProbe.h"

#include <windows.h>

#include "folders/FolderPath.h"
#include "panels/CtrlsLayout.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderTreeCtrl.h"
#include "panels/FolderTreeNodes.h"
#include "tools/FavoritesTree.h"

namespace {

std::wstring Rect(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

std::wstring ScreenRect(Widget* w) { return Rect(w ? w->GetScreenBounds() : RECT{0, 0, 0, 0}); }

std::wstring PathOf(FolderBase* folder) { return folder ? GetFolderPathText(folder, false, false).Text() : L""; }

std::wstring FavoritePath(FavoriteItem* item) { return item ? item->Path_Get().Text() : L""; }

// The favourites tree of the panel's navigator, while it shows.
FavoritesTree* FavoritesOf(FolderBrowser* panel) {
  FavoriteDirNavigator* navigator = panel->FavoritesTree.Peek();
  return navigator ? dynamic_cast<FavoritesTree*>(navigator->TreeCtrl_Get()) : nullptr;
}

UserTreeView* ViewOf(FolderBrowser* panel) {
  if (FolderTreeCtrl* tree = panel->FolderTree.Peek()) return &tree->Tree_Get();
  if (FavoritesTree* favorites = FavoritesOf(panel)) return &favorites->Tree_Get();
  return nullptr;
}

// What a node shows: its text, or the path of its folder or favourite.
std::wstring NodeName(FolderBrowser* panel, UserTreeViewNode* node) {
  if (!node) return L"";
  if (panel->FolderTree.Peek()) return PathOf(NodeFolder(node));
  return FavoritePath(FavoritesTree::NodeItem(node));
}

void Walk(FolderBrowser* panel, UserTreeViewNode* node, std::wstring& out) {
  for (int i = 0; i < node->Children.Count_Get(); ++i) {
    UserTreeViewNode* child = node->Children.GetAt(i);
    out += (out.empty() ? L"" : L"|") + NodeName(panel, child);
    Walk(panel, child, out);
  }
}

std::wstring State(FolderBrowser* panel) {
  std::wstring out;
  auto line = [&out](const wchar_t* key, const std::wstring& value) { out += std::wstring(key) + L"=" + value + L"\n"; };
  FolderTreeCtrl* tree = panel->FolderTree.Peek();
  FavoriteDirNavigator* favorites = panel->FavoritesTree.Peek();
  line(L"nav", tree ? L"folder" : favorites ? L"favorites" : L"none");
  line(L"button.folder", ScreenRect(panel->FolderNavigatorButton.Get()));
  line(L"button.favorites", ScreenRect(panel->FavoritesNavigatorButton.Get()));
  line(L"list", ScreenRect(panel->List.Get()));
  // The navigator's share as the row's weights hold it now: what the next save writes.
  CtrlsLayout::Row* row = panel->Layout->Rows.Count_Get() > 0 ? panel->Layout->Rows[0] : nullptr;
  double quota = panel->NavigatorQuota;
  if (row && row->Count_Get() > 1) {
    double sum = CtrlsLayout::GetWeightSum(row->Columns);
    if (sum > 0) quota = row->Column_Get(0)->Weight_Get() / sum;
    line(L"splitter", ScreenRect(row->Splitters.Count_Get() > 0 ? row->Splitters[0] : nullptr));
  }
  wchar_t text[32];
  swprintf(text, 32, L"%.6f", quota);
  line(L"quota", text);
  UserTreeView* view = ViewOf(panel);
  if (!view) return out;
  line(L"nav.rect", ScreenRect(view));
  line(L"focused", NodeName(panel, view->FocusedNode()));
  line(L"selected", std::to_wstring(view->SelectedNodes.Count_Get()));
  line(L"droptarget", NodeName(panel, view->FindNode(view->DropTargetNode)));
  std::wstring all;
  Walk(panel, view->Root.Get(), all);
  line(L"nodes", all);
  return out;
}

// Where the node named name, scrolled into view, (a folder's path in the folder tree, a favourite's path among the
// favourites) stands: the middle of its label and of its expand box on the screen, whether it is
// open, and its children's names.
std::wstring Node(FolderBrowser* panel, const std::wstring& name) {
  UserTreeView* view = ViewOf(panel);
  if (!view) return L"no navigator\n";
  UserTreeViewNode* node = nullptr;
  for (int row = 0; row < view->RowCount && !node; ++row) {
    UserTreeViewNode* at = view->NodeAtRow(row);
    if (at && NodeName(panel, at) == name) node = at;
  }
  if (!node) return L"no node\n";
  // Scrolled to, as a person scrolls to a node below the tree's edge before clicking it.
  view->EnsureVisible(node);
  RECT label = node->LabelRect(), row = node->RowRect(), client = view->ClientRect;
  // On the text itself: the label's rectangle runs to the right edge.
  POINT text{label.left + (node->TextWidth > 0 ? node->TextWidth / 2 : 8), (label.top + label.bottom) / 2};
  int boxTop = row.top + (view->RowHeight - view->ExpandBoxSize.cy) / 2;
  POINT box{row.left + 1 + view->ExpandBoxSize.cx / 2, boxTop + view->ExpandBoxSize.cy / 2};
  ClientToScreen(view->Handle_Get(), &text);
  ClientToScreen(view->Handle_Get(), &box);
  std::wstring children;
  for (int i = 0; i < node->Children.Count_Get(); ++i)
    children += (i ? L"|" : L"") + NodeName(panel, node->Children.GetAt(i));
  bool shown = row.top >= client.top && row.bottom <= client.bottom;
  return L"label=" + std::to_wstring(text.x) + L"," + std::to_wstring(text.y) + L"\nbox=" + std::to_wstring(box.x) + L"," +
         std::to_wstring(box.y) + L"\nexpanded=" + (node->Expanded ? L"1" : L"0") + L"\nshown=" + (shown ? L"1" : L"0") +
         L"\nchildren=" + children + L"\n";
}

}  // namespace

std::wstring ProbeTree(GuiTool* tool, const std::wstring& request) {
  auto* panel = dynamic_cast<FolderBrowser*>(tool);
  if (!panel) return L"no panel\n";
  if (request == L"state") return State(panel);
  if (request.rfind(L"node ", 0) == 0) return Node(panel, request.substr(5));
  return L"unknown request\n";
}
