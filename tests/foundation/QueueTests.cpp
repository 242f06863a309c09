// Queues, stacks, buffers and linked lists: the ring's wrap and growth against a plain model, the
// hand-over of references, the growth rule of buffers and the membership checks of linked items.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "ContainerTestSupport.h"
#include "foundation/AutoPtrLinkedList.h"
#include "foundation/HeapedObject.h"
#include "foundation/ValueBuffer.h"
#include "foundation/ValueQueue.h"
#include "foundation/ValueStack.h"

using containertest::Catch;

namespace {

// The static count of living objects lets a test see the moment a container drops the last
// reference. A new object starts with one reference that belongs to its creator, so a test that
// hands it to a container must still release that one itself.
struct Counted : HeapedObject {
  static int alive;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};
int Counted::alive = 0;

// After four additions and two removals the queue holds 3 and 4. Adding 5, 6 and 7 makes five
// items, which must come out as 3 to 7 although the oldest no longer sits at the start of the
// storage.
TEST(ValueQueue, WrapsAndGrowsKeepingTheOrder) {
  ValueQueue<int> q;
  for (int v : {1, 2, 3, 4}) q.Enqueue(v);
  EXPECT_EQ(1, q.Dequeue());
  EXPECT_EQ(2, q.Dequeue());
  for (int v : {5, 6, 7}) q.Enqueue(v);
  EXPECT_EQ(5, q.Count_Get());
  EXPECT_EQ(3, q[0]);  // the next to be dequeued, after the wrap
  EXPECT_EQ(7, q[4]);
  for (int v : {3, 4, 5, 6, 7}) EXPECT_EQ(v, q.Dequeue());
  EXPECT_EQ(0, q.Count_Get());
}

TEST(ValueQueue, FollowsAPlainQueueThroughRandomUse) {
  // The fixed seed repeats the same sequence in each run, so the round and step printed by a
  // failure can be reached again.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    ValueQueue<int> q;
    std::deque<int> model;
    int next = 0;
    for (int step = 0; step < 2000; ++step) {
      // Phases that mostly fill or mostly drain exercise every wrap and growth case.
      bool fill = (step / 200 + round) % 2 == 0;
      // A fill phase removes in about 3 of 10 steps, a drain phase in about 7 of 10. Phases last
      // 200 steps: round 0 fills in steps 0 to 199 and drains in 200 to 399, while round 1 starts
      // with a drain. The empty check comes first, so Dequeue is never called without an item.
      if (!model.empty() && rng() % 10 < (fill ? 3u : 7u)) {
        ASSERT_EQ(model.front(), q.Dequeue()) << "round " << round << " step " << step;
        model.pop_front();
      } else {
        // The values are consecutive numbers, so a lost, doubled or misplaced item shows up as a
        // wrong value. The number advances only after both queues have taken it.
        q.Enqueue(next);
        model.push_back(next++);
      }
      ASSERT_EQ(static_cast<int>(model.size()), q.Count_Get());
      if (!model.empty()) {
        // One random position per step checks the indexing in whatever state the ring has reached.
        // The guard above also keeps the modulo from dividing by zero.
        int i = static_cast<int>(rng() % model.size());
        ASSERT_EQ(model[i], q[i]) << "round " << round << " step " << step << " index " << i;
      }
    }
  }
}

