// Forms and their three state passes. A pass walks the form's widgets and calls the On...Changed
// operation of each widget whose flag changes; the walk reads each child list's count afresh at
// every step, so handlers that add or remove children do not push it past the end.
#include "gui/Form.h"

#include "foundation/Monitors.h"
#include "foundation/Thread.h"
#include "gui/draw/SkinManager.h"

namespace {

// Looks the object up by its id, so it can be asked after a handler that may have destroyed the
// object, when the pointer must not be touched.
bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

// A null target gives false, so with no active or focused widget the "within" flags of the walked
// widgets go off.
bool IsOrContains(Widget* widget, Widget* target) {
  return target && (widget == target || target->IsDescendantOf(widget));
}

// Children first, then the widget; child forms are not entered.
void SetActiveFlags(Widget* widget, Widget* active) {
  // The widgets below are brought up to date first, so a handler of this widget already finds
  // their new flags.
  WidgetList& children = widget->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i)
    if (!children[i]->AsForm()) SetActiveFlags(children[i], active);
  bool isActive = widget == active;
  if (widget->Active != isActive) {
    // Stored before the call: the handler sees the new state, and a pass it starts itself finds no
    // difference here and does not call it again.
    widget->Active = isActive;
    widget->OnActiveChanged();
  }
  bool within = IsOrContains(widget, active);
  if (widget->ActiveWithin != within) {
    widget->ActiveWithin = within;
    widget->OnActiveWithinChanged();
  }
}

void SetShownFlags(Widget* widget, bool parentShown, bool isRoot) {
  // Below the root a widget counts as shown only if its parent does. A button whose own IsShown is
  // true, in a panel that is not shown, gets LastShown false.
  bool shown = isRoot ? widget->IsShown() : parentShown && widget->IsShown();
  // Read before either handler runs, so that OnShownChanged cannot alter what is compared for
  // OnVisibleChanged in this step.
  bool visible = widget->IsVisible();
  if (shown != widget->LastShown) {
    widget->LastShown = shown;
    widget->OnShownChanged();
  }
  if (visible != widget->LastVisible) {
    widget->LastVisible = visible;
    widget->OnVisibleChanged(visible);
  }
  // The children come last here because they need this widget's result.
  WidgetList& children = widget->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) SetShownFlags(children[i], shown, false);
}

// Unlike the active pass, this one enters child forms too. The focused widget counts as within
// itself, so it and its ancestors up to the form get the flag.
void SetFocusFlags(Widget* widget, Widget* focused) {
  bool within = IsOrContains(widget, focused);
  if (within != widget->FocusWithin) {
    widget->FocusWithin = within;
    widget->OnFocusWithinChanged();
  }
  WidgetList& children = widget->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i) SetFocusFlags(children[i], focused);
}

}  // namespace

Form::Form() : _activeMessenger(this), _shownMessenger(this), _focusMessenger(this) {
  _activeMessenger.Bind(this, &Form::OnActiveMessenger);
  _shownMessenger.Bind(this, &Form::OnShownMessenger);
  _focusMessenger.Bind(this, &Form::OnFocusMessenger);
  SetStyle(Style_Get() | WS_CAPTION | WS_SYSMENU);
  _bounds = RECT{200, 200, 1000, 800};
  if (IsMainThread())
    if (SkinManager* skins = SkinManager::Instance()) skins->SkinChanged.Listeners.Bind(this, &Form::OnSkinChanged);
}

void Form::OnSkinChanged(Object*&, EventArgs&) {
  // A minimised form skips the layout, but the repaint is asked for in both cases.
  if (!IsMinimized()) RequestLayout();
  InvalidateAll();
}

Form::~Form() { DisposeOnce(); }

void Form::OnCreate() {
  // Taken first, because the handlers run by Window::OnCreate may destroy the form or its window;
  // after that only the local id may be used.
  ObjectId self = ObjectId_Get();
  Window::OnCreate();
  if (!Alive(self) || !Handle_Get()) return;
  // A new window has no icon: only the icons already given are handed over (Wine's answer to
  // each WM_SETICON rebuilds the window's icons, some 10 to 30 server requests).
  if (_bigIcon.Handle_Get())
    ::SendMessageW(Handle_Get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(_bigIcon.Handle_Get()));
  if (_smallIcon.Handle_Get())
    ::SendMessageW(Handle_Get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(_smallIcon.Handle_Get()));
}

