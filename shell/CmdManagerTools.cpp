// The commands on the tool tabs and the main control: the active container's tabs, the change of
// panel, showing a tool of a type in the active layout, and the command-line box.
#include "config/sections/GuiConfig.h"
#include "controls/commands/GuiTool.h"
#include "folders/FolderFd.h"
#include "folders/FolderPath.h"
#include "panels/GuiToolManager.h"
#include "panels/LayoutCtrlManager.h"
#include "shell/CmdManager.h"
#include "shell/MainCtrl.h"
#include "shell/ToolsCtrlManager.h"
#include "tools/ViewerTool.h"

namespace {

// The command-line box, shown first when asked to: a name or path added to it must be seen.
CommandLineCtrl* CommandLine(bool show) {
  MainCtrl* main = MainCtrl::MainInstance();
  CommandLineCtrl* box = main ? main->CommandLine_Get() : nullptr;
  if (box && show) {
    if (GuiConfig* config = GuiConfig::Instance()) config->Display.Get()->ShowCommandLine->Value_Set(true);
  }
  return box;
}

}  // namespace

void CmdManager::ResolveTools(Targets& t) {
  if (ToolsCtrlManager* containers = ToolsCtrlManager::Instance()) {
    t.Container = containers->Active_Get();
    t.PreviousContainer = containers->PreviousActive();
  }
  if (LayoutCtrlManager* layouts = LayoutCtrlManager::Instance()) t.Layout = layouts->Active_Get();
  if (GuiToolManager* tools = GuiToolManager::Instance()) t.Tool = tools->Active_Get();
  t.Viewer = dynamic_cast<ViewerTool*>(t.Tool);
}

bool CmdManager::ExecuteToolCommand(CmdType id, const CommandArgs&, const Targets& t) {
  ToolsCtrl* tools = t.Container;
  switch (id) {
    case CmdType::DuplicateTab:
      if (tools) tools->DuplicateActive();
      return true;
    case CmdType::CloseTab:
      if (tools) tools->CloseActive();
      return true;
    case CmdType::CloseAllTabs:
      if (tools) {
        tools->CloseAllTabs();
        tools->UpdateState(false);
      }
      return true;
    case CmdType::CloseAllTabsButActive:
      if (tools) tools->CloseAllButActive();
      return true;
    case CmdType::MoveTabOtherPanel:
      if (tools) tools->MoveToOtherPanel();
      return true;
    case CmdType::CopyTabOtherPanel:
      if (tools) tools->CopyToOtherPanel();
      return true;
    case CmdType::ChangePanel:
      // The container passes the update on to its active tool; a panel then focuses its list.
      if (t.PreviousContainer) t.PreviousContainer->UpdateState(false);
      return true;
    case CmdType::FileBrowser:
    case CmdType::Search:
    case CmdType::Favorites:
    case CmdType::History:
    case CmdType::Links:
      // A type that cannot be made yet shows nothing.
      if (t.Layout)
        if (GuiToolManager* toolsRegistry = GuiToolManager::Instance())
          toolsRegistry->ShowToolOfType(toolsRegistry->CmdToToolType(id));
      return true;
    case CmdType::AddNameToCmdLine:
    case CmdType::AddPathToCmdLine: {
      auto* entry = dynamic_cast<FolderFd*>(t.Focused);
      if (!entry) return true;
      if (CommandLineCtrl* box = CommandLine(true)) {
        String text = id == CmdType::AddNameToCmdLine ? entry->Name_Get() : GetFolderFdPath(entry);
        box->AddText(text.Text());
      }
      return true;
    }
    case CmdType::ClearCmdLine:
      if (CommandLineCtrl* box = CommandLine(false)) box->Clear();
      return true;
    default:
      return false;
  }
}
