#pragma once
// FolderArcItemFileRarStream: the stream of a file inside a RAR archive. The library hands an
// entry's data over only as a whole, so the data is delivered only by a CopyTo of the entry's
// full size, which is how the copy engine moves files: the library unpacks the entry in its test
// mode and passes every block to the handle's callback, which writes it to the target. Read and
// Write always fail.
#include "folders/FolderFileStream.h"
#include "folders/archive/FolderArchiveRar.h"
#include "folders/archive/RarArchiveHandle.h"

class FolderArcItemFileRarStream : public FolderFileStream {
public:
  explicit FolderArcItemFileRarStream(FolderArcItemFileRar* item);
  ~FolderArcItemFileRarStream() override;

  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  uint64_t Position_Get() override { return 0; }
  void Position_Set(uint64_t) override {}
  // The entry's size while open; 0 when closed.
  uint64_t Size_Get() override;
  void Size_Set(uint64_t) override {}
  void Close(Result& out) override;
  // count equal to Size_Get extracts the entry into target; any other count is InStream's copy,
  // which fails at its first Read.
  void CopyTo(Result& out, InStream& target, uint64_t count, StreamProgressCallback* progress) override;
  // Opens the archive for extraction; the three values are not used.
  void Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) override;

  RefPtr<FolderArcItemFileRar> Item;
  RefPtr<FolderArchiveRar> Archive;
  bool IsOpen = false;
  RarArchiveHandle Extractor;
  String ArchivePath;
  String EntryPath;

private:
  // Asks through the stream's own password request.
  void OnPasswordRequested(Object*& sender, StringArgs& args);

  bool _reused = false;     // Extractor continues a session's handle
  bool _extracted = false;  // the last extraction succeeded: the handle is fit to go on
};
