// The tool groups of one side. The group list is the truth; the strip's tabs, the selected tab and
// which group shows follow it at each layout. A group is the same ToolsCtrl object wherever it
// goes: a drag to the other side re-parents it, and its old owner drops it when told that its
// child left.
#include "panels/ToolsGroupCtrl.h"

#include "settings/texts/LangGui.h"
#include "gui/DropSource.h"
#include "panels/DisplaySettings.h"
#include "panels/ReadReusing.h"
#include "panels/TabStripMenu.h"

namespace {

// Works on an id copied earlier, so it may be asked when the object itself can no longer be
// touched.
bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

}  // namespace

ToolsGroupCtrl::ToolsGroupCtrl() {
  _tabs->ItemRightClick.Bind(this, &ToolsGroupCtrl::ShowGroupMenu);
  _tabs->SelectionChanged.Bind(this, &ToolsGroupCtrl::OnTabSelected);
  _tabs->Click.Listeners.Bind(this, &ToolsGroupCtrl::OnStripClick);
  _tabs->ItemDragDrop.Bind(this, &ToolsGroupCtrl::OnDragOverTab);
  _tabs->ItemDragHover.Bind(this, &ToolsGroupCtrl::OnDragRest);
  _tabs->ItemDragStart.Bind(this, &ToolsGroupCtrl::StartGroupDrag);
  _tabs->ItemDropEnabled = true;
  _tabs->SetAllowDrop(true);
  _tabs->TabOffset = StripTabOffset;
}

ToolsGroupCtrl::~ToolsGroupCtrl() {
  DisposeOnce();
  _selected = nullptr;
  _groups.Clear();
}

void ToolsGroupCtrl::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiCtrl::OnCreate();
  if (!Alive(self)) return;
  // Just a starting value: while the tabs are shown, OnLayout sets the edge again, as it also
  // depends on the split direction.
  _tabs->Side_Set(Side_Get() == 2 ? DockSideRight : DockSideLeft);
  _tabs->Parent_Set(this);
  if (!Alive(self)) return;
  // A new side starts with one group, which ReadXml later reuses for the first saved one.
  AddGroup(_groups.Count_Get());
}

// The first try has no number, and case is ignored: with "group" and "Group2" present the answer
// is "Group1".
String ToolsGroupCtrl::NewGroupName() const {
  for (int n = 0;; ++n) {
    String candidate(L"Group");
    if (n > 0) candidate.Append(IntToString(n).Text());
    bool taken = false;
    for (int i = 0; i < _groups.Count_Get() && !taken; ++i)
      taken = _groups[i]->UserInfo->Caption_Get().EqualsNoCase(candidate.Text());
    if (!taken) return candidate;
  }
}

ToolsCtrl* ToolsGroupCtrl::AddGroup(int index) {
  if (index < 0 || index > _groups.Count_Get()) index = _groups.Count_Get();
  RefPtr<ToolsCtrl> group;
  group.Attach(new ToolsCtrl());
  // Named before it is inserted, so the new group's own caption takes no part in the search for a
  // free name.
  group->UserInfo->Caption_Set(NewGroupName().Text());
  return InsertGroup(group, index);
}

// Serves three cases: a new group, a move within this side, and a group taken over from another
// side. Answers null when this control or the group went during the re-parenting, so the caller
// must check before using either.
ToolsCtrl* ToolsGroupCtrl::InsertGroup(ToolsCtrl* group, int index) {
  if (!group) return nullptr;
  ObjectId self = ObjectId_Get(), id = group->ObjectId_Get();
  int current = _groups.IndexOf(group);
  if (current >= 0) {
    // Past the end the group stays: a drag over the strip's empty end moves nothing.
    if (index >= 0 && index < _groups.Count_Get() && index != current) {
      _groups.Move(index, current);
      RequestLayout();
    }
  } else {
    if (index < 0 || index > _groups.Count_Get()) index = _groups.Count_Get();
    // In the list before Parent_Set, so code run by the re-parenting already finds the group here.
    _groups.InsertAt(index, group);
  }
  if (group->GetParent() != this) {
    group->Parent_Set(this);
    if (!Alive(self) || !Alive(id)) return nullptr;
    // Has to follow Parent_Set: the old owner's RemoveGroup sets the side to 0 when it is told
    // that the child left, and would otherwise undo this.
    group->Side_Set(Side_Get());
    // The tools follow their group, so the side lists of the tool registry stay true.
    const ToolsCtrl::ToolList& tools = group->Tools_Get();
    for (int i = 0; i < tools.Count_Get(); ++i) tools.Item_Get(i)->StyleValue_Set(Side_Get());
    RequestLayout();
  }
  if (!_selected) _selected = group;
  return group;
}

