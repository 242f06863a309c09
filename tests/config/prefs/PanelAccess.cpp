/*
 * Reaches the left folder panel through one chain of calls from the form, which the other
 * functions share. The panel is looked up afresh on each call, so a change of the active tool is
 * noticed. When that tool is no folder browser the cast gives null, and each function returns its
 * empty value: false, an empty string, a null window or a zeroed font.
 */
#include "tests/config/prefs/PanelAccess.h"

#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/KorvaneForm.h"
#include "shell/MainCtrl.h"
#include "tests/shell/DispatchTestSupport.h"

namespace prefstest {
namespace {

FolderBrowser* Left(KorvaneForm* form) {
  return dynamic_cast<FolderBrowser*>(form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(1)->ActiveTool_Get());
}

}  // namespace

bool ShowFolderLeft(KorvaneForm* form, const std::wstring& path) {
  FolderBrowser* panel = Left(form);
  FolderPtr folder = dispatchtest::Local(path);
  auto* dir = dynamic_cast<FolderDirectory*>(folder.Folder_Get());
  if (!panel || !dir) return false;
  panel->Navigate(dir);
  // Pumped so that a caller can read the rows straight after the return.
  testsupport::PumpUntilIdle();
  return true;
}

std::string LeftRows(KorvaneForm* form) {
  FolderBrowser* panel = Left(form);
  return panel ? dispatchtest::Rows(*panel->List->View_Get()) : std::string();
}

HWND LeftList(KorvaneForm* form) {
  FolderBrowser* panel = Left(form);
  return panel ? panel->List->View_Get()->Handle_Get() : nullptr;
}

LOGFONTW LeftListFont(KorvaneForm* form) {
  FolderBrowser* panel = Left(form);
  return panel ? panel->List->View_Get()->GetFont().LogFont_Get().lf : LOGFONTW{};
}

}  // namespace prefstest
