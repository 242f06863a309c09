#pragma once
#include "folders/FolderPath.h"
#include "foundation/DateTime.h"
#include "foundation/FileSize.h"
#include "foundation/String.h"

class FolderBase;

// The archive entry or site's file a temporary copy is made of, with its size and last-write time
// at that moment: a copy stands for the entry only while the entry is as it was.
struct ViewerCopySource {
  FolderPath Path;
  // The entry's own name: the copy's may carry a number that keeps it apart from other copies.
  String Caption;
  FileSize Size;
  DateTime LastWriteTime;

  void From(FolderBase* entry);
  bool IsEmpty() const { return Path.Count_Get() == 0; }
  // The entry stands where the copied one stood, with the same size and time; an entry without a
  // time (a site that lists none) never counts as unchanged.
  bool Unchanged(FolderBase* entry) const;
};
