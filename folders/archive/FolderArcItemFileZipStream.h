#pragma once
// The stream of a ZIP entry. Opened for reading, it reads the entry's data from the archive file
// through a ZipInflateStream, asking for a password on the first read of an encrypted entry;
// opened for writing (during a modification, for the entry added last) it compresses what is
// written through a ZipDeflateStream into the file being written, and its Close records the
// CRC-32 and sizes in the entry's header.
#include <cstdint>

#include "folders/FolderFileStream.h"
#include "folders/archive/ZipDeflateStream.h"
#include "folders/archive/ZipInflateStream.h"
#include "foundation/Holder.h"

class FolderArcItemFileZip;
class FolderArchiveZip;

class FolderArcItemFileZipStream : public FolderFileStream {
public:
  explicit FolderArcItemFileZipStream(FolderArcItemFileZip* item);
  ~FolderArcItemFileZipStream() override;

  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  uint64_t Position_Get() override { return _current ? _current->Position_Get() : 0; }
  void Position_Set(uint64_t position) override {
    if (_current) _current->Position_Set(position);
  }
  uint64_t Size_Get() override { return _current ? _current->Size_Get() : 0; }
  void Size_Set(uint64_t) override {}
  // Writing: the result of finishing the entry's data (a full disk shows here and at EndModify).
  void Close(Result& out) override;

  // Write access (FILE_WRITE_DATA or a generic write) writes the entry, anything else reads it;
  // reading opens the archive file for reading only, whatever the disposition says.
  void Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) override;
  // While writing: the first given of last-write, creation and last-access time becomes the
  // entry's MS-DOS time.
  void SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess, const DateTime* lastWrite) override;

private:
  void OpenForReading(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition);
  void PasswordStep(Result& out);

  RefPtr<FolderArcItemFileZip> _item;
  RefPtr<FolderArchiveZip> _archive;
  RefPtr<FolderFileStream> _archiveStream;
  Holder<ZipInflateStream> _inflater;
  Holder<ZipDeflateStream> _deflater;
  InStream* _current = nullptr;
  bool _isOpen = false;
  bool _passwordAsked = false;
  Result _failure;  // the password question's outcome that every read repeats
};
