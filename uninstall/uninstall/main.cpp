// The uninstaller: everything happens in the application object's run; its exit code says
// whether anything stayed that should have gone.
#include <windows.h>

#include "uninstall/UninstallerApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  RefPtr<UninstallerApp> app;
  app.Attach(new UninstallerApp());
  int exitCode = app->Run();
  app.Release();
  return exitCode;
}
