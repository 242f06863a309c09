#pragma once
// Configurable objects: windows, controls and services that apply the configuration to
// themselves. Each applies it once soon after it is created, on its own thread; those of the main
// thread apply it again whenever the GUI configuration changes, through ConfigurableManager.
#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

class Configurable : public virtual IndexedObject {
public:
  // Joins the manager's list when made on the main thread, then posts its own first apply.
  Configurable();
  // Leaves the manager's list (on the main thread); a pending first apply is withdrawn.
  ~Configurable() override;
  Configurable(const Configurable&) = delete;
  Configurable& operator=(const Configurable&) = delete;

  // Takes the current configuration into the object; the base does nothing.
  virtual void ApplyConfig() {}

  bool Applied_Get() const { return _applied; }

  // The first apply, on the creating thread: skipped when a manager-wide apply came first.
  void OnMessenger(Object*& sender, EventArgs& args);

private:
  friend class ConfigurableManager;
  // ApplyConfig, and the texts too when the object is also Localizable.
  void Apply();

  Messenger _messenger;
  bool _applied = false;
};

class ConfigurableManager : public ObjectSingleton<ConfigurableManager> {
public:
  ConfigurableManager();

  // Asks for one ApplyAll on the main thread; requests before its delivery collapse into one.
  void NotifyAll();
  // Every listed object applies the configuration; one created meanwhile is applied in the same
  // pass.
  void ApplyAll(Object*& sender, EventArgs& args);
  // Runs a waiting ApplyAll now instead of at its delivery; false when none waits. A window
  // about to show takes the loaded settings before its one layout, not after it.
  bool ApplyPending();

  int Count_Get() const { return _objects.Count_Get(); }
  Configurable* Item_Get(int index) const { return _objects.Item_Get(index); }

private:
  friend class Configurable;
  Messenger _messenger;
  ArrayList<Configurable> _objects;  // not owning, in order of construction
};
