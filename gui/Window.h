#pragma once
// A widget that owns a Win32 window. The handle is made lazily, parents first; one shared window
// procedure serves every class the toolkit registers or subclasses and turns messages into the
// widget's virtual operations. Mouse input is routed to windowless children (glyphs), painting
// may go through a back buffer, and every window carries its OLE drop target and drag source.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Holder.h"
#include "gui/DropSource.h"
#include "gui/DropTarget.h"
#include "gui/Widget.h"

class Glyph;

class Window : public Widget {
public:
  Window();
  ~Window() override;

  MultiDelegate<WndMsgArgs> Message;
  MultiDelegate<EventArgs> Created;
  MultiDelegate<EventArgs> Destroyed;

  // Widget's operations on the window.
  void Parent_Set(Widget* parent) override;
  bool IsVisible() override;
  void SetVisible(bool visible) override;
  bool IsEnabledSelf() override;
  void SetEnabledSelf(bool enabled) override;
  RECT GetBounds() override;
  void SetBounds(int left, int top, int right, int bottom) override;
  RECT GetClientRect() override;
  void SetClientRect(int left, int top, int right, int bottom) override;
  void SetFont(Font& font) override;
  POINT ScreenToClient(int x, int y) override;
  RECT ScreenToClientRect(const RECT& rect) override;
  POINT ClientToScreen(int x, int y) override;
  RECT ClientToScreenRect(const RECT& rect) override;
  void SetBoundsEx(int left, int top, int right, int bottom, bool force) override;
  bool IsCaptured() override;
  void SetCapture(bool capture) override;
  bool IsFocused() override;
  void SetFocus(bool focus) override;
  bool IsChild() override;
  void SetChild(bool child) override;
  String GetText() override;
  void SetText(const wchar_t* text) override;
  void Invalidate() override;
  void InvalidateRect(const RECT& rect) override;
  void Scroll(int dx, int dy, const RECT* rect) override;
  void UpdateCursor() override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnEnabledChanged(bool enabled) override;

  // 83-96.
  virtual int Create();
  virtual void OnCreate();
  virtual void OnDestroy();
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnNotify(NMHDR* nmhdr, Window* control, UINT_PTR idFrom, UINT code);
  virtual LRESULT OnNotifyReflect(NMHDR* nmhdr, UINT code);
  virtual void OnNcLButtonDown(WPARAM hitTest, int x, int y);
  virtual void OnDrawItem(WPARAM controlId, LPARAM drawItem);
  virtual void OnCommandReflect(UINT code);
  virtual void OnCommand(Window* control, UINT code);
  virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual bool OnSysCommand(WPARAM command, unsigned x, unsigned y);
  virtual void OnWindowPosChanging(LPARAM windowPos);
  virtual void OnActivateApp(bool active);
  // After a system control with DoubleBuffer drew itself into the back buffer: what the window
  // draws over the control's own painting before the buffer is shown.
  virtual void OnControlPrinted(DC& dc) { (void)dc; }

  HWND Handle_Get() const { return _handle; }
  void EnsureHandle();
  void DestroyHandle();
  // A window made by the system for this object (a dialog box, a combo box's edit field): the
  // object takes the handle and enters the handle map.
  void AdoptHandle(HWND handle);
  void SetClassName(const wchar_t* name) { _className.Assign(name); }
  const String& ClassName_Get() const { return _className; }
  uint32_t ClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  DWORD Style_Get() const { return _style; }
  DWORD ExStyle_Get() const { return _exStyle; }
  void SetStyle(DWORD style);
  void SetExStyle(DWORD exStyle);
  void SetTopMost();
  void SetVScrollBar(bool show);
  void SetHScrollBar(bool show);
  RECT GetFullClientRect();
  RECT AdjustRect(int left, int top, int right, int bottom);
  LRESULT SendMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT SendCommand(WPARAM wParam) { return SendMessage(WM_COMMAND, wParam, 0); }
  void SetAllowDrop(bool allow);
  bool AllowDrop_Get() const { return _allowDrop; }
  // Each registration as a drop target costs the system about a millisecond; a window full of
  // controls would wait for dozens before it first shows. While deferred (counted, GUI thread),
  // the windows made keep their registration; the last resume makes those of the windows still
  // there and still accepting drops.
  static void DeferDropRegistration();
  static void ResumeDropRegistration();
  bool IsSubclassed() const { return _oldWndProc != nullptr; }
  // While one lives on this thread, IsFocused answers from the focus window read when it was
  // made: a search over many windows asks the system once, not once per window (each a round
  // trip to the window server under Wine).
  class FocusSnapshot {
  public:
    FocusSnapshot();
    ~FocusSnapshot();
    FocusSnapshot(const FocusSnapshot&) = delete;
    FocusSnapshot& operator=(const FocusSnapshot&) = delete;
  };
  bool DropRegistered_Get() const { return _dropRegistered; }
  DropTarget& DropTarget_Get() { return *_dropTarget; }
  DropSource& DragSource_Get() { return *_dragSource; }
  // Drags one object of this program (a tool, a pane, a set of tree nodes) by its id.
  void DoDragDrop(const ObjectId& id);

  // Sees every drop-target event of every window first; a handler that sets Handled keeps the
  // window's own OnDragDrop out.
  static MultiDelegate<DragDropArgs> GlobalDragDrop;

