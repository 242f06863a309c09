// The message manager of a thread and the list that keeps one per listed thread.
#include "foundation/MsgrManager.h"

#include "foundation/HookManager.h"

namespace {

const uint64_t NoCycle = 0;

}  // namespace

MsgrManager::MsgrManager() : _threadId(GetCurrentThreadId()) {
  if (HookManager* hooks = HookManager::Current()) hooks->HookActivity.Bind(this, &MsgrManager::OnHookActivity);
  AidWnd::Create(this, _window);
  _timer.Interval_Set(1);
  _timer.Tick.Bind(this, &MsgrManager::OnTimer);
}

MsgrManager::~MsgrManager() {
  _timer.Stop();
  CriticalSectionLock lock(_lock);
  _delayed.Clear();
  _delayedByKey.Clear();
  _asyncByKey.Clear();
  while (_asyncQueue.Count_Get() > 0) _asyncQueue.Dequeue()->ReleaseRef();
  // Queued posts are dropped: their messengers stay pending, as nothing will deliver them here.
  _posts.Clear();
  AidWnd::Destroy(_window);
}

MsgrManager* MsgrManager::Current() {
  MsgrManagerList* list = MsgrManagerList::Instance();
  return list ? list->Find(GetCurrentThreadId()) : nullptr;
}

void MsgrManager::PostWake() {
  if (!_window.handle) return;
  if (GetCurrentThreadId() == _threadId) {
    // A wake-up this thread posted within the same dispatch and hook cycle, moments ago, still
    // waits: no look into the queue, which is a round trip to the window server (a start posts a
    // few hundred messengers in one go). Any loop that ran since may have taken the message and
    // dropped it (a dialog box's loop takes one more message after it ended and throws it away):
    // past that cycle or that time, the queue is looked at again.
    if (_wakeQueued && _wakeCycle == DispatchCycle && _wakeHookCycle == HookCycle &&
        GetTickCount64() - _wakeTicks < WakeTrustMs)
      return;
    MSG msg;
    if (PeekMessageW(&msg, _window.handle, WakeMessage, WakeMessage, PM_NOREMOVE | PM_QS_POSTMESSAGE)) {
      NoteWake();
      return;
    }
    if (PostMessageW(_window.handle, WakeMessage, 0, 0)) NoteWake();
    return;
  }
  PostMessageW(_window.handle, WakeMessage, 0, 0);
}

void MsgrManager::NoteWake() {
  _wakeQueued = true;
  _wakeCycle = DispatchCycle;
  _wakeHookCycle = HookCycle;
  _wakeTicks = GetTickCount64();
}

bool MsgrManager::Post(MessengerBase* messenger) {
  CriticalSectionLock lock(_lock);
  if (!_window.handle) return false;  // nothing could ever wake the thread for it
  bool expected = false;
  if (messenger->_pending.compare_exchange_strong(expected, true)) {
    _posts.Enqueue(PostData{messenger, false});
    PostWake();
  }
  return true;
}

void MsgrManager::CancelPosts(MessengerBase* messenger) {
  // Under the lock, so that a post made meanwhile from another thread is either cancelled here
  // or queued afresh after.
  CriticalSectionLock lock(_lock);
  if (!messenger->_pending.exchange(false)) return;
  for (int i = 0; i < _posts.Count_Get(); ++i)
    if (_posts[i].messenger == messenger) _posts[i].cancelled = true;
}

LRESULT MsgrManager::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  ++DispatchCycle;
  if (message == WakeMessage) Drain();
  else ++HookCycle;
  return 0;
}

void MsgrManager::OnHookActivity(Object*&, EventArgs&) {
  ++DispatchCycle;
  // Only this thread peeks its own queue, so no lock is held here: a peek may run messages sent
  // from other threads, which must not find the manager locked.
  MSG msg;
  while (_window.handle &&
         PeekMessageW(&msg, _window.handle, WakeMessage, WakeMessage, PM_REMOVE | PM_QS_POSTMESSAGE))
    Drain();
  ++HookCycle;
}

void MsgrManager::Drain() {
  {
    // The wake-up that led here was taken out of the queue; whatever is posted from now on needs
    // a new one (a delivery may run a modal loop, which only that message would drain).
    CriticalSectionLock lock(_lock);
    _wakeQueued = false;
  }
  for (;;) {
    PostData post{nullptr, true};
    AsyncCallDataBase* call = nullptr;
    {
      CriticalSectionLock lock(_lock);
      if (_posts.Count_Get() > 0) {
        post = _posts.Dequeue();
      } else if (_asyncQueue.Count_Get() > 0) {
        call = _asyncQueue.Dequeue();
        if (_asyncByKey.Find(call->key) == call) _asyncByKey.Remove(call->key);
      } else {
        return;
      }
    }
    if (call) {
      call->Run();
      call->ReleaseRef();
    } else if (!post.cancelled) {
      post.messenger->_pending = false;
      ++DispatchCycle;
      post.messenger->Deliver();
    }
  }
}

void MsgrManager::OnTimer(Object*&, EventArgs&) {
  for (;;) {
    RefPtr<TimerCallDataBase> call;
    {
      CriticalSectionLock lock(_lock);
      if (_delayed.Count_Get() == 0) {
        _timer.Stop();
        return;
      }
      uint64_t now = TimerManager::GetTicks();
      for (int i = 0; i < _delayed.Count_Get(); ++i) {
        TimerCallDataBase* c = _delayed[i];
        if (c->delay > 0 && c->dueTime > now) continue;
        call.Assign(c);
        _delayed.RemoveAt(i);
        if (_delayedByKey.Find(c->key) == c) _delayedByKey.Remove(c->key);
        break;
      }
    }
    if (call.IsNull()) return;  // the rest is not due yet
    call->Run();
  }
}

int MsgrManager::PendingAsyncCalls_Get() {
  CriticalSectionLock lock(_lock);
  return _asyncQueue.Count_Get();
}

int MsgrManager::PendingDelayedCalls_Get() {
  CriticalSectionLock lock(_lock);
  return _delayed.Count_Get();
}

const uint64_t* MsgrManager::CurrentDispatchCycle() {
  MsgrManager* manager = Current();
  return manager ? &manager->DispatchCycle : &NoCycle;
}

const uint64_t* MsgrManager::CurrentHookCycle() {
  MsgrManager* manager = Current();
  return manager ? &manager->HookCycle : &NoCycle;
}

MsgrManagerList::MsgrManagerList() {
  if (ThreadList* list = ThreadList::Instance()) list->AddContextList(&_contexts);
}

MsgrManagerList::~MsgrManagerList() {
  if (ThreadList* list = ThreadList::Instance()) list->RemoveContextList(&_contexts);
}

bool MsgrManagerList::PostTo(DWORD threadId, MessengerBase* messenger) {
  CriticalSectionLock lock(_contexts.Lock_Get());
  ThreadContext* context = _contexts.Find(threadId);
  return context && context->manager->Post(messenger);
}

bool MsgrManagerList::CancelPostsOf(DWORD threadId, MessengerBase* messenger) {
  CriticalSectionLock lock(_contexts.Lock_Get());
  ThreadContext* context = _contexts.Find(threadId);
  if (!context) return false;
  context->manager->CancelPosts(messenger);
  return true;
}

MsgrManager* MsgrManagerList::Find(DWORD threadId) {
  ThreadContext* context = _contexts.Find(threadId);
  return context ? context->manager.Get() : nullptr;
}
