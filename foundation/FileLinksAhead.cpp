// The helpers of FileLinksAhead and the lists they share with the deleting thread. The deleting
// thread pushes and pops lists and takes entries; the helpers only fill entries of the innermost
// list, each under the list's serial number, so a result that arrives for a list already left is
// closed by the helper itself. A handle opened here is never marked for deletion here: only the
// deleting thread marks, after its questions, so a file it skips is closed untouched.
//
// Setting an event costs a call to the system, as much as the work saved: a helper is woken only
// when it waits, the innermost list still has files to prepare and no more than WakeAt prepared
// ones are left, and the deleting thread only when it waits for an entry being opened.
#include "foundation/FileLinksAhead.h"

#include <atomic>
#include <cstdint>

#include "foundation/CriticalSection.h"
#include "foundation/Event.h"
#include "foundation/FileLinks.h"
#include "foundation/HeapedObject.h"
#include "foundation/ThreadShared.h"

namespace {

thread_local FileLinksAhead* current = nullptr;

enum class EntryState { Waiting, Opening, Ready, Failed, Gone };

struct Entry {
  String path;
  HANDLE handle = INVALID_HANDLE_VALUE;
  EntryState state = EntryState::Waiting;
};

struct PathList {
  std::vector<Entry> entries;
  size_t taken = 0;  // entries before this one are done with
  size_t next = 0;   // the entry a helper opens next
  uint64_t serial = 0;
};

void CloseAll(const std::vector<HANDLE>& handles) {
  for (HANDLE h : handles) ::CloseHandle(h);
}

}  // namespace

class FileLinksAhead::Shared : public ThreadShared<HeapedObject> {
public:
  // One helper's body; its thread holds a reference to the shared part while it runs.
  struct Helper : IRunnable {
    Shared* shared = nullptr;
    int index = 0;
    Event work;        // something to do, or the end
    bool idle = false;  // waits for work; guarded by the shared lock
    void Run() override {
      shared->HelperLoop(*this);
      shared->ReleaseRef();
    }
  };

  Shared() {
    for (int i = 0; i < Helpers; ++i) {
      _helpers[i].shared = this;
      _helpers[i].index = i;
      _helpers[i].work.Create();
    }
    _prepared.Create();
  }
  ~Shared() { PopAll(); }

  Helper& Helper_Get(int i) { return _helpers[i]; }

  void Stop() {
    _stopping.store(true);
    for (Helper& helper : _helpers) helper.work.Set();
  }

  void Push(const std::vector<String>& paths) {
    {
      CriticalSectionLock lock(_lock);
      _lists.emplace_back();
      PathList& list = _lists.back();
      list.serial = ++_serials;
      list.entries.resize(paths.size());
      for (size_t i = 0; i < paths.size(); ++i) list.entries[i].path = paths[i];
    }
    WakeIdleHelpers(true);
  }

  void Pop() {
    std::vector<HANDLE> left;
    {
      CriticalSectionLock lock(_lock);
      if (_lists.empty()) return;
      PathList& list = _lists.back();
      CollectReady(list, list.taken, list.entries.size(), left);
      _lists.pop_back();
    }
    CloseAll(left);
    WakeIdleHelpers(true);
  }

  void PopAll() {
    std::vector<HANDLE> left;
    {
      CriticalSectionLock lock(_lock);
      for (PathList& list : _lists) CollectReady(list, list.taken, list.entries.size(), left);
      _lists.clear();
    }
    CloseAll(left);
  }

  bool Take(const wchar_t* path, HANDLE& handle) {
    std::vector<HANDLE> skipped;
    bool taken = false;
    for (;;) {
      {
        CriticalSectionLock lock(_lock);
        if (_lists.empty()) break;
        PathList& list = _lists.back();
        size_t k = list.taken;
        while (k < list.entries.size() && !list.entries[k].path.Equals(path)) ++k;
        if (k == list.entries.size()) break;
        Entry& entry = list.entries[k];
        if (entry.state == EntryState::Opening) {
          // Being opened right now: its answer comes in a moment.
          _mainWaiting = true;
        } else {
          // The files before it were skipped by the deleting thread: their handles close untouched.
          CollectReady(list, list.taken, k, skipped);
          if (entry.state == EntryState::Ready) {
            handle = entry.handle;
            taken = true;
          }
          // A file not reached yet is the caller's to open; one that failed here is opened again by
          // the caller, whose own check answers a link or an error.
          entry.handle = INVALID_HANDLE_VALUE;
          entry.state = EntryState::Gone;
          list.taken = k + 1;
          if (list.next < list.taken) list.next = list.taken;
          break;
        }
      }
      ::WaitForSingleObject(_prepared.Handle_Get(), 50);
    }
    CloseAll(skipped);
    WakeIdleHelpers(false);
    return taken;
  }

private:
  static const int Helpers = FileLinksAhead::Helpers;

