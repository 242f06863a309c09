/*
 * Files tools under the left or the right side and translates between tool types and menu
 * commands. The constructor publishes the instance through static hooks in ToolsEnvironment,
 * MenuEnvironment and DrivesBar, and the destructor takes them back. A side change comes in
 * through ToolSideChanged and ends in SetToolSide, which refiles the tool in the side lists and in
 * the base class's registry. ShowToolOfType does not use those lists: it works on the active tools
 * container.
 */
#include "panels/GuiToolManager.h"

#include "controls/commands/ToolsCtrl.h"
#include "panels/DrivesBar.h"

namespace {

const IGuiToolTypes::ToolTypeInfo ToolTypes[] = {
    {ToolTypeFolderBrowser, CmdType::FileBrowser}, {ToolTypeFavorites, CmdType::Favorites},
    {ToolTypeHistory, CmdType::History},           {ToolTypeSearch, CmdType::Search},
    {ToolTypeViewer, CmdType::View},               {ToolTypeMultiRename, CmdType::MultiRename},
    {ToolTypeLinks, CmdType::Links},
};
// Taken from the table's size, so a new row also widens the range ToolType_Get accepts.
constexpr int ToolTypeCount = static_cast<int>(sizeof(ToolTypes) / sizeof(ToolTypes[0]));

// The drives bar's panel of a side: the first shown tool of that side, when it is a panel.
IDrivesBarOwner* SidePanel(uint32_t side) {
  GuiToolManager* tools = GuiToolManager::Instance();
  if (!tools || (side != 1 && side != 2)) return nullptr;
  GuiTool* tool = GuiToolManager::FirstShownTool(side == 1 ? tools->LeftTools_Get() : tools->RightTools_Get());
  // Only the first shown tool is tried: when it is no panel the answer is null, even if a panel is
  // shown further down the list.
  return dynamic_cast<IDrivesBarOwner*>(tool);
}

}  // namespace

GuiToolManager::GuiToolManager() {
  ToolsEnvironment::ToolLists = this;
  MenuEnvironment::ToolTypes = this;
  DrivesBar::SidePanel = &SidePanel;
}

GuiToolManager::~GuiToolManager() {
  // Each hook is cleared only while it still points here, so one that was set to something else
  // meanwhile survives.
  if (ToolsEnvironment::ToolLists == this) ToolsEnvironment::ToolLists = nullptr;
  if (MenuEnvironment::ToolTypes == this) MenuEnvironment::ToolTypes = nullptr;
  if (DrivesBar::SidePanel == &SidePanel) DrivesBar::SidePanel = nullptr;
}

void GuiToolManager::TakeOffSides(GuiTool* tool) {
  _left.Remove(tool);
  _right.Remove(tool);
}

void GuiToolManager::SetToolSide(GuiTool* tool, uint32_t side) {
  // Leaving both lists first keeps a tool on one side at most, and moves it to the end even when
  // the side is unchanged: with A, B on the left, giving A side 1 again leaves B, A.
  TakeOffSides(tool);
  RemoveControl(tool);
  if (!tool) return;
  if (side == 1) _left.Add(tool);
  else if (side == 2) _right.Add(tool);
  AddControl(tool);
}

void GuiToolManager::ToolSideChanged(GuiTool* tool) { SetToolSide(tool, tool ? tool->StyleValue() : 0); }

void GuiToolManager::RemoveTool(GuiTool* tool) {
  TakeOffSides(tool);
  RemoveControl(tool);
}

GuiTool* GuiToolManager::FirstShownTool(const ToolList& list) {
  for (int i = 0; i < list.Count(); ++i)
    if (GuiTool* tool = list.Item(i); tool && tool->IsShown()) return tool;
  return nullptr;
}

uint32_t GuiToolManager::CmdToToolType(CmdType command) const {
  for (const ToolTypeInfo& info : ToolTypes)
    if (info.Command == command) return info.ToolType;
  return 0;
}

int GuiToolManager::ToolTypeCount_Get() { return ToolTypeCount; }

IGuiToolTypes::ToolTypeInfo GuiToolManager::ToolType_Get(int index) {
  if (index < 0 || index >= ToolTypeCount) ArrayStorage::ThrowOutOfRange(L"GuiToolManager::ToolType_Get");
  return ToolTypes[index];
}

void GuiToolManager::ShowToolOfType(uint32_t type) {
  IToolsCtrlList* containers = ToolsEnvironment::ToolsCtrls;
  ToolsCtrl* tools = containers ? containers->ActiveToolsCtrl_Get() : nullptr;
  if (!tools) return;
  // Adding or activating a tool may run code that drops the container or the tool, so both are
  // held until the end.
  RefPtr<ToolsCtrl> holdContainer(tools);
  GuiTool* tool = nullptr;
  const ToolsCtrl::ToolList& list = tools->Tools_Get();
  for (int i = 0; i < list.Count_Get() && !tool; ++i)
    if (list.Item_Get(i)->ToolType_Get() == type) tool = list.Item_Get(i);
  if (!tool) tool = tools->AddTool(type);
  if (!tool) return;
  RefPtr<GuiTool> hold(tool);
  // The list is a reference into the container, so this check sees it as it stands after AddTool.
  // A tool that is already active skips the activation but still gets its state update.
  if (list.IndexOf(tool) >= 0 && tools->ActiveTool_Get() != tool) {
    tools->ActivateTool(tool);
    ToolLayoutBase::NotifyToolsChanged(tools);
  }
  tool->PostStateUpdate();
}
