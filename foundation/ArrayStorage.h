#pragma once
// The storage rules that every array of the library shares, written once for any element size:
// capacities are powers of two that double on growth and halve when a removal leaves less than a
// quarter in use; storage comes from the small-object heap. The templates are thin shells over
// these functions, so the many list instances share one body of code.
#include <cstddef>

namespace ArrayStorage {

// Grows capacity to at least n: a capacity of 0 is taken as 1, then doubled until it reaches n;
// the count elements are moved to the new storage with one memory copy.
void Reserve(void*& data, int count, int& capacity, size_t elementSize, int n);

// Opens a slot at index (0 to count, checked by the caller): reserves count + 1 and moves the
// elements from index on up by one. Returns the slot; count is incremented.
void* InsertSlot(void*& data, int& count, int& capacity, size_t elementSize, int index);

// Closes the slot at index (checked by the caller): moves the tail down and decrements count,
// then shrinks.
void RemoveSlot(void*& data, int& count, int& capacity, size_t elementSize, int index);

// The shrink rule after a removal: when count < capacity / 4 the capacity halves and the
// elements move to new storage of that size. Never frees the storage completely.
void ShrinkAfterRemove(void*& data, int count, int& capacity, size_t elementSize);

// Frees the storage: data null, count and capacity 0.
void Free(void*& data, int& count, int& capacity);

// A fresh block for capacity elements, for arrays whose elements must be moved one by one.
void* AllocateElements(int capacity, size_t elementSize);
void ReleaseElements(void* data);

// The new capacity that growth to at least n gives from capacity (powers of two).
int GrownCapacity(int capacity, int n);

// Container misuse, thrown as the library's exceptions: "Index is out of range: " + operation,
// "Invalid argument: " + text, or a plain Exception with the text. Never return.
[[noreturn]] void ThrowOutOfRange(const wchar_t* operation);
[[noreturn]] void ThrowInvalidArg(const wchar_t* text);
[[noreturn]] void ThrowMisuse(const wchar_t* text);
// The heap's "Out of memory", for sizes that no allocation can serve.
[[noreturn]] void ThrowOutOfMemory();

}  // namespace ArrayStorage
