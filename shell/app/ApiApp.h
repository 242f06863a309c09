#pragma once
// The application base of the services without windows: instances, texts, the folder model, the
// configurable objects and the temporary files.
#include "shell/app/InfraApp.h"

class ApiApp : public virtual InfraApp {
public:
  ApiApp();
  ~ApiApp() override;

  void Init();
  void Exit();
  const ServiceSlots& ApiSlots_Get() const { return _slots; }

private:
  ServiceSlots _slots;
};
