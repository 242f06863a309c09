// The shared window procedure and the dispatch of messages to the widget operations: mouse routing
// to glyphs, key and wheel routing through the form, focus, scrolling and the paint loop. Every
// call that may destroy the window is followed by a look-up of its ObjectId.
#include <cwchar>

#include "foundation/Rect.h"
#include "gui/PaintCursor.h"
#include "gui/Form.h"
#include "gui/Glyph.h"
#include "gui/Window.h"
#include "gui/WindowHandlers.h"
#include "gui/WindowMap.h"
#include "gui/draw/BackBuffer.h"
#include "gui/draw/DC.h"

namespace {

bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

constexpr UINT TrayCallbackMessage = WM_USER + 3;

MouseArgs MakeMouseArgs(WPARAM wParam, LPARAM lParam) {
  MouseArgs args;
  args.KeyState = wParam;
  args.X = static_cast<short>(LOWORD(lParam));
  args.Y = static_cast<short>(HIWORD(lParam));
  return args;
}

LRESULT ChangeInputLanguage(LPARAM lParam) {
  KeyboardLayouts& layouts = KeyboardLayouts::Get();
  HKL wanted = reinterpret_cast<HKL>(lParam);
  if (wanted == layouts.Current()) return 0;
  int count = layouts.List(0, nullptr);
  if (count <= 0) return 0;
  HKL* installed = new HKL[count];
  count = layouts.List(count, installed);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = installed[i] == wanted;
  delete[] installed;
  if (found) {
    layouts.Activate(wanted, KLF_REORDER);
  } else {
    wchar_t id[16];
    std::swprintf(id, 16, L"%08x", static_cast<unsigned>(static_cast<uint32_t>(lParam)));
    layouts.Load(id, KLF_ACTIVATE);
  }
  return 0;
}

// A child window without frame, edge or scroll bar: its client area is the whole window.
bool IsBareChild(HWND handle) {
  const LONG frame = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL;
  const LONG edges = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
  LONG style = GetWindowLongW(handle, GWL_STYLE);
  return (style & WS_CHILD) && !(style & frame) && !(GetWindowLongW(handle, GWL_EXSTYLE) & edges);
}

// Runs draw on a DIB back buffer standing for rect of the paint (its window origin at rect's
// corner) and copies the buffer to the window; false, with nothing drawn, when no buffer could be
// made.
template <class Draw> bool DrawBuffered(PaintDC& paint, const RECT& rect, Draw draw) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  BackBuffer buffer(&paint, width, height);
  MemoryDC* memory = buffer.Dc_Get();
  if (!memory) return false;
  POINT origin = memory->GetWindowOrg();
  memory->SetWindowOrg(rect.left, rect.top);
  draw(*memory);
  memory->SetWindowOrg(origin.x, origin.y);
  paint.Reclaim();
  paint.BitBlt(*memory, rect.left, rect.top, width, height, 0, 0, SRCCOPY);
  return true;
}

}  // namespace

LRESULT CALLBACK Window::SharedWndProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
  PaintCursor::Scope cursorScope(msg);
  return AtBoundary([&]() -> LRESULT {
    Window* window = WindowMap::Find(handle);
    if (!window) return DefWindowProcW(handle, msg, wParam, lParam);
    ObjectId self = window->ObjectId_Get();
    LRESULT result = window->Dispatch(handle, msg, wParam, lParam);
    // The window is gone: its children's objects may live on, so the handle is forgotten here and
    // no later DestroyHandle touches a dead or reused one.
    if (msg == WM_NCDESTROY && Alive(self) && window->_handle == handle) window->ForgetHandle();
    if (msg == WM_WINDOWPOSCHANGED && Alive(self) && window->_handle == handle) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // A move or a new size may bring into view what was clipped away, which the system does
      // not invalidate under SWP_NOREDRAW: the window and those below it take invalidations again.
      if (pos && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) window->ForgetWholeInvalidBelow();
    }
    return result;
  });
}

