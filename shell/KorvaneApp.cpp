/*
 * Brings the base layers up in order, pumps messages for the main form, then takes the layers down
 * in reverse. Run holds the form only between the two.
 */
#include "shell/KorvaneApp.h"

#include "controls/commands/MenuItem.h"
#include "foundation/Logger.h"
#include "gui/resources/GuiResourceManager.h"
#include "shell/KorvaneForm.h"

KorvaneApp* KorvaneApp::_instance = nullptr;

KorvaneApp::KorvaneApp() { _instance = this; }

KorvaneApp::~KorvaneApp() {
  _instance = nullptr;
  _mainForm.Release();
}

void KorvaneApp::Init() {
  InfraApp::Init();
  ControlsApp::Init();
  KorvaneBaseApp::Init();
  ApiApp::Init();
  GuiApp::Init();
  // Menu bars and popup menus are drawn and measured by the program's menus.
  MenuItem::InstallRouter();
  if (Logger* logger = Logger::Instance()) {
    // In 100-nanosecond ticks: 86,400 seconds times 10,000,000.
    const int64_t oneDay = 864000000000LL;
    if (logger->MaxAge != oneDay) {
      logger->MaxAge = oneDay;
      logger->DeleteOldLogs();
    }
  }
  if (GuiResourceManager* resources = GuiResourceManager::Instance()) {
    resources->AppIconBig.LoadAppIcon(32, 32);
    resources->AppIconSmall.LoadAppIcon(16, 16);
    resources->AppIcon48.LoadAppIcon(48, 48);
  }
}

void KorvaneApp::Exit() {
  GuiApp::Exit();
  ApiApp::Exit();
  KorvaneBaseApp::Exit();
  ControlsApp::Exit();
  InfraApp::Exit();
}

void KorvaneApp::CreateMainForm() {
  _mainForm.Release();
  _mainForm.Attach(new KorvaneForm());
}

void KorvaneApp::Run() {
  Init();
  CreateMainForm();
  _mainForm->CenterOnMonitor();
  _mainForm->Create();
  MSG msg;
  // Zero is WM_QUIT, which the form posts from OnDestroy; -1 is an error, and it ends the loop
  // too.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Must precede Exit: the form's destructor still logs and may resume the image loader.
  _mainForm.Release();
  Exit();
}