void ToolsGroupCtrl::RemoveGroup(int index) {
  if (index < 0 || index >= _groups.Count_Get()) return;
  ToolsCtrl* group = _groups[index];
  // The selection passes on before the group leaves the list: to the next group, else to the
  // previous one, else to none. With A, B, C, removing a selected B selects C, and removing a
  // selected C selects B.
  if (group == _selected) {
    if (index + 1 < _groups.Count_Get()) _selected = _groups[index + 1];
    else _selected = index > 0 ? _groups[index - 1] : nullptr;
  }
  // The list may hold the last reference, and the group is still used after RemoveAt.
  RefPtr<ToolsCtrl> hold(group);
  ObjectId self = ObjectId_Get();
  // Leaves the list before losing its parent, so the OnChildRemoved this causes finds no index and
  // does not remove a second time.
  _groups.RemoveAt(index);
  group->Side_Set(0);
  // A group that already has another parent was taken over, and must be neither hidden nor
  // detached here.
  if (group->GetParent() == this) {
    // Hidden first: a parentless child window would show on the desktop until it goes.
    group->SetVisible(false);
    group->Parent_Set(nullptr);
  }
  if (Alive(self)) RequestLayout();
}

// Only records the choice; the strip's selection and the groups' visibility follow in OnLayout.
// Null is allowed, and the next layout then falls back to the first group.
void ToolsGroupCtrl::Select(ToolsCtrl* group) {
  if (group == _selected) return;
  _selected = group;
  RequestLayout();
}

void ToolsGroupCtrl::SelectGroup(int index) {
  if (index == SelIndex_Get()) return;
  // An index out of range, such as a saved -1, clears the selection rather than keeping the old
  // one.
  Select(index >= 0 && index < _groups.Count_Get() ? _groups[index] : nullptr);
}

// Goes by the group stored in the tab, not by its index, because the strip can lag behind the list
// until SyncTabs runs. A tab whose group has left the list counts as no group.
void ToolsGroupCtrl::OnTabSelected(Object*&, EventArgs&) {
  UserTabItem* item = _tabs->SelItem_Get();
  ToolsCtrl* group = item ? dynamic_cast<ToolsCtrl*>(item->Data.Get()) : nullptr;
  if (group && _groups.IndexOf(group) < 0) group = nullptr;
  Select(group);
}

void ToolsGroupCtrl::OnStripClick(Object*&, EventArgs&) { PostStateUpdate(); }

void ToolsGroupCtrl::SyncTabs() {
  UserTabCtrl* tabs = _tabs.Get();
  // After step i, tabs 0 to i match the groups, so surplus tabs collect at the end, where the last
  // loop cuts them. With tabs A, B, C and groups B, C, the strip becomes B, A, C, then B, C, A,
  // and A is removed.
  for (int i = 0; i < _groups.Count_Get(); ++i) {
    ToolsCtrl* group = _groups[i];
    UserTabItem* item = tabs->FindItemByData(group);
    if (!item) {
      item = tabs->InsertItem(i);
      item->Owner = tabs;
      item->Data.Assign(group);
      // The following steps compare Index with the place in the list, so the tabs behind the new
      // one need their numbers corrected now.
      tabs->Renumber();
      tabs->RelayoutAndInvalidate();
    } else if (item->Index != i) {
      tabs->MoveItem(item->Index, i);
    }
    CtrlUserInfo* info = group->UserInfo.Get();
    // A group without a caption of its own shows the fixed one.
    const String& text = info->Caption_Get().IsEmpty() ? info->CaptionFixed_Get() : info->Caption_Get();
    if (!item->Text.Equals(text.Text())) item->Text_Set(text.Text());
    const SharedImage& image = info->Image_Get();
    if (image.List_Get() != item->Image.List_Get() || image.Index_Get() != item->Image.Index_Get())
      item->Image_Set(&image);
  }
  while (tabs->Count_Get() > _groups.Count_Get()) tabs->RemoveItemAt(tabs->Count_Get() - 1);
}

