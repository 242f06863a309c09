// The text canvas: measuring, painting with the selection, hit tests, mouse selection with
// scrolling while dragging outside, and copying.
#include "tools/viewer/TextPainter.h"

#include <algorithm>

#include "settings/texts/LangGui.h"
#include "controls/commands/MenuItem.h"
#include "gui/Clipboard.h"
#include "gui/draw/DC.h"
#include "tools/viewer/ViewerCtrlBase.h"

namespace {

// The high bit says that the key is down; the low bit is only its toggle state.
bool IsKeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

const wchar_t* NoPreviewText() {
  LangGui* texts = LangGui::Instance();
  return texts ? texts->GuiTools.NoPreviewAvailable.Text_Get().Text() : L"No preview available";
}

}  // namespace

TextPainter::TextPainter() {
  FocusOnClick = true;
  // Drawn straight into the window: each paint fills its rectangle once and draws text over it,
  // which shows no flicker, while a back buffer of the whole canvas costs a copy of every pixel to
  // the display per page (twenty times the drawing itself under X).
  SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  // Scrolling has to go on while the mouse rests outside the window and sends no moves, hence a
  // timer.
  _dragTimer.Interval_Set(10);
  _dragTimer.Tick.Bind(this, &TextPainter::OnDragTimer);
  // Each pass of the thread's timers takes one slice. A timer message comes only when nothing
  // else waits, so paints and keys go first; a call posted again from each slice ran every slice
  // in one go, before even the first page was painted.
  _measureTimer.Interval_Set(1);
  _measureTimer.Tick.Bind(this, &TextPainter::OnMeasureTimer);
}

TextPainter::~TextPainter() { DisposeOnce(); }

void TextPainter::Dispose() {
  // Both timers call back into this object, so they stop before anything is released.
  _dragTimer.Stop();
  _measureTimer.Stop();
  _document.Release();
  AutoScrollCtrl::Dispose();
}

void TextPainter::OnCreate() {
  AutoScrollCtrl::OnCreate();
  if (Handle_Get()) {
    ClientDC dc(Handle_Get());
    // At least 1, because Paint and HitTest divide by it.
    _lineHeight = std::max(dc.GetTextHeight(&GetFont()), 1);
  }
}

void TextPainter::Document_Set(TextImage* document) {
  // The viewer passes its document at every update; returning here keeps the scroll position, the
  // selection and the widths measured so far.
  if (document == _document.Get()) return;
  _document.Assign(document);
  _measureTimer.Stop();
  HScrollPos_Set(0);
  VScrollPos_Set(0);
  _longest = 0;
  _measured = 0;
  // MeasureLines does nothing without a window, so one is made first.
  EnsureHandle();
  {
    ClientDC dc(Handle_Get());
    _lineHeight = std::max(dc.GetTextHeight(&GetFont()), 1);
  }
  int count = LineCount();
  // The first slice is measured at once and the timer takes the rest: of 10,000 lines, 4,000 are
  // measured here, then 4,000 and 2,000 in two ticks.
  MeasureLines(0, std::min(count, MeasureSlice));
  if (_measured < count) _measureTimer.Start();
  RequestLayout();
  Invalidate();
  // Positions of the old document mean nothing in the new one. Two equal positions are an empty
  // selection.
  _anchor = Position();
  _end = Position();
}

void TextPainter::MeasureLines(int from, int to) {
  if (from >= to || !Handle_Get()) return;
  ClientDC dc(Handle_Get());
  DcSelection font(dc, &GetFont());
  // Starts from the widest line so far, so the width only grows from slice to slice. The flags and
  // tab length are those PaintLine draws with; others would give widths that do not fit the drawn
  // text.
  int64_t widest = _longest;
  for (int i = from; i < to; ++i) {
    int length = _document->LineLength(i);
    if (length == 0) continue;
    widest = std::max<int64_t>(widest, dc.GetTextExtent(_document->Line(i), length, nullptr, TextFlags, TabLength).cx);
  }
  _longest = widest;
  _measured = to;
}

void TextPainter::OnMeasureTimer(Object*&, EventArgs&) {
  if (!_document || !Handle_Get()) {
    _measureTimer.Stop();
    return;
  }
  int count = LineCount();
  int64_t before = _longest;
  MeasureLines(_measured, std::min(count, _measured + MeasureSlice));
  if (_measured >= count) _measureTimer.Stop();
  // The line count is known from the start, so only a wider line changes the content size.
  if (_longest != before) RequestLayout();
}

void TextPainter::OnLayout() {
  // Paint puts the first line flush with the top edge, while HitTest adds the scroll position to
  // y. The two agree exactly only at multiples of the line height, so one scroll step is one line.
  VStep_Set(_lineHeight);
  // Widened before the multiplication: 150,000,000 lines of 16 pixels make 2,400,000,000, more
  // than an int holds.
  ContentSize_Set(LeftMargin + RightMargin + _longest, static_cast<int64_t>(LineCount()) * _lineHeight);
  AutoScrollCtrl::OnLayout();
}

