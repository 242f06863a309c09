#pragma once
// Enumeration of a folder's entries. IFileEnumerator is the shape every listing has (the local
// file system here, FTP listings elsewhere); callers loop Next while it succeeds, and any other
// result ends the enumeration.
#include <windows.h>

#include "foundation/FileDirInfo.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class IFileEnumerator {
public:
  IFileEnumerator() = default;
  IFileEnumerator(const IFileEnumerator&) = delete;
  IFileEnumerator& operator=(const IFileEnumerator&) = delete;
  virtual ~IFileEnumerator() = default;

  // Starts an enumeration of folder with a mask (null or empty: every entry). The base only
  // records the folder (without a trailing backslash), the mask and the search pattern; an empty
  // folder is an error with one empty reason.
  virtual void Open(Result& out, const wchar_t* folder, const wchar_t* mask);
  virtual void Close() = 0;
  // Starts again from the first entry.
  virtual void Reset(Result& out) = 0;
  // The next entry (skipped over when entry is null); the plain error result at the end.
  virtual void Next(Result& out, FileDirInfo* entry) = 0;

  bool Opened = false;
  bool Finished = false;
  String Folder;
  String Mask;
  String Pattern;
};

// Owns one find handle of FindFirstFileW; closes it when dropped.
class FindFileHandle {
public:
  FindFileHandle() = default;
  FindFileHandle(const FindFileHandle&) = delete;
  FindFileHandle& operator=(const FindFileHandle&) = delete;
  ~FindFileHandle() { Close(); }

  HANDLE Get() const { return _handle; }
  bool IsOpen() const { return _handle != INVALID_HANDLE_VALUE; }
  void Attach(HANDLE h) {
    Close();
    _handle = h;
  }
  void Close() {
    if (_handle != INVALID_HANDLE_VALUE) {
      FindClose(_handle);
      _handle = INVALID_HANDLE_VALUE;
    }
  }

private:
  HANDLE _handle = INVALID_HANDLE_VALUE;
};

// The local file system's enumeration over FindFirstFileW / FindNextFileW. Entries come in the
// order the system returns them; only "." and ".." are left out.
class FileEnumerator : public IFileEnumerator {
public:
  FileEnumerator() { ZeroMemory(&FindData, sizeof(FindData)); }
  ~FileEnumerator() override { Close(); }

  void Open(Result& out, const wchar_t* folder, const wchar_t* mask) override;
  void Close() override;
  // Fails with the system's error when the folder cannot be found.
  void Reset(Result& out) override;
  void Next(Result& out, FileDirInfo* entry) override;

  FindFileHandle FindHandle;
  WIN32_FIND_DATAW FindData;
  bool Started = false;
};
