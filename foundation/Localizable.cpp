/*
 * Delivers the first ApplyTexts through a messenger, or earlier through ApplyPending.
 */
#include "foundation/Localizable.h"

#include "foundation/Thread.h"

Localizable::Localizable() {
  _messenger.Bind(this, &Localizable::OnMessenger);
  if (IsMainThread()) {
    if (LocalizeManager* manager = LocalizeManager::Instance()) manager->_objects.Add(this);
  }
  // Posted rather than called, because a virtual call from this constructor would reach only the
  // base version. Bind must come first, as Post queues nothing without a listener.
  _messenger.Post();
}

Localizable::~Localizable() {
  if (!IsMainThread()) return;
  // Listed once at most, by its own constructor.
  if (LocalizeManager* manager = LocalizeManager::Instance()) manager->_objects.Remove(this);
}

void LocalizeManager::ApplyPending() {
  for (int i = 0; i < _objects.Count_Get(); ++i) {
    Localizable* object = _objects[i];
    if (!object->_messenger.IsPending()) continue;
    // Withdrawn first, so the queued delivery does not apply the texts a second time.
    object->_messenger.CancelPost();
    object->ApplyTexts();
  }
}

void Localizable::OnMessenger(Object*& sender, EventArgs& args) {
  (void)sender;
  (void)args;
  ApplyTexts();
}
