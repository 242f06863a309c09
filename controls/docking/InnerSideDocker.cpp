// A side of the inner dock container. The tab strip mirrors the pane's control list position by
// position at every layout; the pane owns the controls, the tabs only point at them.
#include "controls/docking/InnerSideDocker.h"

#include "gui/DropSource.h"
#include "gui/Window.h"

// Joins a pane, a tab strip, a splitter and a separator into one side of the container. OnLayout
// is the hub: it derives the thickness from the pane's state, sets the side's own bounds, matches
// the tabs to the pane and places the parts. Event handlers mostly change the pane's Pos or its
// selected control and then ask for a layout, of the container where the thickness may change. A
// drag carries a control's ObjectId, which this function turns back into the control; HitTest
// finds the place and DropCtrl moves it there.
InnerDockCtrl* DraggedInnerDockCtrl(const DragDropArgs& args) {
  // Format 0x201 is believed only during a drag this process started.
  if (args.Format != DragDropArgs::FormatObject || !DropSource::ObjectDragRunning()) return nullptr;
  return ObjectIndex::Find<InnerDockCtrl>(args.Id);
}

InnerSideDocker::InnerSideDocker() : ContextMenuRequested(this) {
  _splitter->DragStarted.Bind(this, &InnerSideDocker::OnSplitterStarted);
  _splitter->Moving.Bind(this, &InnerSideDocker::OnSplitterMoving);
  _splitter->DragEnded.Bind(this, &InnerSideDocker::OnSplitterEnded);
  _splitter->Moved.Bind(this, &InnerSideDocker::OnSplitterNothing);
  _splitter->DragCancelled.Bind(this, &InnerSideDocker::OnSplitterNothing);
  _pane->MinimizeClicked.Bind(this, &InnerSideDocker::OnMinimizeClicked);
  _pane->PinClicked.Bind(this, &InnerSideDocker::OnPinClicked);
  // A new active control and, through SyncTabs, a changed caption both end in RelayoutSelf, which
  // brings tabs and selection up to date.
  _pane->Ctrls.Listeners.Bind(this, &InnerSideDocker::RelayoutSelf);
  _pane->CaptionDragStarted.Bind(this, &InnerSideDocker::OnCaptionDragStarted);
  _tabs->SelectionChanged.Bind(this, &InnerSideDocker::OnTabSelectionChanged);
  _tabs->ItemDragStart.Bind(this, &InnerSideDocker::OnTabDragStart);
  _tabs->Click.Listeners.Bind(this, &InnerSideDocker::OnTabClick);
  _tabs->SelectedItemClick.Bind(this, &InnerSideDocker::OnSelectedTabClick);
  _tabs->ItemDragDrop.Bind(this, &InnerSideDocker::OnTabDragDrop);
  _tabs->ItemDragHover.Bind(this, &InnerSideDocker::OnTabDragHover);
  _tabs->ItemRightClick.Bind(this, &InnerSideDocker::OnTabRightClick);
  _tabs->ItemDropEnabled = true;
  _tabs->SetAllowDrop(true);
}

InnerSideDocker::~InnerSideDocker() {
  // The handlers were bound one per tab in SyncTabs, so the tabs are the record of which controls
  // to unbind.
  for (int i = 0; i < _tabs->Count_Get(); ++i)
    if (Object* data = _tabs->Item_Get(i)->Data.Get())
      if (InnerDockCtrl* ctrl = dynamic_cast<InnerDockCtrl*>(data)) ctrl->UserInfo->Changed.Unbind(this);
}

void InnerSideDocker::OnCreate() {
  DockCtrlBase::OnCreate();
  ObjectId self = ObjectId_Get();
  // Side must be set before creation, as the container does ahead of Parent_Set: the parts take
  // their direction from it here.
  _tabs->Side_Set(Side);
  _pane->Pos.Side = Side;
  // The pane stays hidden until a layout finds controls in it to show: most sides stay empty,
  // and the pane of a side that has them may still be minimised to its strip.
  _pane->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  _splitter->Orientation = IsVerticalSide(Side) ? 2 : 1;
  _splitter->ShowCaret = true;
  _separator->Orientation_Set(IsVerticalSide(Side) ? Separator::Vertical : Separator::Horizontal);
}

