/*
 * Picks the shell folder of all users or of the current one by AllUsers; both lookups return an
 * empty string while no SpecFolderList exists.
 */
#include "setup/InstallInfo.h"

#include "foundation/SpecFolderList.h"

namespace setup {

InstallInfo::InstallInfo() = default;
InstallInfo::~InstallInfo() = default;

String InstallInfo::GetProgramsFolder() const {
  SpecFolderList* folders = SpecFolderList::Instance();
  if (!folders) return String();
  return AllUsers ? folders->CommonPrograms : folders->Programs;
}

String InstallInfo::GetDesktopFolder() const {
  SpecFolderList* folders = SpecFolderList::Instance();
  if (!folders) return String();
  return AllUsers ? folders->CommonDesktop : folders->Desktop;
}

}  // namespace setup
