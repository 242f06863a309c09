/*
 * Gives the thread's body its own reference, and shuts the worker down in order.
 */
#include "folders/images/WorkerState.h"

void WorkerState::Start(Thread& thread, Messenger& announcer) {
  Announcer = &announcer;
  AddRef();  // the body's
  if (!thread.Start(this)) ReleaseRef();
}

void WorkerState::Stop(Thread& thread, Messenger& announcer) {
  {
    CriticalSectionLock lock(Lock);
    // Nulled under Lock, so no body posts after CancelPost.
    Announcer = nullptr;
  }
  Stopped = true;
  Wake.Set();
  thread.Stop();
  announcer.CancelPost();
  CriticalSectionLock lock(Lock);
  Clear();
}
