#pragma once
// TextPainter: the text viewer's canvas. Lines of a TextImage on a scrolling canvas, with a
// selection made with the mouse or Ctrl+A, copied with Ctrl+C or Ctrl+Insert or from its menu.
#include <cstdint>

#include "foundation/Holder.h"
#include "foundation/Timer.h"
#include "tools/viewer/AutoScrollCtrl.h"
#include "tools/viewer/TextImage.h"

class TextPainter : public AutoScrollCtrl {
public:
  // Documents of more lines are measured in slices after they are shown, one slice per timer
  // pass: measuring a million lines takes seconds, and only the horizontal range waits for it.
  static constexpr int MeasureSlice = 4000;
  static constexpr int LeftMargin = 4;
  static constexpr int RightMargin = 4;
  static constexpr int TabLength = 4;
  // DT_NOPREFIX | DT_TABSTOP | DT_EXPANDTABS | DT_SINGLELINE
  static constexpr unsigned TextFlags = 0x8E0;

  struct Position {
    int line = -1;
    int column = -1;
    bool operator==(const Position& o) const { return line == o.line && column == o.column; }
    bool operator!=(const Position& o) const { return !(*this == o); }
  };

  TextPainter();
  ~TextPainter() override;

  void Document_Set(TextImage* document);
  TextImage* Document_Get() const { return _document.Get(); }
  // The position at a client point: (-1, -1) without lines; the line count and 0 below the last line.
  Position HitTest(int x, int y);
  void SelectAll();
  // Puts the selection on the clipboard, lines joined by CR LF; nothing when it is empty.
  void CopySelection();
  // The selected text as CopySelection puts it on the clipboard.
  String SelectedText();
  Position Anchor_Get() const { return _anchor; }
  Position End_Get() const { return _end; }
  int LineHeight_Get() const { return _lineHeight; }
  int64_t LongestLineWidth_Get() const { return _longest; }
  // Whether every line has been measured.
  bool Measured_Get() const { return _measured >= LineCount(); }

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnRightMouseUp(MouseArgs& args) override;
  void OnKeyDown(KeyArgs& args) override;
  void OnFocusChanged(bool gained, Widget* other) override;

protected:
  void Dispose() override;

private:
  int LineCount() const { return _document ? _document->LineCount_Get() : 0; }
  bool SelectionEmpty() const { return _anchor == _end; }
  void ExtendSelection();
  void OnDragTimer(Object*& sender, EventArgs& args);
  // Measures the next slice of lines; stops the measuring timer once all are measured.
  void OnMeasureTimer(Object*& sender, EventArgs& args);
  void MeasureLines(int from, int to);
  // One line's text in the colours of the state, [from, to) selected.
  void PaintLine(DC& dc, int index, int x0, int top, int right, int from, int to, COLORREF text, COLORREF selText,
                 COLORREF selBack);

  RefPtr<TextImage> _document;
  int _measured = 0;
  int _lineHeight = 16;
  int64_t _longest = 0;
  Position _anchor;
  Position _end;
  Timer _dragTimer;
  Timer _measureTimer;
};
