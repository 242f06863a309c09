// Arrays and lists: growth and shrink of the storage, the exact texts of misuse, ownership of the
// elements of the owning lists and the order of their release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerTestSupport.h"
#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedBox.h"
#include "foundation/KeyValueList.h"
#include "foundation/String.h"
#include "foundation/StructArray.h"
#include "foundation/ValueArray.h"

using containertest::Catch;

namespace {

// Reference counted and ordered by name. CompareTo casts its argument unchecked, so a list that is
// compared may mix Named only with null. The destructor reports the name when a log is set.
struct Named : HeapedObject, IComparable {
  explicit Named(const char* n = "") : name(n) {}
  ~Named() override {
    if (log) log->push_back(name);
  }
  int CompareTo(IComparable* other) override { return name.compare(static_cast<Named*>(other)->name); }
  std::string name;
  std::vector<std::string>* log = nullptr;
};

// Joins the names, so with one-letter names the order of a list reads as a single string. Each
// element is dereferenced, so the list must hold no null.
std::string Names(const IList<Named*>& list) {
  std::string s;
  for (int i = 0; i < list.Count_Get(); ++i) s += list.Item_Get(i)->name;
  return s;
}

// Growth doubles a full array; a removal halves the storage once the new count is below a quarter
// of the capacity. The gap between the two limits keeps alternating adds and removals from
// reallocating each time: after the halving from 16 to 8 the array holds 3 and grows again only at
// the ninth element.
TEST(ValueArray, CapacityDoublesOnGrowthAndHalvesBelowAQuarter) {
  ValueArray<int> a;
  EXPECT_EQ(0, a.Capacity_Get());
  const int expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    *a.Add() = i;
    EXPECT_EQ(expected[i], a.Capacity_Get()) << "after add " << i + 1;
  }
  // Dropping from 9 to 5 elements keeps the capacity, as 5 is not below 16 / 4.
  a.Count_Set(5);
  EXPECT_EQ(16, a.Capacity_Get());
  a.RemoveAt(4);  // 4 is not below 16 / 4
  EXPECT_EQ(16, a.Capacity_Get());
  a.RemoveAt(3);  // 3 < 4: halves
  EXPECT_EQ(8, a.Capacity_Get());
  a.RemoveAt(2);  // 2 is not below 8 / 4
  EXPECT_EQ(8, a.Capacity_Get());
  a.RemoveAt(1);  // 1 < 2: halves
  EXPECT_EQ(4, a.Capacity_Get());
  EXPECT_EQ(0, *a[0]);
  a.RemoveAt(0);  // 0 < 1
  EXPECT_EQ(2, a.Capacity_Get());
  EXPECT_EQ(0, a.Count_Get());

  ValueArray<int> small;
  *small.Add() = 1;
  *small.Add() = 2;
  small.RemoveAt(0);
  small.RemoveAt(0);
  EXPECT_EQ(2, small.Capacity_Get());  // 1 and 2 never shrink, storage is never freed by removal
  // Clear, unlike a removal, gives the storage back, so the capacity falls to 0.
  small.Clear();
  EXPECT_EQ(0, small.Capacity_Get());
}

// The contents go 2, then 0 2, then 0 1 2, then 0 1 2 3. Each returned slot is written at once,
// because the next insertion may move the storage and leave the pointer dangling.
TEST(ValueArray, InsertAndRemoveMoveTheTail) {
  ValueArray<int> a;
  *a.InsertAt(0) = 2;
  *a.InsertAt(0) = 0;
  *a.InsertAt(1) = 1;
  *a.InsertAt(3) = 3;  // InsertAt(count) appends
  ASSERT_EQ(4, a.Count_Get());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(i, *a[i]);
  a.RemoveAt(1);
  EXPECT_EQ(0, *a[0]);
  EXPECT_EQ(2, *a[1]);
  EXPECT_EQ(3, *a[2]);
}

