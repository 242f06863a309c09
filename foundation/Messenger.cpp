/*
 * Hands posts to the message manager of the owner thread and runs the bound call or the listeners
 * on delivery.
 */
#include "foundation/Messenger.h"

#include "foundation/MsgrManager.h"

MessengerBase::MessengerBase(Object* owner) : _owner(owner), _ownerThreadId(GetCurrentThreadId()) {}

MessengerBase::MessengerBase(Object* owner, DWORD ownerThreadId) : _owner(owner), _ownerThreadId(ownerThreadId) {}

MessengerBase::~MessengerBase() { CancelPost(); }

bool MessengerBase::Post() {
  if (_pending) return true;  // all posts before the delivery collapse into it
  // Counts as success though nothing is queued.
  if (!HasListeners()) return true;
  MsgrManagerList* list = MsgrManagerList::Instance();
  if (!list) return false;
  return list->PostTo(_ownerThreadId, this);
}

void MessengerBase::CancelPost() {
  if (!_pending) return;
  MsgrManagerList* list = MsgrManagerList::Instance();
  // If no list withdraws the post, the flag is cleared here.
  if (!list || !list->CancelPostsOf(_ownerThreadId, this)) _pending = false;
}

// The base destructor would withdraw too late: by then _call is destroyed and Deliver is pure
// virtual.
Messenger::~Messenger() { CancelPost(); }

void Messenger::Deliver() {
  // Set anew for each delivery, because the handler gets the pointer by reference and may change
  // it.
  _sender = Owner_Get();
  if (!_call.IsSet()) return;
  EventArgs args;
  _call.Call(_sender, args);
}

MultiMessenger::~MultiMessenger() { CancelPost(); }

void MultiMessenger::Deliver() {
  Listeners.Sender_Set(Owner_Get());
  Listeners.Invoke();
}
