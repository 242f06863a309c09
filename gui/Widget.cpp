// The widget tree: parent and children, enabled propagation, layout under its re-entry guard,
// painting of windowless children, and the default routing of keys, the wheel and mouse buttons.
// Every step that may destroy the widget (raising an event, a parent's handler) is followed by a
// look-up of its ObjectId before the widget is touched again.
#include "gui/Widget.h"

#include "gui/PaintCursor.h"

#include "foundation/Exception.h"
#include "foundation/Rect.h"
#include "foundation/Thread.h"
#include "gui/Form.h"
#include "gui/Glyph.h"
#include "gui/Window.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/resources/ToolTipManager.h"

namespace {

bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

}  // namespace

WidgetList::~WidgetList() {
  // Parent_Set(nullptr) takes the child out of this very list through Remove, so the walk runs
  // backwards. The owner is down to its Widget part by now, so OnChildRemoved reaches Widget's
  // empty version and no subclass's.
  for (int i = _items.Count_Get() - 1; i >= 0; --i) {
    // A child's reaction to losing its parent may take out further children, hence the second look
    // at the count.
    if (i >= _items.Count_Get()) continue;
    _items[i]->Parent_Set(nullptr);
  }
}

void WidgetList::Remove(Widget* child) {
  // The extra reference keeps the child alive until OnChildRemoved has returned, even if the owner
  // drops its own there.
  child->AddRef();
  _items.Remove(child);
  child->_parent = nullptr;
  _owner->OnChildRemoved(child);
  child->ReleaseRef();
}

Widget::Widget()
    : Layouting(this), LayoutEvent(this), ActiveChanged(this), ShownChanged(this), MouseMove(this), MouseDown(this),
      ChildMouseDown(this), MouseUp(this), RightMouseUp(this), DoubleClick(this), KeyDown(this), PaintEvent(this),
      Click(this), _children(this), _layoutMessenger(this), _stateMessenger(this) {
  _layoutMessenger.Bind(this, &Widget::OnLayoutMessenger);
  _stateMessenger.Bind(this, &Widget::OnStateMessenger);
  // Only the main thread's widgets are entered for skin changes. The manager stores just the id,
  // so a half-constructed widget can be handed over.
  if (IsMainThread())
    if (WidgetManager* manager = WidgetManager::Instance()) manager->AddWidget(this);
}

Widget::~Widget() {
  // A virtual call from here reaches no override, so a subclass with its own Dispose must call
  // DisposeOnce in its own destructor, as Window does.
  DisposeOnce();
  _layoutMessenger.CancelPost();
  _stateMessenger.CancelPost();
  if (_attached) {
    HeapedObjectBase* attached = _attached;
    // Cleared before the release, so code run by the release finds no attached object.
    _attached = nullptr;
    attached->ReleaseRef();
  }
}

void Widget::Dispose() {
  if (IsMainThread())
    if (WidgetManager* manager = WidgetManager::Instance()) manager->RemoveWidget(this);
  if (_parent) {
    // RemovePlain, not Remove: a dying widget causes neither OnChildRemoved nor OnParentChanged.
    _parent->_children.RemovePlain(this);
    _parent = nullptr;
  }
}

void Widget::Attached_Set(HeapedObjectBase* object) {
  // Counted before the old one is released, so setting the same object again cannot drop its last
  // reference.
  if (object) object->AddRef();
  HeapedObjectBase* old = _attached;
  _attached = object;
  if (old) old->ReleaseRef();
}

Widget* Widget::GetParent() { return _parent; }

// Moving from A to B appends the widget to B's list unless it is there already, then A's Remove
// clears _parent and calls A's OnChildRemoved. Only after that may _parent become B, or Remove
// would wipe it.
void Widget::Parent_Set(Widget* parent) {
  if (parent == _parent) return;
  if (parent && parent->_children.IndexOf(this) < 0) parent->_children.Add(this);
  Widget* oldParent = _parent;
  ObjectId self = ObjectId_Get();
  if (oldParent) oldParent->_children.Remove(this);
  if (!Alive(self)) return;
  _parent = parent;
  // For a Window this runs before Window::Parent_Set has stored the new _parentWindow.
  OnParentChanged(oldParent, parent);
}

