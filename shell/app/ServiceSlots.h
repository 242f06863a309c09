#pragma once
// The singleton slots of one application base: each slot names its service and makes it. The
// base fills its slots in their fixed order and empties them in the order of its exit, which is
// not always the reverse of creation. A slot holds the reference the creation gave.
#include <functional>
#include <vector>

#include "foundation/HeapedObject.h"

class ServiceSlots {
public:
  using Factory = std::function<HeapedObjectBase*()>;
  // Called at every fill (created true) and release of any slot of any base: tests record the
  // orders of start and exit through it. Empty in the program.
  using TraceHook = std::function<void(const wchar_t* name, bool created)>;
  static TraceHook& Trace();

  ServiceSlots() = default;
  ServiceSlots(const ServiceSlots&) = delete;
  ServiceSlots& operator=(const ServiceSlots&) = delete;
  ~ServiceSlots();

  // The factory of a service made with its default constructor.
  template <class T> static Factory Of() {
    return []() -> HeapedObjectBase* { return new T(); };
  }

  // The next slot, empty until CreateAll.
  void Add(const wchar_t* name, Factory make);
  // The next slot, filled by the stand-in of a service still to come.
  void AddStandIn(const wchar_t* name);
  // Fills every slot in order; a slot that already holds a service drops it first.
  void CreateAll();
  // Empties the slots, last first.
  void ReleaseReverse();
  // Empties the slots in the order of their indexes in order (count entries), then any left.
  void ReleaseInOrder(const int* order, int count);

  int Count() const { return static_cast<int>(_slots.size()); }
  const wchar_t* Name(int index) const { return _slots.at(static_cast<size_t>(index)).name; }
  HeapedObjectBase* Service(int index) const { return _slots.at(static_cast<size_t>(index)).service; }
  bool AllEmpty() const;

private:
  struct Slot {
    const wchar_t* name;
    Factory make;
    HeapedObjectBase* service;
  };
  void Release(Slot& slot);

  std::vector<Slot> _slots;
};
