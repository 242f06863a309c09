/*
 * Fills a directory record from two system sources, a query by path or a find result, and copies
 * one record to another. Both fills set each field, so a reused record keeps nothing from its
 * earlier entry.
 */
#include "foundation/FileDirInfo.h"

#include "foundation/Path.h"

namespace {
// Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5
// give 4294967301.
uint64_t Size64(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }
}  // namespace

bool FileDirInfo::FromPath(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!path || !GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return false;
  Attributes = data.dwFileAttributes;
  SizeUnknown = false;
  Size.Value = Size64(data.nFileSizeHigh, data.nFileSizeLow);
  CreationTime = DateTime::FromFileTime(data.ftCreationTime);
  LastAccessTime = DateTime::FromFileTime(data.ftLastAccessTime);
  LastWriteTime = DateTime::FromFileTime(data.ftLastWriteTime);
  // The attribute query returns no name, so it comes from the path.
  Name = GetFileName(path);
  return true;
}

void FileDirInfo::Assign(const WIN32_FIND_DATAW* data) {
  if (!data) return;
  Attributes = data->dwFileAttributes;
  SizeUnknown = false;
  Size.Value = Size64(data->nFileSizeHigh, data->nFileSizeLow);
  CreationTime = DateTime::FromFileTime(data->ftCreationTime);
  LastAccessTime = DateTime::FromFileTime(data->ftLastAccessTime);
  LastWriteTime = DateTime::FromFileTime(data->ftLastWriteTime);
  Name.Assign(data->cFileName);
}

void FileDirInfo::CopyFrom(const FileDirInfo& other) {
  // Self-assignment reaches here through operator=, and there is nothing to copy then.
  if (this == &other) return;
  CopyDataFrom(other);
  Name = other.Name;
}

void FileDirInfo::CopyDataFrom(const FileDirInfo& other) {
  Attributes = other.Attributes;
  SizeUnknown = other.SizeUnknown;
  Size = other.Size;
  CreationTime = other.CreationTime;
  LastAccessTime = other.LastAccessTime;
  LastWriteTime = other.LastWriteTime;
}
