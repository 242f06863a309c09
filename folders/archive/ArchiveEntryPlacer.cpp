#include "folders/archive/ArchiveEntryPlacer.h"

#include <windows.h>

#include <cstring>
#include <tuple>
#include <utility>

#include "folders/FolderLocal.h"
#include "folders/archive/ArchiveEntryName.h"
#include "folders/archive/ArchiveListing.h"
#include "foundation/Heap.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Letter case as file names ignore it: the simple upper case of each UTF-16 unit, from the
// invariant locale's table (built once, when the first name beyond ASCII comes).
const wchar_t* UpcaseTable() {
  static const std::vector<wchar_t> table = [] {
    std::vector<wchar_t> identity(0x10000), upper(0x10000);
    for (size_t i = 0; i < identity.size(); ++i) identity[i] = upper[i] = static_cast<wchar_t>(i);
    // Surrogates are no characters of their own: they stay as they are.
    const int ranges[2][2] = {{0x80, 0xD800}, {0xE000, 0x10000}};
    for (const auto& range : ranges) {
      int n = range[1] - range[0];
      if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, identity.data() + range[0], n, upper.data() + range[0], n) != n)
        std::memcpy(upper.data() + range[0], identity.data() + range[0], static_cast<size_t>(n) * sizeof(wchar_t));
    }
    return upper;
  }();
  return table.data();
}

inline wchar_t Fold(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
  return UpcaseTable()[static_cast<uint16_t>(c)];
}

bool EqualFolded(const wchar_t* a, const wchar_t* b, int length) {
  for (int i = 0; i < length; ++i)
    if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

}  // namespace

ArchiveEntryPlacer::FoldedNames::~FoldedNames() { Heap::Release(_slots); }

uint32_t ArchiveEntryPlacer::FoldedNames::Hash(const wchar_t* name, int length) {
  // FNV-1a over the folded UTF-16 units.
  uint32_t h = 2166136261u;
  for (int i = 0; i < length; ++i) {
    h ^= static_cast<uint16_t>(Fold(name[i]));
    h *= 16777619u;
  }
  return h ^ (h >> 15);
}

FolderBase* ArchiveEntryPlacer::FoldedNames::Find(const wchar_t* name, int length, uint32_t hash) {
  _free = nullptr;
  if (!_capacity) return nullptr;
  uint32_t mask = _capacity - 1;
  uint32_t i = hash & mask;
  for (; _slots[i].item; i = (i + 1) & mask) {
    const Slot& slot = _slots[i];
    if (slot.hash != hash) continue;
    const String& own = slot.item->Name_Get();
    if (own.Length_Get() == length && EqualFolded(own.Ptr(), name, length)) return slot.item;
  }
  // Where this name goes, unless the table grows first.
  _free = &_slots[i];
  _freeHash = hash;
  return nullptr;
}

void ArchiveEntryPlacer::FoldedNames::Rehash(uint32_t capacity) {
  Slot* old = _slots;
  uint32_t oldCapacity = _capacity;
  _slots = static_cast<Slot*>(Heap::Allocate(capacity * sizeof(Slot)));
  std::memset(_slots, 0, capacity * sizeof(Slot));
  _capacity = capacity;
  for (uint32_t k = 0; k < oldCapacity; ++k) {
    if (!old[k].item) continue;
    uint32_t i = old[k].hash & (capacity - 1);
    while (_slots[i].item) i = (i + 1) & (capacity - 1);
    _slots[i] = old[k];
  }
  Heap::Release(old);
}

void ArchiveEntryPlacer::FoldedNames::Add(FolderBase* item, uint32_t hash) {
  Slot* slot = _free && _freeHash == hash ? _free : nullptr;
  _free = nullptr;
  if ((_count + 1) * 4 > _capacity * 3) {
    // Small tables grow fast: most folders are small, and their tables are built again less often.
    Rehash(_capacity == 0 ? 8 : _capacity < 1024 ? _capacity * 4 : _capacity * 2);
    slot = nullptr;
  }
  if (!slot) {
    uint32_t i = hash & (_capacity - 1);
    while (_slots[i].item) i = (i + 1) & (_capacity - 1);
    slot = &_slots[i];
  }
  slot->hash = hash;
  slot->item = item;
  ++_count;
}

