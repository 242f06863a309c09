#pragma once
// The element of every window, control, form and windowless glyph: a parent, ordered children,
// bounds, a font, a tool-tip text, the logical enabled/shown/active/focus state computed by the
// widget's form, and the virtual operations on which every subclass builds. The order of the
// virtual operations is the order the subclasses rely on.
#include <windows.h>

#include <cstdint>

#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/String.h"
#include "foundation/Holder.h"
#include "gui/CtrlUserInfo.h"
#include "gui/ViewObject.h"
#include "gui/WidgetArgs.h"
#include "gui/draw/Font.h"

class Cursor;
class DragDropArgs;
class Form;
class Window;
class Widget;

// The children of a widget, in painting order (hit tests run backwards). Not owning.
class WidgetList {
public:
  explicit WidgetList(Widget* owner) : _owner(owner) {}
  WidgetList(const WidgetList&) = delete;
  WidgetList& operator=(const WidgetList&) = delete;
  // Detaches every child, last first.
  ~WidgetList();

  int Count_Get() const { return _items.Count_Get(); }
  Widget* operator[](int index) const { return _items[index]; }
  int IndexOf(const Widget* child) const { return _items.IndexOf(child); }
  void Add(Widget* child) { _items.Add(child); }
  // Takes the child out and tells the owner (OnChildRemoved); the child's Parent is cleared.
  void Remove(Widget* child);
  // Takes the child out without telling anyone.
  void RemovePlain(Widget* child) { _items.Remove(child); }

private:
  ArrayList<Widget> _items;
  Widget* _owner;
};

class Widget : public ViewObject {
public:
  Widget();
  ~Widget() override;

  // Events. Layout and Paint name operations too, so their events carry an Event suffix.
  MultiDelegate<EventArgs> Layouting;
  MultiDelegate<EventArgs> LayoutEvent;
  MultiDelegate<EventArgs> ActiveChanged;
  MultiDelegate<EventArgs> ShownChanged;
  MultiDelegate<MouseArgs> MouseMove;
  MultiDelegate<EventArgs> MouseDown;
  MultiDelegate<EventArgs> ChildMouseDown;
  MultiDelegate<MouseArgs> MouseUp;
  MultiDelegate<MouseArgs> RightMouseUp;
  MultiDelegate<MouseArgs> DoubleClick;
  MultiDelegate<KeyArgs> KeyDown;
  MultiDelegate<PaintArgs> PaintEvent;
  // Raised as a posted call on the listeners' threads.
  MultiMessenger Click;
  // Caption, user-given caption and image; made on first use.
  AutoHolder<CtrlUserInfo> UserInfo;

