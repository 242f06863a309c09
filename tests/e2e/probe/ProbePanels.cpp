// What the probe reads of a folder panel. Apart from the probe's main file, which sees the settings
// tree: the panel's headers and the settings name their view types alike.
#include "tests/e2e/probe/ProbePanels.h"

#include "folders/RootFolders.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderSortSettings.h"
#include "tools/SearchTool.h"

int ProbePanelRows(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderListCtrl* list = browser ? browser->List->ListCtrl_Get() : nullptr;
  if (SearchTool* search = dynamic_cast<SearchTool*>(tool)) list = &search->Results_Get().List_Get();
  return list ? list->VisibleFolders_Get().Count_Get() : 0;
}

std::wstring ProbePanelFocusedRow(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderBase* row = browser ? browser->List->View_Get()->FocusedFolder_Get() : nullptr;
  return row ? std::wstring(row->Name_Get().Text() ? row->Name_Get().Text() : L"") : std::wstring();
}

bool ProbePanelHasFocus(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  return browser && browser->List->View_Get()->Handle_Get() == GetFocus();
}

bool ProbePanelNavigate(GuiTool* tool, const std::wstring& path) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  if (!browser || !folder.As<FolderDirectory>()) return false;
  browser->Navigate(folder.As<FolderDirectory>());
  return true;
}

std::wstring ProbePanelView(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  return browser ? std::to_wstring(browser->List->View_Get()->ViewType_Get()) : std::wstring();
}

std::wstring ProbePanelSort(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderSortSettings* sort = browser ? browser->List->View_Get()->SortSettings_Get() : nullptr;
  if (!sort) return std::wstring();
  return std::to_wstring(static_cast<int>(sort->Type_Get())) + L"," + std::to_wstring(static_cast<int>(sort->Direction_Get()));
}

bool ProbePanelSizeHeader(GuiTool* tool, RECT& screen) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderListView* view = browser ? browser->List->View_Get() : nullptr;
  FolderReport::FileColumn* size = view ? view->FindColumn(FileColumnType::Size) : nullptr;
  if (!size || !view->Header || !view->Header->Handle_Get()) return false;
  screen = size->Item->GetRect();
  MapWindowPoints(view->Header->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
  return true;
}

namespace {

// A box's text as the window shows it, and whether the focus is in it (a combo box's focus lies
// in its edit child).
void ProbeBox(Window& box, std::wstring& text, bool& focused) {
  HWND h = box.Handle_Get();
  wchar_t buffer[1024] = {};
  if (h) GetWindowTextW(h, buffer, 1024);
  text = buffer;
  HWND focus = GetFocus();
  focused = h && focus && (focus == h || IsChild(h, focus));
}

}  // namespace

bool ProbeSearchTool(GuiTool* tool, ProbeSearch& out) {
  SearchTool* search = dynamic_cast<SearchTool*>(tool);
  if (!search) return false;
  out.running = search->Running_Get();
  ComboBox& mask = search->Form_Get().Filter_Get().MaskBox_Get();
  ComboBox& searchIn = search->Form_Get().SearchInBox_Get();
  out.mask = mask.GetScreenBounds();
  out.searchIn = searchIn.GetScreenBounds();
  out.start = search->StartButton_Get().GetScreenBounds();
  ProbeBox(mask, out.maskText, out.maskFocused);
  ProbeBox(searchIn, out.searchInText, out.searchInFocused);
  return true;
}
