#include "foundation/Localizable.h"

#include "foundation/Thread.h"

namespace {
bool OnMainThread() { return MainThread->Id() == GetCurrentThreadId(); }
}  // namespace

Localizable::Localizable() {
  _messenger.Bind(this, &Localizable::OnMessenger);
  if (OnMainThread()) {
    if (LocalizeManager* manager = LocalizeManager::Instance()) manager->_objects.Add(this);
  }
  _messenger.Post();
}

Localizable::~Localizable() {
  if (!OnMainThread()) return;
  LocalizeManager* manager = LocalizeManager::Instance();
  if (!manager) return;
  // The first entry holding this object.
  for (int i = 0; i < manager->_objects.Count_Get(); ++i) {
    if (manager->_objects[i] == this) {
      manager->_objects.RemoveAt(i);
      return;
    }
  }
}

void Localizable::OnMessenger(Object*& sender, EventArgs& args) {
  (void)sender;
  (void)args;
  ApplyTexts();
}
