#pragma once
// Unpack (code 6): the whole contents of the chosen archives copied into one folder, through the
// copy's own walk, so progress, questions and cancelling behave as in a copy. Entry names never
// lead outside that folder: the folder model shows every path component of an entry as one plain
// name, and the local folder refuses to create anything else.
#include "operations/OperTaskCopyMove.h"

class FolderArchive;

class OperTaskUnpack : public OperTaskCopyMove {
public:
  OperTaskUnpack();
  ~OperTaskUnpack() override;

protected:
  void Prepare() override;
  void Run() override;

private:
  // Lists the archive; a listing that fails (a cut or damaged archive) is the copy's error
  // question naming the archive. True when its entries are there to copy.
  bool ListArchive(FolderArchive* archive);
};
