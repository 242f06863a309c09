#pragma once
// The read side of the pointer lists: a count and the element pointer at an index. An index
// outside 0 to Count_Get() - 1 throws ExceptionOutOfRange.

template <class P>
class IList {
public:
  virtual ~IList() = default;
  virtual int Count_Get() const = 0;
  virtual P Item_Get(int index) const = 0;
};