// A side without controls shows none of its strip, splitter and separator, and most sides stay
// empty: their windows are made when the pane first has a control to lay out.
bool InnerSideDocker::EnsureParts() {
  if (_partsMade) return true;
  // Set before the parts are attached, so a layout nested in Parent_Set does not start making them
  // again.
  _partsMade = true;
  ObjectId self = ObjectId_Get();
  _tabs->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return false;
  _tabs->SetVisible(true);
  _splitter->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return false;
  _splitter->SetVisible(true);
  _separator->Parent_Set(this);
  // False means the docker itself is gone, and the caller must return without touching a member.
  return ObjectIndex::Find(self) != nullptr;
}

Widget* InnerSideDocker::Container() { return GetParent(); }

void InnerSideDocker::RequestContainerLayout() {
  Widget* container = Container();
  if (container && !container->IsMinimized()) container->RequestLayout();
}

void InnerSideDocker::RelayoutSelf(Object*&, EventArgs&) {
  if (!IsMinimized()) RequestLayout();
}

void InnerSideDocker::UpdateState(bool immediate) {
  if (immediate) _pane->UpdateState(true);
  else _pane->PostStateUpdate();
}

UserTabItem* InnerSideDocker::TabOfCtrl(InnerDockCtrl* ctrl) { return _tabs->FindItemByData(ctrl); }

int InnerSideDocker::ClampedSize(int startSize, int offset) {
  // Dragging to the right widens a left side and narrows a right one: from 200, an offset of 50
  // gives 250 or 150.
  int s = Side == DockSideLeft || Side == DockSideTop ? startSize + offset : startSize - offset;
  if (s < 32) s = 32;
  Widget* container = Container();
  RECT client = container ? container->GetClientRect() : RECT{};
  int half = (IsVerticalSide(Side) ? client.right - client.left : client.bottom - client.top) / 2;
  // Half the container wins over the minimum of 32: a container 40 wide gives 20. The floor of 10
  // comes last, so even without a container, where half is 0, the result is 10.
  s = s < half ? s : half;
  return s < 10 ? 10 : s;
}

void InnerSideDocker::OnSplitterStarted(Object*&, EventArgs&) { _dragStartSize = _pane->Pos.Size; }

void InnerSideDocker::OnSplitterMoving(Object*&, EventArgs&) {
  int clamped = ClampedSize(_dragStartSize, _splitter->Offset);
  // The limited size is turned back into an offset, so the splitter stops at the limit. On a right
  // side that starts at 200, an offset of 190 would leave 10; the size becomes 32 and the offset
  // 168.
  _splitter->Offset =
      Side == DockSideLeft || Side == DockSideTop ? clamped - _dragStartSize : _dragStartSize - clamped;
}

void InnerSideDocker::OnSplitterEnded(Object*&, EventArgs&) {
  int size = ClampedSize(_dragStartSize, _splitter->Offset);
  // The size is stored only when the drag ends. Until then OnSplitterMoving changes just the
  // offset, so a cancelled drag has nothing to undo.
  if (_pane->Pos.Size != size) _pane->Pos.Size = size;
  RequestContainerLayout();
}

void InnerSideDocker::OnSplitterNothing(Object*&, EventArgs&) {}

void InnerSideDocker::OnMinimizeClicked(Object*&, EventArgs&) {
  _pane->Pos.Minimized = !_pane->Pos.Minimized;
  RequestContainerLayout();
}

void InnerSideDocker::OnPinClicked(Object*&, EventArgs&) {
  _pane->Pos.Pinned = !_pane->Pos.Pinned;
  RequestContainerLayout();
}