void ToolsGroupCtrl::OnLayout() {
  // A layout posted before the window went would only make it anew.
  if (!Handle_Get()) return;
  ObjectId self = ObjectId_Get();
  RECT client = GetClientRect();
  // The last group can be closed or dragged away; the side gets a new one here, so there is
  // something to show.
  if (_groups.Count_Get() == 0) {
    AddGroup(0);
    if (!Alive(self)) return;
  }
  _content = client;
  if (DisplaySetting(&ConfigDisplay::ShowTabGroups, true)) {
    // The strip of side 2 stands on the right only when the sides are next to each other; with one
    // above the other, both strips stand on the left.
    bool leftEdge = Side_Get() == 1 || DisplaySetting(&ConfigDisplay::SplitHorizontal, false);
    _tabs->Side_Set(leftEdge ? DockSideLeft : DockSideRight);
    RECT strip = _tabs->PlaceAlong(client);
    // The groups get what the strip leaves. With a client 300 wide and a strip of 24, that is 24
    // to 300 beside a left strip and 0 to 276 beside a right one.
    if (leftEdge) _content.left = strip.right;
    else _content.right = strip.left;
    SyncTabs();
    if (!_selected && _groups.Count_Get() > 0) _selected = _groups[0];
    int selected = SelIndex_Get();
    // The list decides and the strip follows. The event this raises ends in Select with the group
    // already selected, which does nothing, so no further layout comes of it.
    if (_tabs->SelIndex_Get() != selected) {
      _tabs->SelIndex_Set(selected);
      if (!Alive(self)) return;
    }
    _tabs->SetVisible(true);
  } else {
    _tabs->SetVisible(false);
    if (!_selected && _groups.Count_Get() > 0) _selected = _groups[0];
  }
  for (int i = 0; i < _groups.Count_Get(); ++i) {
    ToolsCtrl* group = _groups[i];
    // Exactly the selected group shows; it gets its bounds before it is made visible, and the
    // others keep theirs.
    bool show = group == _selected;
    if (show) group->SetBounds(_content.left, _content.top, _content.right, _content.bottom);
    if (group->IsVisible() != show) {
      group->SetVisible(show);
      if (!Alive(self)) return;
    }
  }
  GuiCtrl::OnLayout();
}

void ToolsGroupCtrl::Paint(DC& dc, const RECT& updateRect) { GuiCtrl::Paint(dc, updateRect); }

// Passes the request to the active tool of the selected group: at once when immediate, otherwise
// posted. Without such a tool nothing happens.
void ToolsGroupCtrl::UpdateState(bool immediate) {
  GuiTool* tool = _selected ? _selected->ActiveTool_Get() : nullptr;
  if (!tool) return;
  if (immediate) tool->UpdateState(true);
  else tool->PostStateUpdate();
}

// Runs when a group is taken over by another side, and also when RemoveGroup detaches one itself;
// in that case the index is already -1. The index is looked up before the base class handles the
// removal.
void ToolsGroupCtrl::OnChildRemoved(Widget* child) {
  ToolsCtrl* group = dynamic_cast<ToolsCtrl*>(child);
  int index = group ? _groups.IndexOf(group) : -1;
  GuiCtrl::OnChildRemoved(child);
  if (index >= 0) RemoveGroup(index);
}

void ToolsGroupCtrl::ApplyConfig() {
  if (!Handle_Get()) return;
  RequestLayout();
  Invalidate();
}

