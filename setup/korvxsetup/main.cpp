// The setup program: everything happens in the application object's run.
#include <windows.h>

#include "setup/InstallerApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  RefPtr<setup::InstallerApp> app;
  app.Attach(new setup::InstallerApp());
  int exitCode = app->Run();
  app.Release();
  return exitCode;
}
