#pragma once
// The folders and files the user visited or opened since the program started, newest first, each
// with the time of its last use; entries older than two days go at the next recording.
#include <cstdint>

#include "folders/FolderPtr.h"
#include "foundation/AutoPtrList.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Singleton.h"

class LastUsedHistoryManager : public ObjectSingleton<LastUsedHistoryManager> {
public:
  class ItemInfo : public HeapedObject {
  public:
    FolderPtr Item;
    int64_t Time = 0;
  };

  class HistoryItemArgs : public EventArgs {
  public:
    bool ListChanged = false;
    bool TimeChanged = false;
  };

  LastUsedHistoryManager() = default;

  // Records a use of item now; items in the network, in archives and items that are neither files
  // nor directories are not recorded.
  void Add(FolderBase* item);
  // Drops every entry.
  void Clear();

  const AutoPtrList<ItemInfo>& Items_Get() const { return _items; }

  MultiDelegate<HistoryItemArgs> Changed;
  // Two days, in DateTime ticks.
  int64_t KeepTime = 1728000000000LL;
  int MaxCount = 200;
  // The current time in DateTime ticks; tests put their own clock here.
  static int64_t (*Now)();

private:
  AutoPtrList<ItemInfo> _items;
};
