#pragma once
// Open requests of lists and tools: a row's folder to open, raised on the object's own event and
// then on the process-wide one that the shell's folder manager binds.
#include <cstdint>

#include "foundation/MultiDelegate.h"

class FolderBase;
class IFolderProcessable;

class FolderProcessableArgs : public EventArgs {
public:
  uint32_t Result = 0;
  IFolderProcessable* Sender = nullptr;
  FolderBase* Folder = nullptr;
};

class IFolderProcessable {
public:
  virtual ~IFolderProcessable() = default;

  // Nothing for null.
  void RaiseProcess(FolderBase* folder);

  MultiDelegate<FolderProcessableArgs> Process;
  static MultiDelegate<FolderProcessableArgs>& ProcessAll();
};
