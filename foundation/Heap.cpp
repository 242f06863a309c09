// The small-object heap. Requests of up to 768 bytes belong to one of 49 size classes (0, 16, ...,
// 768); each class keeps its blocks of 256 slots in three lists: full, with room, and at most one
// cached empty block. A free slot is found by two lowest-clear-bit look-ups (a summary word, then
// one occupancy word), so allocation and release take constant time. Every slot starts with a
// header naming its class record and its block, so Release needs no search either. Larger requests
// are C-runtime blocks behind a header of zeros.
#include "foundation/Heap.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/CriticalSection.h"
#include "foundation/Exception.h"

namespace {

const int SlotsPerBlock = 256;
const int ClassCount = static_cast<int>(Heap::MaxSmallSize / 16) + 1;

// Index of the lowest zero bit of x (0 to 15), 16 when all 16 bits are set.
inline int LowestClearBit(uint16_t x) {
  unsigned inverted = static_cast<unsigned>(static_cast<uint16_t>(~x));
  return inverted ? __builtin_ctz(inverted) : 16;
}

struct HeapClassRecord;
struct HeapDataBlockArray;

struct HeapDataBlock {
  HeapDataBlock* older;
  HeapDataBlock* newer;
  HeapDataBlockArray* parent;
  size_t slotSize;
  uint16_t summary;
  uint16_t occupancy[16];
  char* data;
  int used;

  void* CreateNewPointer(HeapClassRecord* record);
  void ReleasePointer(void* dataPtr);
};

struct HeapDataBlockArray {
  size_t slotSize;
  HeapDataBlock* first;
  HeapDataBlock* last;
  int count;

  void Attach(HeapDataBlock* block);
  void Detach(HeapDataBlock* block);
  void DeleteLast();
};

struct HeapClassRecord {
  size_t classSize;
  HeapDataBlockArray full;
  HeapDataBlockArray withRoom;
  HeapDataBlockArray empty;
};

struct SlotHeader {
  HeapClassRecord* record;  // null for a C-runtime block
  HeapDataBlock* block;
};
static_assert(sizeof(SlotHeader) == Heap::HeaderSize, "the header is two pointers");

// The heap is never torn down: its records and lock must outlive every static destructor that may
// still free memory.
//
// Class k serves sizes (k - 1) * 16 + 1 to k * 16; class 0 serves 0 bytes. The records are plain
// zero-initialised data, so the heap works during static initialisation in any order; a record
// takes its sizes under the lock on its first use.
HeapClassRecord g_classes[ClassCount];
Immortal<CriticalSection> g_lock;

// Called with the lock held.
HeapClassRecord* RecordFor(size_t n) {
  size_t k = (n + 15) >> 4;
  HeapClassRecord* record = &g_classes[k];
  if (record->withRoom.slotSize == 0) {
    record->classSize = k * 16;
    record->full.slotSize = record->withRoom.slotSize = record->empty.slotSize = k * 16 + Heap::HeaderSize;
  }
  return record;
}

void FreeBlock(HeapDataBlock* block) {
  std::free(block->data);
  std::free(block);
}

void HeapDataBlockArray::Attach(HeapDataBlock* block) {
  if (block->parent == this) return;
  if (block->parent) block->parent->Detach(block);
  block->older = last;
  block->newer = nullptr;
  if (last) last->newer = block;
  else first = block;
  last = block;
  block->parent = this;
  ++count;
}

void HeapDataBlockArray::Detach(HeapDataBlock* block) {
  if (block->parent != this)
    throw ExceptionNative(L"HeapDataBlockArray::Detach(HeapDataBlock* block): block->Parent != this");
  if (block->older) block->older->newer = block->newer;
  else first = block->newer;
  if (block->newer) block->newer->older = block->older;
  else last = block->older;
  block->older = block->newer = nullptr;
  block->parent = nullptr;
  --count;
}

void HeapDataBlockArray::DeleteLast() {
  if (!last) throw ExceptionNative(L"HeapDataBlockArray::DeleteLast(): array is empty");
  HeapDataBlock* block = last;
  Detach(block);
  FreeBlock(block);
}

HeapDataBlock* NewBlock(size_t slotSize) {
  HeapDataBlock* block = static_cast<HeapDataBlock*>(std::calloc(1, sizeof(HeapDataBlock)));
  if (!block) throw ExceptionNative(L"Out of memory");
  block->slotSize = slotSize;
  block->data = static_cast<char*>(std::malloc(slotSize * SlotsPerBlock));
  if (!block->data) {
    std::free(block);
    throw ExceptionNative(L"HeapDataBlock::CreateNewPointer(): _data == NULL");
  }
  return block;
}

void* HeapDataBlock::CreateNewPointer(HeapClassRecord* record) {
  int w = LowestClearBit(summary);
  if (w >= 16) throw ExceptionNative(L"HeapDataBlock::CreateNewPointer(): block is full");
  int b = LowestClearBit(occupancy[w]);
  occupancy[w] = static_cast<uint16_t>(occupancy[w] | (1u << b));
  if (occupancy[w] == 0xFFFF) summary = static_cast<uint16_t>(summary | (1u << w));
  ++used;
  SlotHeader* header = reinterpret_cast<SlotHeader*>(data + static_cast<size_t>(w * 16 + b) * slotSize);
  if (used == SlotsPerBlock) record->full.Attach(this);
  header->record = record;
  header->block = this;
  return header + 1;
}

void HeapDataBlock::ReleasePointer(void* dataPtr) {
  if (used == 0) throw ExceptionNative(L"HeapDataBlock::ReleasePointer(void* dataPtr): block is empty");
  char* header = static_cast<char*>(dataPtr) - Heap::HeaderSize;
  intptr_t offset = header - data;
  intptr_t i = offset >= 0 ? offset / static_cast<intptr_t>(slotSize) : -1;
  if (i < 0 || i >= SlotsPerBlock || offset % static_cast<intptr_t>(slotSize) != 0)
    throw ExceptionNative(L"HeapDataBlock::ReleasePointer(void* dataPtr): index out of range");
  uint16_t bit = static_cast<uint16_t>(1u << (i & 15));
  // A second release of the same slot would corrupt the counts of the block.
  if (!(occupancy[i >> 4] & bit))
    throw ExceptionNative(L"HeapDataBlock::ReleasePointer(void* dataPtr): slot is not in use");
  occupancy[i >> 4] = static_cast<uint16_t>(occupancy[i >> 4] & ~bit);
  summary = static_cast<uint16_t>(summary & ~(1u << (i >> 4)));
  int before = used--;
  HeapClassRecord* record = reinterpret_cast<SlotHeader*>(header)->record;
  if (used == 0) {
    while (record->empty.count > 0) record->empty.DeleteLast();
    record->empty.Attach(this);
  } else if (before == SlotsPerBlock) {
    record->withRoom.Attach(this);
  }
}

void* AllocateSmall(size_t n) {
  CriticalSectionLock lock(g_lock.value);
  HeapClassRecord* record = RecordFor(n);
  HeapDataBlock* block = record->withRoom.last;
  if (!block) {
    block = record->empty.last;
    if (!block) block = NewBlock(record->withRoom.slotSize);
    record->withRoom.Attach(block);
  }
  return block->CreateNewPointer(record);
}

}  // namespace

