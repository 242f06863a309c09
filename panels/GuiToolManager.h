#pragma once
// The registry of tool tabs: the active tool, the tools of the left and of the right side in the
// order they were given that side, and the command that stands for each tool type in menus. A
// tool enters it when its container first gives it a side and re-enters at the end of the
// activation order whenever its side is set again.
#include "controls/CtrlsManagerBase.h"
#include "controls/commands/CmdType.h"
#include "controls/commands/GuiTool.h"
#include "controls/commands/MenuEnvironment.h"
#include "controls/commands/ToolsEnvironment.h"
#include "foundation/ArrayList.h"

class GuiToolManager : public SideCtrlsManager<GuiTool, GuiToolManager>,
                       public IGuiToolLists,
                       public IGuiToolTypes {
public:
  // A read-only view of one side's tools.
  class ToolList {
  public:
    virtual ~ToolList() = default;
    virtual int Count() const = 0;
    virtual GuiTool* Item(int index) const = 0;
  };

  GuiToolManager();
  ~GuiToolManager() override;

  // Files the tool under the side (1 left, 2 right, else neither) and announces it again.
  void SetToolSide(GuiTool* tool, uint32_t side);
  // The first tool of the list that is shown; null when none.
  static GuiTool* FirstShownTool(const ToolList& list);
  // The tool type of a command of the table; 0 for any other command.
  uint32_t CmdToToolType(CmdType command) const;
  // Shows a tool of the type in the active container, adding one when it has none.
  void ShowToolOfType(uint32_t type);

  const ToolList& LeftTools_Get() const { return _leftList; }
  const ToolList& RightTools_Get() const { return _rightList; }

  void ToolSideChanged(GuiTool* tool) override;
  void RemoveTool(GuiTool* tool) override;
  int ToolTypeCount_Get() override;
  ToolTypeInfo ToolType_Get(int index) override;

private:
  class SideList : public ToolList {
  public:
    explicit SideList(const ArrayList<GuiTool>& tools) : _tools(tools) {}
    int Count() const override { return _tools.Count_Get(); }
    GuiTool* Item(int index) const override { return _tools.Item_Get(index); }

  private:
    const ArrayList<GuiTool>& _tools;
  };

  void TakeOffSides(GuiTool* tool);

  ArrayList<GuiTool> _left;
  ArrayList<GuiTool> _right;
  SideList _leftList{_left};
  SideList _rightList{_right};
};