TEST(ValueQueue, EmptyQueuesAndStacksRefuse) {
  ValueQueue<int> q;
  AutoPtrQueue<Counted> aq;
  ValueStack<unsigned long> s;
  // Catch runs the call and answers the kind and text of what was thrown, or "none". The texts are
  // compared whole, punctuation included.
  auto dq = Catch([&] { q.Dequeue(); });
  EXPECT_EQ("Exception", dq.kind);
  EXPECT_EQ(L"ValueQueue::Dequeue() - queue is empty", dq.text);
  auto adq = Catch([&] { aq.Dequeue(); });
  EXPECT_EQ("Exception", adq.kind);
  EXPECT_EQ(L"AutoPtrQueue::Dequeue: - queue is empty", adq.text);
  auto pop = Catch([&] { s.Pop(); });
  EXPECT_EQ("Exception", pop.kind);
  EXPECT_EQ(L"ValueStack:Pop() - stack is empty", pop.text);
  q.Enqueue(1);
  // With one item, index 1 equals the count and is the first one refused; index 0 is still valid.
  auto index = Catch([&] { q[1]; });
  EXPECT_EQ("OutOfRange", index.kind);
  EXPECT_EQ(L"Index is out of range: ValueQueue: operator[]", index.text);
  EXPECT_EQ("none", Catch([&] { q[0]; }).kind);
}

TEST(AutoPtrQueue, HandsItsReferenceToTheDequeuedPointer) {
  {
    AutoPtrQueue<Counted> q;
    Counted* a = new Counted();
    q.Enqueue(a);
    // One reference is the creator's and one the queue's. After the release below, the queue is
    // the sole owner.
    EXPECT_EQ(2, a->RefCount_Get());
    a->ReleaseRef();
    {
      RefPtr<Counted> out = q.Dequeue();
      EXPECT_EQ(a, out.Get());
      // The count stays 1 because the queue's own reference moves to the pointer. The end of this
      // scope therefore destroys the object.
      EXPECT_EQ(1, a->RefCount_Get());
    }
    EXPECT_EQ(0, Counted::alive);
    for (int i = 0; i < 3; ++i) {
      Counted* c = new Counted();
      q.Enqueue(c);
      c->ReleaseRef();
    }
    EXPECT_EQ(3, Counted::alive);
  }
  EXPECT_EQ(0, Counted::alive);  // the queue releases what it still holds
}

TEST(ValueStack, PopsLastInFirstOutAndKeepsItsStorage) {
  ValueStack<unsigned long> s;
  for (unsigned long v : {1ul, 2ul, 3ul, 4ul, 5ul}) s.Push(v);
  // Five items leave room for eight. Two pops lower the count to 3 but not the capacity.
  EXPECT_EQ(8, s.Capacity_Get());
  EXPECT_EQ(5ul, s.Pop());
  EXPECT_EQ(4ul, s.Pop());
  EXPECT_EQ(3, s.Count_Get());
  EXPECT_EQ(8, s.Capacity_Get());
  // The 9 takes the place above 3, so the next two pops give 9 and then 3.
  s.Push(9);
  EXPECT_EQ(8, s.Capacity_Get());
  EXPECT_EQ(9ul, s.Pop());
  EXPECT_EQ(3ul, s.Pop());
}

TEST(ValueBuffer, ReserveTakesTheLargestOfRequestTwiceAndEight) {
  struct Case {
    int from, request, expected;
  };
  // A request above the capacity gives the largest of the request, twice the capacity and 8: from
  // 8, asking for 10 gives 16 and asking for 20 gives 20. A request that already fits changes
  // nothing, so 0 from 0 stays 0.
  const Case cases[] = {{0, 3, 8}, {8, 20, 20}, {8, 10, 16}, {8, 8, 8}, {16, 3, 16}, {0, 0, 0}};
  for (const Case& c : cases) {
    ValueBuffer<unsigned char, int> b;
    if (c.from) b.Reserve(c.from);
    ASSERT_EQ(c.from, b.Capacity_Get());
    b.Reserve(c.request);
    EXPECT_EQ(c.expected, b.Capacity_Get()) << c.from << " -> " << c.request;
  }
}

