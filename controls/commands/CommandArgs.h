#pragma once
// The record that a raised command carries to the listeners of the command list: the command and
// what the raiser knows of the moment (parameter text, folders and items, the raising object).
#include <cstdint>

#include "folders/FolderPtr.h"
#include "foundation/Holder.h"
#include "foundation/MultiDelegate.h"
#include "foundation/String.h"

class Command;

class CommandArgs : public EventArgs {
public:
  CommandArgs() = default;
  CommandArgs(const CommandArgs& other) { *this = other; }
  CommandArgs& operator=(const CommandArgs& other);

  RefPtr<::Command> Command;
  // The parameters of a menu entry or toolbar button, the new name for Rename, the extension for
  // SelFilesWithSameExt.
  String Params;
  FolderPtr Source;
  FolderPtrList Items;
  FolderPtr Target;
  int32_t Value = 0;
  // False only for the refresh that follows the program's activation.
  bool Explicit = true;
  RefPtr<HeapedObjectBase> Sender;
};
