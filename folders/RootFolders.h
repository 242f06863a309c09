#pragma once
// One folder tree per thread: every thread the thread list knows gets its own FolderRoot, with
// its own Desktop, My Computer, drives and FTP root, made on that thread when the thread starts
// (or, for threads already running, when this service is created) and released when it ends.
// Folder items are single-thread objects; a thread only ever works in its own tree.
#include "folders/FolderDesktop.h"
#include "foundation/Holder.h"
#include "foundation/Singleton.h"
#include "foundation/ThreadList.h"

class RootFolders : public ObjectSingleton<RootFolders> {
public:
  class ThreadContext : public ThreadContextBase {
  public:
    Holder<FolderRoot> root;
  };

  RootFolders();
  ~RootFolders() override;

  // The calling thread's root / Desktop; null without the service or without a tree.
  static FolderRoot* ThreadRoot_Get();
  static FolderDesktop* ThreadDesktop_Get();
  // The root of another thread's tree; null when it has none. Read it only while that thread is
  // held still.
  FolderRoot* RootOf(DWORD threadId);

private:
  ThreadContextList<ThreadContext> _contexts;
};