ArchiveEntryPlacer::ArchiveEntryPlacer(FolderDirectory* archive, ItemMaker& maker) : _archive(archive), _maker(maker) {
  _dirInfo.Attributes = FILE_ATTRIBUTE_DIRECTORY;
}

ArchiveEntryPlacer::~ArchiveEntryPlacer() {}

ArchiveEntryPlacer::FoldedNames& ArchiveEntryPlacer::NamesOf(const FolderDirectory* dir) {
  if (dir != _namesDir) {
    _namesDir = dir;
    auto found = _byDirectory.find(dir);
    if (found == _byDirectory.end()) {
      found = _byDirectory.emplace(std::piecewise_construct, std::forward_as_tuple(dir), std::forward_as_tuple()).first;
      found->second.Fresh = !dir->Children.First_Get();
    }
    _names = &found->second;
  }
  return *_names;
}

std::wstring ArchiveEntryPlacer::Key(const FolderDirectory* dir, const wchar_t* name, int length, bool fold) {
  std::wstring key(reinterpret_cast<const wchar_t*>(&dir), sizeof dir / sizeof(wchar_t));
  for (int i = 0; i < length; ++i) key.push_back(fold ? Fold(name[i]) : name[i]);
  return key;
}

FolderBase* ArchiveEntryPlacer::Take(FolderDirectory* dir, const String& name, bool directory, uint32_t hash) {
  FoldedNames& names = NamesOf(dir);
  // A folder that had no items before this listing has none to find again.
  FolderBase* child = names.Fresh ? nullptr : dir->Children.Find(name.Ptr(), directory ? ArchiveDirKind : ArchiveFileKind);
  if (child) {
    child->SetExists(true);
  } else {
    FolderFd* item = _maker.NewItem(directory);
    if (directory) {
      _dirInfo.Name = name;
      item->Update(_dirInfo);
    } else {
      item->Name_Set(name.Ptr());  // the caller's Update gives it its caption and the rest
    }
    child = item;
    dir->Children.Add(child);
    child->ReleaseRef();  // the child list holds the only reference now
  }
  child->Seen_Set(true);
  names.Add(child, hash);
  return child;
}

FolderBase* ArchiveEntryPlacer::Step(FolderDirectory* dir, const wchar_t* part, int length, bool directory) {
  uint32_t hash = FoldedNames::Hash(part, length);
  if (FolderBase* taken = NamesOf(dir).Find(part, length, hash)) {
    // The same directory again; anything else of that name has to wait for a free one.
    bool sameDirectory = directory && (taken->Kind_Get() & FolderKind::Directory) &&
                         std::memcmp(taken->Name_Get().Ptr(), part, static_cast<size_t>(length) * sizeof(wchar_t)) == 0;
    return sameDirectory ? taken : nullptr;
  }
  if (NeutraliseEntryName(part, length, _part)) return nullptr;
  return Take(dir, _part, directory, hash);
}

FolderBase* ArchiveEntryPlacer::Walk(const wchar_t* p, Pending& w) {
  while (w.at < w.lastStart) {
    int start = w.at, end = start;
    while (end < w.lastStart && !IsSeparator(p[end])) ++end;
    if (end == start) {  // "a//b" and a leading "/" name no part
      ++w.at;
      continue;
    }
    FolderBase* child = Step(w.dir, p + start, end - start, true);
    FolderDirectory* sub = child ? dynamic_cast<FolderDirectory*>(child) : nullptr;
    if (!sub) return nullptr;
    w.dir = sub;
    w.at = end;
  }
  return Step(w.dir, p + w.lastStart, w.last - w.lastStart, w.directory);
}

