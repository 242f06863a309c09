#pragma once
// ItemIdList: owns one item ID list made by the shell's allocator - the shell's name of an item of
// its namespace (the desktop, My Computer, a drive, a network computer, a file). Whatever replaces
// or destroys the list frees it with the shell's allocator first. ItemIdListArray carries several
// lists for the calls that act on many items at once.
#include <windows.h>
#include <shlobj.h>

#include "foundation/HeapedBox.h"

class ItemIdList {
public:
  // Empty.
  ItemIdList() = default;
  // The absolute list of a special folder (0 is the desktop); empty when the shell has none.
  explicit ItemIdList(int csidl);
  // A copy of other's list (an empty list when the copy cannot be allocated).
  ItemIdList(const ItemIdList& other) { Assign(other); }
  ItemIdList& operator=(const ItemIdList& other) {
    Assign(other);
    return *this;
  }
  virtual ~ItemIdList() { Free(); }

  // Frees the held list, then copies other's; assigning an empty list empties this one.
  void Assign(const ItemIdList& other);
  // The same from a list this object does not own (null empties it).
  void AssignCopy(LPCITEMIDLIST list);
  // Takes over a list made by the shell's allocator, freeing the held one first.
  void Attach(LPITEMIDLIST list);
  // Gives up the list without freeing it; the caller frees it with SHFree.
  LPITEMIDLIST Detach();
  // Frees the held list; the object is empty afterwards.
  void Free();
  // Frees the held list and asks the shell for the special folder's list; false when it has none.
  bool FromSpecialFolder(int csidl);

  LPITEMIDLIST Get() const { return _list; }
  bool IsEmpty() const { return _list == nullptr; }
  // The list's bytes including its terminating zero; 0 when empty.
  UINT Size_Get() const;

private:
  LPITEMIDLIST _list = nullptr;
};

// An owning list of item ID lists, in the caller's order.
typedef HeapedBoxList<ItemIdList> ItemIdListArray;
