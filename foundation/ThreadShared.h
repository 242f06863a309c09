#pragma once
// ThreadShared<Base>: a counted object whose references are taken and dropped on more than one
// thread - a worker's job, the connection it uses, the flag that cancels it - so that whichever
// thread lets go last destroys it. The count of the class library is a plain integer (objects are
// single-thread); this one is atomic. It has the same AddRef / ReleaseRef names, so holders and
// RefPtrs of such a class use it; the base's own count stays at its first reference, unused.
// An object that must die on one particular thread overrides LastReleased to get there.
#include <atomic>

template <class Base> class ThreadShared : public Base {
public:
  ThreadShared() = default;
  ThreadShared(const ThreadShared&) = delete;
  ThreadShared& operator=(const ThreadShared&) = delete;

  int AddRef() { return _sharedRefs.fetch_add(1, std::memory_order_relaxed) + 1; }
  int ReleaseRef() {
    int left = _sharedRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) LastReleased();
    return left;
  }
  int RefCount_Get() const { return _sharedRefs.load(std::memory_order_relaxed); }

protected:
  // The count reached 0 on the calling thread; nothing holds the object any more.
  virtual void LastReleased() { delete this; }

private:
  std::atomic<int> _sharedRefs{1};
};
