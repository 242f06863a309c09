// The probe's questions about the active file panel, beside the per-side ones: its folder, rows,
// focused and selected rows, whether a name is being edited, and the running file operations;
// and two requests that set the stage for a scenario without typing a path: open a folder in the
// active panel, and select one row by name ("drive X" for a drive's row) with the keyboard focus
// on the list. The keys of a scenario are then real input.
#include <windows.h>

#include <string>

#include "folders/FolderDesktop.h"
#include "folders/FolderDrive.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "tests/e2e/probe/PanelProbe.h"

namespace {

// The active panel; before any panel had the focus, the left one.
FolderBrowser* ActivePanel() {
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  if (!panels) return nullptr;
  return panels->Active_Get() ? panels->Active_Get() : panels->Left_Get();
}

std::wstring Joined(FolderListView* view, bool selectedOnly) {
  std::wstring out;
  for (int i = 0; i < view->Count_Get(); ++i) {
    FolderBase* folder = view->FolderAt(i);
    if (!folder || (i == 0 && view->ParentRow_Get())) continue;
    if (selectedOnly && !view->SelectedFolders_Get().IsSelected(folder)) continue;
    out += (out.empty() ? L"" : L"|") + std::wstring(folder->Name_Get().Text());
  }
  return out;
}

std::wstring PanelState() {
  std::wstring out;
  auto line = [&out](const wchar_t* key, const std::wstring& value) { out += std::wstring(key) + L"=" + value + L"\n"; };
  OperTaskManager* tasks = OperTaskManager::Instance();
  line(L"tasks", std::to_wstring(tasks ? tasks->RunningCount_Get() : 0));
  FolderBrowser* panel = ActivePanel();
  line(L"active", panel ? L"1" : L"0");
  if (!panel) return out;
  FolderDirectory* folder = panel->CurrentFolder_Get();
  line(L"active.folder", folder ? GetFolderPathText(folder, true, false).Text() : L"");
  FolderListView* view = panel->List->View_Get();
  line(L"active.rows", Joined(view, false));
  line(L"active.selected", Joined(view, true));
  FolderBase* focused = view->FocusedFolder_Get();
  line(L"active.focused", focused ? focused->Name_Get().Text() : L"");
  // The focused row on the screen, for a click on it.
  for (int i = 0; focused && i < view->Count_Get(); ++i) {
    if (view->FolderAt(i) != focused) continue;
    RECT r = view->GetItemRect(i);
    MapWindowPoints(view->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    line(L"active.focusrect", std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) +
                                  L"," + std::to_wstring(r.bottom));
  }
  line(L"active.editing", view->IsEditing() ? L"1" : L"0");
  // The parent row's highlight, which the rows above leave out, and the first row on the screen:
  // the rows below it follow at its height.
  line(L"active.parentselected", view->ParentRow_Get() && view->Count_Get() > 0 && view->GetAt(0)->Selected ? L"1" : L"0");
  if (view->Count_Get() > 0) {
    RECT r = view->GetItemRect(0);
    MapWindowPoints(view->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    line(L"active.row0rect", std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) +
                                 L"," + std::to_wstring(r.bottom));
  }
  return out;
}

bool Navigate(const std::wstring& path) {
  FolderBrowser* panel = ActivePanel();
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  if (!panel || !desktop) return false;
  // "My Computer" by name: its display name differs between systems.
  FolderPtr folder = path == L"My Computer" ? FolderPtr(desktop->MyComp_Get()) : desktop->FolderFromText(path.c_str());
  if (!folder.As<FolderDirectory>()) return false;
  panel->Navigate(folder.As<FolderDirectory>());
  // The panel's list takes the focus, so the panel stays the active one for the next requests.
  SetFocus(panel->List->View_Get()->Handle_Get());
  return true;
}

bool FocusRow(const std::wstring& name) {
  FolderBrowser* panel = ActivePanel();
  if (!panel) return false;
  FolderListView* view = panel->List->View_Get();
  for (int i = 0; i < view->Count_Get(); ++i) {
    FolderBase* folder = view->FolderAt(i);
    auto* drive = dynamic_cast<FolderDrive*>(folder);
    bool named = drive && name.size() == 7 && name.compare(0, 6, L"drive ") == 0
                     ? drive->Info_Get().Letter == towupper(name[6])
                     : folder && folder->Name_Get().Equals(name.c_str());
    if (!named) continue;
    view->SelectLater(folder);
    SetFocus(view->Handle_Get());
    return true;
  }
  return false;
}

}  // namespace

bool PanelProbeAnswer(const std::wstring& request, std::wstring& answer) {
  if (request == L"active panel") {
    answer = PanelState();
    return true;
  }
  const std::wstring navigate = L"active open ", focus = L"active focus ";
  if (request.compare(0, navigate.size(), navigate) == 0) {
    answer = Navigate(request.substr(navigate.size())) ? L"ok\n" : L"no folder\n";
    return true;
  }
  if (request.compare(0, focus.size(), focus) == 0) {
    answer = FocusRow(request.substr(focus.size())) ? L"ok\n" : L"no row\n";
    return true;
  }
  return false;
}