ArchiveEntryPlacer::Outcome ArchiveEntryPlacer::Place(const String& path, bool directory, uint32_t tag,
                                                      FolderBase*& item) {
  item = nullptr;
  const wchar_t* p = path.Ptr();
  int length = path.Length_Get();
  // The last part that is not empty is the entry: "a/b/" is the directory b.
  int last = length;
  while (last > 0 && IsSeparator(p[last - 1])) --last;
  int lastStart = last;
  while (lastStart > 0 && !IsSeparator(p[lastStart - 1])) --lastStart;
  if (lastStart == last) return NoName;

  Pending w;
  w.at = 0;
  w.lastStart = lastStart;
  w.last = last;
  w.directory = directory || last < length;
  w.renamed = false;
  w.dir = _archive;
  w.tag = tag;
  bool samePrefix = _prefixDir && _prefix.Length_Get() == lastStart &&
                    std::memcmp(_prefix.Ptr(), p, static_cast<size_t>(lastStart) * sizeof(wchar_t)) == 0;
  if (samePrefix) {
    w.dir = _prefixDir;
    w.at = lastStart;
  }
  item = Walk(p, w);
  if (w.at == lastStart && !samePrefix) {
    _prefix.Assign(lastStart, p);
    _prefixDir = w.dir;
  }
  if (item) return Placed;
  w.path.assign(p, static_cast<size_t>(length));  // copied only for an entry that waits
  _waiting.push_back(std::move(w));
  return Waiting;
}

String ArchiveEntryPlacer::FreeName(FolderDirectory* dir, const wchar_t* part, int length, bool directory) {
  String name;
  NeutraliseEntryName(part, length, name);
  FoldedNames& names = NamesOf(dir);
  if (!names.Find(name.Ptr(), name.Length_Get(), FoldedNames::Hash(name.Ptr(), name.Length_Get()))) return name;
  // "name (2).ext": the count goes before a file's extension, as Windows numbers copies.
  int dot = directory ? -1 : name.FindLastChar(L'.', name.Length_Get());
  if (dot <= 0) dot = name.Length_Get();
  int& next = _nextCount[Key(dir, name.Ptr(), name.Length_Get(), true)];
  if (next < 2) next = 2;
  String candidate;
  for (;; ++next) {
    candidate.Assign(dot, name.Ptr());
    candidate.Append(L" (");
    String count;
    count.AssignUInt64(static_cast<uint64_t>(next), 10);
    candidate.Append(count);
    candidate.Append(L")");
    candidate.Append(name.Ptr() + dot);
    int n = candidate.Length_Get();
    if (!names.Find(candidate.Ptr(), n, FoldedNames::Hash(candidate.Ptr(), n))) break;
  }
  ++next;
  return candidate;
}

void ArchiveEntryPlacer::Finish(const PlacedFunc& placed) {
  std::vector<Pending> waiting;
  waiting.swap(_waiting);
  while (!waiting.empty()) {
    // Each entry's waiting part gets its name, in the order the entries came. Entries waiting
    // on the same directory share it.
    std::unordered_map<std::wstring, FolderBase*> directories;
    std::vector<Pending> going;
    for (Pending& w : waiting) {
      const wchar_t* p = w.path.c_str();
      while (w.at < w.lastStart && IsSeparator(p[w.at])) ++w.at;
      bool own = w.at >= w.lastStart;
      int end = own ? w.last : w.at;
      while (end < w.lastStart && !IsSeparator(p[end])) ++end;
      bool directory = !own || w.directory;
      const wchar_t* part = p + w.at;
      int length = end - w.at;
      FolderBase* item = nullptr;
      std::wstring key;
      if (directory) {
        key = Key(w.dir, part, length, false);
        auto found = directories.find(key);
        if (found != directories.end()) item = found->second;
      }
      if (!item) {
        String name = FreeName(w.dir, part, length, directory);
        item = Take(w.dir, name, directory, FoldedNames::Hash(name.Ptr(), name.Length_Get()));
        if (directory) directories[key] = item;
      }
      const String& shown = item->Name_Get();
      if (shown.Length_Get() != length || std::memcmp(shown.Ptr(), part, static_cast<size_t>(length) * sizeof(wchar_t)) != 0)
        w.renamed = true;
      if (own) {
        placed(w.tag, item, w.renamed);
        continue;
      }
      w.dir = dynamic_cast<FolderDirectory*>(item);
      w.at = end;
      if (w.dir) going.push_back(std::move(w));
    }
    // Below the directories just named, what keeps its stored name goes first again.
    waiting.clear();
    for (Pending& w : going) {
      if (FolderBase* item = Walk(w.path.c_str(), w)) placed(w.tag, item, w.renamed);
      else waiting.push_back(std::move(w));
    }
  }
}
