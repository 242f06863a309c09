/*
 * Builds the context menu of a tool's tab and carries out the entry picked from it. Track finds
 * the window, lets Build fill the menu and hands the choice to Run. Build records the tool's
 * parent as either _tools, a panel's tab control, or _pane, a docked pane; exactly one is set when
 * it succeeds, and adding and closing tabs branch on that. Run recognizes entries by command id or
 * by the item pointers that Build stored.
 */
#include "shell/ToolPopupMenu.h"

#include "settings/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/docking/InnerDocker.h"
#include "gui/resources/GuiResourceManager.h"
#include "panels/GuiToolManager.h"
#include "panels/TabStripMenu.h"
#include "shell/ToolFactory.h"

namespace {

constexpr unsigned RenameImage = 167;
// The index ties this array to _locks and to the texts in Build. All three must keep one order, or
// an entry would set a different lock from the one it names.
const NavigationLock LockOrder[] = {NavigationLockNoNavigate, NavigationLockNavigate, NavigationLockSubNavigate};

String ToolText(LangFolderItem LangGuiTools::*item, const wchar_t* fallback) {
  LangGui* texts = LangGui::Instance();
  return texts ? (texts->GuiTools.*item).Text_Get() : String(fallback);
}

}  // namespace

ToolPopupMenu::~ToolPopupMenu() = default;

// Gives null for a value outside LockOrder, such as NavigationLockNone, which has no entry of its
// own.
MenuItem* ToolPopupMenu::LockItem_Get(NavigationLock lock) const {
  for (int i = 0; i < 3; ++i)
    if (LockOrder[i] == lock) return _locks[i];
  return nullptr;
}

bool ToolPopupMenu::Build(GuiTool* tool) {
  Clear();
  _tool.Assign(tool);
  _tools = tool ? dynamic_cast<ToolsCtrl*>(tool->GetParent()) : nullptr;
  _pane = tool && !_tools ? dynamic_cast<InnerDocker*>(tool->GetParent()) : nullptr;
  // No tool, or a tool with some other parent, gets no menu. Past this line tool is not null.
  if (!_tools && !_pane) return false;
  _addTab = Controller.AddDefSubMenu(this, Count_Get(), SubMenuType::AddTab);
  Controller.AddCommandItem(this, CmdType::DuplicateTab);
  _rename = AddItem(Count_Get(), ToolText(&LangGuiTools::RenameTab, L"Rename tab"));
  if (SharedImage* image = LoadGuiImage(RenameImage)) _rename->Image_Set(image);
  int count = _tools ? _tools->Tools_Get().Count_Get() : _pane->Count_Get();
  // In a panel the menu is the active tab's (a right click selects the tab first), and the close
  // and move entries show whether the panel's commands would act: its only folder tab stays.
  auto enable = [](MenuItem* item, bool enabled) {
    if (item) item->Enabled_Set(enabled);
  };
  if (count >= 2) {
    MenuItem* close = Controller.AddCommandItem(this, CmdType::CloseTab);
    MenuItem* closeAll = Controller.AddCommandItem(this, CmdType::CloseAllTabs);
    MenuItem* closeOthers = Controller.AddCommandItem(this, CmdType::CloseAllTabsButActive);
    if (_tools) {
      enable(close, _tools->CanCloseActive());
      enable(closeAll, _tools->CanCloseAllTabs());
      enable(closeOthers, _tools->CanCloseAllButActive());
    }
  } else if (_pane && count == 1) {
    // A pane's only tab can go; a panel's only tab cannot, the panel would be left empty.
    Controller.AddCommandItem(this, CmdType::CloseTab);
  }
  if (_tools && _tools->OtherPanel()) {
    Controller.AddCommandItem(this, CmdType::CopyTabOtherPanel);
    enable(Controller.AddCommandItem(this, CmdType::MoveTabOtherPanel), _tools->CanMoveToOtherPanel());
  }
  if (tool->SupportsNavigationLock()) {
    AddSeparator(Count_Get());
    const wchar_t* fallbacks[] = {L"Lock tab - no navigation", L"Lock tab - allow navigation",
                                  L"Lock tab - navigation to subfolders"};
    LangFolderItem LangGuiTools::*texts[] = {&LangGuiTools::LockTabNoNavigation, &LangGuiTools::LockTabAllowNavigation,
                                             &LangGuiTools::LockTabNavigationSubfolders};
    for (int i = 0; i < 3; ++i) {
      _locks[i] = AddItem(Count_Get(), ToolText(texts[i], fallbacks[i]));
      // At most one of the three is checked, and none when the tool has no lock.
      _locks[i]->Checked_Set(tool->NavigationLock_Get() == LockOrder[i]);
    }
  }
  const String& fixed = tool->UserInfo->CaptionFixed_Get();
  if (!fixed.IsEmpty()) {
    AddSeparator(Count_Get());
    String shown = fixed;
    // Only the copy for the menu is cut, the tool keeps its full name. Were the limit 20, a name
    // of 25 characters would show its first 20 and three dots, and one of exactly 20 would show
    // whole.
    if (shown.Length_Get() > FixedNameLength) {
      shown.Assign(FixedNameLength, fixed.Text());
      shown.Append(L"...");
    }
    String text = ToolText(&LangGuiTools::FixedName, L"Fixed name: %s");
    text.ReplaceFirstS(shown.Text());
    _fixedName = AddItem(Count_Get(), text);
    // Checked as a setting that is on: picking the entry makes Run clear the fixed name.
    _fixedName->Checked_Set(true);
  }
  return true;
}

