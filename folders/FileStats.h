#pragma once
// The counts of an operation's sources: files, folders, items (both together) and their bytes.
// The copy and move operation zeroes it and lets every source item add its share (AddSizes).
#include <cstdint>

#include "foundation/FileSize.h"

class FileStats {
public:
  int32_t FileCount = 0;
  int32_t DirCount = 0;
  int32_t ItemCount = 0;
  FileSize Bytes;

  void Clear() {
    FileCount = DirCount = ItemCount = 0;
    Bytes.Value = 0;
  }
};
