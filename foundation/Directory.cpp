/*
 * Lists a folder's files through FileEnumerator and creates folder paths with Win32 calls.
 */
#include "foundation/Directory.h"

#include <windows.h>

#include "foundation/FileEnumerator.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

void Directory::GetFiles(Result& out, const wchar_t* mask, HeapedBoxList<FileDirInfo>& files) const {
  files.Count_Set(0);
  FileEnumerator e;
  e.Open(out, Path.Text(), mask);
  if (out.status != Result::StatusSuccess) return;
  // The end of the listing also arrives as a non-success step, so it is kept apart from the
  // caller's result.
  Result step;
  FileDirInfo info;
  for (e.Next(step, &info); step.status == Result::StatusSuccess; e.Next(step, &info)) {
    if (info.IsDirectory()) continue;
    files.InsertNew(files.Count_Get())->value.CopyFrom(info);
  }
  out = Result::Success();
}

void Directory::GetFiles(const wchar_t* mask, HeapedBoxList<FileDirInfo>& files) const {
  Result ignored;
  GetFiles(ignored, mask, files);
}

namespace {
// False for a file of that name as well as for a path that doesn't exist.
bool IsFolder(const wchar_t* path) {
  DWORD a = GetFileAttributesW(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}  // namespace

void ForceDirectories(const wchar_t* path, Result& out) {
  // The early returns below rely on this error being set already.
  out = Result::Error();
  if (!path || !*path) return;
  if (IsFolder(path)) {
    out = Result::Success();
    return;
  }
  String target(path);
  RemoveTrailingBackslash(target);

  // Walk up to the first folder that exists, noting the missing ones; then make them top down.
  Strings missing;
  // For C:\a\b\c where only C:\a exists, missing becomes C:\a\b\c, C:\a\b; the loop from the end
  // then creates C:\a\b first.
  String dir = target;
  for (;;) {
    missing.Add(dir.Text());
    String up;
    if (!GetParentDir(up, dir.Text())) return;
    if (IsFolder(up.Text())) break;
    dir = static_cast<String&&>(up);
  }
  // A failure partway leaves the folders already created in place.
  for (int i = missing.Count_Get() - 1; i >= 0; --i)
    if (!CreateDirectoryW(missing[i].Text(), nullptr)) return;
  out = Result::Success();
}
