#pragma once
// The user's installation choices: written by the wizard's pages when the user moves on, read by
// the installation. One exists while the setup runs; every setter notifies only a real change.
#include "foundation/String.h"
#include "foundation/VersionObject.h"

namespace setup {

class InstallInfo : public VersionObjectSingleton<InstallInfo> {
public:
  InstallInfo();
  ~InstallInfo() override;

  void SetLicenseAccepted(bool value) { SetValue(LicenseAccepted, value); }
  void SetDestFolder(const String& value) { SetValue(DestFolder, value); }
  void SetAllUsers(bool value) { SetValue(AllUsers, value); }
  void SetStartMenuFolder(const String& value) { SetValue(StartMenuName, value); }
  void SetCreateStartMenuFolder(bool value) { SetValue(CreateStartMenuFolder, value); }
  void SetDesktopIcon(bool value) { SetValue(DesktopIcon, value); }
  void SetQuickLaunchIcon(bool value) { SetValue(QuickLaunchIcon, value); }
  void SetFinished(bool value) { SetValue(Finished, value); }
  void SetFailed(bool value) { SetValue(Failed, value); }

  // The Start Menu's Programs folder and the desktop of all users, or of the current user.
  String GetProgramsFolder() const;
  String GetDesktopFolder() const;

  bool LicenseAccepted = false;
  String DestFolder;
  bool AllUsers = true;
  String StartMenuName;
  bool CreateStartMenuFolder = true;
  bool DesktopIcon = true;
  bool QuickLaunchIcon = true;
  bool Finished = false;
  bool Failed = false;
};

}  // namespace setup
