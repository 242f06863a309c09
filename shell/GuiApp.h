#pragma once
// The application base of the file manager's own GUI services: texts, resources, the active
// control registries, the settings storage, the tools' registries and the histories.
#include "shell/app/ApiApp.h"
#include "shell/app/KorvaneBaseApp.h"

class GuiApp : public virtual ApiApp, public virtual KorvaneBaseApp {
public:
  GuiApp();
  ~GuiApp() override;

  void Init();
  void Exit();
  const ServiceSlots& GuiSlots_Get() const { return _slots; }

private:
  ServiceSlots _slots;
};
