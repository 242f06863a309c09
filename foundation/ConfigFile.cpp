#include "foundation/ConfigFile.h"

#include <windows.h>

#include "foundation/Crc.h"
#include "foundation/File.h"
#include "foundation/FileLinks.h"
#include "foundation/FileSystem.h"
#include "foundation/Mutex.h"
#include "foundation/Path.h"
#include "foundation/ReplacementFile.h"

namespace {

// Holds the file's named mutex for a scope. Without a handle the work goes on unlocked. An
// abandoned mutex (its last owner died holding it) is owned by this thread all the same and is
// released like any other.
class ConfigFileLock {
public:
  explicit ConfigFileLock(const wchar_t* path) {
    String name = ConfigFile::MutexName(path);
    if (!_mutex.Create(name.Text(), false)) return;
    DWORD wait = WaitForSingleObject(_mutex.Handle, INFINITE);
    _mutex.Owned = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  ~ConfigFileLock() {
    // Close releases what this thread owns and closes the handle.
    _mutex.Close();
  }
  ConfigFileLock(const ConfigFileLock&) = delete;
  ConfigFileLock& operator=(const ConfigFileLock&) = delete;

private:
  Mutex _mutex;
};

}  // namespace

String ConfigFile::MutexName(const wchar_t* path) {
  String text(path);
  // UTF-16 code units as little-endian bytes; wchar_t is UTF-16 in memory on every Windows target.
  uint64_t crc = Crc64(text.Ptr(), static_cast<size_t>(text.Length_Get()) * sizeof(wchar_t));
  String hex;
  hex.AssignUInt64(crc, 16);
  String name(L"ConfigFile_");
  name.Append(hex);
  return name;
}

void ConfigFile::Write(Result& out, const wchar_t* path, InStream* source, uint64_t size) {
  if (!source) {
    out = ErrorInvalidArg(L"ConfigFile::Write");
    return;
  }
  source->Position_Set(0);
  ConfigFileLock lock(path);

  // A settings file kept as a link (in a synced folder, say) is the user's way of keeping it
  // elsewhere: the settings go into the file behind the link, replaced beside it, and the link
  // stays as it is.
  String target = FileBehindLink(path);
  ReplacementFile replacement(target.Text());
  Result r;
  // A name free a moment ago may be taken by another program's save before it is made.
  for (int attempt = 0; attempt < 3; ++attempt) {
    replacement.Create(r, FreeTempPathIn(GetParentDir(target.Text()).Text()), CREATE_NEW);
    if (r.status == Result::StatusSuccess) break;
  }
  if (r.status != Result::StatusSuccess) {
    out = r;
    return;
  }
  source->CopyTo(r, *replacement.File_Get(), size, nullptr);
  if (r.status != Result::StatusSuccess) {
    // The old file stays; the replacement deletes its temporary file.
    out = r;
    return;
  }
  replacement.Commit(out);
}

void ConfigFile::Read(Result& out, const wchar_t* path, InStream* target) {
  if (!target) {
    out = ErrorInvalidArg(L"ConfigFile::Read");
    return;
  }
  if (!PathIsFile(path)) {
    String text(L"ConfigFile::Read: File: \"");
    text.Append(path);
    text.Append(L"\" doesn't exist");
    out = Result(text.Text());
    return;
  }
  ConfigFileLock lock(path);
  RefPtr<File> file;
  file.Attach(new File());
  Result r;
  file->Open(r, String(path), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (r.status != Result::StatusSuccess) {
    out = r;
    return;
  }
  file->CopyTo(r, *target, file->Size_Get(), nullptr);
  out = r;
}
