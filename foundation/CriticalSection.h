#pragma once
// The lock of the class library: a Windows critical section that is initialised on first use, so
// a CriticalSection can be a static object that is safe to use before its constructor has run.
#include <windows.h>

#include <atomic>

class CriticalSection {
public:
  // Constant-initialised: a static CriticalSection works even before its constructor runs.
  constexpr CriticalSection() {}
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  virtual ~CriticalSection();

  void Enter();
  void Leave();

private:
  void Initialize();

  CRITICAL_SECTION _section{};
  // 0 not initialised, 1 being initialised by one thread, 2 ready. The first Enter may race
  // between threads, so the lazy initialisation is itself guarded.
  std::atomic<long> _initialized{0};
};

// Holds a CriticalSection for the life of a scope.
class CriticalSectionLock {
public:
  explicit CriticalSectionLock(CriticalSection& section) : _section(section) { _section.Enter(); }
  ~CriticalSectionLock() { _section.Leave(); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
  CriticalSection& _section;
};

// Storage whose destructor does nothing, for a process-wide lock that static destructors may still
// take during the C runtime's exit (the small-object heap's, the object index's).
template <class T> union Immortal {
  T value;
  constexpr Immortal() : value() {}
  ~Immortal() {}
};