void ToolsGroupCtrl::ShowGroupMenu(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= _tabs->Count_Get()) return;
  ObjectId self = ObjectId_Get();
  // Close works on the selection, so the clicked tab is selected before the menu opens.
  _tabs->SelIndex_Set(args.Index);
  if (!Alive(self)) return;
  ToolsCtrl* clicked = args.Index < _groups.Count_Get() ? _groups[args.Index] : nullptr;
  // Keeps the clicked group for Rename while the menu and the prompt run, even if it leaves the
  // list in that time.
  RefPtr<ToolsCtrl> hold(clicked);
  LangGui* texts = LangGui::Instance();
  TabStripChoice choice =
      TrackTabStripMenu(this, texts ? texts->GuiTools.AddNewGroup.Text_Get() : String(L"Add new group"),
                        texts ? texts->GuiTools.CloseCurrentGroup.Text_Get() : String(L"Close current group"),
                        _groups.Count_Get() > 1);
  if (!Alive(self)) return;
  switch (choice) {
    case TabStripChoice::Add:
      Select(AddGroup(_groups.Count_Get()));
      break;
    case TabStripChoice::Close:
      if (_selected) RemoveGroup(_groups.IndexOf(_selected));
      break;
    case TabStripChoice::Rename: {
      if (!clicked) break;
      String name = clicked->UserInfo->Caption_Get();
      if (!AskNewName(this, name) || !Alive(self)) break;
      clicked->UserInfo->Caption_Set(name.Text());
      // The layout lets SyncTabs copy the new caption to the tab.
      RequestLayout();
      break;
    }
    case TabStripChoice::HideTabs:
      SwitchDisplayOff(&ConfigDisplay::ShowTabGroups);
      break;
    case TabStripChoice::None:
      break;
  }
}

void ToolsGroupCtrl::OnDragOverTab(Object*&, DragDropArgs& args) {
  if (args.Format != DragDropArgs::FormatObject) return;
  // An object drag selects the tab under it, so that a drag which is not of a group can go on into
  // that group's content.
  if (args.ItemIndex >= 0 && args.ItemIndex < _groups.Count_Get()) Select(_groups[args.ItemIndex]);
  // Only a drag this process started carries an id worth believing.
  if (!DropSource::ObjectDragRunning() || args.Kind == DragDropArgs::DragLeave) return;
  // The id is looked up at each event, as the dragged group may have gone since the drag began.
  ToolsCtrl* group = ObjectIndex::Find<ToolsCtrl>(args.Id);
  if (!group) return;
  args.Effect = DROPEFFECT_MOVE;
  RefPtr<ToolsCtrl> hold(group);
  ObjectId self = ObjectId_Get();
  // The group moves while the drag is still under way, not only at the drop. Off the tabs the
  // index is the count: a group of this side then stays where it is, and one from another side is
  // appended.
  if (!InsertGroup(group, args.ItemIndex >= 0 ? args.ItemIndex : _groups.Count_Get()) || !Alive(self)) return;
  Select(group);
}

void ToolsGroupCtrl::OnDragRest(Object*&, DragDropArgs& args) {
  // Unlike OnDragOverTab this does not look at the format, so other kinds of drag can open a group
  // too by resting on its tab.
  if (args.ItemIndex >= 0 && args.ItemIndex < _groups.Count_Get()) Select(_groups[args.ItemIndex]);
}

void ToolsGroupCtrl::StartGroupDrag(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= _groups.Count_Get()) return;
  // The drag carries the group's id, not a pointer; OnDragOverTab turns it back into an object.
  DoDragDrop(_groups[args.Index]->ObjectId_Get());
}

void ToolsGroupCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  // An existing Groups element is reused and emptied, so repeated writing neither adds a second
  // one nor doubles the groups, and the element's other children stay.
  XmlNode* groups = XmlNode::FindItem(element->children, L"Groups");
  if (!groups) groups = XmlNode::AddNode(element->children, L"Groups");
  XmlNode::ClearChildren(groups->children);
  for (int i = 0; i < _groups.Count_Get(); ++i) _groups[i]->WriteXml(XmlNode::AddNode(groups->children, L"Group"));
  XmlNode::SetAttribute(groups->attributes, L"SelIndex", IntToString(SelIndex_Get()).Text());
}

void ToolsGroupCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  int read = 0;
  if (XmlNode* groups = XmlNode::FindItem(element->children, L"Groups")) {
    read = ReadReusing(this, groups, L"Group", &ToolsGroupCtrl::Group_Get, &ToolsGroupCtrl::AddGroup);
    // A negative count means this control went during the reading, so no member may be touched any
    // more.
    if (read < 0) return;
    if (XmlAttribute* selected = XmlNode::FindItem(groups->attributes, L"SelIndex")) SelectGroup(selected->IntValue_Get());
  }
  // Runs after the selection is set; if a trimmed group is the selected one, RemoveGroup hands the
  // selection to a neighbour. Without a Groups element read is 0, and one group is kept.
  TrimAfterReading(this, read, &ToolsGroupCtrl::RemoveGroup);
}
