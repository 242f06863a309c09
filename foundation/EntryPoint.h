#pragma once
// Libraries loaded at run time (unrar.dll, UxTheme, GDI+, the system libraries of SystemLibrary)
// bind their entry points by name.
#include <windows.h>

// The entry point of that name into fn; null when the module is null or lacks it.
template <class F> void BindEntryPoint(HMODULE module, const char* name, F& fn) {
  fn = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