LRESULT Window::Dispatch(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
  ObjectId self = ObjectId_Get();
  LRESULT result = OnMessage(msg, wParam, lParam);
  if (result) return result;
  if (!Alive(self)) return DefWindowProcW(handle, msg, wParam, lParam);
  if (msg == WM_INPUTLANGCHANGEREQUEST) return ChangeInputLanguage(lParam);
  // A paint (ours or the control's own) validates; a new size may leave new parts outside the
  // update region.
  if (msg == WM_PAINT || msg == WM_SIZE) _wholeInvalid = false;
  if (msg == WM_ERASEBKGND) PaintDC::NoteLent(handle, reinterpret_cast<HDC>(wParam));
  _answerZero = false;
  result = WndProc(msg, wParam, lParam);
  if (result) return result;
  if (!Alive(self)) return DefWindowProcW(handle, msg, wParam, lParam);
  if (_answerZero) {
    _answerZero = false;
    return 0;
  }
  return _oldWndProc ? CallWindowProcW(_oldWndProc, handle, msg, wParam, lParam)
                     : DefWindowProcW(handle, msg, wParam, lParam);
}

LRESULT Window::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!Message.HasHandlers()) return 0;
  WndMsgArgs args;
  args.Msg = msg;
  args.WParam = wParam;
  args.LParam = lParam;
  Message.Invoke(args);
  return args.Result;
}

void Window::OnCreate() {
  if (_font.Handle_Get()) ::SendMessageW(_handle, WM_SETFONT, reinterpret_cast<WPARAM>(_font.GetFontHandle()), FALSE);
  if (_allowDrop) {
    if (_dropDeferrals > 0) _dropsPending.push_back(ObjectId_Get());
    else RegisterDrop();
  }
  Created.Invoke();
}

void Window::OnDestroy() {
  if (_allowDrop) {
    _allowDrop = false;
    RevokeDrop();
  }
  Destroyed.Invoke();
}

LRESULT Window::OnNotify(NMHDR* nmhdr, Window* control, UINT_PTR, UINT code) {
  return control->OnNotifyReflect(nmhdr, code);
}
LRESULT Window::OnNotifyReflect(NMHDR*, UINT) { return 0; }
void Window::OnNcLButtonDown(WPARAM, int, int) {}
void Window::OnDrawItem(WPARAM, LPARAM) {}
void Window::OnCommandReflect(UINT) {}
void Window::OnCommand(Window*, UINT) {}
bool Window::OnSysCommand(WPARAM, unsigned, unsigned) { return false; }
void Window::OnWindowPosChanging(LPARAM) {}
void Window::OnActivateApp(bool) {}

