#pragma once
// RAR archives as folders. They can be browsed and their files copied out, never changed. The
// listing walks the archive once through unrar.dll and builds a tree of directory and file
// entries; an entry's data comes out whole, through its stream's CopyTo (see
// FolderArcItemFileRarStream).
//
// Reading the entries of a solid archive one by one from a fresh handle each time would unpack
// every earlier entry again for each one. While a reading session is active on an archive
// (RarReadSession, held by an operation for as long as it reads), the extraction handle of a
// finished entry stays with the archive and the next entry ahead of it continues from there; the
// handle is closed when the session ends or when an entry behind it is asked for, so the archive
// file is never held open while nothing reads it.
#include <cstdint>

#include "folders/FolderArchive.h"
#include "folders/archive/RarArchiveHandle.h"
#include "foundation/FileDirInfo.h"

class FolderArchiveRar;

// The RAR side of every RAR entry: its own link to the archive.
class FolderArcItemRar : public virtual FolderArcItem {
public:
  // Found from the archive link when asked for, not kept beside it: a listing adds many entries
  // and each cast costs.
  FolderArchiveRar* RarArchive_Get() const;
};

class FolderArcItemDirRar : public virtual FolderArcItemDir, public virtual FolderArcItemRar {
public:
  FolderBase* CreateInstance() override { return new FolderArcItemDirRar(); }
};

class FolderArcItemFileRar : public virtual FolderArcItemFile, public virtual FolderArcItemRar {
public:
  FolderBase* CreateInstance() override { return new FolderArcItemFileRar(); }
  // A new, closed FolderArcItemFileRarStream for the entry; always succeeds.
  void GetStream(Result& out, RefPtr<FolderFileStream>& stream) override;
  // The file data and, from another RAR file entry, where the entry is stored: a copy in another
  // thread's tree extracts the same entry.
  void Assign(const FolderBase& other) override;

  // The entry's path as the archive stores it ("\" between the parts). Item names are made safe
  // for the file system (an entry named ".." is shown as "__"); the extraction finds the entry by
  // the stored path. Empty for an entry no listing has seen: then the item's own path is used.
  String StoredPath;
  // The entry's place among the archive's headers, counted from 0 by the listing.
  uint32_t HeaderIndex = 0;
};

class FolderArchiveRar : public virtual FolderArchive {
public:
  FolderArchiveRar() { Kind_Add(FolderKind::ArchiveRar); }
  ~FolderArchiveRar() override;

  // The listing: one pass through the archive with a listing handle, which asks no password. Why
  // it failed (no library, encrypted file names, damage, a missing volume, ...) is the archive's
  // ListingResult_Get.
  void DoRefresh(bool force) override;

  // Reading sessions; see RarReadSession.
  void ReadingBegin() { ++_readingCount; }
  void ReadingEnd();
  bool Reading_Get() const { return _readingCount > 0; }

  // Hands the kept extraction handle of this archive file to target when a session is active and
  // the entry at headerIndex lies ahead of it; otherwise closes the kept handle. True when target
  // got it.
  bool TakeReader(RarArchiveHandle& target, const String& archivePath, uint32_t headerIndex);
  // Keeps source's handle for the next entry while a session is active; else closes it.
  void ReturnReader(RarArchiveHandle& source);

private:
  // What the listing keeps of an entry until its item is placed.
  struct WaitingEntry {
    String Path;  // as stored
    uint32_t Attributes = 0;
    DateTime Written;
    uint64_t Size = 0;
    uint32_t HeaderIndex = 0;
  };
  // Gives the entry's item its data, where it is stored and, when it is shown under another name,
  // its stored path.
  void ApplyEntry(FolderBase* item, const WaitingEntry& entry, bool renamed);

  FileDirInfo EntryInfo;  // the entry being listed
  int _readingCount = 0;
  RarArchiveHandle _reader;  // the kept extraction handle of a session
};

// Keeps a reading session open on the RAR archive an item belongs to (the archive itself, an
// entry or a directory inside it) for the life of the object; nothing for other items. An
// operation that reads several entries holds one while it reads.
class RarReadSession {
public:
  explicit RarReadSession(FolderBase* item);
  ~RarReadSession();
  RarReadSession(const RarReadSession&) = delete;
  RarReadSession& operator=(const RarReadSession&) = delete;

private:
  RefPtr<FolderArchiveRar> _archive;
};
