#pragma once
// The record of one drop-target event: what was dragged (file paths as CF_HDROP or one object of
// this program by its id in format 0x201), where the cursor is, and the effect a handler answers.
#include <windows.h>

#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/Strings.h"

class DragDropArgs : public EventArgs {
public:
  static constexpr int FormatFiles = CF_HDROP;
  static constexpr int FormatObject = CF_PRIVATEFIRST + 1;  // 0x201
  enum KindType { DragEnter = 1, DragOver = 2, DragLeave = 3, Drop = 4 };

  bool Handled = false;
  int Format = 0;
  int Kind = 0;
  Strings Files;
  ObjectId Id;
  // Screen coordinates, as OLE passes them.
  int X = 0;
  int Y = 0;
  // The DROPEFFECT a handler answers; 0 before each event.
  int Effect = 0;
  // The tab under the cursor, filled in by a tab strip.
  int ItemIndex = -1;
};
