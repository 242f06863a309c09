// Window objects: lazy handles made parents first, the class registered or subclassed on first
// use, and the widget operations answered from the handle (or from stored values while there is
// none).
#include "gui/Window.h"
#include "gui/UndrawnMoves.h"

#include <cstdio>

#include "foundation/Thread.h"
#include "gui/Dialog.h"
#include "gui/Form.h"
#include "gui/Glyph.h"
#include "gui/WindowMap.h"
#include "gui/draw/Cursor.h"
#include "gui/draw/DC.h"
#include "gui/draw/SystemMetrics.h"

namespace {

// The dialog of window when the focus is on window or inside it. Disabled, the window loses the
// focus to nothing, hidden to its parent: either way the keys would reach no control, and the
// dialog gives the focus to the next one.
Dialog* FocusedDialog(Window* window) {
  Dialog* dialog = dynamic_cast<Dialog*>(window->GetForm());
  HWND handle = window->Handle_Get();
  HWND focus = dialog ? ::GetFocus() : nullptr;
  return focus && (focus == handle || ::IsChild(handle, focus)) ? dialog : nullptr;
}

ObjectId captureGlyph;
unsigned undrawnMoves = 0;

bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

}  // namespace

void EndAtBoundary(const wchar_t* text) {
  // The text goes out as UTF-8 on stderr: wide console output loses every non-ASCII character.
  char buffer[1024];
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof(buffer) - 1, nullptr, nullptr);
  buffer[n > 0 ? n - 1 : 0] = 0;
  std::fprintf(stderr, "Korvane: %s\n", buffer);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
}

MultiDelegate<DragDropArgs> Window::GlobalDragDrop;

Window::Window() : Message(this), Created(this), Destroyed(this), _className(L"Window"), _movedMessenger(this) {
  _movedMessenger.Bind(this, &Window::OnMovedMessenger);
  _dropTarget->DragDrop.Bind(this, &Window::OnDropTargetEvent);
  _allowDrop = IsMainThread();
}

Window::~Window() { DisposeOnce(); }

void Window::Dispose() {
  DestroyHandle();
  Widget::Dispose();
}

void Window::EnsureHandle() {
  if (_handle) return;
  if (_parentWindow) _parentWindow->EnsureHandle();
  if (!_handle) Create();
}

int Window::Create() {
  DestroyHandle();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  String className = RegisteredClassName();
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  bool existed = GetClassInfoExW(instance, className.Text(), &info) != FALSE;
  if (!existed) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);  // Wine refuses a fixed 32-bit size on x64
    // The GUI thread's windows of a class share one DC: each window's first paint would
    // otherwise make a display DC of its own, several round trips to the window server under
    // Wine. A DC serves one thread at a time, hence the other threads' classes of their own.
    cls.style = IsMainThread() ? (ClassStyle | CS_CLASSDC) : (ClassStyle & ~static_cast<uint32_t>(CS_CLASSDC));
    cls.lpfnWndProc = &Window::SharedWndProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    cls.lpszClassName = className.Text();
    if (!RegisterClassExW(&cls)) return 0;
  }
  HWND parent = nullptr;
  if (_parentWindow) {
    _parentWindow->EnsureHandle();
    parent = _parentWindow->Handle_Get();
  }
  _createSeen = false;
  HWND handle = CreateWindowExW(_exStyle, className.Text(), _text.Text(), _style, _bounds.left, _bounds.top,
                                _bounds.right - _bounds.left, _bounds.bottom - _bounds.top, parent, nullptr, instance,
                                this);
  if (!handle) return 0;
  _handle = handle;
  _wholeInvalid = false;
  WindowMap::Add(handle, this);
  if (existed && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC)) != &Window::SharedWndProc)
    _oldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SharedWndProc)));
  if (!_createSeen) {
    ObjectId self = ObjectId_Get();
    WndProc(WM_CREATE, 0, 0);
    if (!Alive(self)) return 0;
  }
  return _handle ? 1 : 0;
}

// A class of the system or another module keeps its name; the toolkit's own classes get a name
// of their own for windows made off the GUI thread.
String Window::RegisteredClassName() {
  if (IsMainThread()) return _className;
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  bool foreign = GetClassInfoExW(GetModuleHandleW(nullptr), _className.Text(), &info) &&
                 info.lpfnWndProc != &Window::SharedWndProc;
  if (foreign) return _className;
  String name = _className;
  name.Append(L".Thread");
  return name;
}

