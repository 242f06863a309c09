#pragma once
// A folder given by its path, listing its files; and the creation of a folder with every missing
// parent.
#include "foundation/FileDirInfo.h"
#include "foundation/HeapedBox.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class Directory {
public:
  Directory() = default;
  explicit Directory(const wchar_t* path) : Path(path) {}
  virtual ~Directory() = default;

  // The files (never the folders) matching mask, in the order the system lists them. A folder
  // that cannot be listed gives its error and an empty list.
  void GetFiles(Result& out, const wchar_t* mask, HeapedBoxList<FileDirInfo>& files) const;
  // The same with the result dropped: a folder that cannot be listed gives an empty list.
  void GetFiles(const wchar_t* mask, HeapedBoxList<FileDirInfo>& files) const;

  String Path;
};

// Creates the folder and every missing parent. Any failure is the plain error result; callers that
// need the reason test the folder afterwards.
void ForceDirectories(const wchar_t* path, Result& out);
