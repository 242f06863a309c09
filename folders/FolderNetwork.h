#pragma once
// The network part of the shell's namespace: FolderNetwork is the shell's network folder,
// FolderNetComp one computer of the network (its parsing name is \\computer). Both list their
// children by the shell refresh; a computer's disk shares become local directories whose path is
// the share's UNC path, so every operation on a share is the local one.
#include "folders/FolderShell.h"

class FolderNetwork : public virtual FolderShellDir {
public:
  FolderNetwork() { Kind_Add(FolderKind::Network); }
  FolderBase* CreateInstance() override { return new FolderNetwork(); }
};

class FolderNetComp : public virtual FolderShellDir {
public:
  FolderNetComp() { Kind_Add(FolderKind::NetComp); }
  FolderBase* CreateInstance() override { return new FolderNetComp(); }
};
