// The sorter finds each element's final position, then carries out the permutation with the
// container's Swap, filling positions from the lowest up.
//
// The final order is: ascending by the comparator; among equal elements, the one taken later in
// the balanced taking order first. Finding it with a tree of positions, inserted one by one in that
// order, costs n^2 / 2 comparisons when many keys are equal (sorting by extension or type), so the
// order is found with a stable merge sort of the positions instead, whose groups of equal elements
// are then put in the taking order. Already sorted and reversed inputs are single runs found in
// n - 1 comparisons.
//
// The taking order: with B the smallest power of two above n, step s = B, B / 2, ..., 2 takes the
// positions s / 2 - 1, s / 2 - 1 + s, ... below n (the middle first, then the middles of the
// halves). Position p is taken in the step s = 2 * lowbit(p + 1), so a later step means fewer
// trailing zero bits of p + 1, and within a step lower positions are taken first.
#include "foundation/Sorter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

const int kMinRun = 32;
// Each entry of the order array is a position with this bit set when the element compares equal
// to the one before it in its sorted run. Merges keep the bit right from the comparisons they
// make, so finding the groups of equal elements costs no comparison of its own.
const uint32_t kEqual = 0x80000000u;
const uint32_t kPosition = 0x7FFFFFFFu;

class Merger {
public:
  Merger(IComparator* comparator, uint32_t* order, uint32_t* buffer, int n)
      : _cmp(comparator), _order(order), _buffer(buffer), _n(n) {}

  // Sorts the positions stably, marking each one that equals its predecessor.
  void Sort() {
    // Runs are kept as their starts; a run ends where the next begins.
    std::unique_ptr<int[]> starts(new int[_n / kMinRun + 2]);
    int runs = 0;
    for (int i = 0; i < _n;) {
      int j = i;  // the run is order[i .. j]
      _order[i] &= kPosition;
      if (i + 1 < _n) {
        j = i + 1;
        int c = Compare(_order[i], _order[j]);
        if (c > 0) {
          // Strictly descending: holds no equal elements, so reversing keeps stability.
          while (j + 1 < _n && Compare(_order[j], _order[j + 1]) > 0) ++j;
          std::reverse(_order + i, _order + j + 1);
        } else {
          Mark(j, c == 0);
          while (j + 1 < _n) {
            int d = Compare(_order[j], _order[j + 1]);
            if (d > 0) break;
            Mark(++j, d == 0);
          }
        }
      }
      int len = j - i + 1;
      if (len < kMinRun && i + len < _n) {
        int extended = std::min(kMinRun, _n - i);
        InsertionSort(i, len, extended);
        len = extended;
      }
      starts[runs++] = i;
      i += len;
    }
    // Merge neighbouring runs pairwise until one is left.
    while (runs > 1) {
      int merged = 0;
      for (int k = 0; k < runs; k += 2) {
        if (k + 1 < runs) {
          int end = k + 2 < runs ? starts[k + 2] : _n;
          Merge(starts[k], starts[k + 1] - starts[k], end - starts[k + 1]);
        }
        starts[merged++] = starts[k];
      }
      runs = merged;
    }
  }

private:
  int Compare(uint32_t a, uint32_t b) {
    return _cmp->Compare(static_cast<int>(a & kPosition), static_cast<int>(b & kPosition));
  }
  void Mark(int k, bool equal) { _order[k] = (_order[k] & kPosition) | (equal ? kEqual : 0); }

