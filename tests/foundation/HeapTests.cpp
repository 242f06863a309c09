// The small-object heap: size classes, the life of blocks in their three lists, slot order, and a
// stress run on several threads that checks every byte it wrote.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Heap.h"

namespace {

// A class that nothing else in the test program allocates from, so its block lists are this
// test's alone.
const size_t Quiet = 744;  // class 752

TEST(Heap, SizeClasses) {
  struct {
    size_t n;
    int cls;
  } cases[] = {{0, 0}, {1, 16}, {16, 16}, {17, 32}, {767, 768}, {768, 768}, {769, -1}, {100000, -1}};
  for (auto& c : cases) {
    void* p = Heap::Allocate(c.n);
    EXPECT_EQ(c.cls, Heap::ClassSizeOf(p)) << c.n;
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p) % (2 * sizeof(void*))) << c.n;
    std::memset(p, 0xAB, c.n);
    Heap::Release(p);
  }
  void* a = Heap::Allocate(0);
  void* b = Heap::Allocate(0);
  EXPECT_NE(a, b);
  Heap::Release(a);
  Heap::Release(b);
  Heap::Release(nullptr);
}

TEST(Heap, BlocksMoveBetweenTheirLists) {
  int full, withRoom, empty;
  Heap::ClassBlockCounts(Quiet, full, withRoom, empty);
  ASSERT_EQ(0, full);
  ASSERT_EQ(0, withRoom);

  std::vector<void*> first;
  for (int i = 0; i < 256; ++i) first.push_back(Heap::Allocate(Quiet));
  const void* block = Heap::BlockOf(first[0]);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(block, Heap::BlockOf(first[i]));
    EXPECT_EQ(i, Heap::SlotOf(first[i]));  // the lowest free slot is taken first
  }
  Heap::ClassBlockCounts(Quiet, full, withRoom, empty);
  EXPECT_EQ(1, full);
  EXPECT_EQ(0, withRoom);

  void* extra = Heap::Allocate(Quiet);
  const void* second = Heap::BlockOf(extra);
  EXPECT_NE(block, second);
  Heap::ClassBlockCounts(Quiet, full, withRoom, empty);
  EXPECT_EQ(1, full);
  EXPECT_EQ(1, withRoom);

  // Freeing a slot of the full block makes it the block the next allocation uses, in that slot.
  Heap::Release(first[37]);
  void* again = Heap::Allocate(Quiet);
  EXPECT_EQ(block, Heap::BlockOf(again));
  EXPECT_EQ(37, Heap::SlotOf(again));
  first[37] = again;

  // Slots 3 and 20 free: the lowest word with room, then its lowest bit.
  Heap::Release(first[20]);
  Heap::Release(first[3]);
  void* low = Heap::Allocate(Quiet);
  EXPECT_EQ(3, Heap::SlotOf(low));
  first[3] = low;
  first[20] = Heap::Allocate(Quiet);

  // Emptying the first block caches it; emptying the second frees the first and caches the second.
  for (void* p : first) Heap::Release(p);
  Heap::ClassBlockCounts(Quiet, full, withRoom, empty);
  EXPECT_EQ(0, full);
  EXPECT_EQ(1, withRoom);
  EXPECT_EQ(1, empty);
  Heap::Release(extra);
  Heap::ClassBlockCounts(Quiet, full, withRoom, empty);
  EXPECT_EQ(0, full);
  EXPECT_EQ(0, withRoom);
  EXPECT_EQ(1, empty);

  // The cached block serves the next allocation.
  void* reused = Heap::Allocate(Quiet);
  EXPECT_EQ(second, Heap::BlockOf(reused));
  Heap::Release(reused);
}

TEST(Heap, MisusedReleaseThrowsInsteadOfCorrupting) {
  void* p = Heap::Allocate(Quiet);
  void* keep = Heap::Allocate(Quiet);  // keeps the block in use after p's release
  Heap::Release(p);
  try {
    Heap::Release(p);
    FAIL() << "a second release must throw";
  } catch (const ExceptionNative& e) {
    EXPECT_STREQ(L"HeapDataBlock::ReleasePointer(void* dataPtr): slot is not in use", e.Message_Get());
  }
  Heap::Release(keep);
}

TEST(Heap, StressOnSeveralThreadsKeepsEveryByte) {
  const int Threads = 6, Rounds = 60000, Live = 400;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([t, &failures] {
      std::mt19937 rng(1234u + static_cast<unsigned>(t));
      struct Slot {
        unsigned char* p = nullptr;
        size_t n = 0;
        unsigned char mark = 0;
      };
      std::vector<Slot> live(Live);
      auto check = [&](const Slot& s) {
        for (size_t i = 0; i < s.n; ++i)
          if (s.p[i] != s.mark) return false;
        return true;
      };
      for (int r = 0; r < Rounds; ++r) {
        Slot& s = live[rng() % Live];
        if (s.p) {
          if (!check(s)) failures++;
          Heap::Release(s.p);
        }
        // Mostly small, some large, so both paths run side by side.
        s.n = rng() % 16 == 0 ? 769 + rng() % 2000 : rng() % 769;
        s.p = static_cast<unsigned char*>(Heap::Allocate(s.n));
        s.mark = static_cast<unsigned char>(t * 37 + r);
        std::memset(s.p, s.mark, s.n);
      }
      for (Slot& s : live) {
        if (s.p && !check(s)) failures++;
        Heap::Release(s.p);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(0, failures.load());
}

}  // namespace