// The cases share the five containers, so each call must fail before it changes anything. With one
// element in values and records, index 1 is the count and 2 is one past the last valid insert
// position; the other three are empty.
TEST(Containers, MisuseThrowsWithTheOperationsText) {
  struct Case {
    const char* what;
    std::function<void()> action;
    const char* kind;
    const wchar_t* text;
  };
  ValueArray<int> values;
  *values.Add() = 1;
  StructArray<StringT<wchar_t>> records;
  records.Add();
  ArrayList<Named> refs;
  AutoPtrList<Named> owned;
  HeapedBoxList<int> boxes;
  // The expected texts name the operation that detects the misuse, which is not always the one
  // called: AutoPtrList has its own text for RemoveAt, but its InsertNew reports the text of the
  // array insert.
  const Case cases[] = {
      {"ValueArray [count]", [&] { values[1]; }, "OutOfRange", L"Index is out of range: Array<Class>::operator[]"},
      {"ValueArray [-1]", [&] { values[-1]; }, "OutOfRange", L"Index is out of range: Array<Class>::operator[]"},
      {"ValueArray InsertAt(count + 1)", [&] { values.InsertAt(2); }, "OutOfRange", L"Index is out of range: Array.Insert"},
      {"ValueArray InsertAt(-1)", [&] { values.InsertAt(-1); }, "OutOfRange", L"Index is out of range: Array.Insert"},
      {"ValueArray RemoveAt(count)", [&] { values.RemoveAt(1); }, "OutOfRange", L"Index is out of range: TArray<Class>::RemoveAt"},
      {"StructArray [count]", [&] { records[1]; }, "OutOfRange", L"Index is out of range: Array<Class>::operator[]"},
      {"StructArray InsertAt(-1)", [&] { records.InsertAt(-1); }, "OutOfRange", L"Index is out of range: Array.Insert"},
      {"StructArray RemoveAt(-1)", [&] { records.RemoveAt(-1); }, "OutOfRange", L"Index is out of range: TArray<Class>::RemoveAt"},
      {"ArrayList Item_Get(count)", [&] { refs.Item_Get(0); }, "OutOfRange", L"Index is out of range: Array<Class>::operator[]"},
      {"ArrayList RemoveAt on empty", [&] { refs.RemoveAt(0); }, "OutOfRange", L"Index is out of range: TArray<Class>::RemoveAt"},
      {"ArrayList InsertAt(1) on empty", [&] { refs.InsertAt(1, nullptr); }, "OutOfRange", L"Index is out of range: Array.Insert"},
      {"AutoPtrList Item_Get(count)", [&] { owned.Item_Get(0); }, "OutOfRange", L"Index is out of range: Array<Class>::operator[]"},
      {"AutoPtrList RemoveAt on empty", [&] { owned.RemoveAt(0); }, "OutOfRange", L"Index is out of range: AutoPtrList.RemoveAt"},
      {"AutoPtrList InsertNew(1) on empty", [&] { owned.InsertNew(1); }, "OutOfRange", L"Index is out of range: Array.Insert"},
      {"AutoPtrList Count_Set(-1)", [&] { owned.Count_Set(-1); }, "InvalidArg",
       L"Invalid argument: AutoPtrList<Class>::Count_Set: value must be >= 0"},
      {"HeapedBoxList Count_Set(-1)", [&] { boxes.Count_Set(-1); }, "InvalidArg",
       L"Invalid argument: HeapedBoxList<ValueClass>::Count_Set: value must be >= 0"},
      {"HeapedBoxList [0] on empty", [&] { boxes[0]; }, "OutOfRange", L"Index is out of range: Array<Class>::operator[]"},
  };
  for (const Case& c : cases) {
    // An action that throws nothing comes back with the kind "none", so it fails the comparison
    // instead of passing unnoticed.
    auto thrown = Catch(c.action);
    EXPECT_EQ(c.kind, thrown.kind) << c.what;
    EXPECT_EQ(std::wstring(c.text), thrown.text) << c.what;
  }
  // Nothing was changed by the refused calls.
  EXPECT_EQ(1, values.Count_Get());
  EXPECT_EQ(1, records.Count_Get());
  EXPECT_EQ(0, owned.Count_Get());
}

