#pragma once
// The listings a task's count makes of its local source folders, taken again by the task's walk.
// Counting a tree on disk and then listing each of its folders again as the walk reached it read
// every entry twice, and this system reads each entry's attributes from the disk at each listing:
// now the count lists each folder once through the folder model, and the walk works on those
// children. When the walk reaches a folder, the names in it are read again, without the entries'
// attributes: a folder whose names differ from its children's (a file added, removed or renamed
// since) is listed again, so the walk sees it as it is then; a file's own size is read again when
// it is opened. A folder whose listing already lacked a name at the count (a link to nothing yet,
// which a listing passes over) is always listed again.
//
// The listings of a huge tree would all be held until the walk reaches them: past a budget of
// items the rest is counted on disk as before and listed again by the walk.
#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "folders/FolderDirectory.h"
#include "foundation/Holder.h"

class FileStats;

class CountedListings {
public:
  // Items whose listings a count keeps at most.
  static const int32_t DefaultBudget = 100000;

  explicit CountedListings(int32_t budget = DefaultBudget) : _budget(budget) {}
  CountedListings(const CountedListings&) = delete;
  CountedListings& operator=(const CountedListings&) = delete;

  // Adds item's share to stats, as its AddSizes does: one item and one folder for a folder and
  // every entry below it (a link is an entry, never entered), one item, one file and its size
  // for a file.
  void Count(FolderBase* item, FileStats& stats);
  // The walk's listing of directory: the count's when that still stands, else a fresh one
  // (Refresh with force). Each count's listing is taken once. A counted folder listed again
  // adds to bytesChange what its files' sizes changed by since the count.
  void Refresh(FolderDirectory* directory, bool force, int64_t& bytesChange);
  // Lets every kept listing go; on the thread whose folder tree holds them.
  void Clear() { _listed.clear(); }

  // Listings the walk took from the count, and those it made again; tests read them.
  int32_t Taken_Get() const { return _taken; }
  int32_t Relisted_Get() const { return _relisted; }

private:
  struct Listed {
    RefPtr<FolderDirectory> directory;  // kept, so no other folder takes its address
    uint64_t listing = 0;
  };

  // Whether directory is a plain local folder that the model lists from the disk.
  static bool Listable(FolderBase* item);
  // The plain names in the folder at path, sorted; false when it cannot be read.
  static bool NamesIn(const wchar_t* path, std::vector<std::wstring>& names);
  // Whether directory's existing children bear exactly names.
  static bool ChildrenAre(FolderDirectory* directory, const std::vector<std::wstring>& names);
  void CountListed(FolderDirectory* directory, FileStats& stats);
  // The bytes of the files among directory's existing children, as the count adds them.
  static uint64_t FileBytes(FolderDirectory* directory);

  std::unordered_map<const FolderDirectory*, Listed> _listed;
  int32_t _budget;
  int32_t _taken = 0;
  int32_t _relisted = 0;
};