  // Entries [from, to) of list are done with: ready handles go into out, the others are marked so
  // that a result still on its way is closed by its helper.
  static void CollectReady(PathList& list, size_t from, size_t to, std::vector<HANDLE>& out) {
    for (size_t i = from; i < to; ++i) {
      Entry& entry = list.entries[i];
      if (entry.state == EntryState::Ready) out.push_back(entry.handle);
      entry.handle = INVALID_HANDLE_VALUE;
      entry.state = EntryState::Gone;
    }
  }

  // Entries of the innermost list opened (or being opened) and not yet taken.
  size_t Outstanding() const {
    if (_lists.empty()) return 0;
    const PathList& list = _lists.back();
    return list.next > list.taken ? list.next - list.taken : 0;
  }

  // Whether the innermost list has files no helper has started on.
  bool LeftToPrepare() const { return !_lists.empty() && _lists.back().next < _lists.back().entries.size(); }

  void WakeIdleHelpers(bool always) {
    Helper* wake[Helpers];
    int count = 0;
    {
      CriticalSectionLock lock(_lock);
      if (!always && (Outstanding() > static_cast<size_t>(FileLinksAhead::WakeAt) || !LeftToPrepare())) return;
      for (Helper& helper : _helpers)
        if (helper.idle) {
          helper.idle = false;
          wake[count++] = &helper;
        }
    }
    for (int i = 0; i < count; ++i) wake[i]->work.Set();
  }

  void HelperLoop(Helper& helper) {
    while (!_stopping.load()) {
      if (!PrepareNext(helper)) ::WaitForSingleObject(helper.work.Handle_Get(), 200);
    }
  }

  // Opens and checks the next file of the innermost list within the window; false when there is
  // nothing to do now (the helper then counts as idle).
  bool PrepareNext(Helper& helper) {
    String path;
    uint64_t serial = 0;
    size_t index = 0;
    {
      CriticalSectionLock lock(_lock);
      PathList* list = _lists.empty() ? nullptr : &_lists.back();
      if (!list || list->next >= list->entries.size() ||
          list->next >= list->taken + static_cast<size_t>(FileLinksAhead::Window)) {
        helper.idle = true;
        return false;
      }
      index = list->next++;
      list->entries[index].state = EntryState::Opening;
      path = list->entries[index].path;
      serial = list->serial;
    }
    HANDLE h = OpenPlainFileForDeletion(path.Ptr());
    bool kept = false;
    bool signal = false;
    {
      CriticalSectionLock lock(_lock);
      for (PathList& list : _lists) {
        if (list.serial != serial) continue;
        Entry& entry = list.entries[index];
        if (entry.state == EntryState::Opening) {
          entry.state = h != INVALID_HANDLE_VALUE ? EntryState::Ready : EntryState::Failed;
          entry.handle = h;
          kept = true;
        }
        break;
      }
      signal = _mainWaiting;
      _mainWaiting = false;
    }
    if (!kept && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    if (signal) _prepared.Set();
    return true;
  }

  Helper _helpers[Helpers];
  std::atomic<bool> _stopping{false};
  CriticalSection _lock;  // guards the lists, the serials, the helpers' idle flags and _mainWaiting
  std::vector<PathList> _lists;
  uint64_t _serials = 0;
  bool _mainWaiting = false;
  Event _prepared;  // an entry the deleting thread waits for was filled
};

FileLinksAhead::FileLinksAhead() : _previous(current) { current = this; }

FileLinksAhead::~FileLinksAhead() {
  current = _previous;
  if (!_shared) return;
  _shared->Stop();
  for (int i = 0; i < Helpers; ++i) _threads[i]->Stop();
  // A helper still running after Stop finds its list gone and closes what it opens itself.
  _shared->PopAll();
}

void FileLinksAhead::Enter(const std::vector<String>& paths) {
  if (!LinksUnsafeToRemove()) return;
  if (!_shared) {
    _shared.Attach(new Shared());
    for (int i = 0; i < Helpers; ++i) {
      _shared->AddRef();  // the helper thread's
      if (_threads[i]->Start(&_shared->Helper_Get(i))) ++_started;
      else _shared->ReleaseRef();  // the thread never took it
    }
  }
  _shared->Push(paths);
}

void FileLinksAhead::Leave() {
  if (_shared) _shared->Pop();
}

bool FileLinksAhead::Take(const wchar_t* path, HANDLE& handle) { return _started > 0 && _shared->Take(path, handle); }

bool FileLinksAhead::TakePrepared(const wchar_t* path, HANDLE& handle) {
  handle = INVALID_HANDLE_VALUE;
  return current && path && current->Take(path, handle);
}
