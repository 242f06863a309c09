#pragma once
// Owns one named Win32 mutex: the only lock shared between processes (the configuration file is
// read and written under one; every running instance marks itself with one). Callers wait on and
// release Handle themselves.
#include <windows.h>

#include "foundation/String.h"

class Mutex {
public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  virtual ~Mutex() { Close(); }

  // Creates the named mutex, or opens it when it exists; true when a handle was obtained.
  // initialOwner asks for ownership only when this call creates it.
  bool Create(const wchar_t* name, bool initialOwner);
  // Opens an existing named mutex only; false when no mutex of that name exists.
  bool Open(const wchar_t* name);
  // Releases (harmless when not owned) and closes the held handle; the flags are cleared.
  void Close();

  HANDLE Handle = nullptr;
  String Name;
  bool InitialOwner = false;
  bool Owned = false;
};
