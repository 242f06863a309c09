#pragma once
// SystemLibrary: a DLL of the system that the program binds on first use instead of importing it.
// Importing makes the loader map and initialise the DLL (and everything it imports in turn) before
// the program's first line runs, and under Wine every such start costs round trips to the server,
// while the FTP client, the password store, the share list and the common dialogs are used in few
// runs. The first Load of any thread loads the DLL from the system folder by its bare name (never
// from the program's folder or the current one) and binds every entry point of the derived
// wrapper, once, under one initialisation; a pointer is read only after a Load that succeeded.
// The library stays loaded, and its wrapper alive, until the process ends: worker threads may
// still call through it while static objects are destroyed.
#include <windows.h>

#include <atomic>

#include "foundation/EntryPoint.h"
#include "foundation/Result.h"

class SystemLibrary {
public:
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // Loads and binds the first time any thread asks; later calls only read the outcome, so a
  // library that was missing stays missing for the run. Success, or an error naming the library
  // and the system's reason, or the entry point it lacks.
  void Load(Result& out);
  // The same, for callers that have no use for the reason.
  bool Load();
  // True once a Load succeeded; never loads.
  bool Loaded_Get() const { return _usable.load(std::memory_order_acquire); }
  const wchar_t* FileName_Get() const { return _fileName; }

protected:
  // fileName: the DLL's bare name, found in the system folder only.
  explicit SystemLibrary(const wchar_t* fileName) : _fileName(fileName) {}
  virtual ~SystemLibrary() = default;

  // Binds every entry point through Bind; runs once, with the library loaded, before any
  // thread's Load returns.
  virtual void BindEntryPoints() = 0;
  template <class F> void Bind(const char* name, F& fn) {
    BindEntryPoint(_module, name, fn);
    if (!fn && !_missingEntryPoint) _missingEntryPoint = name;
  }

private:
  static BOOL CALLBACK LoadOnce(PINIT_ONCE once, PVOID self, PVOID* context);
  void LoadAndBind();

  const wchar_t* _fileName;
  HMODULE _module = nullptr;
  DWORD _loadError = 0;
  const char* _missingEntryPoint = nullptr;
  INIT_ONCE _once = INIT_ONCE_STATIC_INIT;
  std::atomic<bool> _usable{false};
};

// The base of a wrapper T: one wrapper per process, reached through Api().
template <class T> class SystemLibraryOf : public SystemLibrary {
public:
  // The process's one wrapper, loaded (when it can be) before it is returned. Its entry points
  // are null when Load fails: read them only where a Load succeeded or a handle of the library
  // exists.
  static T& Api() {
    static T* const wrapper = new T();  // never destroyed, see above
    wrapper->Load();
    return *wrapper;
  }

protected:
  using SystemLibrary::SystemLibrary;
};
