#pragma once
// The two sides of an in-place sort: the container (count and swap of two positions) and the
// order (a three-way comparison of two positions). Elements that know their own order implement
// IComparable, and the pointer lists compare through it.

class ISortable {
public:
  virtual ~ISortable() = default;
  virtual int Count_Get() const = 0;
  virtual void Swap(int i, int j) = 0;
};

class IComparator {
public:
  virtual ~IComparator() = default;
  // Less than 0, 0 or greater than 0 as the element at i sorts before, equal to or after the
  // element at j.
  virtual int Compare(int i, int j) = 0;
};

class IComparable {
public:
  virtual ~IComparable() = default;
  virtual int CompareTo(IComparable* other) = 0;
};
