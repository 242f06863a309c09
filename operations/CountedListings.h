#pragma once
// The listings a delete's count makes of its local source folders, taken again by its walk.
// Counting a tree on disk and then listing each of its folders again as the walk reached it read
// every entry twice, and this system reads each entry's attributes from the disk at each listing
// (its names-only listing too): now the count lists each folder once through the folder model,
// and the walk works on those children while the folder's last write time stands. A folder whose
// time moved since its count (an entry added, removed or renamed in it) is listed again at its
// turn. Where the time does not move (a medium that keeps no such time for folders), an entry
// added since stays, and the folder with it, after the question the failed removal asks.
//
// Whatever a listing says, a local folder's link status is read from the disk as the walk comes
// to it (one lookup per folder, none per file): a folder swapped for a link after its parent was
// listed, its parent's time set back, is a link the walk must not enter.
//
// A copy does not take them: a link whose target appears after the count is missing from the
// count's listing (a listing passes such a link over while it leads nowhere) and its folder's
// time does not move; the copy must meet it, as it may lead into the copy itself.
//
// The listings of a huge tree would all be held until the walk reaches them: past a budget of
// items the rest is counted on disk as before and listed again by the walk.
#include <windows.h>

#include <cstdint>
#include <unordered_map>

#include "folders/FolderDirectory.h"
#include "foundation/FileIdentity.h"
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
  // (Refresh with force). Each count's listing is taken once. False, and nothing listed, when a
  // local directory is a link on the disk now: it must not be entered. seen, when given, gets the
  // local directory's identity as the task first listed it: the count's, even where the walk
  // lists it again, so that a folder put in its place since is not taken for it.
  bool Refresh(FolderDirectory* directory, bool force, FileIdentity* seen = nullptr);
  // Lets every kept listing go; on the thread whose folder tree holds them.
  void Clear() { _listed.clear(); }

  // Listings the walk took from the count, and those it made again; tests read them.
  int32_t Taken_Get() const { return _taken; }
  int32_t Relisted_Get() const { return _relisted; }

private:
  struct Listed {
    RefPtr<FolderDirectory> directory;  // kept, so no other folder takes its address
    uint64_t listing = 0;
    FILETIME written{};
    FileIdentity identity;
  };

  // Whether directory is a plain local folder that the model lists from the disk.
  static bool Listable(FolderBase* item);
  void CountListed(FolderDirectory* directory, FileStats& stats);

  std::unordered_map<const FolderDirectory*, Listed> _listed;
  int32_t _budget;
  int32_t _taken = 0;
  int32_t _relisted = 0;
};
