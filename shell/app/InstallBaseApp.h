#pragma once
// The application base of the setup and the uninstaller: the product's base without the file
// manager's services, and the check that the file manager does not run from the program's folder.
#include "shell/app/KorvaneBaseApp.h"

class InstallBaseApp : public virtual KorvaneBaseApp, public virtual ControlsApp, public virtual InfraApp {
public:
  InstallBaseApp();
  ~InstallBaseApp() override;

  // False, after telling the user, when the file manager runs from this program's own folder.
  bool CheckNotRunning();
  // The same for the file manager at path.
  bool CheckNotRunningAt(const String& path);
  // The path the check looks for: the program's folder and the file manager's file name.
  String RunningPath_Get() const;
};
