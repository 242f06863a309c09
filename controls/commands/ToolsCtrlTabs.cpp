// What the tool container does with its strip's events: choosing a tab, the tab menu, and tab drags.
// A tab is dragged as its tool's ObjectId in the private format; every drag notification over a
// strip puts the tool where the cursor is, so the tab follows the cursor along the strips before
// the button is released. Only a drag this process started counts, and only when the id still
// names a live tool.
#include "controls/commands/ToolsCtrl.h"

#include "controls/commands/CmdList.h"
#include "controls/commands/ToolsEnvironment.h"
#include "controls/docking/InnerSideDocker.h"

void ToolsCtrl::OnTabSelectionChanged(Object*&, EventArgs&) {
  int selected = _tabs->SelIndex_Get();
  if (selected < 0) return;
  int count = _tools.Count_Get();
  if (selected < count) {
    ActivateTool(_tools[selected]);
    return;
  }
  // Past this container's tools the positions name the other panel's tools.
  ToolsCtrl* other = OtherPanel();
  if (!other || selected - count >= other->_tools.Count_Get()) return;
  GuiTool* tool = other->_tools[selected - count];
  RefPtr<GuiTool> hold(tool);
  if (InsertTool(tool, -1)) ActivateTool(tool);
}

void ToolsCtrl::OnTabClick(Object*&, EventArgs&) { PostStateUpdate(); }

void ToolsCtrl::OnTabDoubleClick(Object*&, ItemEventArgs& args) {
  ToolTabsOptions options;
  if (ToolsEnvironment::ReadTabOptions) ToolsEnvironment::ReadTabOptions(options);
  if (!options.CloseOnDoubleClick || args.Index < 0 || args.Index >= _tools.Count_Get()) return;
  // As the tab menu's Close: the command acts on the active tab, which the click made this one.
  ActivateTool(_tools[args.Index]);
  CmdList::ExecuteById(CmdType::CloseTab);
}

void ToolsCtrl::OnTabRightClick(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= _tools.Count_Get()) return;
  ObjectId self = ObjectId_Get();
  _tabs->SelIndex_Set(args.Index);
  if (!ObjectIndex::Find(self)) return;
  // The tab's tool is shown, and takes the keyboard focus, before its menu opens: the focus moved
  // by the posted state update while the menu's loop runs leaves the menu unpainted under Wine
  // (shown to the system, nothing on the screen).
  UpdateNow(1);
  if (!ObjectIndex::Find(self)) return;
  UpdateState(true);
  if (!ObjectIndex::Find(self)) return;
  GuiTool* active = ActiveTool_Get();
  if (active && ToolsEnvironment::TrackToolMenu) ToolsEnvironment::TrackToolMenu(this, active);
}

void ToolsCtrl::OnTabDragStart(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= _tools.Count_Get()) return;
  DoDragDrop(_tools[args.Index]->ObjectId_Get());
}

GuiTool* ToolsCtrl::DraggedTool(const DragDropArgs& args) {
  return dynamic_cast<GuiTool*>(DraggedInnerDockCtrl(args));
}

int ToolsCtrl::DropPosition() {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT strip = _tabs->GetScreenBounds();
  if (!PtInRect(&strip, cursor)) return -1;
  POINT p = _tabs->ScreenToClient(cursor.x, cursor.y);
  UserTabItem* under = _tabs->ItemAt(p.x, p.y);
  return under ? under->Index : _tabs->Count_Get();
}

void ToolsCtrl::OnTabDragDrop(Object*&, DragDropArgs& args) {
  GuiTool* tool = DraggedTool(args);
  if (!tool) return;
  int to = DropPosition();
  if (to < 0) return;
  args.Effect = DROPEFFECT_MOVE;
  int current = _tools.IndexOf(tool);
  if (current >= 0) {
    int count = _tools.Count_Get();
    int target = to >= count ? count - 1 : to;
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT p = _tabs->ScreenToClient(cursor.x, cursor.y);
    // Within the own strip a tab moves only where it would then lie under the cursor: a tab
    // resting over a wider neighbour would otherwise swap back at the next notification.
    if (target != current && !_tabs->CursorOverMovedTab(current, target, p.x, p.y)) return;
  }
  ObjectId self = ObjectId_Get();
  RefPtr<GuiTool> hold(tool);
  if (!InsertTool(tool, to) || !ObjectIndex::Find(self)) return;
  ActivateTool(tool);
}

void ToolsCtrl::OnTabDragHover(Object*&, DragDropArgs& args) {
  if (args.ItemIndex >= 0 && args.ItemIndex < _tools.Count_Get()) ActivateTool(_tools[args.ItemIndex]);
}
