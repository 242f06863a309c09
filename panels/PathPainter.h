#pragma once
// Draws a backslash path in a rectangle. When the path is too wide, parts from its middle are
// hidden, alternating outwards, and every run of hidden parts is written once as "..."; the first
// and the last part always show. Each shown part has a rectangle for hot tracking and hit tests.
#include <windows.h>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/String.h"

class DC;
class Font;

class PathPainter {
public:
  class PathItem : public HeapedObject {
  public:
    int Index = 0;
    String Text;
    bool Shown = true;
    bool IsEllipsis = false;
    RECT Rect{0, 0, 0, 0};
  };

  PathPainter() = default;
  PathPainter(const PathPainter&) = delete;
  PathPainter& operator=(const PathPainter&) = delete;
  virtual ~PathPainter() = default;

  void Path_Set(const wchar_t* path) { Path.Assign(path ? path : L""); }
  // Splits the path, hides parts until the text fits the rectangle, and places the shown items.
  void Layout(DC& dc, Font* font, const RECT& rect);
  // Lays out, draws the text, and draws the shown part under the mouse again in red.
  void Draw(DC& dc, Font* font, COLORREF color, const RECT& rect, POINT mouse);
  // The part index of the shown item at the point (the last hidden part for the ellipsis); -1.
  int PartAt(POINT point) const;

  AutoPtrList<PathItem> Parts;
  AutoPtrList<PathItem> Shown;
  String Path;
  String DisplayText;
  RECT Bounds{0, 0, 0, 0};
  SIZE TextSize{0, 0};
  String Ellipsis{L"..."};
  wchar_t Separator = L'\\';

private:
  // Hides the next part in the order middle, middle - 1, middle + 1, ...; false when none can go.
  bool HideOne();
  void BuildDisplayText();
  String SeparatorText() const;
};
