// The main program: a start that finds the settings asking for one running copy and a main
// window already open wakes that window and ends; any other start runs the application.
#include <windows.h>

#include "shell/KorvaneApp.h"
#include "shell/KorvaneForm.h"
#include "shell/SingleInstance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  if (SingleInstance::IsOnlyOneInstanceAllowed()) {
    if (HWND running = FindWindowW(KorvaneForm::WindowClassName, nullptr)) {
      PostMessageW(running, KorvaneForm::WM_ACTIVATEINSTANCE, 0, 0);
      return 0;
    }
  }
  KorvaneApp* app = new KorvaneApp();
  app->Run();
  app->ReleaseRef();
  return 0;
}
