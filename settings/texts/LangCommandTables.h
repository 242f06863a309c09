/*
 * Declares the command texts as data: each member is built with its table, id and text, and
 * appends itself to that table's Items. The LangFolder base is built before the members, so the
 * list is ready for the first text, and declaration order becomes list order. Captions and hints
 * are tied by that order: LangCommands searches the hints for 2000 plus the command id and takes
 * the caption at the index it found. A line added, removed or moved in one of these two tables
 * therefore needs the same change in the other. Categories and submenus stand outside this
 * pairing.
 */
#pragma once
// The texts of the command model: captions, hints, categories and built-in submenus.
#include "settings/texts/LangFolder.h"

// Menu captions of the commands, one per command that has texts, in the order of the command list:
// caption ids run from 1001 in this order, which is the command id plus 1000 except for the five tab
// commands (1022 to 1026).
class LangCommandsNames : public LangFolder {
public:
  // Index 0, where the pairing starts: command 1 finds hint 2001 at index 0 and so gets this
  // caption. In a menu the & is not shown; it marks the next letter as the access key.
  LangFolderItem About{this, 1001, L"&About"};
  LangFolderItem FileViewList{this, 1002, L"&List"};
  LangFolderItem FileViewDetails{this, 1003, L"&Details"};
  LangFolderItem FileViewIcons{this, 1004, L"&Icons"};
  LangFolderItem FileViewTiles{this, 1005, L"&Tiles"};
  LangFolderItem FileViewThumbs{this, 1006, L"&Thumbnails"};
  LangFolderItem FileSortByName{this, 1007, L"&Name"};
  LangFolderItem FileSortByExt{this, 1008, L"&Extension"};
  LangFolderItem FileSortByTime{this, 1009, L"&Time"};
  LangFolderItem FileSortBySize{this, 1010, L"&Size"};
  LangFolderItem FileSortByDirectory{this, 1011, L"&Directory"};
  LangFolderItem FileSortUnsorted{this, 1012, L"&Unsorted"};
  LangFolderItem FileSortLastUsedTime{this, 1013, L"&Last used time"};
  // There is no caption 1014 or 1015 and no hint 2014 or 2015, so commands 14 and 15 get null for
  // both texts. This caption stands at index 13, not 15, which is why an index cannot be worked
  // out from the id alone.
  LangFolderItem FileSortAscending{this, 1016, L"As&cending"};
  LangFolderItem FileSortDescending{this, 1017, L"Desce&nding"};
  LangFolderItem Preferences{this, 1018, L"&Preferences"};
  LangFolderItem SaveConfig{this, 1019, L"&Save Settings"};
  LangFolderItem LoadConfig{this, 1020, L"&Load Settings"};
  LangFolderItem DuplicateTab{this, 1021, L"&Duplicate tab"};
  // Caption ids and command ids part here, up to 1026. This text has id 1022 but belongs to
  // command 25: hint 2025 stands at index 19, and so does this caption. Taking 1000 plus 25 as the
  // caption id would give "Close all tabs" instead.
  LangFolderItem MoveTabOtherPanel{this, 1022, L"&Move tab to other panel"};
  LangFolderItem CopyTabOtherPanel{this, 1023, L"Co&py tab to other panel"};
  // Belongs to command 22, whose hint 2022 stands at index 21 like this line. The five tab
  // captions use the access keys M, p, C, a and b, so no two of them compete within one menu.
  LangFolderItem CloseTab{this, 1024, L"&Close tab"};
  LangFolderItem CloseAllTabs{this, 1025, L"Close &all tabs"};
  LangFolderItem CloseAllTabsButActive{this, 1026, L"Close all tabs &but Active"};
  // Caption and command numbers agree again: 1027 is command 27, with hint 2027 at the same index
  // 24.
  LangFolderItem ChangePanel{this, 1027, L"&Change Panel"};
  LangFolderItem ShowPathList{this, 1028, L"Show &Path List"};
  LangFolderItem ShowLeftPathList{this, 1029, L"Show &Left Path List"};
  LangFolderItem ShowRightPathList{this, 1030, L"Show &Right Path List"};
  LangFolderItem GotoPrevDir{this, 1031, L"Goto &Previous Folder"};
  LangFolderItem GotoNextDir{this, 1032, L"Goto &Next Folder"};
  LangFolderItem Search{this, 1033, L"&Search"};
  LangFolderItem Refresh{this, 1034, L"&Refresh"};
  LangFolderItem DelToBin{this, 1035, L"&Delete to Bin"};
  // The access key is l because "Delete to Bin" already uses D; the two ways to delete stay apart
  // on the keyboard.
  LangFolderItem DelDirectly{this, 1036, L"De&lete Directly"};
  LangFolderItem Copy{this, 1037, L"&Copy"};
  LangFolderItem Rename{this, 1038, L"&Rename"};
  LangFolderItem DrivesBar{this, 1039, L"&Drives Bar"};
  LangFolderItem StatusBar{this, 1040, L"&Status Bar"};
  LangFolderItem Favorites{this, 1041, L"&Favorites"};
  LangFolderItem Exit{this, 1042, L"E&xit"};
  LangFolderItem FileBrowser{this, 1043, L"File &Browser"};
  LangFolderItem Move{this, 1044, L"&Move"};
  LangFolderItem NewDirectory{this, 1045, L"New &directory"};
  LangFolderItem SelectAll{this, 1046, L"Select &all"};
  LangFolderItem SelectAllFiles{this, 1047, L"&Select all files"};
  LangFolderItem SelectAllFolders{this, 1048, L"Select all &folders"};
  LangFolderItem UnselectAll{this, 1049, L"&Unselect all"};
  LangFolderItem InvertSelection{this, 1050, L"&Invert selection"};
  LangFolderItem SelFilesWithSameExt{this, 1051, L"S&elect files with same ext."};
  LangFolderItem Help{this, 1052, L"&Help"};
  LangFolderItem FolderHotlist{this, 1053, L"Folder &Hotlist"};
  LangFolderItem Edit{this, 1054, L"&Edit"};
  LangFolderItem ShowFolder{this, 1055, L"Show &Folder"};
  // All four copy-as-text captions begin with "Copy", so their access keys come from the words
  // that differ: n, f, p and d.
  LangFolderItem CopyName{this, 1056, L"Copy &name"};
  LangFolderItem CopyFullName{this, 1057, L"Copy &full name"};
  LangFolderItem CopyPath{this, 1058, L"Copy full &path"};
  LangFolderItem CopyFolderPath{this, 1059, L"Copy fol&der path"};
  LangFolderItem EditFolderHotlist{this, 1060, L"Edit folder hotlist"};
  // Number 61 is left out of captions and hints alike, so command 61 has no texts. This line
  // follows 1060 directly in the list, at index 58.
  LangFolderItem GotoRoot{this, 1062, L"Go to &root folder"};
  LangFolderItem GotoUpper{this, 1063, L"Go to &upper folder"};
  LangFolderItem History{this, 1064, L"&History"};
  LangFolderItem FolderNavigator{this, 1065, L"&Folder Navigator"};
  LangFolderItem FavoritesNavigator{this, 1066, L"Fa&vorites Navigator"};
  LangFolderItem CustomizeToolbars{this, 1067, L"Customize &Toolbars"};
  LangFolderItem Homepage{this, 1068, L"Homepage"};
  // Number 69 is left out in both tables too. From here to the end the index is the caption id
  // minus 1005: 1070 stands at index 65.
  LangFolderItem CommandLine{this, 1070, L"&Command Line"};
  LangFolderItem AddNameToCmdLine{this, 1071, L"Add Name to Command Line"};
  LangFolderItem AddPathToCmdLine{this, 1072, L"Add Path to Command Line"};
  LangFolderItem ClearCmdLine{this, 1073, L"Clear Command Line"};
  LangFolderItem Pack{this, 1074, L"&Pack files"};
  LangFolderItem Unpack{this, 1075, L"&Unpack files"};
  LangFolderItem ImageBestFit{this, 1076, L"Best Fit"};
  LangFolderItem ImageActualSize{this, 1077, L"Actual Size"};
  LangFolderItem ConfigureFtp{this, 1078, L"Configure FTP"};
  LangFolderItem CompareFolders{this, 1079, L"Com&pare Folders"};
  LangFolderItem SplitFile{this, 1080, L"&Split File"};
  LangFolderItem CombineFiles{this, 1081, L"Com&bine Files"};
  LangFolderItem View{this, 1082, L"&View"};
  LangFolderItem MultiRename{this, 1083, L"&Multi-rename..."};
  LangFolderItem ViewerAuto{this, 1084, L"View: auto"};
  LangFolderItem ViewerText{this, 1085, L"View: text"};
  LangFolderItem ViewerHex{this, 1086, L"View: hex"};
  LangFolderItem ViewerImage{this, 1087, L"View: image"};
  LangFolderItem SplitHorz{this, 1088, L"Split &horizontal"};
  LangFolderItem LayoutTabs{this, 1089, L"La&yout Tabs"};
  LangFolderItem TabGroups{this, 1090, L"Tab &Groups"};
  LangFolderItem Execute{this, 1091, L"Execute"};
  LangFolderItem EditPopupMenu{this, 1092, L"Edit &Popup Menu"};
  LangFolderItem EditMainMenu{this, 1093, L"Edit &Main Menu"};
  LangFolderItem ClearHistory{this, 1094, L"Clear History"};
  LangFolderItem EqualFolders{this, 1095, L"Equal Folders"};
  // Last caption, at index 91 for command 96. A further command needs a line at the end of both
  // tables: with only a hint added, Name_Get would find index 92 there and use it on this shorter
  // list.
  LangFolderItem Links{this, 1096, L"&Links"};
};

