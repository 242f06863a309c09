#pragma once
// What the folder lists read of the settings tree: the "FileView" options and the column sets.
// The settings' own view-mode enumeration shares its name with the list toolkit's, so only this
// file includes the tree; the lists see plain values.
#include <windows.h>

#include "gui/draw/Font.h"

class ConfigFileColumns;
class FolderBase;

class FileViewSettings {
public:
  // Fills the record from the main settings tree; false (and the defaults kept) without one.
  bool Read();

  bool SelectWithRightButton = true;
  bool UseDefaultsColors = true;
  COLORREF TextColor = 0;
  COLORREF ActiveSelTextColor = 0;
  COLORREF InactiveSelTextColor = 0;
  COLORREF BkColor = 0;
  COLORREF ActiveSelBkColor = 0;
  COLORREF InactiveSelBkColor = 0;
  Font FileListFont;
  bool ShowToolTipsAlways = false;
  bool ShowToolTipsIfTruncated = false;
  bool ShowToolTipsIfNotDetails = false;

  // The hidden/system test of the main tree: files with the system or hidden attribute show only
  // while the matching option is on; everything else shows. True without a tree.
  static bool IsItemVisible(FolderBase* item);
  // The panels' column set of the main tree, or null.
  static ConfigFileColumns* BrowserColumns();
};
