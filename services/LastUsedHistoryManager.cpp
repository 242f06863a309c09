/*
 * Keeps the used items in a list whose entry 0 is the newest. Add drops expired entries and at
 * most one surplus entry, then finds or inserts the item at the front and stamps it with the time.
 * Whatever changed on the way is gathered in one args object, so Changed fires at most once per
 * call.
 */
#include "services/LastUsedHistoryManager.h"

#include "folders/FolderBase.h"
#include "foundation/DateTime.h"

namespace {
int64_t SystemNow() { return DateTime::UtcNow().Ticks; }
}  // namespace

int64_t (*LastUsedHistoryManager::Now)() = SystemNow;

void LastUsedHistoryManager::Add(FolderBase* item) {
  if (!item || item->IsInNetwork() || FolderBase::IsArcItem(item) || FolderBase::IsArchive(item)) return;
  if (!FolderBase::IsFile(item) && !FolderBase::IsDirectory(item)) return;
  int64_t now = Now();
  int64_t cutoff = now - KeepTime;
  HistoryItemArgs args;
  // Runs backwards, so that RemoveAt does not shift an entry still to be visited.
  for (int i = _items.Count_Get() - 1; i >= 0; --i) {
    if (_items[i]->Time < cutoff) {
      _items.RemoveAt(i);
      args.ListChanged = true;
    }
  }
  if (_items.Count_Get() > MaxCount) {
    // The earliest time goes; among equal ones the last entry when it is one, else the first.
    int oldest = _items.Count_Get() - 1;
    for (int i = 0; i < _items.Count_Get(); ++i)
      if (_items[i]->Time < _items[oldest]->Time) oldest = i;
    _items.RemoveAt(oldest);
    args.ListChanged = true;
  }
  int at = -1;
  for (int i = 0; i < _items.Count_Get() && at < 0; ++i)
    if (_items[i]->Item.Folder_Get() == item) at = i;
  if (at < 0) {
    ItemInfo* entry = new ItemInfo();
    entry->Item.Assign(item);
    _items.InsertAt(0, entry);
    // Gives back the reference from new; the list's own keeps the entry alive.
    entry->ReleaseRef();
    args.ListChanged = true;
  } else if (at > 0) {
    _items.Move(0, at);
    args.ListChanged = true;
  }
  // Whichever case applied above, the item's entry is now at index 0.
  ItemInfo* entry = _items[0];
  if (entry->Time != now) {
    entry->Time = now;
    item->LastUsedTime = now;
    args.TimeChanged = true;
  }
  if ((args.ListChanged || args.TimeChanged) && Changed.HasHandlers()) Changed.Invoke(args);
}

void LastUsedHistoryManager::Clear() {
  if (_items.Count_Get() == 0) return;
  _items.Clear();
  HistoryItemArgs args;
  if (Changed.HasHandlers()) Changed.Invoke(args);
}