void InnerSideDocker::OnCaptionDragStarted(Object*&, EventArgs&) {
  if (InnerDockCtrl* ctrl = _pane->SelectedCtrl_Get()) DoDragDrop(ctrl->ObjectId_Get());
}

void InnerSideDocker::OnTabSelectionChanged(Object*&, EventArgs&) {
  UserTabItem* sel = _tabs->SelItem_Get();
  InnerDockCtrl* ctrl = sel ? dynamic_cast<InnerDockCtrl*>(sel->Data.Get()) : nullptr;
  // Skipped when the pane already shows this control, as when OnLayout selects the tab to match
  // the pane.
  if (ctrl && ctrl != _pane->SelectedCtrl_Get()) {
    _pane->Ctrls.Selected = ctrl->ObjectId_Get();
    _pane->UpdateActive();
  }
  RequestContainerLayout();
  // Only a real selection reopens the side. OnLayout clears the selection of a minimised side, and
  // that must not restore it.
  if (sel && _pane->Pos.Minimized) {
    _pane->Pos.Minimized = false;
    RequestContainerLayout();
  }
}

void InnerSideDocker::OnTabDragStart(Object*&, ItemEventArgs& args) {
  // Tab and pane positions agree only after a layout has run SyncTabs, so the index is checked
  // against the pane.
  if (args.Index < 0 || args.Index >= _pane->Count_Get()) return;
  DoDragDrop(_pane->Ctrl_Get(args.Index)->ObjectId_Get());
}

void InnerSideDocker::OnTabClick(Object*&, EventArgs&) { PostStateUpdate(); }

void InnerSideDocker::OnSelectedTabClick(Object*&, ItemEventArgs&) {
  // A click on the tab already in front folds the side. Folded, it has no selected tab, so the
  // next click arrives as a selection change and opens it.
  _pane->Pos.Minimized = !_pane->Pos.Minimized;
  RequestContainerLayout();
}

void InnerSideDocker::OnTabDragDrop(Object*&, DragDropArgs& args) {
  InnerDockCtrl* ctrl = DraggedInnerDockCtrl(args);
  if (!ctrl) return;
  POINT cursor{};
  // HitTest expects screen coordinates, so the cursor is read afresh.
  GetCursorPos(&cursor);
  InnerDockPos at = HitTest(cursor.x, cursor.y);
  if (at.Index < 0) return;
  at.Side = Side;
  if (DropCtrl(ctrl, at)) args.Effect = DROPEFFECT_MOVE;
}

bool InnerSideDocker::DropCtrl(InnerDockCtrl* ctrl, const InnerDockPos& at) {
  int current = _pane->IndexOf(ctrl);
  if (current >= 0) {
    // The strip is needed below to convert the cursor into its coordinates. True is also the
    // answer when nothing moves: the drop still counts as taken.
    if (!EnsureParts()) return true;
    // A drop behind the last tab arrives as the count. With three tabs, 3 becomes 2, the last
    // place a move can reach.
    int to = at.Index < _pane->Count_Get() ? at.Index : _pane->Count_Get() - 1;
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT p = _tabs->ScreenToClient(cursor.x, cursor.y);
    // A move inside the own strip: only where the moved tab would lie under the cursor, so that
    // a tab resting over a wider neighbour does not swap back at the next DragOver.
    if (to != current && !_tabs->CursorOverMovedTab(current, to, p.x, p.y)) return true;
  }
  ObjectId self = ObjectId_Get();
  // A control from another pane is inserted, one of this pane is moved, and one already in place
  // stays; in each case it is then made active.
  _pane->InsertCtrl(at.Index, ctrl);
  if (!ObjectIndex::Find(self)) return true;
  _pane->SetActiveCtrl(ctrl);
  return true;
}