// Hints of the commands, in the same order as LangCommandsNames (the item at a place belongs to
// the command of the caption at that place); each id is 2000 plus the command id.
class LangCommandsDescriptions : public LangFolder {
public:
  // The command lookup compares ids of this table only, so the id must be exactly 2000 plus the
  // command id. A wrong number here would lose or swap the caption as well as the hint, since both
  // come from the index found here.
  LangFolderItem About{this, 2001, L"Show program information"};
  LangFolderItem FileViewList{this, 2002, L"List view"};
  LangFolderItem FileViewDetails{this, 2003, L"Details view"};
  LangFolderItem FileViewIcons{this, 2004, L"Icons "};
  LangFolderItem FileViewTiles{this, 2005, L"Tiles view"};
  LangFolderItem FileViewThumbs{this, 2006, L"Thumbnails view"};
  LangFolderItem FileSortByName{this, 2007, L"Sort by name"};
  LangFolderItem FileSortByExt{this, 2008, L"Sort by extension"};
  LangFolderItem FileSortByTime{this, 2009, L"Sort by time"};
  LangFolderItem FileSortBySize{this, 2010, L"Sort by size"};
  LangFolderItem FileSortByDirectory{this, 2011, L"Sort by directory"};
  LangFolderItem FileSortUnsorted{this, 2012, L"No sorting (unsorted)"};
  LangFolderItem FileSortLastUsedTime{this, 2013, L"Sort by last used time"};
  // The jump from 2013 to 2016 matches the one in the captions. If one table had lines for 14 and
  // 15 and the other did not, the captions found for later commands would be off by two places.
  LangFolderItem FileSortAscending{this, 2016, L"Sort ascending"};
  LangFolderItem FileSortDescending{this, 2017, L"Sort descending"};
  LangFolderItem Preferences{this, 2018, L"Show preferences dialog"};
  LangFolderItem SaveConfig{this, 2019, L"Save current settings"};
  LangFolderItem LoadConfig{this, 2020, L"Load settings"};
  LangFolderItem DuplicateTab{this, 2021, L"Duplicate current folder tab"};
  // The ids leave ascending order here: 2025 and 2026 come before 2022 to 2024 to match the places
  // of the captions. Sorting these five lines by id would move hint 2025 to index 22, and command
  // 25 would then show the caption "Close all tabs".
  LangFolderItem MoveTabOtherPanel{this, 2025, L"Move current tab to other panel"};
  LangFolderItem CopyTabOtherPanel{this, 2026, L"Copy current tab to other panel"};
  // Index 21: command 22 finds this hint, then the caption at index 21, which is "&Close tab" with
  // id 1024.
  LangFolderItem CloseTab{this, 2022, L"Close current folder tab"};
  LangFolderItem CloseAllTabs{this, 2023, L"Close all folder tabs"};
  LangFolderItem CloseAllTabsButActive{this, 2024, L"Close all folder tabs except active"};
  // Ascending order resumes with 2027 at index 24, the place of the caption 1027.
  LangFolderItem ChangePanel{this, 2027, L"Change panel"};
  LangFolderItem ShowPathList{this, 2028, L"Show path list"};
  LangFolderItem ShowLeftPathList{this, 2029, L"Show left path list"};
  LangFolderItem ShowRightPathList{this, 2030, L"Show right path list"};
  LangFolderItem GotoPrevDir{this, 2031, L"Go to previous folder"};
  LangFolderItem GotoNextDir{this, 2032, L"Go to next folder"};
  LangFolderItem Search{this, 2033, L"Search for files/folders"};
  LangFolderItem Refresh{this, 2034, L"Refresh source"};
  LangFolderItem DelToBin{this, 2035, L"Delete selected files/folders to recycle bin"};
  LangFolderItem DelDirectly{this, 2036, L"Delete selected files/folders directly"};
  LangFolderItem Copy{this, 2037, L"Copy selected files/folders"};
  LangFolderItem Rename{this, 2038, L"Rename selected file/folder"};
  LangFolderItem DrivesBar{this, 2039, L"Show/hide Drives Bar"};
  LangFolderItem StatusBar{this, 2040, L"Show/hide Status Bar"};
  LangFolderItem Favorites{this, 2041, L"Show Favorites"};
  LangFolderItem Exit{this, 2042, L"Close application"};
  LangFolderItem FileBrowser{this, 2043, L"Show File browser"};
  LangFolderItem Move{this, 2044, L"Move selected files/folders"};
  LangFolderItem NewDirectory{this, 2045, L"Create new directory"};
  LangFolderItem SelectAll{this, 2046, L"Select all files and folders"};
  LangFolderItem SelectAllFiles{this, 2047, L"Select all files"};
  LangFolderItem SelectAllFolders{this, 2048, L"Select all folders"};
  LangFolderItem UnselectAll{this, 2049, L"Unselect all"};
  LangFolderItem InvertSelection{this, 2050, L"Invert selection"};
  LangFolderItem SelFilesWithSameExt{this, 2051, L"Select files with same extention"};
  LangFolderItem Help{this, 2052, L"Show help documentation"};
  LangFolderItem FolderHotlist{this, 2053, L"Show folder hotlist"};
  LangFolderItem Edit{this, 2054, L"Edit selected file"};
  LangFolderItem ShowFolder{this, 2055, L"Show specified folder in browser"};
  LangFolderItem CopyName{this, 2056, L"Copy name as text"};
  LangFolderItem CopyFullName{this, 2057, L"Copy full name as text"};
  LangFolderItem CopyPath{this, 2058, L"Copy full path as text"};
  LangFolderItem CopyFolderPath{this, 2059, L"Copy folder path as text"};
  LangFolderItem EditFolderHotlist{this, 2060, L"Edit folder hotlist"};
  // The missing 2061 mirrors the missing caption 1061 and keeps both "go to" lines at indexes 58
  // and 59 in each table.
  LangFolderItem GotoRoot{this, 2062, L"Go to root folder"};
  LangFolderItem GotoUpper{this, 2063, L"Go to upper folder"};
  LangFolderItem History{this, 2064, L"Show History"};
  LangFolderItem FolderNavigator{this, 2065, L"Show/hide Folder Navigator"};
  LangFolderItem FavoritesNavigator{this, 2066, L"Show/hide Favorites Navigator"};
  LangFolderItem CustomizeToolbars{this, 2067, L"Customize Toolbars"};
  LangFolderItem Homepage{this, 2068, L"Got to Homepage"};
  // With 2069 also left out, the index from here on is the hint id minus 2005, so 2070 stands at
  // 65 beside caption 1070.
  LangFolderItem CommandLine{this, 2070, L"Show/hide Command Line"};
  LangFolderItem AddNameToCmdLine{this, 2071, L"Add file name to command line"};
  LangFolderItem AddPathToCmdLine{this, 2072, L"Add file path to command line"};
  LangFolderItem ClearCmdLine{this, 2073, L"Clear command line"};
  LangFolderItem Pack{this, 2074, L"Pack specified files"};
  LangFolderItem Unpack{this, 2075, L"Unpack specified files"};
  LangFolderItem ImageBestFit{this, 2076, L"Image Best Fit"};
  LangFolderItem ImageActualSize{this, 2077, L"Image Actual Size"};
  LangFolderItem ConfigureFtp{this, 2078, L"Configure FTP"};
  LangFolderItem CompareFolders{this, 2079, L"Compare folders"};
  LangFolderItem SplitFile{this, 2080, L"Split file"};
  LangFolderItem CombineFiles{this, 2081, L"Combine files"};
  LangFolderItem View{this, 2082, L"View file"};
  LangFolderItem MultiRename{this, 2083, L"Multi-rename files"};
  LangFolderItem ViewerAuto{this, 2084, L"View: auto"};
  LangFolderItem ViewerText{this, 2085, L"View: text"};
  LangFolderItem ViewerHex{this, 2086, L"View: hex"};
  LangFolderItem ViewerImage{this, 2087, L"View: image"};
  LangFolderItem SplitHorz{this, 2088, L"Split horizontal"};
  LangFolderItem LayoutTabs{this, 2089, L"Show/hide layout tabs"};
  LangFolderItem TabGroups{this, 2090, L"Show/hide tab groups"};
  LangFolderItem Execute{this, 2091, L"Execute file/folder"};
  LangFolderItem EditPopupMenu{this, 2092, L"Edit popup menu"};
  LangFolderItem EditMainMenu{this, 2093, L"Edit main menu"};
  LangFolderItem ClearHistory{this, 2094, L"Clear history"};
  LangFolderItem EqualFolders{this, 2095, L"Equal folders"};
  // The search ends with this line at index 91. For command 97 it would look for 2097, find
  // nothing and return -1, which both lookups turn into null.
  LangFolderItem Links{this, 2096, L"&Links"};
};

