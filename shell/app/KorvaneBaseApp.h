#pragma once
// The product's own base: its identity and the registry service. The file manager, the setup
// and the uninstaller all stand on it.
#include "shell/app/ControlsApp.h"

class KorvaneBaseApp : public virtual ControlsApp, public virtual InfraApp {
public:
  KorvaneBaseApp();
  ~KorvaneBaseApp() override;

  void Init();
  // Releases the registry service.
  void Exit();
  const ServiceSlots& BaseSlots_Get() const { return _slots; }

  static const wchar_t ProductName[];

private:
  ServiceSlots _slots;
};