  // 2-82, in slot order after ViewObject's OnUpdate.
  virtual Widget* GetParent();
  virtual void Parent_Set(Widget* parent);
  virtual bool IsVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsShown();
  virtual bool IsEnabledSelf() = 0;
  virtual void SetEnabledSelf(bool enabled) = 0;
  virtual RECT GetBounds() = 0;
  virtual void SetBounds(int left, int top, int right, int bottom) = 0;
  virtual SIZE GetSize();
  virtual void SetSize(int width, int height);
  virtual RECT GetClientRect() = 0;
  virtual void SetClientRect(int left, int top, int right, int bottom) = 0;
  virtual Font& GetFont();
  virtual void SetFont(Font& font);
  virtual POINT ScreenToClient(int x, int y) = 0;
  virtual RECT ScreenToClientRect(const RECT& rect) = 0;
  virtual POINT ClientToScreen(int x, int y) = 0;
  virtual RECT ClientToScreenRect(const RECT& rect) = 0;
  virtual void SetBoundsRect(const RECT& rect, bool force);
  virtual void SetBoundsEx(int left, int top, int right, int bottom, bool force);
  virtual bool IsCaptured() = 0;
  virtual void SetCapture(bool capture) = 0;
  virtual bool IsFocused() = 0;
  virtual void SetFocus(bool focus) = 0;
  virtual bool IsChild() = 0;
  virtual void SetChild(bool child) = 0;
  virtual bool IsEnabled();
  virtual void SetEnabled(bool enabled);
  virtual bool IsMinimized();
  virtual void SetMinimized(bool minimized);
  virtual String GetText() = 0;
  virtual void SetText(const wchar_t* text) = 0;
  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const RECT& rect) = 0;
  virtual void Scroll(int dx, int dy, const RECT* rect) = 0;
  virtual void Paint(DC& dc, const RECT& updateRect);
  virtual void Layout();
  virtual void OnLayout();
  virtual void OnParentChanged(Widget* oldParent, Widget* newParent);
  virtual void OnMouseMove(MouseArgs& args);
  virtual void OnMouseDown(MouseArgs& args);
  virtual void OnMouseUp(MouseArgs& args);
  virtual void OnRightMouseDown(MouseArgs& args);
  virtual void OnRightMouseUp(MouseArgs& args);
  virtual void OnMiddleMouseDown(MouseArgs& args);
  virtual void OnMiddleMouseUp(MouseArgs& args);
  virtual void OnMouseDoubleClick(MouseArgs& args);
  virtual void OnRightDoubleClick(MouseArgs& args);
  virtual void OnMiddleDoubleClick(MouseArgs& args);
  virtual void OnMouseButtonDown(MouseArgs& args);
  virtual void OnChildMouseDown(Widget* child, MouseArgs& args);
  virtual void GetCursor(int x, int y, Cursor*& cursor);
  virtual void UpdateCursor();
  virtual void OnHScroll(uint32_t scrollFlags);
  virtual void OnVScroll(uint32_t scrollFlags);
  virtual void OnScroll(uint32_t scrollFlags);
  virtual void OnFocusChanged(bool gained, Widget* other);
  virtual void OnActiveChanged();
  virtual void OnActiveWithinChanged();
  virtual void OnVisibleChanged(bool visible);
  virtual void OnShownChanged();
  virtual void OnFocusWithinChanged();
  virtual void RequestActiveUpdate();
  virtual void RequestShownUpdate();
  virtual void RequestFocusUpdate();
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual void OnChildVisibleChanged(Widget* child);
  virtual void OnKeyDown(KeyArgs& args);
  virtual void OnPreviewKeyDown(KeyArgs& args);
  virtual void OnMouseWheel(MouseArgs& args);
  virtual void UpdateEffectiveEnabled(bool parentEnabled);
  virtual void OnEnabledChanged(bool enabled);
  virtual void OnDragDrop(DragDropArgs& args);
  virtual bool CanClose(int resultCode);
  virtual void OnFirstShow();
  virtual void OnTextChanged();
  virtual void UpdateState(bool immediate);
  virtual void OnChildRemoved(Widget* child);
  virtual void UpdateSkin();

  // The tree.
  WidgetList& Children_Get() { return _children; }
  Form* GetForm();
  Form* GetFormOrSelf();
  Window* GetOwnerWindow();
  bool IsDescendantOf(Widget* ancestor);
  Widget* FindFocused();
  Widget* FindActive();

  RECT GetScreenBounds();
  POINT GetClientCursorPos();
  bool IsCursorInside();
  void InvalidateAll();
  void RaiseClick();
  void DoLayout();
  // Places the widget and lays it out once: the move does when it changes the size, else this
  // does, for content that changed in place.
  void SetBoundsAndLayout(const RECT& bounds);
  void RequestLayout();
  void ToolTip_Set(const wchar_t* text);
  const String& ToolTip_Get() const { return _toolTipText; }
  void PostStateUpdate() { _stateMessenger.Post(); }

  // State flags, kept by the widget's form and its own operations.
  bool FocusOnClick = false;
  bool HasFocus = false;
  bool ActiveWithin = false;
  bool Active = false;
  bool LastVisible = false;
  bool LastShown = false;
  bool FocusWithin = false;
  bool BackgroundFill = false;
  int ToolTipId = -1;
  bool EnabledEffective_Get() const { return _enabledEffective; }
  bool EnabledSelf_Get() const { return _enabledSelf; }

  // A counted object held for the widget's lifetime.
  void Attached_Set(HeapedObjectBase* object);

  // Form answers itself; every other widget null. Lets the tree find forms without knowing them.
  virtual Form* AsForm() { return nullptr; }

protected:
  // Leaves the widget manager and the parent's child list. The most derived destructor runs it.
  void Dispose() override;
  // For a layout that a posted update would otherwise follow (the window's one layout before it
  // shows comes ahead of every posted update): delivers the update now, so what it shows or sizes
  // is placed in this layout instead of a second one. Returns false when the widget went.
  bool UpdateBeforeLayout();
  // Whether the widget is inside its own layout; an update run from there requests no other.
  bool InLayout_Get() const { return _inLayout; }

  friend class WidgetList;
  Widget* _parent = nullptr;
  Font _font;
  bool _enabledSelf = true;
  bool _enabledEffective = true;

private:
  void OnLayoutMessenger(Object*& sender, EventArgs& args);
  void OnStateMessenger(Object*& sender, EventArgs& args);
  Widget* FindFlagged(bool focused);
  // Hands args to each own-visible child in order until one sets Handled.
  template <class Args> void PassToChildren(Args& args, void (Widget::*operation)(Args&));

  WidgetList _children;
  HeapedObjectBase* _attached = nullptr;
  Messenger _layoutMessenger;
  Messenger _stateMessenger;
  String _toolTipText;
  bool _inLayout = false;
  unsigned _layoutRuns = 0;
  bool _firstShown = false;
};

// Small shared tests of the toolkit.
bool IsRectNotEmpty(const RECT& rect);
// The span [left, right) resized to width around its centre.
void WidthAroundCentre(LONG& left, LONG& right, int width);
bool IsAltDown();
bool IsShiftDown();
bool IsModifierDown();
