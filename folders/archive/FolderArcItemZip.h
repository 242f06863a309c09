#pragma once
// The entries of a ZIP archive: each keeps the records that describe it in the archive - the
// central record read by a listing, or, for an entry added during a modification, where its local
// header was written, that header and its stored name.
#include <cstdint>

#include "folders/FolderArchive.h"
#include "folders/archive/ZipRecords.h"

class FolderArchiveZip;

class FolderArcItemZip : public virtual FolderArcItem {
public:
  FolderArcItemZip();

  // The archive link as the ZIP archive it is (null when the item is in no ZIP archive).
  FolderArchiveZip* ZipArchive_Get() const;

  // The entry's central record: the one read by the last listing, or the one EndModify wrote.
  ZipCentralRecord Central;
  // Where this entry's local header was written in the file being written.
  uint32_t LocalHeaderPos = 0;
  ZipLocalHeader Local;
  // The stored name: in the OEM code page, or in UTF-8 when OemName cannot hold it (Utf8Name).
  StringA OemName;
  // The modification whose output holds this entry's local header; 0 for none.
  uint64_t ModifyStamp = 0;
  bool Utf8Name = false;
  // Data was written through the entry's stream during that modification.
  bool HasData = false;

protected:
  // Copies the central record of another ZIP item.
  void AssignZip(const FolderBase& other);
};

class FolderArcItemDirZip : public virtual FolderArcItemDir, public virtual FolderArcItemZip {
public:
  void Assign(const FolderBase& other) override;
  FolderBase* CreateInstance() override { return new FolderArcItemDirZip(); }
  // Add a file or directory entry to this directory while the archive is being modified.
  void CreateFile(Result& out, const FileDirInfo& info) override;
  void ForceDir(Result& out, const FileDirInfo& info) override;
};

class FolderArcItemFileZip : public virtual FolderArcItemFile, public virtual FolderArcItemZip {
public:
  void Assign(const FolderBase& other) override;
  FolderBase* CreateInstance() override { return new FolderArcItemFileZip(); }
  // A new, closed FolderArcItemFileZipStream for the entry.
  void GetStream(Result& out, RefPtr<FolderFileStream>& stream) override;
};