TEST(ValueBuffer, KeepsItsBytesAcrossGrowthWithA64BitSize) {
  ValueBuffer<unsigned char, unsigned long long> b;
  b.Reserve(5);
  for (int i = 0; i < 5; ++i) b.Data_Get()[i] = static_cast<unsigned char>('a' + i);
  // Writing through the data pointer does not change the size, so it is set separately.
  b.Size_Set(5);
  b.Reserve(1000);
  EXPECT_EQ(1000ull, b.Capacity_Get());
  EXPECT_EQ(5ull, b.Size_Get());
  EXPECT_EQ(0, std::memcmp(b.Data_Get(), "abcde", 5));
  // The size may reach the capacity of 1000 but not pass it.
  EXPECT_EQ("OutOfRange", Catch([&] { b.Size_Set(1001); }).kind);
  // A size that no allocation can serve is refused, not truncated to the pointer width.
  EXPECT_NE("none", Catch([&] { b.Reserve(~0ull); }).kind);
  EXPECT_EQ(5ull, b.Size_Get());
}

struct Child : HeapedObject, LinkedItem<Child> {
  explicit Child(char n, std::string* log = nullptr) : name(n), destroyed(log) {}
  ~Child() override {
    // A '!' in the log means the item was still linked when it was destroyed.
    if (destroyed) *destroyed += ParentLinkedList_Get() ? '!' : name;
  }
  char name;
  std::string* destroyed;
};

// Walks the list in both directions and answers the names once when the two agree. If the last
// item of "abc" had lost its link back, the answer would be "abc/c", so one comparison checks both
// chains.
std::string Walk(const AutoPtrLinkedList<Child>& list) {
  std::string s;
  for (Child* c = list.First_Get(); c; c = c->Next_Get()) s += c->name;
  std::string back;
  for (Child* c = list.Last_Get(); c; c = c->Prev_Get()) back.insert(back.begin(), c->name);
  return s == back ? s : s + "/" + back;
}

TEST(AutoPtrLinkedList, LinksOwnsAndUnlinksBeforeRelease) {
  std::string destroyed;
  {
    AutoPtrLinkedList<Child> list;
    Child* items[4];
    for (int i = 0; i < 4; ++i) {
      items[i] = new Child(static_cast<char>('a' + i), &destroyed);
      list.AddLast(items[i]);
      EXPECT_EQ(2, items[i]->RefCount_Get());
      items[i]->ReleaseRef();
    }
    EXPECT_EQ("abcd", Walk(list));
    EXPECT_EQ(&list, items[0]->ParentLinkedList_Get());
    list.Remove(items[1]);  // middle
    list.Remove(items[0]);  // first
    EXPECT_EQ("cd", Walk(list));
    EXPECT_EQ("ba", destroyed);  // each destroyed already out of the list
    Child* keep = items[3];
    // This reference keeps the item alive after the list lets go; without it the checks below
    // would read a destroyed object.
    keep->AddRef();
    list.Remove(keep);  // last
    EXPECT_EQ("c", Walk(list));
    EXPECT_EQ(nullptr, keep->ParentLinkedList_Get());
    EXPECT_EQ(nullptr, keep->Prev_Get());

    AutoPtrLinkedList<Child> other;
    other.AddLast(keep);
    // Both refused calls must throw before they change a link or a count, which the two counts of
    // 1 below confirm.
    auto twice = Catch([&] { list.AddLast(keep); });
    EXPECT_EQ("Exception", twice.kind);
    EXPECT_EQ(L"AutoPtrLinkedList<Class>.AddLast: item->ParentLinkedList != NULL", twice.text);
    auto foreign = Catch([&] { list.Remove(keep); });
    EXPECT_EQ("Exception", foreign.kind);
    EXPECT_EQ(L"AutoPtrLinkedList<Class>.Remove: item->ParentLinkedList != this", foreign.text);
    EXPECT_EQ(1, list.Count_Get());
    EXPECT_EQ(1, other.Count_Get());
    // The other list now holds the last reference, so clearing it destroys the item and adds "d"
    // to the log.
    keep->ReleaseRef();
    other.Clear();
    EXPECT_EQ(0, other.Count_Get());
    EXPECT_EQ("bad", destroyed);
  }
  EXPECT_EQ("badc", destroyed);
}

}  // namespace
