/*
 * Owns an auto-reset event handle and a flag; a wait that consumes the event leaves the flag set
 * until Reset or Create.
 */
#include "foundation/Event.h"

Event::~Event() { Close(); }

bool Event::Create() {
  Close();
  _signalled = false;
  _handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return _handle != nullptr;
}

void Event::Close() {
  if (_handle) {
    CloseHandle(_handle);
    _handle = nullptr;
  }
}

void Event::Set() {
  // The flag goes first, so a thread woken by the event already reads it as true.
  _signalled = true;
  if (_handle) SetEvent(_handle);
}

void Event::Reset() {
  _signalled = false;
  if (_handle) ResetEvent(_handle);
}
