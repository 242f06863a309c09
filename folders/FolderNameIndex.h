#pragma once
// The children of a directory by name and kind. An open-addressing hash table of the children
// themselves: an entry compares against its child's own Name and Kind, so no copy of the name is
// kept, and a directory of 100,000 files costs one table rather than a node and a bucket per child.
// Names compare exactly (ordinal, case-sensitive).
#include <cstdint>

#include "foundation/String.h"

class FolderBase;

class FolderNameIndex {
public:
  FolderNameIndex() = default;
  FolderNameIndex(const FolderNameIndex&) = delete;
  FolderNameIndex& operator=(const FolderNameIndex&) = delete;
  ~FolderNameIndex();

  // The child of exactly this name and kind, or null.
  FolderBase* Find(const wchar_t* name, uint32_t kind) const;
  // Enters child under its Name and Kind; an entry of the same name and kind points at child now.
  void Add(FolderBase* child);
  // Removes the entry of child's name and kind when it points at child (a newer child of that
  // name and kind keeps its entry).
  void Remove(FolderBase* child);

  int Count_Get() const { return static_cast<int>(_count); }

private:
  static uint32_t Hash(const wchar_t* name, int length, uint32_t kind);
  static bool Matches(const FolderBase* item, const wchar_t* name, int length, uint32_t kind);
  // The slot holding name and kind, or -1.
  int IndexOf(const wchar_t* name, int length, uint32_t kind, uint32_t hash) const;
  void Grow();

  // The last lookup that found nothing. A listing looks each name up and, when it is missing,
  // enters a new child of that name next: the entry then takes the lookup's hash and knows the
  // name is absent, instead of hashing and probing again. Any entry ends it.
  mutable String _missName;
  mutable uint32_t _missKind = 0;
  mutable uint32_t _missHash = 0;
  mutable bool _missValid = false;

  // A slot's hash also tells its state: never used, free again (probes go on past it), or live,
  // whose hashes are never below LiveHash.
  static const uint32_t EmptyHash = 0;
  static const uint32_t RemovedHash = 1;
  static const uint32_t LiveHash = 2;

  // One block: the slots' items, then their hashes. Kept apart, a slot takes 12 bytes rather than
  // a padded 16 (a listed file has some 1.3 slots), and a probe walks the dense hashes alone,
  // reading an item only where the hash matches.
  FolderBase** _items = nullptr;
  uint32_t* _hashes = nullptr;
  uint32_t _capacity = 0;  // a power of two, or 0
  uint32_t _count = 0;     // live entries
  uint32_t _used = 0;      // live entries and removed ones
};
