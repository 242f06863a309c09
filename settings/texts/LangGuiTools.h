/*
 * Holds the tool texts as members that enter themselves into the table's Items in declaration
 * order. Code can name a member directly or find a text by its fixed id, so ids must stay stable
 * even if lines move. A text with %s is a pattern: the number and order of its placeholders are
 * part of the agreement with the code that fills it.
 */
#pragma once
// Texts of the tools.
#include "settings/texts/LangFolder.h"

// Tool tabs and their context menus, the viewer, multi-rename, favourites and tab locking.
class LangGuiTools : public LangFolder {
public:
  LangFolderItem Favorites{this, 7001, L"Favorites"};
  LangFolderItem AddGroup{this, 7002, L"&Add group"};
  LangFolderItem Remove{this, 7003, L"&Remove"};
  LangFolderItem EnterGroupName{this, 7004, L"&Enter group name"};
  LangFolderItem Rename{this, 7005, L"&Rename"};
  LangFolderItem AddCurrentFolder{this, 7006, L"&Add current folder"};
  LangFolderItem RemoveCurrentFolder{this, 7007, L"&Remove current folder"};
  LangFolderItem UnusedEdit{this, 7008, L"&Edit..."};
  LangFolderItem AddLayout{this, 7009, L"&Add layout"};
  LangFolderItem CloseLayout{this, 7010, L"&Close layout"};
  LangFolderItem UnusedBrowsers{this, 7011, L"Browsers"};
  LangFolderItem UnusedFavoriteBrowsers{this, 7012, L"Favorite browsers"};
  LangFolderItem UnusedFavorites{this, 7013, L"Favorites"};
  LangFolderItem UnusedHistory{this, 7014, L"History"};
  LangFolderItem UnusedUtilities{this, 7015, L"Utilities"};
  // There is no 7016, so from here on the index is the id minus 7002 instead of 7001: this text
  // stands at 15.
  LangFolderItem History{this, 7017, L"History"};
  LangFolderItem FilterFiles{this, 7018, L"Filter files"};
  LangFolderItem FilterFolders{this, 7019, L"Filter folders"};
  LangFolderItem Execute{this, 7020, L"&Execute"};
  LangFolderItem GoToFolder{this, 7021, L"Go to &Folder"};
  // Same word as 7001 but a separate text: rewording one leaves the other as it is.
  LangFolderItem FavoritesRoot{this, 7022, L"Favorites"};
  LangFolderItem Searching{this, 7023, L"Searching:"};
  LangFolderItem Viewer{this, 7024, L"Viewer"};
  LangFolderItem NoPreviewAvailable{this, 7025, L"No preview available"};
  LangFolderItem Copy{this, 7026, L"&Copy"};
  // The access key is A, beside C for "&Copy", so the two do not compete in one menu.
  LangFolderItem SelectAll{this, 7027, L"Select &All"};
  LangFolderItem MultiRename{this, 7028, L"Multi-rename"};
  LangFolderItem FileNamePattern{this, 7029, L"File name pattern"};
  LangFolderItem ExtentionPattern{this, 7030, L"Extention pattern"};
  LangFolderItem AddPart{this, 7031, L"Add part"};
  LangFolderItem Counter{this, 7032, L"Counter"};
  LangFolderItem Name{this, 7033, L"Name"};
  LangFolderItem Extention{this, 7034, L"Extention"};
  LangFolderItem DateTimeCurrent{this, 7035, L"Date/time - current"};
  LangFolderItem DateTimeCreated{this, 7036, L"Date/time - created"};
  LangFolderItem DateTimeModified{this, 7037, L"Date/time - modified"};
  LangFolderItem CounterSettings{this, 7038, L"Counter settings"};
  LangFolderItem StartAt{this, 7039, L"Start at:"};
  LangFolderItem StepBy{this, 7040, L"Step by:"};
  LangFolderItem NumberOfDigits{this, 7041, L"Number of digits:"};
  LangFolderItem DateTimeFormat{this, 7042, L"Date/time format"};
  LangFolderItem LockUnlockSource{this, 7043, L"Lock/unlock source"};
  LangFolderItem AddNewGroup{this, 7044, L"Add new group"};
  LangFolderItem CloseCurrentGroup{this, 7045, L"Close current group"};
  LangFolderItem HideTabs{this, 7046, L"Hide tabs"};
  // The three lock texts go from strictest to loosest: no navigation, subfolders only, navigation
  // allowed.
  LangFolderItem LockTabNoNavigation{this, 7047, L"Lock tab - no navigation"};
  LangFolderItem LockTabNavigationSubfolders{this, 7048, L"Lock tab - navigation to subfolders"};
  LangFolderItem LockTabAllowNavigation{this, 7049, L"Lock tab - allow navigation"};
  LangFolderItem RenameTab{this, 7050, L"Rename tab"};
  // Takes one value: the name "Docs" gives "Fixed name: Docs".
  LangFolderItem FixedName{this, 7051, L"Fixed name: %s"};
  LangFolderItem Links{this, 7052, L"Links"};
  // A multi-rename refused before it starts: two listed files of one folder would get one name.
  LangFolderItem NewNameClash{this, 7053, L"Cannot rename: \"%s\" and \"%s\" would both be named \"%s\"!"};
};
