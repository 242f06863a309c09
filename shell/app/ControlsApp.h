#pragma once
// The application base of the window and drawing toolkit's services.
#include "foundation/Holder.h"
#include "shell/app/InfraApp.h"

class ControlsApp : public virtual InfraApp {
public:
  ControlsApp();
  ~ControlsApp() override;

  static ControlsApp* Instance() { return _instance; }

  void Init();
  // Releases the services in reverse, except that the skins go before the widget registry: the
  // skins' teardown still tells the widgets.
  void Exit();
  const ServiceSlots& ControlsSlots_Get() const { return _slots; }

private:
  static ControlsApp* _instance;
  ServiceSlots _slots;
  // The monitor list and the control-information service are no slots of the toolkit's table:
  // they live from the first service to the last.
  RefPtr<HeapedObjectBase> _monitors;
  RefPtr<HeapedObjectBase> _icons;
};
