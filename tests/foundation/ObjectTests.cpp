// Counted objects and holders, object ids and the index, the dispose protocol and singletons.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

namespace {

// Checks reference counts, the holders that own references, the index from ids to objects,
// one-time disposal and single instances. Fixtures with a static counter make a destructor's run
// visible the moment the last reference goes. An object made with new starts with one reference,
// which a test either drops through ReleaseRef or hands to a holder with Attach. The counters and
// the index outlive a single test, so a test that leaves an object behind disturbs the ones that
// follow.
struct Counted : HeapedObject {
  static int alive;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};
int Counted::alive = 0;

// Deriving from Object gives it an ObjectId and a place in the index, which the index tests need.
struct Item : Object {
  static int alive;
  Item() { ++alive; }
  ~Item() override { --alive; }
};
int Item::alive = 0;

TEST(Counted, NewObjectHasOneReferenceAndDiesAtZero) {
  Counted* c = new Counted();
  EXPECT_EQ(1, c->RefCount_Get());
  EXPECT_EQ(2, c->AddRef());
  EXPECT_EQ(1, c->ReleaseRef());
  EXPECT_EQ(1, Counted::alive);
  EXPECT_EQ(0, c->ReleaseRef());
  EXPECT_EQ(0, Counted::alive);
}

// The destructor runs after the count has reached 0, so its AddRef must throw. The text goes out
// through the caller's pointer because the object itself is gone afterwards.
struct TouchesItselfWhenDying : HeapedObject {
  std::wstring* caught;
  explicit TouchesItselfWhenDying(std::wstring* out) : caught(out) {}
  ~TouchesItselfWhenDying() override {
    // The exception has to be caught here: destructors are noexcept by default, and one that
    // escaped would end the process.
    try {
      AddRef();
    } catch (const ExceptionNative& e) {
      *caught = e.Message_Get();
    }
  }
};

TEST(Counted, CountMisuseThrowsTheNativeTexts) {
  std::wstring caught;
  (new TouchesItselfWhenDying(&caught))->ReleaseRef();
  EXPECT_EQ(L"HeapedObjectBase.AddRef(): _refCount <= 0", caught);

  // Objects on the stack let the test drive the count below its life without freeing memory.
  struct Local : HeapedObject {
    void Count_Set(int n) { _refCount = n; }
  } local;
  local.Count_Set(0);
  try {
    local.ReleaseRef();
    FAIL();
  } catch (const ExceptionNative& e) {
    EXPECT_STREQ(L"HeapedObjectBase.ReleaseRef(): _refCount == 0", e.Message_Get());
  }
  // A negative count has a text of its own in ReleaseRef, while AddRef refuses 0 and -3 with the
  // same one.
  local.Count_Set(-3);
  try {
    local.ReleaseRef();
    FAIL();
  } catch (const ExceptionNative& e) {
    EXPECT_STREQ(L"HeapedObjectBase.ReleaseRef(): _refCount < 0", e.Message_Get());
  }
  try {
    local.AddRef();
    FAIL();
  } catch (const ExceptionNative& e) {
    EXPECT_STREQ(L"HeapedObjectBase.AddRef(): _refCount <= 0", e.Message_Get());
  }
  // Back to the count of a new object before the local goes out of scope.
  local.Count_Set(1);
}

TEST(Holders, HolderOwnsTheCreationReference) {
  {
    Holder<Counted> h;
    EXPECT_EQ(1, h->RefCount_Get());
    EXPECT_EQ(1, Counted::alive);
    h.Assign(h.Get());  // its own object: no count changes
    EXPECT_EQ(1, h->RefCount_Get());

    Counted* other = new Counted();
    // Assign takes a reference of its own: the creation reference, still the test's, and the
    // holder's make 2.
    h.Assign(other);
    EXPECT_EQ(2, other->RefCount_Get());
    EXPECT_EQ(1, Counted::alive);  // the first one died
    // Gives up the creation reference, so the holder's is the only one left.
    other->ReleaseRef();
    EXPECT_EQ(1, h->RefCount_Get());
  }
  EXPECT_EQ(0, Counted::alive);
}

struct WatchesHolder : HeapedObject {
  RefPtr<WatchesHolder>* slot = nullptr;
  bool sawEmpty = false;
  ~WatchesHolder() override {
    if (slot) sawEmpty = slot->IsNull();
    *result = sawEmpty;
  }
  // Must be set before the last reference goes, because the destructor writes through it without a
  // check; slot, in contrast, may stay null.
  bool* result = nullptr;
};

TEST(Holders, SlotIsEmptyWhileTheOldObjectDies) {
  bool sawEmpty = false;
  RefPtr<WatchesHolder> slot;
  WatchesHolder* w = new WatchesHolder();
  w->result = &sawEmpty;
  slot.Attach(w);
  w->slot = &slot;
  RefPtr<WatchesHolder> next;
  next.Attach(new WatchesHolder());
  bool nextDied = false;
  next->result = &nextDied;
  // The slot holds the only reference to w, so this call destroys it, and w's destructor looks
  // back into the slot. Assign therefore has to clear the slot before it releases the old object;
  // otherwise the destructor would find a pointer to an object half gone.
  slot.Assign(next.Get());
  EXPECT_TRUE(sawEmpty);
  EXPECT_EQ(next.Get(), slot.Get());
  // One reference from Attach in next, one taken by the slot.
  EXPECT_EQ(2, next->RefCount_Get());
  slot.Release();
  EXPECT_TRUE(slot.IsNull());
  slot.Release();  // an empty slot is left alone
  EXPECT_EQ(1, next->RefCount_Get());
}

TEST(Holders, RefPtrCopiesTakeTheirOwnReference) {
  RefPtr<Counted> a;
  a.Attach(new Counted());
  {
    RefPtr<Counted> b(a);
    RefPtr<Counted> c;
    c = b;
    EXPECT_EQ(3, a->RefCount_Get());
    // The cast selects the move constructor: d takes over c's reference, so the owners are now a,
    // b and d and the count stays 3.
    RefPtr<Counted> d(static_cast<RefPtr<Counted>&&>(c));
    EXPECT_TRUE(c.IsNull());
    EXPECT_EQ(3, a->RefCount_Get());
    // Self-assignment must not lose the reference, even for a moment at count 1.
    a = a;
    EXPECT_EQ(3, a->RefCount_Get());
  }
  EXPECT_EQ(1, a->RefCount_Get());
  a->AddRef();
  a.Attach(a.Get());  // attaching the held object again drops the surplus reference
  EXPECT_EQ(1, a->RefCount_Get());
  a.Assign(nullptr);
  EXPECT_EQ(0, Counted::alive);
}

TEST(Holders, AutoHolderCreatesOnUseAndAgainAfterRelease) {
  AutoHolder<Item> h;
  EXPECT_TRUE(h.IsEmpty());
  EXPECT_EQ(0, Item::alive);
  // The first use through the arrow creates the object; until then the holder is empty and nothing
  // is alive.
  ObjectId first = h->ObjectId_Get();
  EXPECT_EQ(1, Item::alive);
  h.Create();  // already held: nothing
  EXPECT_EQ(first, h->ObjectId_Get());
  h.Release();
  EXPECT_TRUE(h.IsEmpty());
  EXPECT_EQ(0, Item::alive);
  h.Release();
  EXPECT_NE(first, h->ObjectId_Get());  // a new object, even if it reuses the memory and the id
  EXPECT_EQ(nullptr, ObjectIndex::Find(first));
}

struct Named : HeapedObject {
  std::wstring name;
  explicit Named(const wchar_t* n) : name(n) {}
};

TEST(Holders, HolderParamCreatesFromItsArgument) {
  // The argument is passed on to the constructor of the held object.
  HolderParam<Named, const wchar_t*> h(L"Value");
  EXPECT_EQ(L"Value", h->name);
  EXPECT_EQ(1, h->RefCount_Get());
}

TEST(ObjectIndex, FirstObjectsOfAProcessGetIdsFromZero) {
  // Ids depend on what the process has created before, so the check runs in the child process that
  // EXPECT_EXIT starts, and the result comes back as its exit code.
  EXPECT_EXIT(
      {
        Item* a = new Item();
        Item* b = new Item();
        bool ok = a->ObjectId_Get() == ObjectId(0, 1) && b->ObjectId_Get() == ObjectId(1, 1);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ObjectIndex, IdsAreReusedLastFreedFirstWithANewSerial) {
  Item* a = new Item();
  ObjectId oa = a->ObjectId_Get();
  EXPECT_EQ(a, ObjectIndex::Find(oa));
  EXPECT_EQ(a, ObjectIndex::Find<Item>(oa));
  a->ReleaseRef();
  EXPECT_EQ(nullptr, ObjectIndex::Find(oa));
  Item* b = new Item();
  EXPECT_EQ(oa.id, b->ObjectId_Get().id);
  // The slot number alone can't tell the old object from the new one; the serial, one higher at
  // each reuse, does.
  EXPECT_EQ(oa.serial + 1, b->ObjectId_Get().serial);
  EXPECT_EQ(nullptr, ObjectIndex::Find(oa));  // the old id stays dead after the reuse
  EXPECT_EQ(b, ObjectIndex::Find(b->ObjectId_Get()));

  Item* c = new Item();
  Item* d = new Item();
  ObjectId oc = c->ObjectId_Get(), od = d->ObjectId_Get();
  // Free ids come back like a stack: c's is put down first and d's on top, so e gets d's id and f
  // gets c's.
  c->ReleaseRef();
  d->ReleaseRef();
  Item* e = new Item();
  Item* f = new Item();
  EXPECT_EQ(od.id, e->ObjectId_Get().id);
  EXPECT_EQ(oc.id, f->ObjectId_Get().id);
  b->ReleaseRef();
  e->ReleaseRef();
  f->ReleaseRef();
}

TEST(ObjectIndex, UnknownAndEmptyIdsResolveToNull) {
  EXPECT_EQ(nullptr, ObjectIndex::Find(ObjectId()));
  // An id far beyond the blocks in use has to be turned away by a range check before a slot is
  // read.
  EXPECT_EQ(nullptr, ObjectIndex::Find(ObjectId(0xFFFFFFF0u, 1)));
  Counted notIndexed;
  (void)notIndexed;
  Item* item = new Item();
  // The typed Find returns null for a live object of another class. The conditional only turns its
  // result into an Item pointer that can be compared.
  EXPECT_EQ(nullptr, ObjectIndex::Find<Counted>(item->ObjectId_Get()) ? item : nullptr);
  ObjectId wrongSerial = item->ObjectId_Get();
  wrongSerial.serial += 7;
  EXPECT_EQ(nullptr, ObjectIndex::Find(wrongSerial));
  item->ReleaseRef();
}

TEST(ObjectIndex, NewIdsBeyondABlockAppendOne) {
  std::vector<Item*> items;
  uint32_t blocks = ObjectIndex::BlockCount_Get();
  // Enough new objects to use up every waiting free id and cross into a new block.
  while (ObjectIndex::BlockCount_Get() == blocks) items.push_back(new Item());
  EXPECT_EQ(blocks + 1, ObjectIndex::BlockCount_Get());
  Item* last = items.back();
  // Ids count through the blocks from 0, so the first one in a new block equals the old block
  // count times the block size: with 2 blocks before, it is 2 * BlockSize.
  EXPECT_EQ(blocks * ObjectIndex::BlockSize, last->ObjectId_Get().id);
  EXPECT_EQ(last, ObjectIndex::Find(last->ObjectId_Get()));
  for (Item* i : items) i->ReleaseRef();
}

TEST(ObjectIndex, WeakAssignment) {
  Item* a = new Item();
  Item* b = new Item();
  ObjectId weak;
  weak.Assign(a);
  EXPECT_EQ(a->ObjectId_Get(), weak);
  weak.Assign(a);
  EXPECT_EQ(a->ObjectId_Get(), weak);
  weak.Assign(b);
  EXPECT_EQ(b->ObjectId_Get(), weak);
  weak.Assign(nullptr);
  EXPECT_TRUE(weak.IsEmpty());
  // The serial fills the upper 32 bits and the id the lower: serial 1 and id 5 give 4294967296 + 5
  // = 4294967301.
  EXPECT_EQ(uint64_t(1) << 32 | 5, ObjectId(5, 1).Key());
  a->ReleaseRef();
  b->ReleaseRef();
}

TEST(ObjectIndex, CopiesTakeIdsOfTheirOwn) {
  Item a;
  // Identity is not copied with the value: b is registered under a new id that leads to its own
  // address.
  Item b(a);
  EXPECT_NE(a.ObjectId_Get(), b.ObjectId_Get());
  EXPECT_EQ(&b, ObjectIndex::Find(b.ObjectId_Get()));
  // Assignment must also leave b its id, or one id would stand for two objects.
  b = a;
  EXPECT_NE(a.ObjectId_Get(), b.ObjectId_Get());
}

TEST(ObjectIndex, StressOnSeveralThreads) {
  const int Threads = 6, Rounds = 40000, Live = 300;
  // Filled with one byte value, so memory released too early or given out twice shows up as a
  // broken pattern.
  struct Canary : Object {
    unsigned char bytes[40];
    explicit Canary(unsigned char m) { std::memset(bytes, m, sizeof bytes); }
    bool Intact(unsigned char m) const {
      for (unsigned char b : bytes)
        if (b != m) return false;
      return true;
    }
  };
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    // t is captured by value because the loop goes on changing it; failures can go by reference
    // because the threads are joined before it leaves scope.
    threads.emplace_back([t, &failures] {
      struct Slot {
        Canary* obj = nullptr;
        ObjectId id;
        unsigned char mark = 0;
      };
      std::vector<Slot> live(Live);
      std::vector<ObjectId> dead;
      // A fixed seed for each thread repeats the same choice of slots on every run; only the
      // interleaving differs.
      unsigned seed = 99u + static_cast<unsigned>(t);
      for (int r = 0; r < Rounds; ++r) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so higher ones choose the
        // slot.
        Slot& s = live[(seed >> 8) % Live];
        if (s.obj) {
          if (ObjectIndex::Find(s.id) != s.obj || !s.obj->Intact(s.mark)) failures++;
          s.obj->ReleaseRef();
          // Remembers up to 64 dead ids, then overwrites the entry at r % 64.
          if (dead.size() < 64) dead.push_back(s.id);
          else dead[r % 64] = s.id;
        }
        s.mark = static_cast<unsigned char>(r + t);
        s.obj = new Canary(s.mark);
        s.id = s.obj->ObjectId_Get();
        // The conditional yields a temporary that the reference keeps alive, and the empty case
        // avoids a remainder by zero.
        const ObjectId& old = dead.empty() ? ObjectId() : dead[(seed >> 4) % dead.size()];
        if (ObjectIndex::Find(old) != nullptr && !dead.empty()) {
          // A dead id may only resolve again if it is the very same id and serial of a live object,
          // which cannot happen: serials grow with every reuse.
          failures++;
        }
      }
      for (Slot& s : live) {
        if (s.obj && (ObjectIndex::Find(s.id) != s.obj || !s.obj->Intact(s.mark))) failures++;
        if (s.obj) s.obj->ReleaseRef();
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(0, failures.load());
}

// Dispose writes through this pointer, so a test must set it before a Level object dies.
std::vector<int>* g_disposeLog;

struct Level1 : Object {
  // Each level's destructor calls DisposeOnce because virtual calls in a destructor reach no
  // further than the class being destroyed. For a Level3 the outermost call runs first and logs 3;
  // the calls from Level2 and Level1 then find the work done. Without the call in ~Level3, the
  // override of Level2 would run instead.
  ~Level1() override { DisposeOnce(); }
  void Dispose() override { g_disposeLog->push_back(1); }
};
struct Level2 : Level1 {
  ~Level2() override { DisposeOnce(); }
  void Dispose() override { g_disposeLog->push_back(2); }
};
struct Level3 : Level2 {
  ~Level3() override { DisposeOnce(); }
  void Dispose() override {
    EXPECT_TRUE(Disposing_Get());
    g_disposeLog->push_back(3);
  }
};

TEST(Object, DisposeRunsTheMostDerivedOverrideOnce) {
  std::vector<int> log;
  g_disposeLog = &log;
  (new Level3())->ReleaseRef();
  EXPECT_EQ(std::vector<int>{3}, log);
  log.clear();
  (new Level2())->ReleaseRef();
  EXPECT_EQ(std::vector<int>{2}, log);
  Level1 plain;
  EXPECT_FALSE(plain.Disposed_Get());
  EXPECT_EQ(1u, plain.ChangeCount_Get());
}

struct Service : ObjectSingleton<Service> {
  int value = 7;
};

TEST(Singleton, OneInstanceReachableThroughItsClass) {
  EXPECT_EQ(nullptr, Service::Instance());
  {
    Holder<Service> first;
    EXPECT_EQ(first.Get(), Service::Instance());
    try {
      // The second constructor throws, and the failed attempt must not unregister the first
      // instance.
      Holder<Service> second;
      FAIL() << "a second instance must throw";
    } catch (const Exception& e) {
      EXPECT_STREQ(L"ObjectSingleton<Class>::ObjectSingleton<Class>(void): only 1 instance allowed", e.Message_Get());
    }
    EXPECT_EQ(first.Get(), Service::Instance());
    EXPECT_EQ(7, Service::Instance()->value);
  }
  EXPECT_EQ(nullptr, Service::Instance());
}

// Unlike ObjectSingleton, this base allows further instances and only remembers the first.
struct Monitorish : Object, ObjectMainInstanced<Monitorish> {};

TEST(Singleton, MainInstanceIsTheFirstAndIsNotHandedOver) {
  EXPECT_EQ(nullptr, Monitorish::MainInstance());
  Monitorish* first = new Monitorish();
  Monitorish* second = new Monitorish();
  EXPECT_EQ(first, Monitorish::MainInstance());
  second->ReleaseRef();
  EXPECT_EQ(first, Monitorish::MainInstance());
  Monitorish* third = new Monitorish();
  // The main instance becomes null although third is still alive; no other object moves up.
  first->ReleaseRef();
  EXPECT_EQ(nullptr, Monitorish::MainInstance());
  third->ReleaseRef();
}

}  // namespace