void Window::DestroyHandle() {
  if (!_handle) return;
  HWND handle = _handle;
  RevokeDrop();
  if (_oldWndProc) {
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(_oldWndProc));
    _oldWndProc = nullptr;
  }
  if (!AttachOnly) DestroyWindow(handle);
  // DestroyWindow already forgot the handle at WM_NCDESTROY when the procedure was still ours.
  if (_handle == handle) ForgetHandle();
}

void Window::AdoptHandle(HWND handle) {
  if (_handle && _handle != handle) WindowMap::Remove(_handle);
  _handle = handle;
  WindowMap::Add(handle, this);
}

// The window is gone (WM_NCDESTROY) or was never ours to destroy: forget the handle so nothing
// later touches a reused one.
void Window::ForgetHandle() {
  RevokeDrop();
  WindowMap::Remove(_handle);
  _handle = nullptr;
  _oldWndProc = nullptr;
  _createSeen = false;
  _mouseTracking = false;
  _focusState = false;
}

void Window::Parent_Set(Widget* parent) {
  Window* parentWindow = nullptr;
  if (parent) {
    parentWindow = dynamic_cast<Window*>(parent);
    if (!parentWindow) throw ExceptionInvalidArg(L"Window::Parent_Set: parent should be Window");
  }
  if (parentWindow == _parentWindow && parent == _parent) return;
  ObjectId self = ObjectId_Get();
  Widget::Parent_Set(parent);
  if (!Alive(self)) return;
  _parentWindow = parentWindow;
  // Taken out of a tree (its parent dying, say): no window is made just to be parentless.
  if (!parentWindow && !_handle) return;
  // Made now inside a parent that stands already, the window is made there on top of its
  // siblings: SetParent would only repeat that, at a dozen round trips to the window server under
  // Wine, for nearly every window the start builds.
  bool madeInside = !_handle && parentWindow && parentWindow->Handle_Get();
  EnsureHandle();
  if (!_handle) return;
  HWND target = parentWindow ? parentWindow->Handle_Get() : nullptr;
  if (madeInside && GetAncestor(_handle, GA_PARENT) == target) return;
  ::SetParent(_handle, target);
}

bool Window::IsVisible() { return _handle && (GetWindowLongW(_handle, GWL_STYLE) & WS_VISIBLE) != 0; }

void Window::SetVisible(bool visible) {
  if (visible == IsVisible()) return;
  EnsureHandle();
  if (!_handle) return;
  Dialog* dialog = !visible ? FocusedDialog(this) : nullptr;
  ShowWindow(_handle, visible ? SW_SHOW : SW_HIDE);
  if (dialog) dialog->PassFocusFrom(this);
}

bool Window::IsEnabledSelf() { return _handle && IsWindowEnabled(_handle); }

void Window::SetEnabledSelf(bool enabled) {
  if (enabled == IsEnabledSelf()) return;
  EnsureHandle();
  if (!_handle) return;
  Dialog* dialog = !enabled ? FocusedDialog(this) : nullptr;
  EnableWindow(_handle, enabled);
  if (dialog) dialog->PassFocusFrom(this);
}

void Window::OnEnabledChanged(bool enabled) {
  if (!_handle) return;
  Dialog* dialog = !enabled ? FocusedDialog(this) : nullptr;
  EnableWindow(_handle, enabled);
  if (dialog) dialog->PassFocusFrom(this);
}


RECT Window::GetBounds() {
  if (!_handle) return _bounds;
  RECT r{};
  GetWindowRect(_handle, &r);
  if (_parent && IsChild()) r = _parent->ScreenToClientRect(r);
  return r;
}

void Window::SetBounds(int left, int top, int right, int bottom) { SetBoundsEx(left, top, right, bottom, false); }