void Form::SetIcon(Icon& slot, const Icon& icon, WPARAM kind) {
  // Icons are compared by handle, so giving the same one again sends no message.
  if (slot.Handle_Get() == icon.Handle_Get()) return;
  slot.Assign(icon);
  // Without a window the icon is only kept; OnCreate hands it over later.
  if (Handle_Get()) ::SendMessageW(Handle_Get(), WM_SETICON, kind, reinterpret_cast<LPARAM>(slot.Handle_Get()));
}

void Form::SetBigIcon(const Icon& icon) { SetIcon(_bigIcon, icon, ICON_BIG); }
void Form::SetSmallIcon(const Icon& icon) { SetIcon(_smallIcon, icon, ICON_SMALL); }

void Form::OnClosing(bool& cancel) { cancel = false; }
void Form::OnClose() {}
bool Form::OnMinimize() { return false; }

bool Form::IsMinimized() { return Handle_Get() && IsIconic(Handle_Get()); }

void Form::SetMinimized(bool minimized) {
  // This only restores: a request to minimise, or one for a form that is not minimised, does
  // nothing.
  if (minimized || !IsMinimized()) return;
  // Goes back to the maximised state if the form had it when OnSysCommand saw the minimise
  // command.
  ShowWindow(Handle_Get(), _wasMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

LRESULT Form::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    bool cancel = false;
    ObjectId self = ObjectId_Get();
    OnClosing(cancel);
    // OnClosing may have destroyed the form. The message then ends here, since going on would use
    // a dead object.
    if (!Alive(self)) return 0;
    // A cancelled close does not reach Window::WndProc, so the window stays.
    if (cancel) return 1;
    OnClose();
    if (!Alive(self)) return 0;
  }
  return Window::WndProc(msg, wParam, lParam);
}

bool Form::OnSysCommand(WPARAM command, unsigned, unsigned) {
  if (command != SC_MINIMIZE) return false;
  // Must be noted before the window is minimised, as IsZoomed no longer tells it afterwards.
  // SetMinimized reads it when restoring.
  _wasMaximized = IsZoomed(Handle_Get()) != FALSE;
  return OnMinimize();
}

void Form::CenterOnMonitor() {
  Monitors* monitors = Monitors::MainInstance();
  if (!monitors) return;
  RECT b = GetBounds();
  Monitor* monitor = monitors->FindByRect(b);
  if (!monitor) return;
  int width = b.right - b.left;
  int height = b.bottom - b.top;
  // The middle of the monitor less half the size: on a monitor from 0 to 1920 a form 800 wide
  // starts at 960 - 400 = 560. The size itself stays the same.
  int left = (monitor->left + monitor->right) / 2 - width / 2;
  int top = (monitor->top + monitor->bottom) / 2 - height / 2;
  SetBounds(left, top, left + width, top + height);
}

RECT Form::FitToMonitor(const RECT& rect) {
  Monitors* monitors = Monitors::MainInstance();
  if (!monitors || monitors->monitors.Count_Get() == 0) return rect;
  Monitor* monitor = monitors->FindByPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  if (!monitor) monitor = monitors->monitors[0];
  return monitor->MoveInside(rect);
}

void Form::EnsureOnScreen() {
  RECT b = GetBounds();
  RECT fitted = FitToMonitor(b);
  // A form that already fits is left alone, so it is neither moved nor sent a needless
  // SetWindowPos.
  if (EqualRect(&b, &fitted)) return;
  SetBounds(fitted.left, fitted.top, fitted.right, fitted.bottom);
  if (Handle_Get()) SetWindowPos(Handle_Get(), nullptr, 0, 0, 0, 0, 1591);
}

void Form::TryClose() {
  bool cancel = false;
  ObjectId self = ObjectId_Get();
  OnClosing(cancel);
  // Alive has to come first, because OnClosing may have destroyed the form and Handle_Get would
  // then read freed memory.
  if (Alive(self) && !cancel && Handle_Get()) DestroyHandle();
}

void Form::UpdateActive() {
  // Cancelled before the walk, not after it: a direct call makes the waiting pass needless, while
  // a request made by a handler during the walk still gets its own pass.
  _activeMessenger.CancelPost();
  Widget* focused = FindFocused();
  Widget* previous = FindActive();
  // When the focus is on the form itself or on none of its widgets, the widget that was active
  // stays active.
  Widget* active = focused && focused != this ? focused : previous;
  SetActiveFlags(this, active);
}

void Form::UpdateShown() {
  _shownMessenger.CancelPost();
  // The form is the root of the walk, so its own IsShown decides and the parent value passed here
  // is not looked at.
  SetShownFlags(this, true, true);
}

void Form::UpdateFocus() {
  _focusMessenger.CancelPost();
  SetFocusFlags(this, FindFocused());
}