void TextPainter::PaintLine(DC& dc, int index, int x0, int top, int right, int from, int to, COLORREF text,
                            COLORREF selText, COLORREF selBack) {
  const wchar_t* line = _document->Line(index);
  int length = _document->LineLength(index);
  int bottom = top + _lineHeight;
  // Without a selected part the line goes out in one call, and its tab stops count from the start
  // of the line.
  if (from >= to) {
    dc.DrawText(line, length, RECT{x0, top, right, bottom}, text, TextFlags, TabLength);
    return;
  }
  // Each part is measured and drawn on its own, so its tab stops count from its start.
  int x = x0;
  // Three parts, the middle one selected: a line of 10 characters with 3 to 7 selected splits into
  // 0 to 3, 3 to 7 and 7 to 10. Parts without characters are skipped below.
  int bounds[4] = {0, from, to, length};
  for (int part = 0; part < 3; ++part) {
    int start = bounds[part], count = bounds[part + 1] - start;
    if (count <= 0) continue;
    int width = dc.GetTextExtent(line + start, count, nullptr, TextFlags, TabLength).cx;
    bool selected = part == 1;
    if (selected) dc.FillSolidRect(RECT{x, top, x + width, bottom}, selBack);
    // The rectangle grows with the part, since the parts may reach past right: tabs counted from
    // each part's start can make the line wider than it was measured, and a line may not be
    // measured yet.
    dc.DrawText(line + start, count, RECT{x, top, std::max(right, x + width), bottom}, selected ? selText : text,
                TextFlags, TabLength);
    x += width;
  }
}