// Counts living objects: each constructor adds one, the move constructor too, since a moved-from
// object must still be destroyed. Assignment leaves the count alone. The count therefore matches
// the number of constructed slots, and a record that is skipped or destroyed twice shows up.
struct Tracked {
  static int alive;
  Tracked() : text(L"new") { ++alive; }
  Tracked(const Tracked& o) : text(o.text), number(o.number) { ++alive; }
  Tracked(Tracked&& o) noexcept : text(static_cast<StringT<wchar_t>&&>(o.text)), number(o.number) { ++alive; }
  Tracked& operator=(Tracked&& o) noexcept {
    text = static_cast<StringT<wchar_t>&&>(o.text);
    number = o.number;
    return *this;
  }
  ~Tracked() { --alive; }
  StringT<wchar_t> text;
  int number = 0;
};
int Tracked::alive = 0;

TEST(StructArray, ConstructsAndDestroysRecordsInPlace) {
  {
    StructArray<Tracked> a;
    for (int i = 0; i < 20; ++i) a.Add()->number = i;
    // Shifts the records 5 to 19 up by one. The new slot must hold a freshly constructed record,
    // with the default text and number 0, not the remains of the one moved away.
    Tracked* mid = a.InsertAt(5);
    EXPECT_TRUE(mid->text.Equals(L"new"));
    EXPECT_EQ(0, mid->number);
    mid->number = 100;
    EXPECT_EQ(21, Tracked::alive);
    // The order 0..4, 100, 5..19 loses its first record, so 100 moves from index 5 to 4 and 19
    // ends at index 19.
    a.RemoveAt(0);
    EXPECT_EQ(20, Tracked::alive);
    EXPECT_EQ(1, a[0]->number);
    EXPECT_EQ(100, a[4]->number);
    EXPECT_EQ(19, a[19]->number);
    a.Count_Set(3);  // shrinks through RemoveAt, halving on the way: 32, 16 at 7, 8 at 3
    EXPECT_EQ(3, Tracked::alive);
    EXPECT_EQ(8, a.Capacity_Get());
    // The survivors are the first three records, 1, 2 and 3.
    EXPECT_EQ(3, a[2]->number);
    a.Clear();
    EXPECT_EQ(0, Tracked::alive);
    EXPECT_EQ(0, a.Capacity_Get());
    // Leaves two constructed records behind, so the end of the block tests the destructor on an
    // array that is not empty.
    a.Count_Set(2);
  }
  EXPECT_EQ(0, Tracked::alive);  // the destructor destroys what is left
}

TEST(StructArray, NewPlainRecordsAreZeroFilledEvenInReusedStorage) {
  struct Plain {
    int a;
    void* p;
    double d;
  };
  StructArray<Plain> a;
  // Fills four slots with values other than zero. Removing the last leaves 3 of a capacity of 4,
  // so no storage moves and the next Add gets a slot that still had old contents.
  for (int i = 0; i < 4; ++i) *a.Add() = Plain{7, &a, 1.5};
  a.RemoveAt(3);
  Plain* fresh = a.Add();  // the same slot as the removed record
  EXPECT_EQ(0, fresh->a);
  EXPECT_EQ(nullptr, fresh->p);
  EXPECT_EQ(0.0, fresh->d);
  // Inserting at the front must clear the slot too, although a record with 7 was just moved out of
  // it; that record is now at index 1.
  Plain* inserted = a.InsertAt(0);
  EXPECT_EQ(0, inserted->a);
  EXPECT_EQ(7, a[1]->a);
}

