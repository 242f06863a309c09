#pragma once
// The one in-place sort of the system: sorts any ISortable container in ascending order of any
// IComparator, moving elements only through the container's Swap (at most n - 1 swaps).
//
// The order among elements that compare equal is fixed, not stable: positions are taken in a
// balanced order (the middle first, then the middles of the halves, and so on), and of two equal
// elements the one taken later sorts first.
#include "foundation/ISortable.h"

class Sorter {
public:
  // Sorts container by comparator; nothing for fewer than two elements or a null argument.
  static void Sort(ISortable* container, IComparator* comparator);
};
