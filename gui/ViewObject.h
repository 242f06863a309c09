#pragma once
// An object that collects update requests as bit flags and has them delivered once, later, on the
// thread that created it. Many changes before the delivery cost one OnUpdate with the OR of their
// flags; while the object is held (a widget that is not shown) the flags wait.
#include <cstdint>

#include "foundation/Messenger.h"
#include "foundation/Object.h"

class ViewObject : public Object {
public:
  ViewObject();
  ~ViewObject() override;

  // Adds flags to the pending set and posts one delivery.
  void PostUpdate(uint32_t flags);
  // Adds flags and delivers everything pending at once; a posted delivery is withdrawn.
  void UpdateNow(uint32_t flags);

  // 1: what the flags mean belongs to each subclass.
  virtual void OnUpdate(uint32_t flags);

  uint32_t PendingFlags_Get() const { return _pendingFlags; }
  bool UpdatePending_Get() const { return _updatePending; }
  bool HoldUpdates_Get() const { return _holdUpdates; }

protected:
  // Holding stops posted deliveries; releasing re-posts what waits.
  void HoldUpdates_Set(bool hold);

private:
  void OnUpdateDelivery(Object*& sender, EventArgs& args);
  void TakeAndDeliver();

  Messenger _updateMessenger;
  uint32_t _pendingFlags = 0;
  bool _holdUpdates = false;
  bool _updatePending = false;
};
