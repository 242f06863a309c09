// Storage of the library's arrays, shared by every element type: one body of code moves bytes
// for all the value arrays and pointer lists.
#include "foundation/ArrayStorage.h"

#include <cstdint>
#include <cstring>

#include "foundation/Exception.h"
#include "foundation/Heap.h"

namespace ArrayStorage {

int GrownCapacity(int capacity, int n) {
  // Doubling past 2^30 would overflow the signed count; no array of the program gets there.
  if (n > (1 << 30)) ThrowOutOfMemory();
  int grown = capacity <= 0 ? 1 : capacity;
  while (grown < n) grown *= 2;
  return grown;
}

void* AllocateElements(int capacity, size_t elementSize) {
  if (static_cast<size_t>(capacity) > SIZE_MAX / elementSize) ThrowOutOfMemory();
  return Heap::Allocate(static_cast<size_t>(capacity) * elementSize);
}

void ReleaseElements(void* data) { Heap::Release(data); }

static void MoveTo(void*& data, int count, int& capacity, size_t elementSize, int newCapacity) {
  void* fresh = AllocateElements(newCapacity, elementSize);
  if (count > 0) std::memcpy(fresh, data, static_cast<size_t>(count) * elementSize);
  Heap::Release(data);
  data = fresh;
  capacity = newCapacity;
}

void Reserve(void*& data, int count, int& capacity, size_t elementSize, int n) {
  if (capacity >= n) return;
  MoveTo(data, count, capacity, elementSize, GrownCapacity(capacity, n));
}

void* InsertSlot(void*& data, int& count, int& capacity, size_t elementSize, int index) {
  Reserve(data, count, capacity, elementSize, count + 1);
  char* bytes = static_cast<char*>(data);
  char* slot = bytes + static_cast<size_t>(index) * elementSize;
  if (index < count) std::memmove(slot + elementSize, slot, static_cast<size_t>(count - index) * elementSize);
  ++count;
  return slot;
}

void RemoveSlot(void*& data, int& count, int& capacity, size_t elementSize, int index) {
  char* bytes = static_cast<char*>(data);
  char* slot = bytes + static_cast<size_t>(index) * elementSize;
  if (index < count - 1) std::memmove(slot, slot + elementSize, static_cast<size_t>(count - 1 - index) * elementSize);
  --count;
  ShrinkAfterRemove(data, count, capacity, elementSize);
}

void ShrinkAfterRemove(void*& data, int count, int& capacity, size_t elementSize) {
  // Capacities of 1 and 2 give a quarter of 0, so they never shrink and storage is never freed.
  if (count < capacity / 4) MoveTo(data, count, capacity, elementSize, capacity / 2);
}

void Free(void*& data, int& count, int& capacity) {
  Heap::Release(data);
  data = nullptr;
  count = 0;
  capacity = 0;
}

void ThrowOutOfRange(const wchar_t* operation) { throw ExceptionOutOfRange(operation); }
void ThrowInvalidArg(const wchar_t* text) { throw ExceptionInvalidArg(text); }
void ThrowMisuse(const wchar_t* text) { throw Exception(text); }
void ThrowOutOfMemory() { throw new ExceptionNative(L"Out of memory"); }

}  // namespace ArrayStorage
