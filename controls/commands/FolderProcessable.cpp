/*
 * Sends an open request to the object's own handlers first and then to the process-wide ones, with
 * one shared args record.
 */
#include "controls/commands/FolderProcessable.h"

MultiDelegate<FolderProcessableArgs>& IFolderProcessable::ProcessAll() {
  static MultiDelegate<FolderProcessableArgs> all;
  return all;
}

void IFolderProcessable::RaiseProcess(FolderBase* folder) {
  if (!folder) return;
  FolderProcessableArgs args;
  args.Sender = this;
  args.Folder = folder;
  if (Process.HasHandlers()) Process.Invoke(args);
  if (ProcessAll().HasHandlers()) ProcessAll().Invoke(args);
}
