// The sorter: its order (ascending; among equal elements the one taken later in the balanced
// taking order first) checked against a plain tree insertion that defines it, the bound on swaps,
// and linear work for all-equal keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Sorter.h"

namespace {

// Elements are (key, original position); the comparator sees keys only.
struct Keys : ISortable, IComparator {
  std::vector<std::pair<int, int>> items;
  long compares = 0, swaps = 0;

  explicit Keys(const std::vector<int>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) items.emplace_back(keys[i], static_cast<int>(i));
  }
  int Count_Get() const override { return static_cast<int>(items.size()); }
  void Swap(int i, int j) override {
    ++swaps;
    std::swap(items[i], items[j]);
  }
  int Compare(int i, int j) override {
    ++compares;
    return items[i].first < items[j].first ? -1 : items[i].first > items[j].first ? 1 : 0;
  }
  std::vector<int> Positions() const {
    std::vector<int> p;
    for (auto& it : items) p.push_back(it.second);
    return p;
  }
};

// The order as defined: positions inserted into a binary tree in the balanced taking order (the
// middle of the smallest power of two above n first, then the middles of the halves), going left
// on "not greater", read in order.
std::vector<int> ReferenceOrder(const std::vector<int>& keys) {
  int n = static_cast<int>(keys.size());
  if (n <= 1) return n ? std::vector<int>{0} : std::vector<int>{};
  struct Node {
    int index, left = -1, right = -1;
  };
  std::vector<Node> nodes;
  int b = 2;
  while (b <= n) b *= 2;
  nodes.push_back({b / 2 - 1});
  for (int s = b / 2; s >= 2; s /= 2) {
    for (int d = s / 2 - 1; d < n; d += s) {
      int cur = 0;
      for (;;) {
        bool left = keys[d] <= keys[nodes[cur].index];
        int next = left ? nodes[cur].left : nodes[cur].right;
        if (next < 0) {
          nodes.push_back({d});
          int id = static_cast<int>(nodes.size()) - 1;
          (left ? nodes[cur].left : nodes[cur].right) = id;
          break;
        }
        cur = next;
      }
    }
  }
  std::vector<int> out;
  std::function<void(int)> walk = [&](int x) {
    if (x < 0) return;
    walk(nodes[x].left);
    out.push_back(nodes[x].index);
    walk(nodes[x].right);
  };
  walk(0);
  return out;
}

TEST(Sorter, ZeroOrOneElementNeedsNoCall) {
  for (int n : {0, 1}) {
    Keys k(std::vector<int>(n, 5));
    Sorter::Sort(&k, &k);
    EXPECT_EQ(0, k.compares);
    EXPECT_EQ(0, k.swaps);
  }
  Sorter::Sort(nullptr, nullptr);
}

TEST(Sorter, SortedInputNeedsNoSwapAndReversedAtMostNMinusOne) {
  Keys sorted({1, 2, 3, 4, 5, 6, 7, 8, 9});
  Sorter::Sort(&sorted, &sorted);
  EXPECT_EQ(0, sorted.swaps);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}), sorted.Positions());

  Keys reversed({5, 4, 3, 2, 1});
  Sorter::Sort(&reversed, &reversed);
  EXPECT_EQ((std::vector<int>{4, 3, 2, 1, 0}), reversed.Positions());
  EXPECT_LE(reversed.swaps, 4);
}

TEST(Sorter, EqualElementsComeInTheReverseOfTheTakingOrder) {
  // For n = 5 positions are taken in the order 3, 1, 0, 2, 4.
  Keys same(std::vector<int>(5, 0));
  Sorter::Sort(&same, &same);
  EXPECT_EQ((std::vector<int>{4, 2, 0, 1, 3}), same.Positions());
  EXPECT_LE(same.swaps, 4);
}

TEST(Sorter, MatchesTheDefiningTreeOnRandomInputs) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    // Mostly small, some long enough for several levels of merging.
    int n = static_cast<int>(round % 10 == 0 ? rng() % 3000 : rng() % 140);
    int range = 1 + static_cast<int>(rng() % (1 + rng() % 200));  // from all equal to all distinct
    std::vector<int> keys(n);
    for (int& k : keys) k = static_cast<int>(rng() % static_cast<unsigned>(range));
    if (round % 5 == 1) std::sort(keys.begin(), keys.end());
    if (round % 5 == 2) std::sort(keys.rbegin(), keys.rend());
    if (round % 5 == 3 && n > 4) std::reverse(keys.begin() + n / 2, keys.end());
    if (round % 7 == 4)
      for (int i = 0; i < n; ++i) keys[i] = (i / 40) % 7;  // long runs of equal keys
    Keys k(keys);
    Sorter::Sort(&k, &k);
    ASSERT_EQ(ReferenceOrder(keys), k.Positions()) << "round " << round << " n " << n << " range " << range;
    ASSERT_LE(k.swaps, std::max(0, n - 1));
  }
}

TEST(Sorter, ManyEqualKeysTakeLinearWork) {
  const int n = 100000;
  Keys same(std::vector<int>(n, 7));
  Sorter::Sort(&same, &same);
  EXPECT_LE(same.compares, 2L * n);
  EXPECT_LE(same.swaps, n - 1);
  std::vector<int> p = same.Positions();
  std::sort(p.begin(), p.end());
  for (int i = 0; i < n; ++i) ASSERT_EQ(i, p[i]);  // every element present once

  // A few distinct keys (extensions, types) among many elements: n log n, not n^2.
  std::vector<int> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = (i * 7919) % 5;
  Keys few(keys);
  Sorter::Sort(&few, &few);
  EXPECT_LE(few.compares, 20L * n);
  for (int i = 1; i < n; ++i) ASSERT_LE(few.items[i - 1].first, few.items[i].first);
}

struct Word : HeapedObject, IComparable {
  explicit Word(char c) : letter(c) {}
  int CompareTo(IComparable* other) override { return letter - static_cast<Word*>(other)->letter; }
  char letter;
};

TEST(Sorter, SortsAListThroughItsElementsOrder) {
  AutoPtrList<Word> list;
  for (char c : std::string("sorter")) {
    Word* w = new Word(c);
    list.Add(w);
    w->ReleaseRef();
  }
  Sorter::Sort(&list, &list);
  std::string s;
  for (int i = 0; i < list.Count_Get(); ++i) s += list[i]->letter;
  EXPECT_EQ("eorrst", s);
}

}  // namespace
