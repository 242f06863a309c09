// What the probe reads of a folder panel. Apart from the probe's files that see the settings
// tree: the panel's headers and the settings name their view types alike.
#include "tests/e2e/probe/ProbePanels.h"

#include <cstdio>

#include "folders/RootFolders.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "panels/FolderSortSettings.h"
#include "tools/SearchTool.h"

// Accepts a folder panel or a search tool, whose result list is counted instead; anything else,
// null included, gives 0.
int ProbePanelRows(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderListCtrl* list = browser ? browser->List->ListCtrl_Get() : nullptr;
  if (SearchTool* search = dynamic_cast<SearchTool*>(tool)) list = &search->Results_Get().List_Get();
  return list ? list->VisibleFolders_Get().Count_Get() : 0;
}

std::wstring ProbePanelFocusedRow(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderBase* row = browser ? browser->List->View_Get()->FocusedFolder_Get() : nullptr;
  // The inner check matters because a std::wstring can't be built from a null pointer. No panel,
  // no focused row and a row without a name all read as empty.
  return row ? std::wstring(row->Name_Get().Text() ? row->Name_Get().Text() : L"") : std::wstring();
}

bool ProbePanelHasFocus(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  // GetFocus sees only the calling thread's focus, so this has to run on the thread that owns the
  // panel's window.
  return browser && browser->List->View_Get()->Handle_Get() == GetFocus();
}

// False leaves the panel where it was: the tool is no folder panel, or the text doesn't resolve to
// a directory. True says only that Navigate was called; its outcome isn't checked.
bool ProbePanelNavigate(GuiTool* tool, const std::wstring& path) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  if (!browser || !folder.As<FolderDirectory>()) return false;
  browser->Navigate(folder.As<FolderDirectory>());
  return true;
}

std::wstring ProbePanelView(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  // The view type goes out as its number; an empty string means no folder panel, so it can't be
  // confused with type 0.
  return browser ? std::to_wstring(browser->List->View_Get()->ViewType_Get()) : std::wstring();
}

std::wstring ProbePanelSort(GuiTool* tool) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderSortSettings* sort = browser ? browser->List->View_Get()->SortSettings_Get() : nullptr;
  if (!sort) return std::wstring();
  // Type and direction go out as their enum numbers, so type 2 with direction 1 reads "2,1".
  return std::to_wstring(static_cast<int>(sort->Type_Get())) + L"," + std::to_wstring(static_cast<int>(sort->Direction_Get()));
}