LRESULT Window::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  IMenuMessageHandler* menus = WindowHandlers::Menu;
  switch (msg) {
    case WM_PAINT:
      if (!_oldWndProc) {
        ObjectId self = ObjectId_Get();
        PaintLoop();
        // The loop validated what it painted and left only what it wants painted again; the
        // default answer would validate that too, taking the window's DC once more (the class
        // DC, from the paint this one may be nested in).
        if (Alive(self)) _answerZero = true;
      } else if (DoubleBuffer && PaintControlBuffered()) {
        _answerZero = true;
      }
      return 0;
    case WM_NCPAINT:
      // A window of ours without frame or bars has nothing to draw there; the default answer
      // would still fetch a window DC and its visible region from the server for each paint.
      if (!_oldWndProc && !HasNonClientArea()) _answerZero = true;
      return 0;
    case WM_NCCALCSIZE:
      // The proposed window rectangle is already the client area of a bare child; the default
      // answer works that out anew for every move, through the theme's hooks.
      if (!_oldWndProc && IsBareChild(_handle)) _answerZero = true;
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (lParam == 0) RouteScroll(msg, wParam, lParam);
      return 0;
    case WM_CREATE: {
      _createSeen = true;
      ObjectId self = ObjectId_Get();
      OnCreate();
      if (Alive(self)) UpdateSkin();
      return 0;
    }
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      OnBoundsChanged();
      return 0;
    case WM_ACTIVATE:
    case WM_SHOWWINDOW:
      RequestShownUpdate();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      OnFocusMessage(msg == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam != 0);
      return 0;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_MENU) {
        if (menus) menus->HandleMenuMessage(this, msg, wParam, lParam);
      } else {
        OnDrawItem(wParam, lParam);
      }
      return 0;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_MENU && menus) menus->HandleMenuMessage(this, msg, wParam, lParam);
      return 0;
    }
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCOMMAND:
      if (menus) menus->HandleMenuMessage(this, msg, wParam, lParam);
      return 0;
    case WM_MENUCHAR:
      return menus ? menus->HandleMenuMessage(this, msg, wParam, lParam) : 0;
    case WM_WINDOWPOSCHANGING:
      OnWindowPosChanging(lParam);
      return 0;
    case WM_NOTIFY: {
      auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
      Window* control = nmhdr ? WindowMap::Find(nmhdr->hwndFrom) : nullptr;
      return control ? OnNotify(nmhdr, control, nmhdr->idFrom, nmhdr->code) : 0;
    }
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown(wParam, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return RouteKey(wParam);
    case WM_COMMAND: {
      UINT code = HIWORD(wParam);
      if (lParam == 0) {
        if (code == 0 && menus) menus->HandleMenuMessage(this, msg, wParam, lParam);
        return 0;
      }
      Window* control = WindowMap::Find(reinterpret_cast<HWND>(lParam));
      if (!control) return 0;
      ObjectId controlId = control->ObjectId_Get();
      OnCommand(control, code);
      if (Alive(controlId)) control->OnCommandReflect(code);
      return 0;
    }
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam, LOWORD(lParam), HIWORD(lParam)) ? 1 : 0;
    case WM_MOUSEMOVE:
      if (!_mouseTracking) {
        _mouseTracking = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, _handle, 0};
        TrackMouseEvent(&track);
        ObjectId self = ObjectId_Get();
        OnMouseEnter();
        if (!Alive(self)) return 0;
      }
      return RouteMouse(msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return RouteMouse(msg, wParam, lParam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
      MouseArgs args = MakeMouseArgs(wParam, lParam);
      if (msg == WM_RBUTTONDOWN) OnRightMouseDown(args);
      else if (msg == WM_RBUTTONUP) OnRightMouseUp(args);
      else if (msg == WM_RBUTTONDBLCLK) OnRightDoubleClick(args);
      else if (msg == WM_MBUTTONDOWN) OnMiddleMouseDown(args);
      else if (msg == WM_MBUTTONUP) OnMiddleMouseUp(args);
      else OnMiddleDoubleClick(args);
      return 0;
    }
    case WM_MOUSEWHEEL:
      return RouteWheel(wParam);
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case TrayCallbackMessage:
      if (WindowHandlers::Tray) WindowHandlers::Tray->HandleTrayCallback(this, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

void Window::RouteScroll(UINT msg, WPARAM wParam, LPARAM) {
  static const uint32_t codes[] = {0x4, 0x8, 0x40, 0x80, 0x200, 0x100, 0x10, 0x20, 0x400};
  uint32_t flags = msg == WM_VSCROLL ? 0x1 : 0x2;
  unsigned code = LOWORD(wParam);
  if (code < sizeof(codes) / sizeof(codes[0])) flags |= codes[code];
  ObjectId self = ObjectId_Get();
  if (msg == WM_VSCROLL) OnVScroll(flags);
  else OnHScroll(flags);
  if (Alive(self)) OnScroll(flags);
}

void Window::OnFocusMessage(bool gained, HWND other) {
  ObjectId self = ObjectId_Get();
  RequestFocusUpdate();
  if (!Alive(self) || gained == _focusState) return;
  _focusState = gained;
  OnFocusChanged(gained, WindowMap::Find(other));
}

Glyph* Window::GlyphAt(int x, int y) {
  WidgetList& children = Children_Get();
  for (int i = children.Count_Get() - 1; i >= 0; --i) {
    Glyph* glyph = dynamic_cast<Glyph*>(children[i]);
    if (glyph && glyph->IsVisible() && Rect(glyph->GetBounds()).Contains(x, y)) return glyph;
  }
  return nullptr;
}

void Window::UpdateHoverGlyph() {
  Glyph* hover = ObjectIndex::Find<Glyph>(_hoverGlyph);
  if (hover && hover->GetOwnerWindow() != this) hover = nullptr;
  if (!hover) _hoverGlyph = ObjectId();
  POINT p = GetClientCursorPos();
  Glyph* under = _handle ? GlyphAt(p.x, p.y) : nullptr;
  if (under == hover) return;
  ObjectId underId = under ? under->ObjectId_Get() : ObjectId();
  if (hover) hover->OnMouseLeave();
  _hoverGlyph = underId;
  if (Glyph* entered = ObjectIndex::Find<Glyph>(underId)) entered->OnMouseEnter();
}

LRESULT Window::RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  MouseArgs args = MakeMouseArgs(wParam, lParam);
  Glyph* captured = CaptureGlyph_Get();
  // A capture glyph that died leaves its record behind: then the hit test decides, not the
  // window's own capture that the glyph took for it.
  bool windowHolds = IsCaptured() && !captured && !CaptureRecorded();
  if (msg == WM_MOUSEMOVE) {
    ObjectId self = ObjectId_Get();
    UpdateHoverGlyph();
    if (!Alive(self)) return 0;
    captured = CaptureGlyph_Get();
  }
  Glyph* target = nullptr;
  if (!windowHolds) target = captured && captured->GetOwnerWindow() == this ? captured : GlyphAt(args.X, args.Y);
  Widget* receiver = this;
  if (target) {
    RECT b = target->GetBounds();
    args.X -= b.left;
    args.Y -= b.top;
    receiver = target;
  }
  switch (msg) {
    case WM_MOUSEMOVE: receiver->OnMouseMove(args); break;
    case WM_LBUTTONDOWN: receiver->OnMouseDown(args); break;
    case WM_LBUTTONUP: receiver->OnMouseUp(args); break;
    default: receiver->OnMouseDoubleClick(args); break;
  }
  return 0;
}

LRESULT Window::RouteKey(WPARAM key, bool* handled) {
  if (handled) *handled = false;
  Form* form = GetFormOrSelf();
  if (!form) return 0;
  KeyArgs args;
  args.Key = static_cast<unsigned>(key);
  ObjectId formId = form->ObjectId_Get();
  ObjectId self = ObjectId_Get();
  auto stopped = [&] { return args.Handled || !Alive(formId) || !Alive(self); };
  auto children = [&](bool preview) {
    WidgetList& list = form->Children_Get();
    for (int i = 0; !stopped() && i < list.Count_Get(); ++i) {
      if (!list[i]->IsVisible()) continue;
      if (preview) list[i]->OnPreviewKeyDown(args);
      else list[i]->OnKeyDown(args);
    }
  };
  form->OnPreviewKeyDown(args);
  if (!stopped()) children(true);
  if (!stopped()) OnKeyDown(args);
  if (!stopped() && static_cast<Widget*>(form) != this && form->IsVisible()) form->OnKeyDown(args);
  if (!stopped()) children(false);
  if (handled) *handled = args.Handled;
  return args.Result ? 1 : 0;
}

LRESULT Window::RouteWheel(WPARAM wParam) {
  Form* form = GetFormOrSelf();
  if (!form) return 0;
  // The sign comes from the signed high word: on x64 wParam's upper half is 0, so wParam itself
  // never looks negative.
  int delta = static_cast<short>(HIWORD(wParam));
  MouseArgs args;
  args.Delta = delta / WHEEL_DELTA;
  if (args.Delta == 0) args.Delta = delta < 0 ? -1 : 1;
  ObjectId formId = form->ObjectId_Get();
  if (form->IsVisible()) form->OnMouseWheel(args);
  WidgetList& list = form->Children_Get();
  for (int i = 0; !args.Handled && Alive(formId) && i < list.Count_Get(); ++i)
    if (list[i]->IsVisible()) list[i]->OnMouseWheel(args);
  return args.Handled ? 1 : 0;
}

void Window::PaintLoop() {
  ObjectId self = ObjectId_Get();
  // Nothing of a window under its children shows: it is validated instead of painted. A form
  // does so for every such window inside it before it paints, as a show or a resize invalidates
  // them all at once and each paint costs the system several round trips.
  if (!IsChild()) SkipCoveredPaints();
  if (!Alive(self) || !_handle || SkipPaintIfCovered()) return;
  // The update region is asked after a pass only when this program invalidated the window during
  // it, and never before the first: a WM_PAINT comes only with one, and whatever else invalidates
  // the window meanwhile brings a WM_PAINT of its own. Asking costs two round trips each time.
  // A pass whose drawing was repaired leaves the next one to the message loop: a paint that
  // lends its DC each time would otherwise never end.
  bool repaired = false;
  do {
    _wholeInvalid = false;
    _invalidatedInPaint = false;
    PaintDC paint;
    if (!paint.Begin(_handle)) return;
    _inPaint = true;
    RECT rect = paint.PaintRect_Get();
    if (DoubleBuffer && IsRectNotEmpty(rect)) {
      DrawBuffered(paint, rect, [&](DC& memory) { Paint(memory, rect); });
    } else if (IsRectNotEmpty(rect)) {
      Paint(paint, rect);
    }
    // The paint may have destroyed the window's object.
    if (Alive(self)) _inPaint = false;
    paint.Release();
    repaired = paint.Repaired_Get();
  } while (!repaired && Alive(self) && _handle && _invalidatedInPaint && GetUpdateRect(_handle, nullptr, FALSE));
}

bool Window::PaintControlBuffered() {
  PaintDC paint;
  if (!paint.Begin(_handle)) return false;
  RECT rect = paint.PaintRect_Get();
  if (!IsRectNotEmpty(rect)) return true;
  ObjectId self = ObjectId_Get();
  auto print = [&](DC& dc) {
    CallWindowProcW(_oldWndProc, _handle, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Handle_Get()), PRF_CLIENT);
    if (Alive(self)) OnControlPrinted(dc);
  };
  // Without a buffer the control draws straight into the window.
  if (!DrawBuffered(paint, rect, print)) print(paint);
  return true;
}

