#pragma once
// The record of one directory entry, as a listing delivers it: attributes, size, the three times
// (UTC, as the file system stores them) and the name without its folder.
#include <windows.h>

#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/FileSize.h"
#include "foundation/String.h"

class FileDirInfo {
public:
  FileDirInfo() = default;
  FileDirInfo(const FileDirInfo& other) { CopyFrom(other); }
  FileDirInfo& operator=(const FileDirInfo& other) {
    CopyFrom(other);
    return *this;
  }
  // No virtual destructor: nothing derives from the record, and every listed item carries one.
  ~FileDirInfo() = default;

  // Fills the record from the file or folder at path; false (and nothing changed) when the system
  // cannot read its attributes.
  bool FromPath(const wchar_t* path);
  // Fills the record from a find result; nothing for null.
  void Assign(const WIN32_FIND_DATAW* data);
  void CopyFrom(const FileDirInfo& other);
  // Everything but the name.
  void CopyDataFrom(const FileDirInfo& other);
  void Name_Set(const wchar_t* text) { Name.Assign(text); }

  bool IsDirectory() const { return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

  uint32_t Attributes = 0;
  // The listing named the entry but its size could not be read: Size is 0 and means nothing.
  bool SizeUnknown = false;
  FileSize Size;
  DateTime CreationTime;
  DateTime LastAccessTime;
  DateTime LastWriteTime;
  String Name;
};
