#pragma once
// Archive recognition: a file on a local disk is shown as an archive folder or as a plain file by
// its extension alone. The contents are never looked at here: a file named like an archive that is
// not one becomes an archive folder whose opening fails.
#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/FileDirInfo.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class ArchiveTypeInfo : public HeapedObject {
public:
  static const int32_t None = 0;
  static const int32_t Zip = 1;
  static const int32_t Rar = 2;

  int32_t Type = None;
  String Extension;  // without the dot
};

class FolderArchiveManager : public ObjectSingleton<FolderArchiveManager> {
public:
  // The table: "zip" (1), then "rar" (2). Read without a lock by every thread afterwards.
  FolderArchiveManager();

  // The first entry whose extension equals extension ignoring case, or null.
  ArchiveTypeInfo* Find(const wchar_t* extension) const;
  // The archive type of a directory entry: 0 for a directory, a name without an extension or an
  // unknown one.
  int32_t ArchiveType_Get(const FileDirInfo& info) const;

  AutoPtrList<ArchiveTypeInfo> Types;
};
