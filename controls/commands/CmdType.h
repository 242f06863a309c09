#pragma once
// The ids of every command of the program. They are stored and exchanged by name (toolbar and menu
// entries, the elements of the command list), through the enumeration's description text; the
// numbers are fixed by the text tables and the images, so 61 and 69 stay unused.
#include <cstdint>

#include "settings/items/EnumExDescription.h"
#include "foundation/String.h"

enum class CmdType : int32_t {
  None = 0,
  About, FileViewList, FileViewDetails, FileViewIcons, FileViewTiles, FileViewThumbs,
  FileSortByName, FileSortByExt, FileSortByTime, FileSortBySize, FileSortByDirectory,
  FileSortUnsorted, FileSortLastUsedTime, FileSortOldName, FileSortNewName, FileSortAscending,
  FileSortDescending, Preferences, SaveConfig, LoadConfig, DuplicateTab, CloseTab, CloseAllTabs,
  CloseAllTabsButActive, MoveTabOtherPanel, CopyTabOtherPanel, ChangePanel, ShowPathList,
  ShowLeftPathList, ShowRightPathList, GotoPrevDir, GotoNextDir, Search, Refresh, DelToBin,
  DelDirectly, Copy, Rename, DrivesBar, StatusBar, Favorites, Exit, FileBrowser, Move,
  NewDirectory, SelectAll, SelectAllFiles, SelectAllFolders, UnselectAll, InvertSelection,
  SelFilesWithSameExt, Help, FolderHotlist, Edit, ShowFolder, CopyName, CopyFullName, CopyPath,
  CopyFolderPath, EditFolderHotlist,
  GotoRoot = 62, GotoUpper, History, FolderNavigator, FavoritesNavigator, CustomizeToolbars,
  Homepage,
  CommandLine = 70, AddNameToCmdLine, AddPathToCmdLine, ClearCmdLine, Pack, Unpack, ImageBestFit,
  ImageActualSize, ConfigureFtp, CompareFolders, SplitFile, CombineFiles, View, MultiRename,
  ViewerAuto, ViewerText, ViewerHex, ViewerImage, SplitHorz, LayoutTabs, TabGroups, Execute,
  EditPopupMenu, EditMainMenu, ClearHistory, EqualFolders, Links
};

extern const wchar_t CmdTypeDescription[];

template <> struct EnumExDescription<CmdType> {
  static const wchar_t* Text() { return CmdTypeDescription; }
  static constexpr const wchar_t* ItemName = L"CmdType";
};

// The name of id ("Copy"); the empty text for an id without a name.
String CmdTypeName(CmdType id);
// The id of a name; None for an empty or unknown name (names are compared exactly).
CmdType CmdTypeFromName(const wchar_t* name);