// The elements live on the stack, which works because the list takes and releases no references:
// the count stays at 1 even with three entries for the same object.
TEST(ArrayList, DoesNotOwnAndRemovesEveryOccurrence) {
  Named a("a"), b("b"), c("c");
  ArrayList<Named> list;
  for (Named* p : {&a, &b, &a, &c, &a}) list.Add(p);
  EXPECT_EQ(1, a.RefCount_Get());
  EXPECT_EQ(4, list.IndexOf(&a));  // searched from the back
  EXPECT_EQ(-1, list.IndexOf(nullptr));
  // Takes out all three entries of a, so a b a c a becomes b c.
  list.Remove(&a);
  EXPECT_EQ("bc", Names(list));
  list.Remove(&a);  // absent: nothing
  EXPECT_EQ("bc", Names(list));

  ArrayList<Named> more;
  more.Add(&a);
  more.AddRange(list);
  EXPECT_EQ("abc", Names(more));
  more.Swap(0, 2);
  EXPECT_EQ("cba", Names(more));
  EXPECT_GT(more.Compare(0, 2), 0);  // through the elements' IComparable
  // The list is now c, null, b, a. A comparison with null on either side must give 0 rather than
  // fail, but Names can no longer be used on it.
  more.InsertAt(1, nullptr);
  EXPECT_EQ(0, more.Compare(0, 1));  // element j null
  EXPECT_EQ(0, more.Compare(1, 0));  // element i no IComparable (null)
}

// The element type does not implement IComparable, so the comparison has nothing to ask and
// reports equality.
TEST(ArrayList, ElementsWithoutAnOrderCompareEqual) {
  struct Plain : HeapedObject {};
  Plain x, y;
  ArrayList<Plain> list;
  list.Add(&x);
  list.Add(&y);
  EXPECT_EQ(0, list.Compare(0, 1));
}

// The count of a is the creation reference plus one for each slot that holds it: 2 after Add, 3
// after InsertAt, 2 after RemoveAt, and 1 once the creation reference is given up.
TEST(AutoPtrList, OwnsOneReferencePerElement) {
  AutoPtrList<Named> list;
  Named* a = new Named("a");
  list.Add(a);
  EXPECT_EQ(2, a->RefCount_Get());
  list.InsertAt(0, a);
  EXPECT_EQ(3, a->RefCount_Get());
  list.RemoveAt(1);
  EXPECT_EQ(2, a->RefCount_Get());
  a->ReleaseRef();  // the list's reference keeps it
  EXPECT_EQ(1, a->RefCount_Get());
  Named* fresh = list.InsertNew(0);
  EXPECT_EQ(1, fresh->RefCount_Get());  // the creation reference is the list's
  EXPECT_EQ(0, list.IndexOf(fresh));
  EXPECT_EQ(1, list.IndexOf(a));
  // Growing fills the new slots with created elements, not nulls, each owned by the list alone.
  list.Count_Set(4);
  EXPECT_EQ(4, list.Count_Get());
  EXPECT_EQ(1, list[3]->RefCount_Get());
  // Shrinks from the end, so the element at index 0 stays. The list held the last reference to a,
  // so that pointer must not be used from here on.
  list.Count_Set(1);
  EXPECT_EQ(1, list.Count_Get());
  EXPECT_EQ(fresh, list[0]);
}

