#pragma once
// FolderArchiveZip: the folder of a ZIP archive. It lists the archive's entries as a tree of
// FolderArcItemDirZip and FolderArcItemFileZip children, re-reading the file only when it changed,
// and writes a new archive in three steps: BeginModify opens a temporary file beside the archive,
// each entry is added by CreateFile or ForceDir on the directory that holds it and its data written
// through the entry's stream, and EndModify writes the central directory and the end record and
// only then puts the new file in place of the archive. CancelModify, or a failure of an entry's
// data, deletes the temporary file and leaves the archive as it was; after a failed EndModify that
// wrote nothing over the archive (a full disk, the archive held open or read-only) the modification
// stays open, for EndModify to try again or CancelModify to drop. Adding to an existing archive, deleting and
// renaming entries are not supported.
#include <cstdint>
#include <vector>

#include "folders/archive/FolderArcItemZip.h"
#include "foundation/File.h"
#include "foundation/FileDirInfo.h"
#include "foundation/Holder.h"

class ArchiveEntryPlacer;
class FolderArcItemFileZipStream;
class ZipItemMaker;

class FolderArchiveZip : public virtual FolderArchive, public virtual FolderArcItemDirZip {
public:
  FolderArchiveZip();
  ~FolderArchiveZip() override;

  void Assign(const FolderBase& other) override { FolderArchive::Assign(other); }
  FolderBase* CreateInstance() override;
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override {
    FolderArchive::FindPath(result, path, index, mode);
  }
  // The listing.
  void DoRefresh(bool force) override;
  void Invalidate() override { FolderArchive::Invalidate(); }

  // mode: non-zero creates the archive anew, the only mode supported.
  void BeginModify(Result& out, uint32_t mode) override;
  void EndModify(Result& out) override;
  void CancelModify(Result& out) override;

  // Adds an entry to dir (this archive or a directory inside it) during a modification: its local
  // header and stored name are written at once; a file's data follows through its stream.
  void AddEntry(Result& out, FolderArcItemDirZip* dir, const FileDirInfo& info, bool directory);

  // Used by the entry streams while a modification writes an entry's data.
  // Whether item is the file entry added last, whose data may follow its header now.
  bool CanWriteEntry(FolderArcItemFileZip* item) const;
  File* OutputFile_Get() const { return _outputFile.Get(); }
  void WriterOpened(FolderArcItemFileZipStream* stream) { _openWriter = stream; }
  // The entry's data is complete (or failed: the first failure ends the modification).
  void WriterClosed(FolderArcItemFileZipStream* stream, FolderArcItemFileZip* item, const Result& result);

  const String& OutputPath_Get() const { return _outputPath; }
  uint32_t RecordCount_Get() const { return _recordCount; }

private:
  // An entry whose item is placed once all entries are known.
  struct WaitingEntry {
    ZipCentralRecord Record;
    String Name;
  };
  void ReadCentralDirectory(Result& out, InStream& stream, ArchiveEntryPlacer& placer, ZipItemMaker& maker,
                            std::vector<WaitingEntry>& waiting);
  // Gives the entry's item its record, its data and, when it is shown under another name, its
  // stored path.
  void ApplyEntry(FolderArcItemZip* entry, const ZipCentralRecord& record, const String& name, bool renamed);
  void WriteCentral(Result& out, FolderDirectory* dir, uint64_t& count);
  void WriteLocalHeader(Result& out, FolderArcItemZip* item);
  // The central directory and the end record after the entries' data; the file then flushed and
  // closed (_complete).
  void WriteDirectory(Result& out);
  void Abandon();

  FileDirInfo _entryInfo;     // scratch: the description of the entry being listed
  // The last MS-DOS time this listing converted, and what it gave.
  uint32_t _entryDosStamp = 0;
  DateTime _entryTime;
  bool _entryTimeKnown = false;
  bool _createNew = false;
  Holder<File> _outputFile;
  String _archivePath;
  String _outputPath;
  uint32_t _recordCount = 0;
  uint64_t _stamp = 0;                             // the current modification
  uint64_t _entryCount = 0;                        // entries written by it
  RefPtr<FolderArcItemFileZip> _lastFile;          // the file entry whose data may come next
  FolderArcItemFileZipStream* _openWriter = nullptr;  // cleared by the stream's Close
  Result _failure;                                 // the first failure of an entry's data
  uint64_t _dataEnd = 0;                           // where the entries' data ends
  bool _dataEndKnown = false;
  bool _complete = false;                          // written, flushed and closed: only its place is left
};