// Names of the command categories, in the order of the categories.
class LangCommandCategoryNames : public LangFolder {
public:
  // The category ids lie well above the hints: 2000 plus a command id would reach 2901 only at
  // command 901. The command lookup does not go through this table.
  LangFolderItem All{this, 2901, L"All"};
  LangFolderItem FileOperations{this, 2902, L"File Operations"};
  LangFolderItem Selection{this, 2903, L"Selection"};
  LangFolderItem Edit{this, 2904, L"Edit"};
  LangFolderItem Navigation{this, 2905, L"Navigation"};
  // Ids have no gap here, so the position follows from the number: 2906 minus 2901 gives index 5.
  LangFolderItem Settings{this, 2906, L"Settings"};
};

// Captions of the built-in submenus, found by id from the menu configuration.
class LangMenu : public LangFolder {
public:
  // A menu configuration refers to a submenu by this number. Renumbering a line would leave such
  // an entry with another caption or none, while changing the wording does not affect the link.
  LangFolderItem File{this, 3001, L"&File"};
  LangFolderItem View{this, 3002, L"&View"};
  LangFolderItem Settings{this, 3003, L"&Settings"};
  LangFolderItem Help{this, 3004, L"&Help"};
  LangFolderItem Tools{this, 3005, L"&Tools"};
  LangFolderItem Edit{this, 3006, L"&Edit"};
  // The access key is x because "&Edit" just above already has E.
  LangFolderItem Explorer{this, 3007, L"E&xplorer"};
  LangFolderItem Select{this, 3008, L"&Select"};
  LangFolderItem SelectByExt{this, 3009, L"Select by &ext."};
  // There is no 3010, so this text has index 9 but id 3011. Position and id minus 3001 differ from
  // here on, another reason to find submenus by id.
  LangFolderItem AddTab{this, 3011, L"Add &Tab"};
  LangFolderItem Window{this, 3012, L"&Window"};
};
