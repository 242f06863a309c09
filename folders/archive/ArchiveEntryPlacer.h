#pragma once
// ArchiveEntryPlacer: how the listing of every archive kind turns stored entry paths into items.
// Within one folder no two items may share a name as Windows compares names (ignoring letter
// case): a panel, a typed path and a copy to disk each reach an item by its name, so two entries
// under one name would leave one of them out of reach, or let one overwrite the other on disk.
//
// The rule, for the parts of the paths below each folder:
// - A part that is a plain name and that no earlier entry of the folder holds keeps its name.
//   Parts that are the same directory (exactly the same text) are one directory.
// - Every other part waits until the whole archive was read: a part that is no plain name
//   (neutralised, see NeutraliseEntryName), one that differs from a taken name only in letter
//   case, a second file of the same name, a file and a directory of one name. Then, in the order
//   the entries came, each gets its neutralised name, or, when that is taken, the first free
//   "name (2).ext", "name (3).ext", ... (directories: "name (2)").
// So a name that stands as stored is never taken away by an entry that had to be renamed, and
// the same archive lists under the same names every time, whatever was listed before: an item
// found again by its name keeps its identity across listings.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "foundation/FileDirInfo.h"
#include "foundation/String.h"

class ArchiveEntryPlacer {
public:
  // Makes the items of the archive's own kind.
  class ItemMaker {
  public:
    // A new, unparented item: a directory entry or a file entry.
    virtual FolderFd* NewItem(bool directory) = 0;

  protected:
    ~ItemMaker() = default;
  };
  // An entry that waited, now placed; renamed tells that a part of its path is shown under
  // another name than the stored one.
  typedef std::function<void(uint32_t tag, FolderBase* item, bool renamed)> PlacedFunc;

  enum Outcome {
    Placed,   // item is the entry's; every part of its path kept its stored name
    Waiting,  // the entry comes back through Finish with its tag
    NoName    // the path names nothing (empty, or separators only)
  };

  // One placer serves one listing of archive, after its Seen flags were cleared.
  ArchiveEntryPlacer(FolderDirectory* archive, ItemMaker& maker);
  ArchiveEntryPlacer(const ArchiveEntryPlacer&) = delete;
  ArchiveEntryPlacer& operator=(const ArchiveEntryPlacer&) = delete;
  ~ArchiveEntryPlacer();

  // Finds or creates the item of the entry stored under path ("/" or "\" between the parts; a
  // trailing one makes the entry a directory, as does directory) and the directories above it,
  // and marks them seen. Items found again are marked existing; their data is the caller's, and a
  // new file entry has only its name until the caller gives it its data (FolderFd::Update).
  Outcome Place(const String& path, bool directory, uint32_t tag, FolderBase*& item);
  // Names and places the entries that wait, in the order they came.
  void Finish(const PlacedFunc& placed);

private:
  struct Pending {
    std::wstring path;  // empty until the entry waits; zeros in a stored name are kept
    int at;         // where the part to place next starts
    int lastStart;  // the entry's own part
    int last;
    bool directory;
    bool renamed;
    FolderDirectory* dir;  // where the part to place next goes
    uint32_t tag;
  };

  // The items one folder got in this listing, by name compared ignoring case. One small table per
  // folder: the entries of a folder mostly come together, and its table stays at hand meanwhile.
  class FoldedNames {
  public:
    FoldedNames() = default;
    FoldedNames(const FoldedNames&) = delete;
    FoldedNames& operator=(const FoldedNames&) = delete;
    ~FoldedNames();
    static uint32_t Hash(const wchar_t* name, int length);
    // The item of that name, or null; a miss remembers the free slot for an Add of the name.
    FolderBase* Find(const wchar_t* name, int length, uint32_t hash);
    void Add(FolderBase* item, uint32_t hash);

    bool Fresh = false;  // the folder had no items when this listing came to it

  private:
    struct Slot {
      uint32_t hash;
      FolderBase* item;
    };
    void Rehash(uint32_t capacity);
    Slot* _slots = nullptr;
    uint32_t _capacity = 0;
    uint32_t _count = 0;
    Slot* _free = nullptr;  // where the name of the last missed Find goes
    uint32_t _freeHash = 0;
  };

  // Walks the entry's path p from where w stands, placing the parts that keep their names; the
  // entry's item when the whole path was placed, else null with w at the part that must wait.
  FolderBase* Walk(const wchar_t* p, Pending& w);
  // The part's item when it keeps its stored name (the directory already placed, or a free
  // plain name); null when it must wait.
  FolderBase* Step(FolderDirectory* dir, const wchar_t* part, int length, bool directory);
  // The item of that exact name and kind in dir, found again or created, marked seen and taken.
  FolderBase* Take(FolderDirectory* dir, const String& name, bool directory, uint32_t hash);
  // The name a waiting part gets in dir: neutralised, then counted until it is free.
  String FreeName(FolderDirectory* dir, const wchar_t* part, int length, bool directory);
  FoldedNames& NamesOf(const FolderDirectory* dir);
  static std::wstring Key(const FolderDirectory* dir, const wchar_t* name, int length, bool fold);

  FolderDirectory* _archive;
  ItemMaker& _maker;
  std::unordered_map<const FolderDirectory*, FoldedNames> _byDirectory;
  const FolderDirectory* _namesDir = nullptr;  // the folder of the table used last
  FoldedNames* _names = nullptr;
  std::vector<Pending> _waiting;
  // Per folder and name, the next n to try for "name (n)", so a run of equal names stays linear.
  std::unordered_map<std::wstring, int> _nextCount;
  String _part;         // scratch: the part being placed
  FileDirInfo _dirInfo;  // scratch: a directory named only by the paths of its entries
  // Entries come directory by directory: the directory of the previous entry is usually this
  // one's too, and is found again without walking its path.
  String _prefix;
  FolderDirectory* _prefixDir = nullptr;
};