void* Heap::Allocate(size_t n) {
  if (n <= MaxSmallSize) return AllocateSmall(n);
  if (n > SIZE_MAX - HeaderSize) throw ExceptionNative(L"Out of memory");
  SlotHeader* header = static_cast<SlotHeader*>(std::malloc(n + HeaderSize));
  if (!header) throw ExceptionNative(L"Out of memory");
  header->record = nullptr;
  header->block = nullptr;
  return header + 1;
}

void Heap::Release(void* p) {
  if (!p) return;
  SlotHeader* header = static_cast<SlotHeader*>(p) - 1;
  // The header of a slot does not change while the slot is in use, so it can be read unlocked.
  if (!header->record) {
    std::free(header);
    return;
  }
  CriticalSectionLock lock(g_lock.value);
  header->block->ReleasePointer(p);
}

int Heap::ClassSizeOf(const void* p) {
  const SlotHeader* header = static_cast<const SlotHeader*>(p) - 1;
  return header->record ? static_cast<int>(header->record->classSize) : -1;
}

const void* Heap::BlockOf(const void* p) { return (static_cast<const SlotHeader*>(p) - 1)->block; }

int Heap::SlotOf(const void* p) {
  const SlotHeader* header = static_cast<const SlotHeader*>(p) - 1;
  if (!header->block) return -1;
  return static_cast<int>((reinterpret_cast<const char*>(header) - header->block->data) /
                          static_cast<intptr_t>(header->block->slotSize));
}

void Heap::ClassBlockCounts(size_t n, int& full, int& withRoom, int& empty) {
  full = withRoom = empty = 0;
  if (n > MaxSmallSize) return;
  CriticalSectionLock lock(g_lock.value);
  HeapClassRecord* record = RecordFor(n);
  full = record->full.count;
  withRoom = record->withRoom.count;
  empty = record->empty.count;
}
