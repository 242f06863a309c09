// The sorter against std::stable_sort on 100,000 items, both through the same virtual
// IComparator::Compare of two positions, on random, sorted, reversed and all-equal keys. The
// baseline sorts an index array and then puts the items in that order; the sorter swaps the items
// in place. One round reports the shape with the worst ratio.
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchTimer.h"
#include "foundation/Sorter.h"

namespace {

struct Item {
  int key;
  int payload;
};

struct Items : ISortable, IComparator {
  std::vector<Item> items;
  int Count_Get() const override { return static_cast<int>(items.size()); }
  void Swap(int i, int j) override { std::swap(items[i], items[j]); }
  int Compare(int i, int j) override {
    int a = items[i].key, b = items[j].key;
    return a < b ? -1 : a > b ? 1 : 0;
  }
};

// Hides the dynamic type, so the baseline's calls stay virtual like the sorter's.
template <class T>
T* Opaque(T* p) {
  asm volatile("" : "+r"(p));
  return p;
}

void Baseline(Items& c) {
  IComparator* cmp = Opaque<IComparator>(&c);
  int n = c.Count_Get();
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [cmp](int a, int b) { return cmp->Compare(a, b) < 0; });
  std::vector<Item> sorted(n);
  for (int i = 0; i < n; ++i) sorted[i] = c.items[order[i]];
  c.items.swap(sorted);
}

void Project(Items& c) { Sorter::Sort(Opaque<ISortable>(&c), Opaque<IComparator>(&c)); }

}  // namespace

int main() {
  const int n = 100000, reps = 8;
  std::mt19937 rng(42);
  const char* names[] = {"random", "sorted", "reversed", "all-equal"};
  std::vector<Item> shapes[4];
  for (int i = 0; i < n; ++i) {
    shapes[0].push_back({static_cast<int>(rng() % 1000000), i});
    shapes[1].push_back({i, i});
    shapes[2].push_back({n - i, i});
    shapes[3].push_back({7, i});
  }
  double worstRatio = -1, worstProject = 0, worstBaseline = 0;
  volatile int sink = 0;
  for (int s = 0; s < 4; ++s) {
    double project = 0, baseline = 0;
    for (int r = 0; r < reps; ++r) {
      Items a, b;
      a.items = shapes[s];
      b.items = shapes[s];
      project += bench::Time([&] { Project(a); });
      baseline += bench::Time([&] { Baseline(b); });
      for (int i = 1; i < n; ++i)
        if (a.items[i - 1].key > a.items[i].key || b.items[i - 1].key > b.items[i].key) {
          std::printf("shape %s: not sorted\n", names[s]);
          return 1;
        }
      sink = sink + a.items[n / 2].payload + b.items[n / 2].payload;
    }
    double ratio = project / baseline;
    std::printf("shape %s: sorter %.6f stable_sort %.6f ratio %.3f\n", names[s], project, baseline, ratio);
    if (ratio > worstRatio) {
      worstRatio = ratio;
      worstProject = project;
      worstBaseline = baseline;
    }
  }
  bench::Report(worstProject, worstBaseline);
  return 0;
}
