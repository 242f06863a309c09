#pragma once
// The counts of an operation's sources: files, folders, items (both together) and their bytes.
// The copy and move operation zeroes it and lets every source item add its share (AddSizes).
// Counting a large tree takes a while: with Cancel set, the walks stop between entries once it
// reports a cancel, so a cancelled operation does not first count to the end.
#include <cstdint>

#include "foundation/FileSize.h"
#include "foundation/ProgressCallback.h"

class FileStats {
public:
  int32_t FileCount = 0;
  int32_t DirCount = 0;
  int32_t ItemCount = 0;
  FileSize Bytes;
  const IProgressCallback* Cancel = nullptr;

  bool IsCancelled() const { return Cancel && Cancel->IsCancelled(); }

  void Clear() {
    FileCount = DirCount = ItemCount = 0;
    Bytes.Value = 0;
  }
};