void InnerSideDocker::OnTabDragHover(Object*&, DragDropArgs& args) {
  if (args.ItemIndex < 0 || args.ItemIndex >= _pane->Count_Get()) return;
  // Resting a drag over a tab brings its control forward and unfolds the side, so the drag can go
  // on into the control.
  _pane->SetActiveCtrl(_pane->Ctrl_Get(args.ItemIndex));
  if (_pane->Pos.Minimized) {
    _pane->Pos.Minimized = false;
    RequestContainerLayout();
  }
}

void InnerSideDocker::OnTabRightClick(Object*&, ItemEventArgs& args) {
  _tabs->SelIndex_Set(args.Index);
  if (!ContextMenuRequested.HasHandlers()) return;
  // Read back after selecting, so the menu is about the tab that really ended up selected; without
  // a matching control Ctrl is null.
  int index = _tabs->SelIndex_Get();
  InnerDockCtrlArgs menu;
  menu.Ctrl = index >= 0 && index < _pane->Count_Get() ? _pane->Ctrl_Get(index) : nullptr;
  menu.Side = Side;
  ContextMenuRequested.Invoke(menu);
}

InnerDockPos InnerSideDocker::HitTest(int x, int y) {
  InnerDockPos at;
  at.Side = DockSideNone;
  at.Index = 0;
  // A side with a visible strip takes drops on the strip alone. Past the last tab the index is the
  // tab count, which means append.
  if (_tabs->IsVisible() && _tabs->Count_Get() > 0) {
    RECT strip = _tabs->GetScreenBounds();
    if (PtInRect(&strip, POINT{x, y})) {
      at.Side = Side;
      POINT p = _tabs->ScreenToClient(x, y);
      UserTabItem* under = _tabs->ItemAt(p.x, p.y);
      at.Index = under ? under->Index : _tabs->Count_Get();
    }
    return at;
  }
  RECT zone = GetScreenBounds();
  // An empty side has no thickness, so its bounds are widened to give the mouse something to hit.
  // Index stays 0, the only place there is.
  InflateRect(&zone, EmptyDropZone, EmptyDropZone);
  if (PtInRect(&zone, POINT{x, y})) at.Side = Side;
  return at;
}

void InnerSideDocker::SyncTabs() {
  UserTabCtrl* tabs = _tabs.Get();
  bool changed = false;
  for (int t = 0; t < _pane->Count_Get(); ++t) {
    InnerDockCtrl* ctrl = _pane->Ctrl_Get(t);
    UserTabItem* tab = tabs->FindItemByData(ctrl);
    if (tab) {
      // After step t, tabs 0 to t match the pane, and tabs without a control drift to the back.
      // With controls A, C and tabs A, B, C, step 1 moves C from 2 to 1, and the loop below then
      // cuts off B.
      int at = tabs->Items.IndexOf(tab);
      if (at != t) {
        tabs->Items.Move(t, at);
        changed = true;
      }
    } else {
      tab = tabs->InsertItem(t);
      tab->Owner = tabs;
      tab->Data.Assign(ctrl);
      // Bound together with the new tab, so each control is bound once; removal of the tab or the
      // destructor undoes it.
      ctrl->UserInfo->Changed.Bind(this, &InnerSideDocker::RelayoutSelf);
      changed = true;
    }
    CtrlUserInfo* info = ctrl->UserInfo.Get();
    tab->Text_Set(info->CaptionFixed_Get().IsEmpty() ? info->Caption_Get().Text() : info->CaptionFixed_Get().Text());
    tab->Image_Set(&info->Image_Get());
  }
  while (tabs->Count_Get() > _pane->Count_Get()) {
    int last = tabs->Count_Get() - 1;
    // Data gives no control when that has been destroyed, and then there is nothing to unbind. The
    // handler also stays while the control is still in the pane.
    if (InnerDockCtrl* ctrl = dynamic_cast<InnerDockCtrl*>(tabs->Item_Get(last)->Data.Get()))
      if (_pane->IndexOf(ctrl) < 0) ctrl->UserInfo->Changed.Unbind(this);
    tabs->RemoveItemAt(last);
  }
  if (changed) {
    // HitTest answers a tab's Index as the drop place, so the numbers must follow every change of
    // order.
    tabs->Renumber();
    tabs->RelayoutAndInvalidate();
  }
}

