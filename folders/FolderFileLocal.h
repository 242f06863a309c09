#pragma once
// FolderFileLocal: the item of one file in a local directory; FolderFileLocalStream: the stream
// through which file operations, viewers and the archive code read and write that file.
#include "folders/FolderFile.h"
#include "folders/FolderLocal.h"
#include "foundation/File.h"
#include "foundation/Holder.h"

class FolderFileLocal : public virtual FolderFileFd, public virtual FolderFdLocal {
public:
  // One file and one item, and its size.
  void AddSizes(FileStats& stats) override { FolderFileFd::AddSizes(stats); }
  FolderBase* CreateInstance() override;
  // Marks the item not existing when its path no longer names a file (a directory is no file).
  void CheckExists() override;
  // Always succeeds: a new, closed FolderFileLocalStream for this item.
  void GetStream(Result& out, RefPtr<FolderFileStream>& stream) override;
};

// The stream of a local file. Its path is taken when the stream is made: a later change of the
// item does not move an existing stream.
class FolderFileLocalStream : public FolderFileStream {
public:
  explicit FolderFileLocalStream(FolderFileLocal* owner);

  // File::Open on the path with the three values passed unchanged to CreateFileW.
  void Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) override;
  void SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                    const DateTime* lastWrite) override;

  // On the open handle; on the path while the stream is closed.
  void SetAttributes(Result& out, uint32_t attributes) override;

  void Write(Result& out, const void* data, uint32_t length) override { _file->Write(out, data, length); }
  void Read(Result& out, void* data, uint32_t length) override { _file->Read(out, data, length); }
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override {
    _file->ReadAvailable(out, data, length, delivered);
  }
  uint64_t Position_Get() override { return _file->Position_Get(); }
  void Position_Set(uint64_t position) override { _file->Position_Set(position); }
  uint64_t Size_Get() override { return _file->Size_Get(); }
  void Size_Set(uint64_t size) override { _file->Size_Set(size); }
  void EndAtPosition(Result& out) override { _file->EndAtPosition(out); }
  DateTime Time_Get() override { return _file->Time_Get(); }
  void Close(Result& out) override { _file->Close(out); }

  const String& Path_Get() const { return _path; }
  File* File_Get() const { return _file.Get(); }

private:
  Holder<File> _file;
  String _path;
};
