// Index trees, text indexes and checksums: where entries sit along the digit path, replacement and
// removal with the value operations of the owning tree, a random run against a plain map, and the
// CRC check values.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/Crc.h"
#include "foundation/IndexTree.h"
#include "foundation/Object.h"
#include "foundation/StrIndex.h"

namespace {

struct Value : HeapedObject {
  static int alive;
  Value() { ++alive; }
  ~Value() override { --alive; }
};
int Value::alive = 0;

// Counts the value operations that a tree makes.
template <class K>
struct CountingTree : IndexTree<K, Value*> {
  void AddRefValue(Value*) override { ++addRefs; }
  void ReleaseValue(Value*) override { ++releases; }
  int addRefs = 0, releases = 0;
};

int CountNodes(const IndexTree<unsigned, Value*>::TNode* node) {
  int n = 1;
  for (auto* child : node->children)
    if (child) n += CountNodes(child);
  return n;
}

TEST(IndexTree, KeysSharingLowDigitsStackAlongThePath) {
  IndexTree<unsigned, Value*> tree;
  Value a, b;
  EXPECT_EQ(nullptr, tree.Find(0x12));
  tree.Set(0x12, &a);
  tree.Set(0x22, &b);
  auto* level1 = tree.Root_Get()->children[2];
  ASSERT_NE(nullptr, level1);
  EXPECT_TRUE(level1->used);
  EXPECT_EQ(0x12u, level1->key);
  auto* level2 = level1->children[2];  // digit 1 of 0x22 is 2
  ASSERT_NE(nullptr, level2);
  EXPECT_EQ(0x22u, level2->key);
  EXPECT_EQ(2, level2->slot);

  tree.Remove(0x12);
  EXPECT_FALSE(level1->used);  // a path node without an entry
  EXPECT_EQ(1, level1->childCount);
  EXPECT_EQ(nullptr, tree.Find(0x12));
  EXPECT_EQ(&b, tree.Find(0x22));

  tree.Remove(0x99);  // absent: nothing changes
  EXPECT_EQ(3, CountNodes(tree.Root_Get()));
  tree.Remove(0x22);  // empty nodes go up to the root
  EXPECT_EQ(1, CountNodes(tree.Root_Get()));
  EXPECT_EQ(0, tree.Root_Get()->childCount);
}

TEST(IndexTree, SettingAgainReplacesWithoutASecondCopy) {
  CountingTree<unsigned> tree;
  Value v1, v2;
  tree.Set(0x1, &v1);
  tree.Set(0x11, &v1);
  tree.Set(0x111, &v1);
  tree.Remove(0x1);  // frees the first node on the path of 0x111
  tree.Remove(0x11);
  EXPECT_EQ(&v2, tree.Set(0x111, &v2));  // found where it is, not set again in the free node
  EXPECT_EQ(4, tree.addRefs);   // v1 three times, then v2
  EXPECT_EQ(3, tree.releases);  // two removes and the replaced v1
  tree.Remove(0x111);
  EXPECT_EQ(nullptr, tree.Find(0x111));
  EXPECT_EQ(1, CountNodes(tree.Root_Get()));

  int adds = tree.addRefs, rels = tree.releases;
  tree.Set(7, &v1);
  tree.Set(7, &v1);  // the value it already has: no value operation
  EXPECT_EQ(adds + 1, tree.addRefs);
  EXPECT_EQ(rels, tree.releases);
  EXPECT_EQ(&v1, tree.Access(7, nullptr, 0));
  EXPECT_EQ(&v2, tree.Access(7, &v2, 1));
  EXPECT_EQ(nullptr, tree.Access(7, nullptr, 3));
  EXPECT_EQ(nullptr, tree.Find(7));
}

TEST(IndexTree, LevelsFollowTheKeyWidth) {
  EXPECT_EQ(4, (IndexTree<unsigned short, Value*>().Levels_Get()));
  EXPECT_EQ(8, (IndexTree<int, Value*>().Levels_Get()));
  EXPECT_EQ(8, (IndexTree<unsigned long, Value*>().Levels_Get()));
  EXPECT_EQ(16, (IndexTree<ObjectId, Value*>().Levels_Get()));
  EXPECT_EQ(64, (IndexTree<ObjectId, Value*>().KeyBits_Get()));
  // Address keys keep every bit of the pointer.
  EXPECT_EQ(static_cast<int>(sizeof(void*)) * 2, (IndexTree<uintptr_t, Value*>().Levels_Get()));
}

TEST(IndexTree, ObjectIdsSplitWithTheIdInTheLowHalf) {
  IndexTree<ObjectId, Value*> tree;
  Value a, b, c;
  tree.Set(ObjectId(5, 1), &a);
  tree.Set(ObjectId(5, 2), &b);  // same id, later serial: differs only in digit 8
  tree.Set(ObjectId(0x15, 1), &c);
  EXPECT_EQ(&a, tree.Find(ObjectId(5, 1)));
  EXPECT_EQ(&b, tree.Find(ObjectId(5, 2)));
  EXPECT_EQ(&c, tree.Find(ObjectId(0x15, 1)));
  EXPECT_EQ(nullptr, tree.Find(ObjectId(5, 3)));
  auto* first = tree.Root_Get()->children[5];
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(first->key == ObjectId(5, 1));
}

TEST(IndexTree, AgreesWithAPlainMapOverRandomUse) {
  std::mt19937_64 rng(3);
  IndexTree<uintptr_t, Value*> tree;
  std::map<uintptr_t, Value*> model;
  std::vector<Value> values(64);
  std::vector<uintptr_t> keys;
  for (int i = 0; i < 300; ++i) {
    uintptr_t k = static_cast<uintptr_t>(rng());
    if (i % 3 == 0) k &= 0xFFF;  // many keys sharing low digits
    if (i % 5 == 0) k = ~static_cast<uintptr_t>(0) - (k & 0xFF);  // the highest bits in use
    keys.push_back(k);
  }
  for (int step = 0; step < 20000; ++step) {
    uintptr_t k = keys[rng() % keys.size()];
    if (rng() % 3 == 0) {
      tree.Remove(k);
      model.erase(k);
    } else {
      Value* v = &values[rng() % values.size()];
      tree.Set(k, v);
      model[k] = v;
    }
    uintptr_t probe = keys[rng() % keys.size()];
    auto it = model.find(probe);
    ASSERT_EQ(it == model.end() ? nullptr : it->second, tree.Find(probe)) << "step " << step;
  }
  for (auto& entry : model) EXPECT_EQ(entry.second, tree.Find(entry.first));
  for (uintptr_t k : keys) tree.Remove(k);
  EXPECT_EQ(0, tree.Root_Get()->childCount);
}

TEST(AutoIndexTree, HoldsAReferenceToEachValueAndReleasesThemAll) {
  {
    AutoIndexTree<int, Value*> tree;
    Value* a = new Value();
    Value* b = new Value();
    tree.Set(-1, a);
    tree.Set(0x10, a);
    EXPECT_EQ(3, a->RefCount_Get());
    tree.Set(0x10, b);  // replacing releases the old value
    EXPECT_EQ(2, a->RefCount_Get());
    EXPECT_EQ(2, b->RefCount_Get());
    a->ReleaseRef();
    b->ReleaseRef();
    tree.Remove(0x10);
    EXPECT_EQ(1, Value::alive);
    tree.Set(3, new Value());
    tree.Find(3)->ReleaseRef();  // the tree keeps it alone
    EXPECT_EQ(2, Value::alive);
  }
  EXPECT_EQ(0, Value::alive);

  AutoIndexTree<int, Value*> cleared;
  Value* c = new Value();
  cleared.Set(1, c);
  c->ReleaseRef();
  cleared.Clear();
  EXPECT_EQ(0, Value::alive);
  EXPECT_EQ(nullptr, cleared.Find(1));
}

TEST(Crc, CheckValues) {
  const char digits[] = "123456789";
  const unsigned char abcUtf16[] = {'a', 0, 'b', 0, 'c', 0};
  EXPECT_EQ(0xCBF43926u, Crc32(digits, 9));
  EXPECT_EQ(0u, Crc32(digits, 0));
  EXPECT_EQ(0x5118, Crc16(digits, 9));
  EXPECT_EQ(0x6555, Crc16(abcUtf16, 6));
  EXPECT_EQ(0x0000, Crc16(digits, 0));
  EXPECT_EQ(0x46A5A9388A5BEFFEull, Crc64(digits, 9));
  EXPECT_EQ(0ull, Crc64(nullptr, 0));
  uint16_t steps = Crc16Update(Crc16Update(Crc16Start(), digits, 4), digits + 4, 5);
  EXPECT_EQ(0x5118, Crc16Finish(steps));
}

struct Item : HeapedObject {};

// Two different texts whose CRC-16 keys are equal, found by search.
std::pair<std::wstring, std::wstring> CollidingTexts() {
  std::map<uint16_t, std::wstring> seen;
  for (int i = 0;; ++i) {
    std::wstring t = L"name" + std::to_wstring(i);
    std::vector<unsigned char> bytes;
    for (wchar_t c : t) {
      bytes.push_back(static_cast<unsigned char>(c & 0xFF));
      bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    uint16_t key = Crc16(bytes.data(), bytes.size());
    auto it = seen.find(key);
    if (it != seen.end()) return {it->second, t};
    seen[key] = t;
  }
}

TEST(StrIndex, FindsTextsExactlyIncludingThoseSharingABucket) {
  StrIndex<Item> index;
  Item a, b, c;
  index.Add(L"txt", &a);
  index.Add(L"TXT", &b);
  EXPECT_EQ(&a, index.Find(L"txt"));
  EXPECT_EQ(&b, index.Find(L"TXT"));
  EXPECT_EQ(nullptr, index.Find(L"tx"));
  EXPECT_EQ(nullptr, index.Find(L""));
  index.Add(L"txt", &c);  // the same text gets the new object
  EXPECT_EQ(&c, index.Find(L"txt"));
  index.Add(nullptr, &a);  // the empty text is a text like any other
  EXPECT_EQ(&a, index.Find(L""));

  auto pair = CollidingTexts();
  index.Add(pair.first.c_str(), &a);
  index.Add(pair.second.c_str(), &b);
  EXPECT_EQ(&a, index.Find(pair.first.c_str()));
  EXPECT_EQ(&b, index.Find(pair.second.c_str()));
}

TEST(StrValueIndex, KeysByTextAndNumber) {
  StrValueIndex<Item, unsigned int> index;
  Item a, b;
  index.Add(L"dir", 1, &a);
  index.Add(L"dir", 2, &b);
  EXPECT_EQ(&a, index.Find(L"dir", 1));
  EXPECT_EQ(&b, index.Find(L"dir", 2));
  EXPECT_EQ(nullptr, index.Find(L"dir", 3));
  index.Remove(L"dir", 1);
  EXPECT_EQ(nullptr, index.Find(L"dir", 1));
  EXPECT_EQ(&b, index.Find(L"dir", 2));
  index.Remove(L"dir", 1);  // absent: nothing
  index.Remove(L"dir", 2);
  EXPECT_EQ(nullptr, index.Find(L"dir", 2));
  index.Add(L"dir", 2, &a);  // a bucket that was emptied and removed comes back
  EXPECT_EQ(&a, index.Find(L"dir", 2));
}

}  // namespace
