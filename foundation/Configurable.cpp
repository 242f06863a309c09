/*
 * Brings the configuration to objects by two routes: each object's own posted message, and the
 * manager's pass over its list. Both end in Apply, which sets _applied, so a message that arrives
 * after a pass does nothing. The manager's own messenger starts a pass at delivery, unless
 * ApplyPending runs it earlier.
 */
#include "foundation/Configurable.h"

#include "foundation/Localizable.h"
#include "foundation/Thread.h"

Configurable::Configurable() {
  _messenger.Bind(this, &Configurable::OnMessenger);
  if (IsMainThread()) {
    if (ConfigurableManager* manager = ConfigurableManager::Instance()) manager->_objects.Add(this);
  }
  // Posted rather than called: inside this constructor a virtual call would reach only the empty
  // base ApplyConfig.
  _messenger.Post();
}

Configurable::~Configurable() {
  if (!IsMainThread()) return;
  // Listed once at most, by its own constructor.
  if (ConfigurableManager* manager = ConfigurableManager::Instance()) manager->_objects.Remove(this);
}

void Configurable::Apply() {
  _applied = true;
  // The first apply would find the object applied and do nothing: no delivery is spent on it.
  _messenger.CancelPost();
  ApplyConfig();
  if (Localizable* localizable = dynamic_cast<Localizable*>(this)) localizable->ApplyTexts();
}

void Configurable::OnMessenger(Object*& sender, EventArgs& args) {
  (void)sender;
  (void)args;
  if (_applied) return;
  Apply();
}

ConfigurableManager::ConfigurableManager() { _messenger.Bind(this, &ConfigurableManager::ApplyAll); }

void ConfigurableManager::NotifyAll() { _messenger.Post(); }

void ConfigurableManager::ApplyAll(Object*& sender, EventArgs& args) {
  (void)sender;
  (void)args;
  for (int i = 0; i < _objects.Count_Get(); ++i) _objects[i]->Apply();
}

bool ConfigurableManager::ApplyPending() {
  if (!_messenger.IsPending()) return false;
  // Withdrawn before the pass, so the same request does not run a second one later.
  _messenger.CancelPost();
  Object* sender = this;
  EventArgs args;
  ApplyAll(sender, args);
  return true;
}
