#pragma once
// One side of a layout: several tool-tab containers, the groups, of which the selected one shows,
// with a strip of group tabs along the outer edge. Groups are added, renamed and closed through the
// strip's menu, and dragged as the private object format: within the strip they move to the hovered
// place, over the other side's strip they move to that side at once.
#include "controls/GuiCtrl.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/docking/UserTabCtrl.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Configurable.h"
#include "foundation/XmlNode.h"

class ToolsGroupCtrl : public GuiCtrl, public Configurable, public IXmlSerializeable {
public:
  static constexpr int StripTabOffset = 20;

  ToolsGroupCtrl();
  ~ToolsGroupCtrl() override;

  // A new group named by NewGroupName at index; the result is the group.
  ToolsCtrl* AddGroup(int index);
  // Moves a group of the list to index, or takes one in (from the other side too) at index.
  ToolsCtrl* InsertGroup(ToolsCtrl* group, int index);
  void RemoveGroup(int index);
  void SelectGroup(int index);
  // "Group", then Group1, Group2, ...: the first no group has, letter case aside.
  String NewGroupName() const;

  int Count_Get() const { return _groups.Count_Get(); }
  ToolsCtrl* Group_Get(int index) const { return _groups[index]; }
  int IndexOf(const ToolsCtrl* group) const { return _groups.IndexOf(group); }
  ToolsCtrl* SelectedGroup_Get() const { return _selected; }
  int SelIndex_Get() const { return _selected ? _groups.IndexOf(_selected) : -1; }
  UserTabCtrl* Tabs_Get() const { return _tabs.Get(); }
  const RECT& ContentRect_Get() const { return _content; }

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void UpdateState(bool immediate) override;
  void OnChildRemoved(Widget* child) override;
  void OnCreate() override;
  void ApplyConfig() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

private:
  // The selected group becomes group (null for none); a layout follows a change.
  void Select(ToolsCtrl* group);
  void SyncTabs();
  void ShowGroupMenu(Object*& sender, ItemEventArgs& args);
  void OnTabSelected(Object*& sender, EventArgs& args);
  void OnStripClick(Object*& sender, EventArgs& args);
  void OnDragOverTab(Object*& sender, DragDropArgs& args);
  void OnDragRest(Object*& sender, DragDropArgs& args);
  void StartGroupDrag(Object*& sender, ItemEventArgs& args);

  AutoPtrList<ToolsCtrl> _groups;
  ToolsCtrl* _selected = nullptr;  // not counted: the list holds it
  Holder<UserTabCtrl> _tabs;
  RECT _content{0, 0, 0, 0};
};