bool Widget::IsShown() { return IsVisible() && (!_parent || _parent->IsShown()); }

SIZE Widget::GetSize() {
  RECT r = GetBounds();
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Widget::SetSize(int width, int height) {
  RECT r = GetBounds();
  SetBounds(r.left, r.top, r.left + width, r.top + height);
}

Font& Widget::GetFont() { return _font; }
void Widget::SetFont(Font& font) { _font.Assign(font); }

void Widget::SetBoundsRect(const RECT& rect, bool force) { SetBoundsEx(rect.left, rect.top, rect.right, rect.bottom, force); }
// Does nothing at this level, so SetBoundsRect has an effect only where a subclass overrides this,
// as Window does.
void Widget::SetBoundsEx(int, int, int, int, bool) {}

bool Widget::IsEnabled() { return _enabledSelf; }

void Widget::SetEnabled(bool enabled) {
  if (enabled == _enabledSelf) return;
  _enabledSelf = enabled;
  bool chain = true;
  // Walks up from the widget itself and stops at the first disabled one. Enabling a child under a
  // disabled parent gives chain false, equal to the effective state it had, so nothing spreads
  // until the parent is enabled.
  for (Widget* w = this; w && chain; w = w->_parent) chain = w->IsEnabled();
  if (chain != _enabledEffective) UpdateEffectiveEnabled(chain);
  Invalidate();
}

void Widget::UpdateEffectiveEnabled(bool parentEnabled) {
  bool effective = parentEnabled && _enabledSelf;
  // An unchanged result ends the descent: when a parent is enabled again, a child disabled by
  // itself stays false and its subtree is not visited.
  if (effective == _enabledEffective) return;
  _enabledEffective = effective;
  OnEnabledChanged(effective);
  for (int i = 0; i < _children.Count_Get(); ++i) _children[i]->UpdateEffectiveEnabled(effective);
}

// Answers for the nearest form above; without one the widget counts as not minimized and DoLayout
// goes ahead.
bool Widget::IsMinimized() {
  Form* form = GetForm();
  return form ? form->IsMinimized() : false;
}
void Widget::SetMinimized(bool) {}

void Widget::Paint(DC& dc, const RECT& updateRect) {
  if (BackgroundFill) dc.FillSolidRect(updateRect, GetSysColor(COLOR_BTNFACE));
  if (_children.Count_Get() > 0) {
    // The origin is kept so that each glyph's offset is set from it and not added to the previous
    // glyph's, and so that PaintEvent handlers draw in the widget's own coordinates again.
    POINT origin = dc.GetWindowOrg();
    for (int i = 0; i < _children.Count_Get(); ++i) {
      Glyph* glyph = dynamic_cast<Glyph*>(_children[i]);
      if (!glyph || !glyph->IsVisible()) continue;
      RECT bounds = glyph->GetBounds();
      // With glyph bounds (10,20)-(60,50) and an update of (0,0)-(30,40), part is (10,20)-(30,40),
      // shifted to (0,0)-(20,20). From origin 0,0 the window origin becomes -10,-20, which puts
      // the glyph's own 0,0 at 10,20.
      Rect part(bounds);
      part.Intersect(updateRect);
      if (!IsRectNotEmpty(part)) continue;
      OffsetRect(&part, -bounds.left, -bounds.top);
      dc.SetWindowOrg(origin.x - bounds.left, origin.y - bounds.top);
      glyph->Paint(dc, part);
    }
    dc.SetWindowOrg(origin.x, origin.y);
  }
  if (PaintEvent.HasHandlers()) {
    PaintArgs args(&dc, updateRect);
    PaintEvent.Invoke(args);
  }
}

// Layouting is raised even when DoLayout then declines, because the widget is minimized or already
// in its layout.
void Widget::Layout() {
  if (Layouting.HasHandlers()) {
    ObjectId self = ObjectId_Get();
    Layouting.Invoke();
    if (!Alive(self)) return;
  }
  DoLayout();
}

void Widget::OnLayout() { LayoutEvent.Invoke(); }
void Widget::OnParentChanged(Widget*, Widget*) {}

void Widget::OnMouseMove(MouseArgs& args) {
  UpdateCursor();
  MouseMove.Invoke(args);
}

void Widget::OnMouseDown(MouseArgs& args) {
  if (!(args.KeyState & MK_LBUTTON)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
}

void Widget::OnMouseUp(MouseArgs& args) {
  UpdateCursor();
  MouseUp.Invoke(args);
}

void Widget::OnRightMouseDown(MouseArgs& args) {
  UpdateCursor();
  OnMouseButtonDown(args);
}

void Widget::OnRightMouseUp(MouseArgs& args) {
  UpdateCursor();
  RightMouseUp.Invoke(args);
}

void Widget::OnMiddleMouseDown(MouseArgs& args) {
  UpdateCursor();
  OnMouseButtonDown(args);
}

void Widget::OnMiddleMouseUp(MouseArgs&) { UpdateCursor(); }

void Widget::OnMouseDoubleClick(MouseArgs& args) {
  UpdateCursor();
  ObjectId self = ObjectId_Get();
  // Windows sends the double click in place of the second press, so the press handling runs here
  // too.
  OnMouseButtonDown(args);
  if (Alive(self)) DoubleClick.Invoke(args);
}

void Widget::OnRightDoubleClick(MouseArgs& args) {
  UpdateCursor();
  OnMouseButtonDown(args);
}

void Widget::OnMiddleDoubleClick(MouseArgs& args) {
  UpdateCursor();
  OnMouseButtonDown(args);
}

// Focus moves before MouseDown is raised, so handlers already see the new focus. Either step may
// destroy the widget.
void Widget::OnMouseButtonDown(MouseArgs& args) {
  if (IsMainThread())
    if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
  ObjectId self = ObjectId_Get();
  if (FocusOnClick) SetFocus(true);
  if (!Alive(self)) return;
  MouseDown.Invoke();
  if (Alive(self)) OnChildMouseDown(this, args);
}

void Widget::OnChildMouseDown(Widget* child, MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  // Climbs first, so ChildMouseDown is raised from the outermost ancestor down to the pressed
  // widget itself.
  if (_parent) _parent->OnChildMouseDown(child, args);
  if (Alive(self)) ChildMouseDown.Invoke();
}

void Widget::GetCursor(int, int, Cursor*& cursor) { cursor = nullptr; }
void Widget::UpdateCursor() {}
void Widget::OnHScroll(uint32_t) {}
void Widget::OnVScroll(uint32_t) {}
void Widget::OnScroll(uint32_t) {}

void Widget::OnFocusChanged(bool gained, Widget*) {
  // A repeated report changes nothing and asks the form for no new active state.
  if (gained == HasFocus) return;
  HasFocus = gained;
  RequestActiveUpdate();
}

void Widget::OnActiveChanged() {}
void Widget::OnActiveWithinChanged() { ActiveChanged.Invoke(); }

void Widget::OnVisibleChanged(bool) {
  if (_parent) _parent->OnChildVisibleChanged(this);
}

void Widget::OnShownChanged() {
  ObjectId self = ObjectId_Get();
  if (!_firstShown && IsShown()) {
    // Set before the call, so a nested change of the shown state cannot run OnFirstShow twice.
    _firstShown = true;
    OnFirstShow();
    if (!Alive(self)) return;
  }
  ShownChanged.Invoke();
  if (!Alive(self)) return;
  // Asked afresh, since the handlers above may have shown or hidden the widget.
  HoldUpdates_Set(!IsShown());
}

void Widget::OnFocusWithinChanged() {}

void Widget::RequestActiveUpdate() {
  // Without a form above, the request is dropped; the two below do the same.
  if (Form* form = GetForm()) form->RequestActiveUpdate();
}
void Widget::RequestShownUpdate() {
  if (Form* form = GetForm()) form->RequestShownUpdate();
}
void Widget::RequestFocusUpdate() {
  if (Form* form = GetForm()) form->RequestFocusUpdate();
}

void Widget::OnMouseEnter() {
  if (_toolTipText.IsEmpty()) return;
  Window* owner = GetOwnerWindow();
  if (!owner) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  if (ToolTipManager* tips = ToolTipManager::Instance())
    tips->Show(owner, cursor.x, cursor.y, _toolTipText.Text(), ToolTipId);
}

void Widget::OnMouseLeave() {
  if (_toolTipText.IsEmpty()) return;
  if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
}

void Widget::OnChildVisibleChanged(Widget*) {}

template <class Args> void Widget::PassToChildren(Args& args, void (Widget::*operation)(Args&)) {
  ObjectId self = ObjectId_Get();
  // The order of the tests matters: args belongs to the caller and outlives the widget, but
  // _children may be read only after Alive. As each child passes args on to its own children, the
  // walk goes depth first.
  for (int i = 0; !args.Handled && Alive(self) && i < _children.Count_Get(); ++i)
    if (_children[i]->IsVisible()) (_children[i]->*operation)(args);
}

void Widget::OnKeyDown(KeyArgs& args) {
  ObjectId self = ObjectId_Get();
  // The widget's own handlers come before its children, and setting Handled there keeps the key
  // from them.
  KeyDown.Invoke(args);
  if (Alive(self)) PassToChildren(args, &Widget::OnKeyDown);
}

void Widget::OnPreviewKeyDown(KeyArgs& args) { PassToChildren(args, &Widget::OnPreviewKeyDown); }
void Widget::OnMouseWheel(MouseArgs& args) { PassToChildren(args, &Widget::OnMouseWheel); }

void Widget::OnEnabledChanged(bool) {}
void Widget::OnDragDrop(DragDropArgs&) {}

bool Widget::CanClose(int resultCode) {
  // Children not shown are not asked, so a widget that is itself hidden agrees at once.
  for (int i = 0; i < _children.Count_Get(); ++i)
    if (_children[i]->IsShown() && !_children[i]->CanClose(resultCode)) return false;
  return true;
}

void Widget::OnFirstShow() {}
void Widget::OnTextChanged() {}
void Widget::UpdateState(bool) {}
void Widget::OnChildRemoved(Widget*) {}
void Widget::UpdateSkin() {}

Form* Widget::GetForm() {
  // Starts at the parent, so a form gets the form around it, not itself.
  for (Widget* w = _parent; w; w = w->_parent)
    if (Form* form = w->AsForm()) return form;
  return nullptr;
}

Form* Widget::GetFormOrSelf() {
  if (Form* form = AsForm()) return form;
  return GetForm();
}

Window* Widget::GetOwnerWindow() {
  // Starts at the widget itself: a window is its own owner, a glyph gets the nearest window above.
  for (Widget* w = this; w; w = w->_parent)
    if (Window* window = dynamic_cast<Window*>(w)) return window;
  return nullptr;
}

bool Widget::IsDescendantOf(Widget* ancestor) {
  for (Widget* w = _parent; w; w = w->_parent)
    if (w == ancestor) return true;
  return false;
}

Widget* Widget::FindFlagged(bool focused) {
  if (!IsVisible()) return nullptr;
  if (focused ? IsFocused() : Active) return this;
  for (int i = 0; i < _children.Count_Get(); ++i) {
    Widget* child = _children[i];
    // A nested form is skipped with all its content; a search there must start from that form.
    if (child->AsForm()) continue;
    if (Widget* found = child->FindFlagged(focused)) return found;
  }
  return nullptr;
}

Widget* Widget::FindFocused() {
  // While this object lives, IsFocused compares with one stored focus handle, so the whole walk
  // asks the system once.
  Window::FocusSnapshot once;
  return FindFlagged(true);
}
Widget* Widget::FindActive() { return FindFlagged(false); }

RECT Widget::GetScreenBounds() {
  RECT bounds = GetBounds();
  // A child's bounds are in its parent's client coordinates; otherwise they are taken as screen
  // coordinates already.
  if (_parent && IsChild()) bounds = _parent->ClientToScreenRect(bounds);
  return bounds;
}

POINT Widget::GetClientCursorPos() {
  POINT cursor{};
  PaintCursor::Get(cursor);
  return ScreenToClient(cursor.x, cursor.y);
}

bool Widget::IsCursorInside() {
  // Also keeps a Window without a handle from getting one made by ScreenToClient.
  if (!IsShown()) return false;
  POINT p = GetClientCursorPos();
  return Rect(GetClientRect()).Contains(p.x, p.y);
}

void Widget::InvalidateAll() {
  if (!IsVisible()) return;
  Invalidate();
  for (int i = 0; i < _children.Count_Get(); ++i) _children[i]->InvalidateAll();
}

void Widget::RaiseClick() {
  // Clicks raised while one is still pending merge into it.
  if (!Click.IsPending() && Click.HasListeners()) Click.Post();
}

void Widget::DoLayout() {
  if (IsMinimized()) return;
  // This pass does the work of a posted one, so that is withdrawn.
  _layoutMessenger.CancelPost();
  // A widget that resizes itself in OnLayout comes back here through Layout; the nested call ends
  // without counting a run.
  if (_inLayout) return;
  ++_layoutRuns;
  _inLayout = true;
  ObjectId self = ObjectId_Get();
  OnLayout();
  if (Alive(self)) _inLayout = false;
}

void Widget::SetBoundsAndLayout(const RECT& bounds) {
  unsigned runs = _layoutRuns;
  ObjectId self = ObjectId_Get();
  SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
  // If the count was 4 and SetBounds changed a window's size, its Layout made it 5 and nothing is
  // left to do. A pure move leaves 4, so the layout runs here.
  if (Alive(self) && _layoutRuns == runs) DoLayout();
}

void Widget::RequestLayout() { _layoutMessenger.Post(); }
void Widget::ToolTip_Set(const wchar_t* text) { _toolTipText.Assign(text ? text : L""); }

bool Widget::UpdateBeforeLayout() {
  if (!UpdatePending_Get()) return true;
  ObjectId self = ObjectId_Get();
  // 0 adds no flag; only what already waits is delivered.
  UpdateNow(0);
  return Alive(self);
}

// Goes straight to DoLayout, so a requested layout raises LayoutEvent but not Layouting.
void Widget::OnLayoutMessenger(Object*&, EventArgs&) { DoLayout(); }
void Widget::OnStateMessenger(Object*&, EventArgs&) { UpdateState(false); }

bool IsRectNotEmpty(const RECT& rect) { return rect.right - rect.left > 0 && rect.bottom - rect.top > 0; }

// The odd pixel falls on the right: [10,20) to width 15 gives c = 5 and [8,23), to width 5 gives c
// = -5 and [12,17). Taking right from the new left keeps the width exact.
void WidthAroundCentre(LONG& left, LONG& right, int width) {
  int c = width - (right - left);
  left = left - c / 2;
  right = left + width;
}

// The high bit means down, as of the last message the thread took from its queue, not at this
// instant.
bool IsAltDown() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }
bool IsShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool IsModifierDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0 || IsShiftDown() || IsAltDown(); }