void Window::SetBoundsEx(int left, int top, int right, int bottom, bool force) {
  RECT r{left, top, right, bottom};
  RECT current = GetBounds();
  if (EqualRect(&r, &current) && !force) return;
  if (!_handle) {
    _bounds = r;
    return;
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(_handle, &placement);
  if (force || !EqualRect(&r, &placement.rcNormalPosition)) {
    // A shown top-level form is drawn again too: left undrawn, a form that re-centres itself once
    // it is up shows a black band where its caption was.
    bool repaint = AsForm() && (_parent || IsWindowVisible(_handle));
    // MoveWindow's own flags, and the parent's erase left to its next paint: MoveWindow would
    // erase it at once, a round trip to the window server for each move, though the toolkit's
    // windows paint their whole background themselves.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE | (repaint ? 0 : SWP_NOREDRAW);
    SetWindowPos(_handle, nullptr, left, top, right - left, bottom - top, flags);
    if (!repaint) {
      ++undrawnMoves;
      // What shows of the window now is whatever was there: even a window that comes back to
      // where it was painted last may find its place painted over by its parent meanwhile.
      _paintedBounds = RECT{0, 0, 0, 0};
    }
    OnBoundsChanged();
  }
}

unsigned UndrawnMoves_Get() { return undrawnMoves; }

RECT Window::GetClientRect() {
  EnsureHandle();
  RECT r{0, 0, 0, 0};
  if (_handle) ::GetClientRect(_handle, &r);
  return r;
}

void Window::SetClientRect(int left, int top, int right, int bottom) {
  EnsureHandle();
  if (!_handle) return;
  RECT client = GetClientRect();
  RECT wanted{left, top, right, bottom};
  if (EqualRect(&client, &wanted)) return;
  RECT b = GetBounds();
  SetBounds(b.left, b.top, b.right + (right - left) - (client.right - client.left),
            b.bottom + (bottom - top) - (client.bottom - client.top));
}

void Window::SetFont(Font& font) {
  if (font.Handle_Get() && font.Handle_Get() == _font.Handle_Get()) return;
  if (font.LogFont_Get().Equals(_font.LogFont_Get()) && (_font.Handle_Get() || !font.Handle_Get())) return;
  _font.Assign(font);
  if (_handle) ::SendMessageW(_handle, WM_SETFONT, reinterpret_cast<WPARAM>(_font.GetFontHandle()), FALSE);
}

POINT Window::MapPoint(int x, int y, bool toScreen) {
  EnsureHandle();
  POINT p{x, y};
  if (_handle) {
    if (toScreen) ::ClientToScreen(_handle, &p);
    else ::ScreenToClient(_handle, &p);
  }
  return p;
}

RECT Window::MapRect(const RECT& rect, bool toScreen) {
  POINT a = MapPoint(rect.left, rect.top, toScreen);
  POINT b = MapPoint(rect.right, rect.bottom, toScreen);
  return RECT{a.x, a.y, b.x, b.y};
}

POINT Window::ScreenToClient(int x, int y) { return MapPoint(x, y, false); }
RECT Window::ScreenToClientRect(const RECT& rect) { return MapRect(rect, false); }
POINT Window::ClientToScreen(int x, int y) { return MapPoint(x, y, true); }
RECT Window::ClientToScreenRect(const RECT& rect) { return MapRect(rect, true); }

bool Window::IsCaptured() { return _handle && GetCapture() == _handle; }

void Window::SetCapture(bool capture) {
  if (!capture) {
    ReleaseMouseCapture();
    return;
  }
  EnsureHandle();
  if (_handle) ::SetCapture(_handle);
}

namespace {
thread_local int focusSnapshots = 0;
thread_local HWND snapshotFocus = nullptr;
}  // namespace

Window::FocusSnapshot::FocusSnapshot() {
  if (focusSnapshots++ == 0) snapshotFocus = ::GetFocus();
}
Window::FocusSnapshot::~FocusSnapshot() { --focusSnapshots; }

bool Window::IsFocused() { return _handle && (focusSnapshots > 0 ? snapshotFocus : ::GetFocus()) == _handle; }

void Window::SetFocus(bool focus) {
  if (!focus || IsFocused()) return;
  EnsureHandle();
  if (_handle) ::SetFocus(_handle);
}

bool Window::IsChild() { return (_style & WS_CHILD) != 0; }
void Window::SetChild(bool child) { SetStyle(child ? (_style | WS_CHILD) : (_style & ~static_cast<DWORD>(WS_CHILD))); }

String Window::GetText() {
  if (TextCached || !_handle) return _text;
  int length = GetWindowTextLengthW(_handle);
  String text;
  if (length > 0) {
    wchar_t* buffer = new wchar_t[length + 1];
    int got = GetWindowTextW(_handle, buffer, length + 1);
    text.Assign(got, buffer);
    delete[] buffer;
  }
  _text = text;
  return _text;
}

void Window::SetText(const wchar_t* text) {
  if (!text) text = L"";
  if (TextCached && _text.Equals(text)) return;
  _text.Assign(text);
  if (_handle) SetWindowTextW(_handle, _text.Text());
  OnTextChanged();
}

// A window that does not clip its children paints over them, so all of them are drawn again after
// it: the system would stop at a child that clips its own, whose children then keep what the
// paint put over them (a list inside its frame shows black until something else redraws it).
void Window::InvalidateWithin(const RECT* rect) {
  UINT flags = RDW_INVALIDATE | RDW_ERASE;
  if (!(GetWindowLongW(_handle, GWL_STYLE) & WS_CLIPCHILDREN)) flags |= RDW_ALLCHILDREN;
  RedrawWindow(_handle, rect, nullptr, flags);
}

// A window off screen is not invalidated: the system keeps no update region for it, and the show
// that puts it on screen paints it whole. The start builds and fills every window hidden, and
// under Wine each invalidation is a round trip to the window server (some ninety per start).
void Window::Invalidate() {
  if (!_handle || _wholeInvalid || !IsWindowVisible(_handle)) return;
  InvalidateWithin(nullptr);
  if (_inPaint) _invalidatedInPaint = true;
  // Only a window of some size keeps an update region (the system drops it otherwise): only then
  // would further invalidations before its paint repeat this one.
  RECT client;
  _wholeInvalid = ::GetClientRect(_handle, &client) && !IsRectEmpty(&client);
}

void Window::InvalidateRect(const RECT& rect) {
  if (!_handle || _wholeInvalid || !IsWindowVisible(_handle)) return;
  InvalidateWithin(&rect);
  if (_inPaint) _invalidatedInPaint = true;
}

void Window::ForgetWholeInvalidBelow() {
  _wholeInvalid = false;
  for (int i = 0; i < Children_Get().Count_Get(); ++i)
    if (Window* child = dynamic_cast<Window*>(Children_Get()[i])) child->ForgetWholeInvalidBelow();
}

void Window::Scroll(int dx, int dy, const RECT* rect) {
  _wholeInvalid = false;
  if (!_handle || !IsShown()) return;
  // Scrolling copies the pixels through the window's own DC: during a paint that holds the class
  // DC it would take that DC from the paint, so the part is drawn again instead.
  if (PaintDC::ClassDcBusy(_handle))
    ::InvalidateRect(_handle, rect, TRUE);
  else
    ScrollWindow(_handle, dx, dy, rect, rect);
}

void Window::UpdateCursor() {
  POINT p = GetClientCursorPos();
  Cursor* cursor = nullptr;
  GetCursor(p.x, p.y, cursor);
  if (cursor) ::SetCursor(cursor->Handle_Get());
}

void Window::OnMouseEnter() {
  UpdateHoverGlyph();
  Widget::OnMouseEnter();
}

void Window::OnMouseLeave() {
  _mouseTracking = false;
  UpdateHoverGlyph();
  Widget::OnMouseLeave();
}

void Window::SetStyle(DWORD style) {
  if (style == _style) return;
  if (_handle && static_cast<DWORD>(GetWindowLongW(_handle, GWL_STYLE)) != style)
    SetWindowLongW(_handle, GWL_STYLE, static_cast<LONG>(style));
  _style = style;
}

void Window::SetExStyle(DWORD exStyle) {
  if (exStyle == _exStyle) return;
  if (_handle && static_cast<DWORD>(GetWindowLongW(_handle, GWL_EXSTYLE)) != exStyle)
    SetWindowLongW(_handle, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  _exStyle = exStyle;
}

void Window::SetTopMost() {
  if (!(_exStyle & WS_EX_TOPMOST)) SetExStyle(_exStyle | WS_EX_TOPMOST);
}

void Window::SetVScrollBar(bool show) { ShowBar(SB_VERT, WS_VSCROLL, show); }

void Window::SetHScrollBar(bool show) { ShowBar(SB_HORZ, WS_HSCROLL, show); }

void Window::ShowBar(int bar, DWORD styleBit, bool show) {
  if (!_handle) {
    SetStyle(show ? (_style | styleBit) : (_style & ~styleBit));
    return;
  }
  // ShowScrollBar sets the style bit itself and recomputes the frame; with the bit already set by
  // SetWindowLong it finds nothing to change and the bar never appears (nor takes its room).
  ShowScrollBar(_handle, bar, show);
  DWORD now = static_cast<DWORD>(GetWindowLongW(_handle, GWL_STYLE));
  _style = (_style & ~styleBit) | (now & styleBit);
}

RECT Window::GetFullClientRect() {
  RECT r = GetClientRect();
  if (_style & WS_VSCROLL) r.right += GetSystemMetrics(SM_CXVSCROLL);
  if (_style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

RECT Window::AdjustRect(int left, int top, int right, int bottom) {
  RECT r{left, top, right, bottom};
  AdjustWindowRectEx(&r, _style, FALSE, _exStyle);
  return r;
}

LRESULT Window::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  EnsureHandle();
  return _handle ? ::SendMessageW(_handle, msg, wParam, lParam) : 0;
}

void Window::SetAllowDrop(bool allow) {
  _allowDrop = allow;
  if (!_handle) return;
  if (allow) RegisterDrop();
  else RevokeDrop();
}

void Window::RegisterDrop() {
  if (_dropRegistered || !_handle) return;
  _dropRegistered = RegisterDragDrop(_handle, static_cast<IDropTarget*>(_dropTarget.Get())) == S_OK;
}

int Window::_dropDeferrals = 0;
std::vector<ObjectId> Window::_dropsPending;

void Window::DeferDropRegistration() { ++_dropDeferrals; }

void Window::ResumeDropRegistration() {
  if (_dropDeferrals == 0 || --_dropDeferrals > 0) return;
  std::vector<ObjectId> pending;
  pending.swap(_dropsPending);
  for (const ObjectId& id : pending)
    if (Window* window = ObjectIndex::Find<Window>(id))
      if (window->_allowDrop) window->RegisterDrop();
}

void Window::RevokeDrop() {
  if (!_dropRegistered) return;
  _dropRegistered = false;
  RevokeDragDrop(_handle);
}

void Window::OnDropTargetEvent(Object*&, DragDropArgs& args) {
  args.Handled = false;
  ObjectId self = ObjectId_Get();
  GlobalDragDrop.Invoke(args);
  if (!args.Handled && ObjectIndex::Find(self)) OnDragDrop(args);
}

void Window::DoDragDrop(const ObjectId& id) { _dragSource->DoDragDropObject(id); }

void Window::OnBoundsChanged() {
  RECT b = GetBounds();
  if (EqualRect(&b, &_lastBounds)) return;
  RECT old = _lastBounds;
  _lastBounds = b;
  _movedMessenger.Post();
  if (b.right - b.left != old.right - old.left || b.bottom - b.top != old.bottom - old.top) Layout();
}

void Window::OnMovedMessenger(Object*&, EventArgs&) {
  RECT b = GetBounds();
  if (!EqualRect(&b, &_paintedBounds) && !AsForm()) {
    Invalidate();
    // An edge or a bar is drawn apart from the client area, and a move without redraw leaves it
    // as stale (a two-pixel etched line is all frame: its new length stayed black).
    if (_handle && IsWindowVisible(_handle) && HasNonClientArea())
      RedrawWindow(_handle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  }
  _paintedBounds = b;
}

Glyph* Window::CaptureGlyph_Get() { return ObjectIndex::Find<Glyph>(captureGlyph); }
void Window::CaptureGlyph_Set(Glyph* glyph) { captureGlyph = glyph ? glyph->ObjectId_Get() : ObjectId(); }

bool Window::CaptureRecorded() { return !captureGlyph.IsEmpty(); }

void Window::ReleaseMouseCapture() {
  captureGlyph = ObjectId();
  ReleaseCapture();
}

Window* Window::DesktopWindow() {
  static Window* desktop = nullptr;
  if (!desktop) {
    desktop = new Window();
    desktop->AttachOnly = true;
    desktop->_handle = GetDesktopWindow();
  }
  return desktop;
}

int Window::ShowMessage(Window* owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
  HWND handle = nullptr;
  if (owner) {
    owner->EnsureHandle();
    handle = owner->Handle_Get();
  }
  return MessageBoxW(handle, text, caption, flags);
}
