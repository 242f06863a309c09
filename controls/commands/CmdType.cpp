/*
 * Converts command ids to names and back through one description text, which lists the names in
 * the syntax of an enumeration. Both directions hand that text to EnumTextHooks, so a name written
 * by CmdTypeName is read back by CmdTypeFromName as the same id.
 */
#include "controls/commands/CmdType.h"

#include "foundation/EnumExManager.h"

// Must match the enum in CmdType.h name by name. A name without a number is one more than the name
// before it, so EditFolderHotlist is 60 and GotoRoot needs its "= 62". A name added in only one of
// the two places would shift the ids after it up to the next explicit number.
const wchar_t CmdTypeDescription[] =
    L"None = 0, About, FileViewList, FileViewDetails, FileViewIcons, FileViewTiles, "
    L"FileViewThumbs, FileSortByName, FileSortByExt, FileSortByTime, FileSortBySize, "
    L"FileSortByDirectory, FileSortUnsorted, FileSortLastUsedTime, FileSortOldName, "
    L"FileSortNewName, FileSortAscending, FileSortDescending, Preferences, SaveConfig, "
    L"LoadConfig, DuplicateTab, CloseTab, CloseAllTabs, CloseAllTabsButActive, "
    L"MoveTabOtherPanel, CopyTabOtherPanel, ChangePanel, ShowPathList, ShowLeftPathList, "
    L"ShowRightPathList, GotoPrevDir, GotoNextDir, Search, Refresh, DelToBin, DelDirectly, "
    L"Copy, Rename, DrivesBar, StatusBar, Favorites, Exit, FileBrowser, Move, NewDirectory, "
    L"SelectAll, SelectAllFiles, SelectAllFolders, UnselectAll, InvertSelection, "
    L"SelFilesWithSameExt, Help, FolderHotlist, Edit, ShowFolder, CopyName, CopyFullName, "
    L"CopyPath, CopyFolderPath, EditFolderHotlist, GotoRoot = 62, GotoUpper, History, "
    L"FolderNavigator, FavoritesNavigator, CustomizeToolbars, Homepage, CommandLine = 70, "
    L"AddNameToCmdLine, AddPathToCmdLine, ClearCmdLine, Pack, Unpack, ImageBestFit, "
    L"ImageActualSize, ConfigureFtp, CompareFolders, SplitFile, CombineFiles, View, "
    L"MultiRename, ViewerAuto, ViewerText, ViewerHex, ViewerImage, SplitHorz, LayoutTabs, "
    L"TabGroups, Execute, EditPopupMenu, EditMainMenu, ClearHistory, EqualFolders, Links";

// For example 37 gives "Copy", while the unused 61 comes back in the "0x" form and is cleared.
String CmdTypeName(CmdType id) {
  String text;
  // Mode 1 writes a value without a name as "0x" and digits, never as a list of flags.
  if (!EnumTextHooks::ValueToText(CmdTypeDescription, static_cast<uint32_t>(id), 1, text) ||
      (text.Length_Get() > 1 && text.Ptr()[0] == L'0' && text.Ptr()[1] == L'x'))
    text.Clear();
  return text;
}

CmdType CmdTypeFromName(const wchar_t* name) {
  uint32_t value = 0;
  // The name "None" and an unknown name both give None, so callers cannot tell them apart.
  if (!name || !EnumTextHooks::TextToValue(CmdTypeDescription, name, value))
    return CmdType::None;
  return static_cast<CmdType>(value);
}