// On false the caller's rectangle is untouched; that happens when there is no folder panel, no
// Size column or no header window.
bool ProbePanelSizeHeader(GuiTool* tool, RECT& screen) {
  FolderBrowser* browser = dynamic_cast<FolderBrowser*>(tool);
  FolderListView* view = browser ? browser->List->View_Get() : nullptr;
  FolderReport::FileColumn* size = view ? view->FindColumn(FileColumnType::Size) : nullptr;
  if (!size || !view->Header || !view->Header->Handle_Get()) return false;
  screen = size->Item->GetRect();
  // The column's rectangle is relative to the header, so the mapping starts from the header's
  // window and not from the list's.
  MapWindowPoints(view->Header->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
  return true;
}

namespace {

// The text is read from the window itself and cut at 1023 characters to leave room for the
// terminator. Without a window the text stays empty and the focus false, but the bounds and items
// are still read.
ProbeSearchBox ProbeBox(ComboBox& box) {
  ProbeSearchBox out;
  out.rect = box.GetScreenBounds();
  HWND h = box.Handle_Get();
  wchar_t buffer[1024] = {};
  if (h) GetWindowTextW(h, buffer, 1024);
  out.text = buffer;
  for (int i = 0; i < box.Items.Count_Get(); ++i) out.items += (i ? L"|" : L"") + std::wstring(box.Items[i]->Text.Text());
  // A combo box's focus lies in its edit child.
  HWND focus = GetFocus();
  out.focused = h && focus && (focus == h || IsChild(h, focus));
  return out;
}

}  // namespace

// Returns false with the output untouched for any other tool. Hits are appended, and the fold
// button and header bounds are written only when those controls exist, so pass a fresh ProbeSearch
// each time to avoid mixing in old values.
bool ProbeSearchTool(GuiTool* tool, ProbeSearch& out) {
  SearchTool* search = dynamic_cast<SearchTool*>(tool);
  if (!search) return false;
  SearchOptionsCtrl& form = search->Form_Get();
  out.running = search->Running_Get();
  out.mask = ProbeBox(form.Filter_Get().MaskBox_Get());
  out.searchIn = ProbeBox(form.SearchInBox_Get());
  out.text = ProbeBox(form.TextBox_Get());
  out.textSwitch = form.TextSwitch_Get().GetScreenBounds();
  // Asks the control for its check state; an indeterminate state counts as off.
  out.textSwitchOn = form.TextSwitch_Get().SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
  out.start = search->StartButton_Get().GetScreenBounds();
  FolderListCtrl& list = search->Results_Get().List_Get();
  FolderListView* view = list.View_Get();
  for (int i = 0; view && i < view->Count_Get(); ++i)
    if (FolderBase* hit = view->FolderAt(i)) out.hits += (out.hits.empty() ? L"" : L"|") + std::wstring(hit->Name_Get().Text());
  out.hitsFocused = view && view->Handle_Get() && view->Handle_Get() == GetFocus();
  if (Button* fold = search->Rollup_Get().HeaderButton_Get()) out.fold = fold->GetScreenBounds();
  if (view && view->Header && view->Header->Handle_Get()) out.hitsHeader = view->Header->GetScreenBounds();
  return true;
}

bool ProbeSearchFocusHit(GuiTool* tool, const std::wstring& name) {
  SearchTool* search = dynamic_cast<SearchTool*>(tool);
  FolderListView* view = search ? search->Results_Get().List_Get().View_Get() : nullptr;
  for (int i = 0; view && i < view->Count_Get(); ++i) {
    FolderBase* hit = view->FolderAt(i);
    // The first match in view order wins, so hits of the same name from different folders can't be
    // told apart here.
    if (!hit || !hit->Name_Get().Equals(name.c_str())) continue;
    view->SelectLater(hit);
    SetFocus(view->Handle_Get());
    return true;
  }
  return false;
}

// A COLORREF keeps red in its lowest byte, so the digits read blue, green, red: RGB(255,0,0) gives
// "0000ff". The mask drops the top byte, which keeps the text at six digits; CLR_INVALID therefore
// reads "ffffff", the same as white.
std::wstring ProbeColorText(COLORREF color) {
  wchar_t text[16];
  swprintf(text, 16, L"%06lx", static_cast<unsigned long>(color & 0xFFFFFF));
  return text;
}

std::wstring ProbeListLook() {
  std::wstring out;
  auto AddLine = [&out](const wchar_t* key, const std::wstring& value) { out += std::wstring(key) + L"=" + value + L"\n"; };
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  // Falls back to the left panel while none is active, matching the choice made for the active
  // panel's requests.
  FolderBrowser* panel = panels ? (panels->Active_Get() ? panels->Active_Get() : panels->Left_Get()) : nullptr;
  if (!panel) return out;
  HWND drives = panel->Drives->Handle_Get();
  AddLine(L"drives.shown", drives && IsWindowVisible(drives) ? L"1" : L"0");
  AddLine(L"drives.flat", panel->Drives->Bar_Get().Flat_Get() ? L"1" : L"0");
  FolderListView* view = panel->List->View_Get();
  AddLine(L"list.rightsel", view->SelectWithRightButton ? L"1" : L"0");
  String tip;
  // A parent row takes index 0, so the first real entry is then row 1. Only whether a tip came
  // back is reported, not its text.
  view->InfoTip(view->ParentRow_Get() ? 1 : 0, tip);
  AddLine(L"list.tip", tip.IsEmpty() ? L"" : L"1");
  HWND h = view->Handle_Get();
  RECT client;
  GetClientRect(h, &client);
  HDC dc = GetDC(h);
  // Samples the middle of the client area, 4 pixels above its bottom edge: 300,396 in an area of
  // 600 by 400. This shows the background only while the rows end above that point, so the list
  // has to be short enough.
  AddLine(L"list.pixel", ProbeColorText(GetPixel(dc, client.right / 2, client.bottom - 4)));
  // A device context from GetDC must be given back with the same window handle, after the last
  // pixel is read.
  ReleaseDC(h, dc);
  return out;
}

