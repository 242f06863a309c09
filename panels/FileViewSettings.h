#pragma once
// What the folder lists read of the settings tree: the "FileView" options and the column sets.
// The settings' own view-mode enumeration shares its name with the list toolkit's, so only this
// file includes the tree; the lists see plain values.
#include <windows.h>

#include "gui/draw/Font.h"

class ConfigFileColumns;
class Control;
class UserListBase;
class UserTreeView;
class FolderBase;

class FileViewSettings {
public:
  // Fills the record from the main settings tree; false (and the defaults kept) without one.
  bool Read();
  // Gives a list or tree the file lists' font (when set and different) and colours, and redraws it.
  void ApplyLookTo(Control& control);
  // What the lists and trees of folders take of the settings: right-button selection, font and
  // colours, read from the main tree; false (the control untouched) without one.
  static bool ApplyTo(UserListBase& list);
  static bool ApplyTo(UserTreeView& tree);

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

  // The hidden/system test of the main tree, its two options read once for a pass over many
  // items; without a tree everything passes.
  class Visibility {
  public:
    Visibility();
    // Files with the system or hidden attribute pass only while the matching option is on;
    // everything else passes.
    bool Passes(FolderBase* item) const;

  private:
    bool _showSystem = true;
    bool _showHidden = true;
  };

  // The panels' column set of the main tree, or null.
  static ConfigFileColumns* BrowserColumns();
  static ConfigFileColumns* SearchColumns();
  // The Display option ShowDriveBar; on without a tree.
  static bool ShowDriveBar();
  // The Display option FlatDriveButtons; on without a tree.
  static bool FlatDriveButtons();
  // While the FileView option RememberListViewType is on, the view mode remembered for the folder
  // (else the default mode) as the list toolkit's number; 0 while the option is off.
  static int RememberedViewType(FolderBase* folder);
};
