/*
 * Registers the per-thread contexts with the thread list while the service lives, and finds folder
 * roots in them.
 */
#include "folders/RootFolders.h"

RootFolders::RootFolders() {
  if (ThreadList* threads = ThreadList::Instance()) threads->AddContextList(&_contexts);
}

RootFolders::~RootFolders() {
  // The thread list was given a pointer to a member, so it must let go before that member is
  // destroyed.
  if (ThreadList* threads = ThreadList::Instance()) threads->RemoveContextList(&_contexts);
}

FolderRoot* RootFolders::ThreadRoot_Get() {
  RootFolders* roots = Instance();
  if (!roots) return nullptr;
  ThreadContext* context = roots->_contexts.FindCurrent();
  return context ? context->root.Get() : nullptr;
}

FolderDesktop* RootFolders::ThreadDesktop_Get() {
  FolderRoot* root = ThreadRoot_Get();
  return root ? root->Desktop_Get() : nullptr;
}

FolderRoot* RootFolders::RootOf(DWORD threadId) {
  ThreadContext* context = _contexts.Find(threadId);
  return context ? context->root.Get() : nullptr;
}
