#pragma once
// The context menu of a tool tab, in a panel's tab container or in a docked pane: new tabs by
// type, duplicate, rename, the close commands, copy and move to the other panel, the navigation
// locks and the fixed name. Built for one tool, tracked at the cursor, the choice run and the menu
// released.
#include "controls/commands/GuiTool.h"
#include "controls/commands/MenuController.h"

class InnerDocker;
class ToolsCtrl;

class ToolPopupMenu : public GuiPopupMenu {
public:
  // A caption longer than this shows cut, followed by "...".
  static constexpr int FixedNameLength = 24;

  ToolPopupMenu() = default;
  ~ToolPopupMenu() override;

  // Shows the menu of the tool at the cursor, owned by the owner's window, and runs the choice.
  static void Track(Widget* owner, GuiTool* tool);

  // Fills the menu for the tool; false (and empty) when the tool stands in neither a tab container
  // nor a docked pane.
  bool Build(GuiTool* tool);
  // Carries out a chosen entry of the built menu.
  void Run(MenuItem* chosen);

  SubMenu* AddTabMenu_Get() const { return _addTab; }
  MenuItem* RenameItem_Get() const { return _rename; }
  MenuItem* FixedNameItem_Get() const { return _fixedName; }
  // The lock entry of the value (1, 2 or 3); null when the tool has no locks.
  MenuItem* LockItem_Get(NavigationLock lock) const;

private:
  void AddTool(uint32_t type, bool duplicate);
  void CloseInPane(CmdType command);

  RefPtr<GuiTool> _tool;
  ToolsCtrl* _tools = nullptr;      // the tool's container, not counted: the tool keeps its parent
  InnerDocker* _pane = nullptr;     // or its docked pane
  SubMenu* _addTab = nullptr;
  MenuItem* _rename = nullptr;
  MenuItem* _fixedName = nullptr;
  MenuItem* _locks[3] = {nullptr, nullptr, nullptr};
};
