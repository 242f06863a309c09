// The settings given to the controls that show folders. Apart from FileViewSettings.cpp, which
// includes the settings tree: its view-mode enumeration shares its name with the list toolkit's.
#include "controls/views/UserListBase.h"
#include "controls/views/UserTreeView.h"
#include "panels/FileViewSettings.h"

bool FileViewSettings::ApplyTo(UserListBase& list) {
  FileViewSettings view;
  if (!view.Read()) return false;
  list.SelectWithRightButton = view.SelectWithRightButton;
  view.ApplyLookTo(list);
  return true;
}

bool FileViewSettings::ApplyTo(UserTreeView& tree) {
  FileViewSettings view;
  if (!view.Read()) return false;
  tree.RightButtonSelects = view.SelectWithRightButton;
  view.ApplyLookTo(tree);
  return true;
}