void ToolPopupMenu::Track(Widget* owner, GuiTool* tool) {
  Window* window = nullptr;
  // Climbs from the owner, itself included, to the nearest Window; without one the menu is tracked
  // with a null handle.
  for (Widget* w = owner; w && !window; w = w->GetParent()) window = dynamic_cast<Window*>(w);
  RefPtr<ToolPopupMenu> menu;
  menu.Attach(new ToolPopupMenu());
  if (!menu->Build(tool)) return;
  MenuItem* chosen = menu->TrackAtCursor(nullptr, window ? window->Handle_Get() : nullptr);
  if (chosen) menu->Run(chosen);
}

void ToolPopupMenu::Run(MenuItem* chosen) {
  GuiTool* tool = _tool.Get();
  if (!chosen || !tool) return;
  CmdType command = MenuItem::CommandIdOf(chosen);
  // Tested before the switch, because a command in this submenu stands for a tool type to create
  // and is not to be executed. Without a manager the type is 0, for which the factory makes
  // nothing.
  if (_addTab && chosen->Parent_Get() == _addTab) {
    GuiToolManager* manager = GuiToolManager::Instance();
    AddTool(manager ? manager->CmdToToolType(command) : 0, false);
    return;
  }
  switch (command) {
    case CmdType::DuplicateTab:
      AddTool(tool->ToolType_Get(), true);
      return;
    case CmdType::CloseTab:
    case CmdType::CloseAllTabs:
    case CmdType::CloseAllTabsButActive:
      if (_tools) CmdList::ExecuteById(command);
      else CloseInPane(command);
      return;
    case CmdType::CopyTabOtherPanel:
    case CmdType::MoveTabOtherPanel:
      CmdList::ExecuteById(command);
      return;
    default:
      break;
  }
  for (int i = 0; i < 3; ++i)
    if (chosen == _locks[i]) {
      // Picking the lock already in force takes it off, picking another replaces it, so the
      // entries act as a choice of one or none.
      tool->NavigationLock_Set(tool->NavigationLock_Get() == LockOrder[i] ? NavigationLockNone : LockOrder[i]);
      return;
    }
  if (chosen == _rename) {
    CtrlUserInfo* info = tool->UserInfo.Get();
    // The question starts from the fixed name if there is one, else from the current caption. A
    // declined question leaves both as they are.
    String name = info->CaptionFixed_Get().IsEmpty() ? info->Caption_Get() : info->CaptionFixed_Get();
    if (AskNewName(tool->GetOwnerWindow(), name)) info->CaptionFixed_Set(name.Text());
  } else if (chosen == _fixedName) {
    tool->UserInfo->CaptionFixed_Set(L"");
  }
}

void ToolPopupMenu::AddTool(uint32_t type, bool duplicate) {
  RefPtr<GuiTool> made = CreateToolByType(type);
  if (!made) return;
  if (_tools) {
    // Inserting or activating a tab can run other code; this reference keeps the control alive
    // until the calls return.
    RefPtr<ToolsCtrl> hold(_tools);
    if (!_tools->InsertTool(made, -1)) return;
    _tools->ActivateTool(made);
  } else {
    RefPtr<InnerDocker> hold(_pane);
    _pane->InsertCtrl(-1, made);
    _pane->SetActiveCtrl(made);
  }
  // Comes last, so the source's state is copied only into a tool that has already been inserted
  // and activated.
  if (duplicate) made->AssignFrom(_tool);
}

void ToolPopupMenu::CloseInPane(CmdType command) {
  // Removing the last tab may make others let go of the pane, which the loops below still ask for
  // its count.
  RefPtr<InnerDocker> hold(_pane);
  GuiTool* tool = _tool.Get();
  if (command == CmdType::CloseTab) {
    _pane->RemoveCtrl(tool);
  } else if (command == CmdType::CloseAllTabs) {
    while (_pane->Count_Get() > 0) _pane->RemoveCtrl(_pane->Ctrl_Get(_pane->Count_Get() - 1));
  } else {
    // Runs from the end so that a removal does not shift the indexes still to come, and checks the
    // count again in case a removal took more than one tab. With tabs A, B, C and B kept, C goes
    // at 2, B is passed over at 1 and A goes at 0.
    for (int i = _pane->Count_Get() - 1; i >= 0; --i)
      if (i < _pane->Count_Get() && _pane->Ctrl_Get(i) != tool) _pane->RemoveCtrl(_pane->Ctrl_Get(i));
  }
}
