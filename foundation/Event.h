#pragma once
// A Win32 event with the flag its owner keeps beside it. Threads and the handle watchers' waiters
// use it to wake a wait; the signalled flag tells the waking side's intent to whoever reads it.
#include <windows.h>

#include <atomic>

class Event {
public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  virtual ~Event();

  // Closes a held handle, clears the mark and creates an unnamed auto-reset event, not signalled.
  bool Create();
  // Closes the handle; the object can be created again.
  void Close();
  // Marks the event signalled and sets it.
  void Set();
  // Clears the mark and resets the event.
  void Reset();

  HANDLE Handle_Get() const { return _handle; }
  bool Signalled_Get() const { return _signalled.load(); }

private:
  HANDLE _handle = nullptr;
  // Written by the waking thread, read by the waiting one.
  std::atomic<bool> _signalled{false};
};
