#pragma once
// The small-object heap: requests of up to 768 bytes come from blocks of 256 equal slots per size
// class; larger ones go to the C runtime behind the same header. Counted objects, string buffers
// and container storage live here.
#include <cstddef>

class Heap {
public:
  // Largest request served from the size classes; larger ones go to the C runtime.
  static const size_t MaxSmallSize = 768;
  // Bytes in front of every pointer handed out: the class record and the block (both null for a
  // C-runtime block). Two pointers, so 16 bytes on x64 and 8 on x86.
  static const size_t HeaderSize = 2 * sizeof(void*);

  // Never returns null: running out of memory throws ExceptionNative "Out of memory".
  static void* Allocate(size_t n);
  // p must come from Allocate; null is ignored.
  static void Release(void* p);

  // Read-only views of the heap's state, for checks and tests.
  // The class size serving p, or -1 for a C-runtime block.
  static int ClassSizeOf(const void* p);
  // The block that holds p (null for a C-runtime block).
  static const void* BlockOf(const void* p);
  // Slot number of p inside its block (0 to 255), or -1 for a C-runtime block.
  static int SlotOf(const void* p);
  // How many blocks the class serving requests of n bytes has in each of its three lists.
  static void ClassBlockCounts(size_t n, int& full, int& withRoom, int& empty);
};