void TextPainter::Paint(DC& dc, const RECT& update) {
  RECT client = GetClientRect();
  dc.FillSolidRect(update, GetSysColor(COLOR_WINDOW));
  DcSelection font(dc, &GetFont());
  if (!_document) {
    // While the file loads the viewer's "Loading..." stands here instead.
    ViewerCtrlBase* viewer = dynamic_cast<ViewerCtrlBase*>(GetParent());
    if (!viewer || !viewer->Loading_Get())
      dc.DrawText(NoPreviewText(), -1, client, GetSysColor(COLOR_WINDOWTEXT), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    AutoScrollCtrl::Paint(dc, update);
    return;
  }
  bool focused = HasFocus;
  COLORREF text = Colors.GetTextColor(false, focused);
  COLORREF selText = Colors.GetTextColor(true, focused);
  COLORREF selBack = Colors.GetBackColor(true, focused);
  Position first = _anchor, last = _end;
  // A drag upwards or to the left leaves the end before the anchor. Only the copies are swapped,
  // so the anchor stays where the drag began.
  if (last.line < first.line || (last.line == first.line && last.column < first.column)) std::swap(first, last);
  int x0 = client.left + LeftMargin - static_cast<int>(HScrollPos_Get());
  // Wide enough for the longest line measured so far, even when it runs past the window's edge.
  int right = static_cast<int>(std::max<int64_t>(x0 + _longest, client.right));
  int count = LineCount();
  for (int index = static_cast<int>(VScrollPos_Get() / _lineHeight), k = 0; index < count; ++index, ++k) {
    int top = client.top + k * _lineHeight;
    if (top >= update.bottom) break;
    if (top + _lineHeight <= update.top) continue;
    int length = _document->LineLength(index);
    int from = 0, to = 0;
    if (!SelectionEmpty() && index >= first.line && index <= last.line) {
      from = index == first.line ? std::clamp(first.column, 0, length) : 0;
      to = index == last.line ? std::clamp(last.column, 0, length) : length;
    }
    PaintLine(dc, index, x0, top, right, from, to, text, selText, selBack);
  }
  AutoScrollCtrl::Paint(dc, update);
}

TextPainter::Position TextPainter::HitTest(int x, int y) {
  Position p;
  int count = LineCount();
  if (count == 0) return p;
  RECT client = GetClientRect();
  int64_t line = (VScrollPos_Get() + y - client.top) / _lineHeight;
  if (VScrollPos_Get() + y - client.top < 0) line = 0;
  p.line = static_cast<int>(std::clamp<int64_t>(line, 0, count));
  p.column = 0;
  if (p.line == count || !Handle_Get()) return p;
  int x0 = client.left + LeftMargin - static_cast<int>(HScrollPos_Get());
  ClientDC dc(Handle_Get());
  DcSelection font(dc, &GetFont());
  p.column = dc.CharIndexAtX(_document->Line(p.line), _document->LineLength(p.line), TextFlags, TabLength, x - x0);
  return p;
}

void TextPainter::ExtendSelection() {
  POINT c = GetClientCursorPos();
  Position p = HitTest(c.x, c.y);
  // The drag timer comes here every few milliseconds; a pointer over the same character must not
  // cause a repaint each time.
  if (p == _end) return;
  _end = p;
  Invalidate();
}

void TextPainter::OnMouseDown(MouseArgs& args) {
  if (args.KeyState & MK_LBUTTON) {
    Position p = HitTest(args.X, args.Y);
    // A press puts both ends on one spot, which drops the old selection; the repaint is spared
    // when nothing moved.
    if (p != _anchor || p != _end) {
      _anchor = _end = p;
      Invalidate();
    }
    // The capture brings mouse moves from outside the window. It comes before the timer, whose
    // tick stops the timer when there is no capture.
    SetCapture(true);
    _dragTimer.Start();
  }
  AutoScrollCtrl::OnMouseDown(args);
}

void TextPainter::OnMouseMove(MouseArgs& args) {
  if (IsCaptured() && (args.KeyState & MK_LBUTTON)) ExtendSelection();
  AutoScrollCtrl::OnMouseMove(args);
}

void TextPainter::OnDragTimer(Object*&, EventArgs&) {
  // The timer ends itself here: OnMouseUp only gives up the capture, and the next tick finds it
  // gone.
  if (!IsCaptured() || !IsKeyHeld(VK_LBUTTON)) {
    _dragTimer.Stop();
    return;
  }
  POINT c = GetClientCursorPos();
  RECT client = GetClientRect();
  // One direction per tick, the vertical first: a pointer beyond a corner scrolls by lines and not
  // sideways.
  if (c.y < client.top) ScrollToY(VScrollPos_Get() - _lineHeight);
  else if (c.y >= client.bottom) ScrollToY(VScrollPos_Get() + _lineHeight);
  else if (c.x < client.left) ScrollToX(HScrollPos_Get() - 8);
  else if (c.x >= client.right) ScrollToX(HScrollPos_Get() + 8);
  // Also needed when the mouse has not moved, as the scrolled text now lies differently under it.
  ExtendSelection();
}

void TextPainter::OnMouseUp(MouseArgs& args) {
  SetCapture(false);
  AutoScrollCtrl::OnMouseUp(args);
}

void TextPainter::OnRightMouseUp(MouseArgs& args) {
  if (_document) {
    LangGui* texts = LangGui::Instance();
    RefPtr<PopupMenu> menu;
    menu.Attach(new PopupMenu());
    MenuItem* copy = menu->AddItem(0, String(texts ? texts->GuiTools.Copy.Text_Get().Text() : L"&Copy"));
    copy->Hotkey_Set(Hotkey('C', true, false, false));
    copy->Enabled_Set(!SelectionEmpty());
    MenuItem* all = menu->AddItem(1, String(texts ? texts->GuiTools.SelectAll.Text_Get().Text() : L"Select &All"));
    all->Hotkey_Set(Hotkey('A', true, false, false));
    // Messages are handled while the menu is open, and this control may be destroyed by one of
    // them. The id is looked up before any member is used again.
    ObjectId self = ObjectId_Get();
    MenuItem* chosen = menu->TrackAtCursor(nullptr, Handle_Get());
    if (!ObjectIndex::Find(self)) return;
    if (chosen == copy) CopySelection();
    else if (chosen == all) SelectAll();
  }
  AutoScrollCtrl::OnRightMouseUp(args);
}

void TextPainter::OnKeyDown(KeyArgs& args) {
  if ((HasFocus || FocusWithin) && !args.Handled && IsKeyHeld(VK_CONTROL)) {
    if (args.Key == 'C' || args.Key == VK_INSERT) {
      CopySelection();
      args.Handled = true;
    } else if (args.Key == 'A') {
      SelectAll();
      args.Handled = true;
    }
  }
  AutoScrollCtrl::OnKeyDown(args);
}

void TextPainter::OnFocusChanged(bool gained, Widget* other) {
  // The selection's colours depend on the focus, so with nothing selected no repaint is asked for
  // here.
  if (gained != HasFocus && !SelectionEmpty()) Invalidate();
  AutoScrollCtrl::OnFocusChanged(gained, other);
}

void TextPainter::SelectAll() {
  if (!_document) return;
  int count = LineCount();
  if (count > 0) {
    _anchor = Position{0, 0};
    // The end lies behind the last character of the last line, not on a line below it.
    _end = Position{count - 1, _document->LineLength(count - 1)};
  } else {
    _anchor = _end = Position();
  }
  Invalidate();
}

String TextPainter::SelectedText() {
  String text;
  int count = LineCount();
  if (!_document || SelectionEmpty() || count == 0) return text;
  Position first = _anchor, last = _end;
  first.line = std::clamp(first.line, 0, count - 1);
  last.line = std::clamp(last.line, 0, count - 1);
  if (last.line < first.line || (last.line == first.line && last.column < first.column)) std::swap(first, last);
  for (int index = first.line; index <= last.line; ++index) {
    int length = _document->LineLength(index);
    int from = index == first.line ? std::clamp(first.column, 0, length) : 0;
    int to = index == last.line ? std::clamp(last.column, 0, length) : length;
    if (!text.IsEmpty()) text.Append(L"\r\n");
    // Lines lie end to end in the document's buffer without a terminator, so the count must go
    // along.
    if (to > from) text.Append(to - from, _document->Line(index) + from);
  }
  return text;
}

void TextPainter::CopySelection() {
  if (!_document || SelectionEmpty()) return;
  // The temporary String lives until the call returns, so the pointer into it holds that long.
  CopyTextToClipboard(SelectedText().Text());
}