void InnerSideDocker::OnLayout() {
  Widget* container = Container();
  RECT area = container ? container->GetClientRect() : RECT{};
  bool hasCtrls = _pane->Count_Get() > 0;
  bool minimized = _pane->Pos.Minimized;
  int thickness = 0;
  if (hasCtrls && !EnsureParts()) return;
  if (hasCtrls) {
    if (minimized) {
      // The last 2 pixels are for the separator line beside the strip.
      thickness = UserTabCtrl::TopMargin + UserTabCtrl::TabHeight + 2;
    } else {
      int half = (IsVerticalSide(Side) ? area.right - area.left : area.bottom - area.top) / 2;
      // The limit applies to this layout only and leaves Pos.Size alone: a size of 300 in a
      // container 500 wide shows as 250 and returns to 300 when there is room again.
      thickness = _pane->Pos.Size < half ? _pane->Pos.Size : half;
    }
    _tabs->SetVisible(true);
    _tabs->Side_Set(minimized ? OppositeSide(Side) : Side);
    _pane->SetVisible(!minimized);
  } else {
    _pane->SetVisible(false);
    _tabs->SetVisible(false);
  }
  RECT bounds = GetBounds(), wanted = bounds;
  // The container hands in a rectangle without thickness and reads the bounds back right after
  // this layout, so the docker sets its extent itself.
  SetExtentFromSide(wanted, thickness, Side);
  if (!EqualRect(&bounds, &wanted)) SetBounds(wanted.left, wanted.top, wanted.right, wanted.bottom);
  // Runs for an empty pane too, to drop leftover tabs and their handlers, and before TabOfCtrl,
  // which needs the tab of a new control to exist.
  SyncTabs();
  if (hasCtrls) {
    InnerDockCtrl* selected = _pane->SelectedCtrl_Get();
    _tabs->SelItem_Set(minimized || !selected ? nullptr : TabOfCtrl(selected));
    RECT client = GetClientRect();
    RECT strip = client;
    SetExtentFromSide(strip, UserTabCtrl::TopMargin + UserTabCtrl::TabHeight, Side);
    _tabs->SetBoundsAndLayout(strip);
    RECT s = _tabs->GetBounds();
    // The strip lies along the outer edge; inner is its edge towards the container's centre, where
    // the separator line or the pane begins.
    int inner = Side == DockSideLeft ? s.right : Side == DockSideRight ? s.left : s.top;
    if (minimized) {
      _splitter->SetVisible(false);
      RECT line = client;
      if (Side == DockSideLeft) line.left = inner, line.right = inner + 2;
      else if (Side == DockSideRight) line.right = inner, line.left = inner - 2;
      else line.bottom = inner, line.top = inner - 2;
      _separator->SetBounds(line.left, line.top, line.right, line.bottom);
      _separator->SetVisible(true);
    } else {
      _separator->SetVisible(false);
      // From the outer edge inwards come strip, pane and splitter. On a left side the pane runs
      // from inner to SplitterSize before the right edge, and the splitter fills the rest.
      RECT pane = client, bar = client;
      if (Side == DockSideLeft) {
        pane.left = inner, pane.right = client.right - SplitterSize;
        bar.left = pane.right;
      } else if (Side == DockSideRight) {
        pane.right = inner, pane.left = client.left + SplitterSize;
        bar.right = pane.left;
      } else {
        pane.bottom = inner, pane.top = client.top + SplitterSize;
        bar.bottom = pane.top;
      }
      _pane->SetBounds(pane.left, pane.top, pane.right, pane.bottom);
      _splitter->SetBounds(bar.left, bar.top, bar.right, bar.bottom);
      _splitter->SetVisible(true);
    }
  } else {
    _splitter->SetVisible(false);
    _separator->SetVisible(false);
  }
  DockCtrlBase::OnLayout();
}
