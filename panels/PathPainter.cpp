/*
 * Splits a path at the separator, hides middle parts until the text fits, and gives each item left
 * a rectangle. HideOne marks one more part and BuildDisplayText rewrites the line, in turn, until
 * the width suffices or nothing more can go. Draw repeats the layout at each call, and PartAt
 * answers from the rectangles of the latest one.
 */
#include "panels/PathPainter.h"

#include "foundation/Strings.h"
#include "gui/draw/DC.h"

void PathPainter::Layout(DC& dc, Font* font, const RECT& rect) {
  Parts.Clear();
  Shown.Clear();
  Bounds = rect;
  Strings pieces;
  pieces.Split(Path.Text(), Separator);
  for (int i = 0; i < pieces.Count_Get(); ++i) {
    PathItem* item = Parts.InsertNew(Parts.Count_Get());
    item->Index = i;
    item->Text = pieces.Items[i]->value;
  }
  DisplayText = Path;
  int width = rect.right - rect.left;
  // Taken before anything is hidden, so TextSize is that of the whole path even when DisplayText
  // ends up shorter.
  TextSize = dc.GetTextExtent(DisplayText.Text(), -1, font, DT_NOPREFIX);
  while (dc.GetTextExtent(DisplayText.Text(), -1, font, DT_NOPREFIX).cx > width && HideOne()) BuildDisplayText();

  for (int i = 0; i < Parts.Count_Get(); ++i) {
    PathItem* part = Parts[i];
    // The last part of a hidden run stands for the run: with a, b, c, d and b, c hidden, the items
    // are a, the ellipsis with index 2, and d.
    bool lastOfHiddenRun = !part->Shown && (i + 1 == Parts.Count_Get() || Parts[i + 1]->Shown);
    if (!part->Shown && !lastOfHiddenRun) continue;
    PathItem* item = Shown.InsertNew(Shown.Count_Get());
    item->Index = part->Index;
    item->IsEllipsis = !part->Shown;
    item->Text = part->Shown ? part->Text : Ellipsis;
  }
  String before;
  for (int i = 0; i < Shown.Count_Get(); ++i) {
    PathItem* item = Shown[i];
    if (i > 0) before = before.Concat(SeparatorText());
    // Measures all the text before the item at once, so its place matches the line as drawn;
    // widths measured piece by piece need not add up to the same.
    int left = rect.left + (before.IsEmpty() ? 0 : dc.GetTextExtent(before.Text(), -1, font, DT_NOPREFIX).cx);
    int own = dc.GetTextExtent(item->Text.Text(), -1, font, DT_NOPREFIX).cx;
    item->Rect = RECT{left, rect.top, left + own, rect.bottom};
    before = before.Concat(item->Text);
  }
}

String PathPainter::SeparatorText() const {
  String text;
  text.Assign(1, &Separator);
  return text;
}

// Starts from the middle at each call and passes over parts already hidden. With six parts the
// order is 3, 2, 4, 1; the next candidate is 5, the last part, so it answers false. With fewer
// than three parts it answers false at once.
bool PathPainter::HideOne() {
  int count = Parts.Count_Get();
  int middle = count / 2;
  for (int k = 0;; ++k) {
    int step = (k + 1) / 2;
    int candidate = k == 0 ? middle : (k % 2 ? middle - step : middle + step);
    if (candidate <= 0 || candidate >= count - 1) return false;
    if (Parts[candidate]->Shown) {
      Parts[candidate]->Shown = false;
      return true;
    }
  }
}

void PathPainter::BuildDisplayText() {
  String text;
  String separator = SeparatorText();
  for (int i = 0; i < Parts.Count_Get(); ++i) {
    PathItem* part = Parts[i];
    // Later parts of a hidden run add neither text nor separator, so a\b\c\d with b and c hidden
    // becomes a\...\d.
    if (!part->Shown && i > 0 && !Parts[i - 1]->Shown) continue;
    if (i > 0) text = text.Concat(separator);
    text = text.Concat(part->Shown ? part->Text : Ellipsis);
  }
  DisplayText = text;
}

// The text and the hot part are drawn with the advances they were measured with, so that the part
// drawn again alone covers its own pixels of the line.
void PathPainter::Draw(DC& dc, Font* font, COLORREF color, const RECT& rect, POINT mouse) {
  Layout(dc, font, rect);
  dc.DrawTextAsMeasured(DisplayText.Text(), -1, rect.left, rect, color, font);
  for (int i = 0; i < Shown.Count_Get(); ++i)
    if (PtInRect(&Shown[i]->Rect, mouse)) {
      dc.DrawTextAsMeasured(Shown[i]->Text.Text(), -1, Shown[i]->Rect.left, rect, RGB(255, 0, 0), font);
      break;
    }
}

int PathPainter::PartAt(POINT point) const {
  for (int i = 0; i < Shown.Count_Get(); ++i)
    if (PtInRect(&Shown[i]->Rect, point)) return Shown[i]->Index;
  return -1;
}
