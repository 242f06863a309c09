#pragma once
// The path painter for folders: the file-system path of an item on a disk, the display path
// (captions joined by backslashes) of everything else; a hit part leads to that ancestor.
#include "panels/PathPainter.h"

class FolderBase;

class FolderPathPainter : public PathPainter {
public:
  // The text drawn for a folder; empty for none.
  static String PathText(FolderBase* folder);
  void Paint(FolderBase* folder, DC& dc, Font* font, COLORREF color, const RECT& rect, POINT mouse);
  // The folder of the part under the point (an ancestor of folder, or folder itself); null.
  FolderBase* HitTest(DC& dc, Font* font, const RECT& rect, POINT point, FolderBase* folder);

  String FolderPath;
};
