/*
 * Keeps threads, their id index and the services in step under one lock, whichever arrives first:
 * a new thread is announced to the known services, a new service is told of the listed threads.
 * Removal takes the lock again in its helpers, so its holder must be able to re-enter it.
 */
#include "foundation/ThreadList.h"

ThreadList::ThreadList() { AddThread(MainThread); }

ThreadList::~ThreadList() { RemoveThread(MainThread); }

Thread* ThreadList::CurrentThread() {
  CriticalSectionLock lock(_lock);
  return _byId.Find(GetCurrentThreadId());
}

void ThreadList::AddThread(Thread* t) {
  CriticalSectionLock lock(_lock);
  if (_threads.IndexOf(t) >= 0) return;
  _threads.Add(t);
  // The id must be set on t by now: it is the key UnlistThread looks up later.
  _byId.Set(t->Id(), t);
  for (int i = 0; i < _contextLists.Count_Get(); ++i) _contextLists[i]->OnThreadAdded(t);
}

void ThreadList::RemoveThread(Thread* t) {
  CriticalSectionLock lock(_lock);
  // A thread already unlisted keeps its records here; they wait for its own RemoveRecords call.
  if (_threads.IndexOf(t) < 0) return;
  UnlistThread(t, t->Id());
  RemoveRecords(t);
}

void ThreadList::UnlistThread(Thread* t, DWORD id) {
  CriticalSectionLock lock(_lock);
  if (_byId.Find(id) != t) return;  // a Thread object started again is listed under a new id
  _byId.Remove(id);
  _threads.Remove(t);
}

void ThreadList::RemoveRecords(Thread* t) {
  CriticalSectionLock lock(_lock);
  for (int i = _contextLists.Count_Get() - 1; i >= 0; --i) _contextLists[i]->OnThreadRemoved(t);
}

void ThreadList::AddContextList(IThreadContextList* list) {
  CriticalSectionLock lock(_lock);
  if (_contextLists.IndexOf(list) >= 0) return;
  _contextLists.Add(list);
  for (int i = 0; i < _threads.Count_Get(); ++i) list->OnThreadAdded(_threads[i]);
}

void ThreadList::RemoveContextList(IThreadContextList* list) {
  CriticalSectionLock lock(_lock);
  _contextLists.Remove(list);
}

int ThreadList::Count_Get() {
  CriticalSectionLock lock(_lock);
  return _threads.Count_Get();
}

bool ThreadList::IsListed(Thread* t) {
  CriticalSectionLock lock(_lock);
  return _threads.IndexOf(t) >= 0;
}
