/*
 * Gathers update flags and hands them to OnUpdate in one call, later through the messenger or at
 * once through UpdateNow, which a hold does not stop.
 */
#include "gui/ViewObject.h"

ViewObject::ViewObject() : _updateMessenger(this) { _updateMessenger.Bind(this, &ViewObject::OnUpdateDelivery); }

ViewObject::~ViewObject() { _updateMessenger.CancelPost(); }

void ViewObject::PostUpdate(uint32_t flags) {
  _pendingFlags |= flags;
  _updatePending = true;
  if (!_updateMessenger.IsPending()) _updateMessenger.Post();
}

void ViewObject::UpdateNow(uint32_t flags) {
  _pendingFlags |= flags;
  _updateMessenger.CancelPost();
  TakeAndDeliver();
}

void ViewObject::OnUpdate(uint32_t) {}

void ViewObject::HoldUpdates_Set(bool hold) {
  bool wasHeld = _holdUpdates;
  _holdUpdates = hold;
  if (wasHeld && !hold && _updatePending) _updateMessenger.Post();
}

void ViewObject::OnUpdateDelivery(Object*&, EventArgs&) {
  if (_updatePending && !_holdUpdates) TakeAndDeliver();
}

void ViewObject::TakeAndDeliver() {
  uint32_t flags = _pendingFlags;
  // Cleared before the call, so flags posted from inside OnUpdate stay for the next delivery.
  _pendingFlags = 0;
  _updatePending = false;
  OnUpdate(flags);
}
