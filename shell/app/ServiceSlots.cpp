/*
 * Keeps named factories in order and owns one reference to each service made from them. CreateAll
 * fills the slots first to last; the release paths all go through Release, which skips empty
 * slots, so they can be repeated or combined.
 */
#include "shell/app/ServiceSlots.h"

#include "shell/app/ServiceStandIn.h"

ServiceSlots::TraceHook& ServiceSlots::Trace() {
  static TraceHook hook;
  return hook;
}

ServiceSlots::~ServiceSlots() { ReleaseReverse(); }

void ServiceSlots::Add(const wchar_t* name, Factory make) { _slots.push_back(Slot{name, std::move(make), nullptr}); }

void ServiceSlots::AddStandIn(const wchar_t* name) {
  Add(name, [name]() -> HeapedObjectBase* { return new ServiceStandIn(name); });
}

void ServiceSlots::CreateAll() {
  for (Slot& slot : _slots) {
    Release(slot);
    // A service's constructor may look up those made before it, never itself: the slot is
    // filled once the constructor has returned.
    slot.service = slot.make();
    if (Trace()) Trace()(slot.name, true);
  }
}

void ServiceSlots::Release(Slot& slot) {
  HeapedObjectBase* service = slot.service;
  if (!service) return;
  // Emptied before the reference goes, so a lookup during the service's teardown finds no
  // half-destroyed object.
  slot.service = nullptr;
  if (Trace()) Trace()(slot.name, false);
  service->ReleaseRef();
}

void ServiceSlots::ReleaseReverse() {
  for (size_t i = _slots.size(); i > 0; --i) Release(_slots[i - 1]);
}

void ServiceSlots::ReleaseInOrder(const int* order, int count) {
  for (int i = 0; i < count; ++i) Release(_slots.at(static_cast<size_t>(order[i])));
  // Slots that order did not name go here, last first.
  ReleaseReverse();
}

bool ServiceSlots::AllEmpty() const {
  for (const Slot& slot : _slots)
    if (slot.service) return false;
  return true;
}
