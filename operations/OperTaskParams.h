#pragma once
// The value record that describes one file operation: its code, its sources and target, the
// settings the operation reads and the answers remembered for the rest of one task.
#include <cstdint>

#include "folders/FolderPath.h"
#include "folders/FolderPtr.h"
#include "foundation/FileSize.h"
#include "foundation/HeapedBox.h"
#include "foundation/String.h"
#include "foundation/Strings.h"

// The operation codes; the manager's entry that is called writes one into Code.
enum OperCode : int32_t {
  OperCodeNone = 0,
  OperCodeDelete = 1,
  OperCodeCopy = 2,
  OperCodeRename = 3,
  OperCodeMove = 4,
  OperCodeCreateDirectory = 5,
  OperCodeUnpack = 6,
  OperCodePack = 7,
  OperCodeSplit = 8,
  OperCodeCombine = 9,
  OperCodeMultiRename = 10,
};

// Bits of Flags.
enum OperFlags : uint32_t {
  OperFlagNoDialog = 1,
  OperFlagOpenCopy = 2,
  OperFlagEditCopy = 4,
  OperFlagViewCopy = 8,
};

class OperTaskParams {
public:
  OperTaskParams() = default;
  OperTaskParams(const OperTaskParams& other) { Assign(other); }
  OperTaskParams& operator=(const OperTaskParams& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  virtual ~OperTaskParams() = default;

  // Copies every field; folder handles become handles of this record on the same items.
  void Assign(const OperTaskParams& other);
  // Whether the work of the code runs on the calling thread (rename and create folder).
  static bool RunsOnCaller(int32_t code) { return code == OperCodeRename || code == OperCodeCreateDirectory; }

  int32_t Code = 0;
  uint32_t Flags = 0;
  HeapedBoxList<FolderPath> SourcePaths;
  FolderPtrList Sources;
  FolderPath TargetPath;
  FolderPtr Target;
  String Name;
  bool ToRecycleBin = false;
  bool ConfirmOverwriteFiles = true;
  bool ConfirmOverwriteDelReadOnly = true;
  bool ConfirmOverwriteDelSystemHidden = true;
  bool ConfirmDelNonEmptyDir = true;
  bool ReadOnlyDeleteAll = false;
  bool ReadOnlySkipAll = false;
  bool SystemHiddenDeleteAll = false;
  bool SystemHiddenSkipAll = false;
  bool DeleteFileSkipAll = false;
  bool DeleteDirSkipAll = false;
  bool OpenFileSkipAll = false;
  bool CreateDirSkipAll = false;
  bool OverwriteAll = false;
  bool OverwriteSkipAll = false;
  bool CopyErrorSkipAll = false;
  String OpenPath;
  bool RunOnCaller = false;
  int32_t PartCount = 3;
  FileSize PartSize;
  Strings NewNames;
};