  bool AttachOnly = false;
  bool TextCached = true;
  // Paints go through a back buffer; a system control's own painting too, asked for with
  // WM_PRINTCLIENT (under Wine a themed part drawn straight into a window costs display-cache
  // round trips that a DIB section does not).
  bool DoubleBuffer = false;
  // The window's own painting fills every part of it that its children leave free: a parent
  // whose children are all such windows need not paint beneath them.
  bool OpaquePaint = false;

  // The glyph that holds the mouse capture, if it still lives.
  static Glyph* CaptureGlyph_Get();
  static void CaptureGlyph_Set(Glyph* glyph);
  // A glyph was recorded as holding the capture, alive or not.
  static bool CaptureRecorded();
  // Forgets the capture glyph and releases the capture.
  static void ReleaseMouseCapture();
  // The desktop's window, attached on first request, never destroyed by the object.
  static Window* DesktopWindow();
  static int ShowMessage(Window* owner, const wchar_t* text, const wchar_t* caption, UINT flags);
  // The one procedure of every toolkit window.
  static LRESULT CALLBACK SharedWndProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);

protected:
  // For a window that checks the system's update region itself before it asks again.
  void ForgetWholeInvalid() { _wholeInvalid = false; }

  void Dispose() override;
  // Bounds after WM_SIZE or WM_WINDOWPOSCHANGED.
  void OnBoundsChanged();
  void ForgetHandle();
  // The key routing of a key-down through the form: preview, the receiver, the form, the form's
  // children; handled tells whether some widget took the key.
  LRESULT RouteKey(WPARAM key, bool* handled = nullptr);
  // WndProc's 0 means "not handled" and the default procedure answers; a handler whose answer is
  // 0 (FALSE to WM_QUERYENDSESSION) calls this first so that the 0 goes back as it is.
  void AnswerZero() { _answerZero = true; }

  RECT _bounds{0, 0, 0, 0};

private:
  // Invalidates rect (all of the client area when null), with every child when this window does
  // not clip them.
  void InvalidateWithin(const RECT* rect);
  // The name the window's class is registered under on this thread.
  String RegisteredClassName();
  // Shows or hides one of the window's own scroll bars and keeps Style's bit in step with the window.
  void ShowBar(int bar, DWORD styleBit, bool show);
  // The steps of the shared procedure for this window's message.
  LRESULT Dispatch(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT RouteWheel(WPARAM wParam);
  void RouteScroll(UINT msg, WPARAM wParam, LPARAM lParam);
  // Client and screen coordinates through the handle; unchanged without one.
  POINT MapPoint(int x, int y, bool toScreen);
  RECT MapRect(const RECT& rect, bool toScreen);
  void PaintLoop();
  // The window and its windows below take invalidations again.
  void ForgetWholeInvalidBelow();
  // A system control's paint through a back buffer; false when no buffer could be made.
  bool PaintControlBuffered();
  // Whether the window has a frame, a caption or shown scroll bars around its client area.
  bool HasNonClientArea();
  // Whether the window's visible children hide all of its client area and paint all of what they
  // hide (a window of ours only).
  bool CoveredByChildren();
  // Whether the window and its children paint every pixel of it.
  bool PaintsItsWholeArea();
  // Validates the window without painting it when its children cover it; true when it did.
  bool SkipPaintIfCovered();
  // The same for every window inside this one that waits to paint.
  void SkipCoveredPaints();
  void UpdateHoverGlyph();
  Glyph* GlyphAt(int x, int y);
  void OnMovedMessenger(Object*& sender, EventArgs& args);
  void OnDropTargetEvent(Object*& sender, DragDropArgs& args);
  void OnFocusMessage(bool gained, HWND other);
  void RegisterDrop();
  void RevokeDrop();

  static int _dropDeferrals;
  static std::vector<ObjectId> _dropsPending;

  String _className;
  Window* _parentWindow = nullptr;
  DWORD _style = 0;
  DWORD _exStyle = 0;
  String _text;
  bool _createSeen = false;
  RECT _lastBounds{0, 0, 0, 0};
  WNDPROC _oldWndProc = nullptr;
  bool _answerZero = false;
  // The whole client area is known to wait for a paint: further invalidations would only repeat
  // it, each a server round trip. Cleared by whatever paints, validates, resizes or scrolls.
  bool _wholeInvalid = false;
  // A paint is in progress, and whether this program invalidated the window again meanwhile:
  // only then is the update region asked for once more before the paint returns.
  bool _inPaint = false;
  bool _invalidatedInPaint = false;
  bool _focusState = false;
  Messenger _movedMessenger;
  RECT _paintedBounds{0, 0, 0, 0};
  bool _mouseTracking = false;
  bool _allowDrop = false;
  bool _dropRegistered = false;
  ObjectId _hoverGlyph;
  Holder<DropTarget> _dropTarget;
  Holder<DropSource> _dragSource;
  HWND _handle = nullptr;
};

// Runs body; a library exception leaving it ends the program here with its text, so nothing is
// thrown through the system's frames (window procedures, COM methods).
template <class F> auto AtBoundary(F body) -> decltype(body());
void EndAtBoundary(const wchar_t* text);

template <class F> auto AtBoundary(F body) -> decltype(body()) {
  try {
    return body();
  } catch (const Exception& e) {
    EndAtBoundary(e.Message_Get());
  } catch (const ExceptionNative& e) {
    EndAtBoundary(e.Message_Get());
  } catch (...) {
    EndAtBoundary(L"unknown exception");
  }
  return decltype(body())();
}