TEST(AutoPtrList, ReleasesLastFirstAndEachElementIsGoneFromTheListWhenDestroyed) {
  std::vector<std::string> log;
  struct Watcher : Named {
    Watcher(const char* n, AutoPtrList<Watcher>* l, std::vector<std::string>* out) : Named(n), list(l), seen(out) {}
    // Asks the list for itself while being destroyed. The result "-gone" shows that the slot was
    // removed before the reference was released, so an element's destructor never finds itself in
    // the list.
    ~Watcher() override { seen->push_back(name + (list->IndexOf(this) < 0 ? "-gone" : "-still")); }
    AutoPtrList<Watcher>* list;
    std::vector<std::string>* seen;
  };
  {
    // The log is declared outside this block because the list's destructor still writes to it
    // through the watchers.
    AutoPtrList<Watcher> list;
    for (const char* n : {"a", "b", "c"}) {
      Watcher* w = new Watcher(n, &list, &log);
      list.Add(w);
      w->ReleaseRef();
    }
    list.RemoveAt(1);
    EXPECT_EQ((std::vector<std::string>{"b-gone"}), log);
    list.Add(new Watcher("d", &list, &log));  // the list adopts the creation reference...
    // Add took a second reference, so this brings the count from 2 to 1 and the later Clear really
    // destroys the element.
    list[2]->ReleaseRef();                      // ...after dropping the extra one
    list.Clear();
    EXPECT_EQ((std::vector<std::string>{"b-gone", "d-gone", "c-gone", "a-gone"}), log);
    log.clear();
    for (const char* n : {"x", "y"}) {
      Watcher* w = new Watcher(n, &list, &log);
      list.Add(w);
      w->ReleaseRef();
    }
  }
  EXPECT_EQ((std::vector<std::string>{"y-gone", "x-gone"}), log);  // the destructor clears too
}

// The target comes first here. Move(0, 2) takes c out and inserts it at 0, giving cab; Move(2, 0)
// takes a out of abc and puts it at index 2 of the shortened list, giving bca. An index outside
// the list, the count included, leaves the order as it is and throws nothing.
TEST(AutoPtrList, MoveTakesFromAndInsertsAtTo) {
  struct Case {
    int to, from;
    const char* expected;
  };
  const Case cases[] = {
      {0, 2, "cab"}, {2, 0, "bca"}, {1, 1, "abc"}, {0, 3, "abc"}, {3, 0, "abc"}, {0, -1, "abc"}, {-1, 0, "abc"},
  };
  for (const Case& c : cases) {
    AutoPtrList<Named> list;
    for (const char* n : {"a", "b", "c"}) {
      Named* e = new Named(n);
      list.Add(e);
      e->ReleaseRef();
    }
    list.Move(c.to, c.from);
    EXPECT_EQ(c.expected, Names(list)) << "Move(" << c.to << ", " << c.from << ")";
    // Moving must neither drop nor add a reference, whether the move took place or was ignored.
    for (int i = 0; i < list.Count_Get(); ++i) EXPECT_EQ(1, list[i]->RefCount_Get());
  }
}

// The index operator reaches through the box to the value, while InsertNew returns the box itself.
// Count_Set creates the boxes, so both values can be assigned straight away.
TEST(HeapedBoxList, BoxesValuesInOwnedBoxes) {
  HeapedBoxList<StringT<wchar_t>> list;
  list.Count_Set(2);
  list[0] = L"zero";
  list[1] = L"one";
  // The new box starts with an empty value and pushes "one" to index 2, giving zero, half, one;
  // the later shrink to 1 keeps only zero.
  HeapedBox<StringT<wchar_t>>* box = list.InsertNew(1);
  EXPECT_TRUE(box->value.IsEmpty());
  box->value = L"half";
  EXPECT_EQ(3, list.Count_Get());
  EXPECT_TRUE(list[1].Equals(L"half"));
  EXPECT_TRUE(list[2].Equals(L"one"));
  list.Count_Set(1);
  EXPECT_EQ(1, list.Count_Get());
  EXPECT_TRUE(list[0].Equals(L"zero"));
}

TEST(KeyValueList, KeepsPairsInInsertionOrder) {
  KeyValueList<wchar_t, StringT<wchar_t>> entities;
  entities.Add(L'&', StringT<wchar_t>(L"amp"));
  entities.Add(L'<', StringT<wchar_t>(L"lt"));
  ASSERT_EQ(2, entities.Count_Get());
  EXPECT_EQ(L'&', entities[0]->key);
  EXPECT_TRUE(entities[1]->value.Equals(L"lt"));
  // The pair was created by Add, and the list holds its only reference.
  EXPECT_EQ(1, entities[1]->RefCount_Get());
}

}  // namespace