bool Window::HasNonClientArea() {
  RECT window, client;
  if (!_handle || !::GetWindowRect(_handle, &window) || !::GetClientRect(_handle, &client)) return true;
  return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

bool Window::CoveredByChildren() {
  if (!_handle || _oldWndProc || HasNonClientArea()) return false;
  RECT client;
  ::GetClientRect(_handle, &client);
  if (!IsRectNotEmpty(client)) return false;
  HRGN open = CreateRectRgnIndirect(&client);
  int kind = SIMPLEREGION;
  for (int i = 0; i < Children_Get().Count_Get() && kind != NULLREGION; ++i) {
    Window* child = dynamic_cast<Window*>(Children_Get()[i]);
    HWND h = child ? child->_handle : nullptr;
    // A child that lets its parent show through covers nothing.
    if (!h || !IsWindowVisible(h) || (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
    if (!child->PaintsItsWholeArea()) continue;
    RECT r = child->GetBounds();
    HRGN part = CreateRectRgnIndirect(&r);
    kind = CombineRgn(open, open, part, RGN_DIFF);
    DeleteObject(part);
  }
  DeleteObject(open);
  return kind == NULLREGION;
}

bool Window::PaintsItsWholeArea() {
  // A system control paints all of itself, but for a group box and the frame kinds of a static
  // control, which draw a frame and leave the inside to their parent. A window of ours does when
  // it fills its background, draws through a back buffer, says its painting fills it, or is
  // hidden under such children; any other may leave parts for its parent's paint to show through.
  if (_oldWndProc) {
    wchar_t name[16] = {};
    GetClassNameW(_handle, name, 16);
    DWORD style = static_cast<DWORD>(GetWindowLongW(_handle, GWL_STYLE));
    if (_wcsicmp(name, L"Button") == 0) return (style & BS_TYPEMASK) != BS_GROUPBOX;
    if (_wcsicmp(name, L"Static") == 0) {
      DWORD kind = style & SS_TYPEMASK;
      return kind != SS_BLACKFRAME && kind != SS_GRAYFRAME && kind != SS_WHITEFRAME && kind != SS_ETCHEDFRAME &&
             kind != SS_ETCHEDHORZ && kind != SS_ETCHEDVERT;
    }
    return true;
  }
  return BackgroundFill || DoubleBuffer || OpaquePaint || CoveredByChildren();
}

bool Window::SkipPaintIfCovered() {
  if (!CoveredByChildren()) return false;
  _wholeInvalid = false;
  RedrawWindow(_handle, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOINTERNALPAINT | RDW_NOCHILDREN);
  return true;
}

void Window::SkipCoveredPaints() {
  for (int i = 0; i < Children_Get().Count_Get(); ++i) {
    Window* child = dynamic_cast<Window*>(Children_Get()[i]);
    if (!child || !child->_handle || !IsWindowVisible(child->_handle)) continue;
    child->SkipPaintIfCovered();
    child->SkipCoveredPaints();
  }
}