  // Extends the sorted run order[start, start + sorted) to start + total by binary insertion,
  // each element going after the equal ones already there. The search compares the new element
  // with both its final neighbours, which gives their marks.
  void InsertionSort(int start, int sorted, int total) {
    for (int k = start + sorted; k < start + total; ++k) {
      uint32_t x = _order[k] & kPosition;
      int lo = start, hi = k;
      int lastNotBelow = 1;
      while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int c = Compare(x, _order[mid]);
        if (c < 0) {
          hi = mid;
        } else {
          lo = mid + 1;
          lastNotBelow = c;
        }
      }
      std::memmove(_order + lo + 1, _order + lo, sizeof(uint32_t) * static_cast<size_t>(k - lo));
      _order[lo] = x | (lo > start && lastNotBelow == 0 ? kEqual : 0);
      if (lo < k) _order[lo + 1] &= kPosition;  // the next one is greater
    }
  }

  // Merges the adjacent sorted runs order[start, start + a) and order[start + a, start + a + b),
  // taking the left element on ties.
  void Merge(int start, int a, int b) {
    uint32_t* left = _order + start;
    uint32_t* right = left + a;
    int c = Compare(left[a - 1], right[0]);
    if (c <= 0) {
      right[0] = (right[0] & kPosition) | (c == 0 ? kEqual : 0);
      return;
    }
    uint32_t* copy = _buffer;
    std::memcpy(copy, left, sizeof(uint32_t) * static_cast<size_t>(a));
    int i = 0, j = 0, out = 0;
    bool previousFromLeft = false;
    // The comparison that decided the last output: Compare(right[j], copy[i]) at that time.
    int decided = 1;
    while (i < a && j < b) {
      c = Compare(right[j], copy[i]);
      if (c < 0) {
        // After left[i - 1], which was taken because right[j] was not below it.
        bool equal = out > 0 && (previousFromLeft ? decided == 0 : (right[j] & kEqual) != 0);
        left[out++] = (right[j++] & kPosition) | (equal ? kEqual : 0);
        previousFromLeft = false;
      } else {
        // After right[j - 1], which was taken because it was below this one.
        bool equal = out > 0 && previousFromLeft && (copy[i] & kEqual) != 0;
        left[out++] = (copy[i++] & kPosition) | (equal ? kEqual : 0);
        previousFromLeft = true;
      }
      decided = c;
    }
    if (i < a) {
      // The right run is used up; its last element was below this one.
      left[out++] = copy[i++] & kPosition;
      while (i < a) left[out++] = copy[i++];
    } else {
      // The left run is used up, its last element taken because right[j] was not below it; the
      // rest of the right run is already in place.
      right[j] = (right[j] & kPosition) | (decided == 0 ? kEqual : 0);
    }
  }

  IComparator* _cmp;
  uint32_t* _order;
  uint32_t* _buffer;
  int _n;
};

// Trailing zero bits of v > 0: the later a position's step in the taking order, the fewer.
int Step(uint32_t v) {
  int t = 0;
  while (!(v & 1)) {
    v >>= 1;
    ++t;
  }
  return t;
}

// A group of equal elements, in ascending positions (the merge sort is stable), put in the reverse
// of the taking order: later steps first, higher positions first within a step. A stable bucket
// pass over the steps, walking the group backwards.
void OrderGroup(uint32_t* group, int count, uint32_t* scratch) {
  int counts[33] = {0};
  for (int k = 0; k < count; ++k) ++counts[Step((group[k] & kPosition) + 1)];
  int next[33];
  int sum = 0;
  for (int s = 0; s < 33; ++s) {
    next[s] = sum;
    sum += counts[s];
  }
  for (int k = count - 1; k >= 0; --k) {
    uint32_t p = group[k] & kPosition;
    scratch[next[Step(p + 1)]++] = p;
  }
  std::memcpy(group, scratch, sizeof(uint32_t) * static_cast<size_t>(count));
}

}  // namespace

void Sorter::Sort(ISortable* container, IComparator* comparator) {
  if (!container || !comparator) return;
  const int n = container->Count_Get();
  if (n <= 1) return;

  // Two arrays of n entries: the order of positions, and a scratch array that serves the merges,
  // then the groups, then as the final index of each element.
  std::unique_ptr<uint32_t[]> storage(new uint32_t[2 * static_cast<size_t>(n)]);
  uint32_t* order = storage.get();
  uint32_t* scratch = order + n;
  for (int i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  Merger(comparator, order, scratch, n).Sort();

  for (int k = 0; k < n;) {
    int end = k + 1;
    while (end < n && (order[end] & kEqual)) ++end;
    if (end - k > 1) OrderGroup(order + k, end - k, scratch);
    else order[k] &= kPosition;
    k = end;
  }

  // finalIndex[p]: the final position of the element that starts at p. byPosition: the start
  // position of the element now standing at each position.
  uint32_t* finalIndex = scratch;
  for (int k = 0; k < n; ++k) finalIndex[order[k]] = static_cast<uint32_t>(k);
  uint32_t* byPosition = order;
  for (int k = 0; k < n; ++k) byPosition[k] = static_cast<uint32_t>(k);

  // From the lowest position up, swap the element standing there to its final position until the
  // one that belongs there arrives; an element once in place never moves again.
  for (int c = 0; c < n; ++c) {
    for (;;) {
      int d = static_cast<int>(finalIndex[byPosition[c]]);
      if (d == c) break;
      container->Swap(c, d);
      std::swap(byPosition[c], byPosition[d]);
    }
  }
}
