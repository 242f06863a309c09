#pragma once
// The list of running threads and the per-thread services. Each service keeps one record per
// listed thread in a ThreadContextList; ThreadList tells every such list when a thread is added
// (on the new thread itself) or removed, so that every listed thread has its record in each.
#include <windows.h>

#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/IndexTree.h"
#include "foundation/Singleton.h"
#include "foundation/Thread.h"

// A per-thread service.
class IThreadContextList {
public:
  virtual void OnThreadAdded(Thread* thread) = 0;
  virtual void OnThreadRemoved(Thread* thread) = 0;

protected:
  ~IThreadContextList() = default;
};

// The base of a per-thread record: the thread it belongs to (not owned) and that thread's id,
// kept so the record can be dropped without reading the Thread object again.
class ThreadContextBase : public HeapedObject {
public:
  Thread* thread = nullptr;
  DWORD threadId = 0;
};

// One record T (derived from ThreadContextBase) per listed thread.
template <class T> class ThreadContextList : public IThreadContextList {
public:
  ThreadContextList() = default;
  ThreadContextList(const ThreadContextList&) = delete;
  ThreadContextList& operator=(const ThreadContextList&) = delete;
  virtual ~ThreadContextList() = default;

  void OnThreadAdded(Thread* thread) override;
  void OnThreadRemoved(Thread* thread) override;

  // The record of a thread, null when absent. It stays valid while its thread is listed; a
  // caller that may race with the thread's removal holds Lock_Get() while it uses the record.
  T* Find(DWORD threadId) {
    CriticalSectionLock lock(_lock);
    return _byId.Find(threadId);
  }
  // The record of the calling thread, null when it has none.
  T* FindCurrent() { return Find(GetCurrentThreadId()); }
  int Count_Get() {
    CriticalSectionLock lock(_lock);
    return _contexts.Count_Get();
  }
  CriticalSection& Lock_Get() { return _lock; }

private:
  AutoPtrList<T> _contexts;
  CriticalSection _lock;
  IndexTree<unsigned long, T*> _byId;
};

class ThreadList : public ObjectSingleton<ThreadList> {
public:
  // Lists MainThread.
  ThreadList();
  // Takes MainThread off again.
  ~ThreadList() override;

  // The listed Thread of the calling thread; null when the calling thread is not listed.
  Thread* CurrentThread();

  // Lists t under its id and creates its record in every service, in the order the services
  // were added. Called on the thread t stands for.
  void AddThread(Thread* t);
  // Takes t off the list and drops its records, the last added service first.
  void RemoveThread(Thread* t);
  // Takes t off the list when it is listed under id, but keeps its records: for a thread whose
  // body still runs, which drops them itself through RemoveRecords when it returns. t is only
  // compared, never read.
  void UnlistThread(Thread* t, DWORD id);
  // Drops the records of t, the last added service first; t is only compared, never read.
  void RemoveRecords(Thread* t);

  // Appends a service and creates its records for every listed thread, in list order.
  void AddContextList(IThreadContextList* list);
  // Takes a service off; its records go with it.
  void RemoveContextList(IThreadContextList* list);

  int Count_Get();
  bool IsListed(Thread* t);

private:
  ArrayList<Thread> _threads;
  CriticalSection _lock;  // guards the three collections and every call into the services
  ArrayList<IThreadContextList> _contextLists;
  IndexTree<unsigned long, Thread*> _byId;
};

template <class T> void ThreadContextList<T>::OnThreadAdded(Thread* thread) {
  CriticalSectionLock lock(_lock);
  DWORD id = thread->Id();
  if (_byId.Find(id)) return;
  // The record's constructor runs here, on the thread being added: the managers it creates
  // belong to that thread.
  T* record = _contexts.InsertNew(_contexts.Count_Get());
  record->thread = thread;
  record->threadId = id;
  _byId.Set(id, record);
}

template <class T> void ThreadContextList<T>::OnThreadRemoved(Thread* thread) {
  CriticalSectionLock lock(_lock);
  for (int i = 0; i < _contexts.Count_Get(); ++i) {
    T* record = _contexts[i];
    if (record->thread != thread) continue;
    if (_byId.Find(record->threadId) == record) _byId.Remove(record->threadId);
    _contexts.RemoveAt(i);
    return;
  }
}
