#include "foundation/Mutex.h"

bool Mutex::Create(const wchar_t* name, bool initialOwner) {
  Close();
  Name.Assign(name);
  InitialOwner = initialOwner;
  Handle = CreateMutexW(nullptr, initialOwner ? TRUE : FALSE, name);
  // Ownership is granted only when this call made the mutex; an existing one is merely opened.
  Owned = Handle && initialOwner && GetLastError() != ERROR_ALREADY_EXISTS;
  return Handle != nullptr;
}

bool Mutex::Open(const wchar_t* name) {
  Close();
  Name.Assign(name);
  Handle = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name);
  return Handle != nullptr;
}

void Mutex::Close() {
  if (Handle) {
    // A mutex this thread does not own makes ReleaseMutex fail without effect.
    ReleaseMutex(Handle);
    CloseHandle(Handle);
    Handle = nullptr;
  }
  InitialOwner = false;
  Owned = false;
  Name.Clear();
}
