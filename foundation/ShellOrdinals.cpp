// Resolution of the shell's functions by ordinal. When an ordinal cannot be had, the memory
// functions fall back to the task allocator, which is what the shell's allocator is on every
// Windows NT, and the size is counted by walking the list.
#include "foundation/ShellOrdinals.h"

namespace {

typedef UINT(WINAPI* ILGetSizeFunc)(LPCITEMIDLIST);
typedef void*(WINAPI* SHAllocFunc)(SIZE_T);
typedef void(WINAPI* SHFreeFunc)(void*);
typedef ULONG(WINAPI* RegisterFunc)(HWND, int, LONG, UINT, int, const SHChangeNotifyEntry*);
typedef BOOL(WINAPI* DeregisterFunc)(ULONG);

struct Functions {
  ILGetSizeFunc ilGetSize = nullptr;
  SHAllocFunc shAlloc = nullptr;
  SHFreeFunc shFree = nullptr;
  RegisterFunc shRegister = nullptr;
  DeregisterFunc shDeregister = nullptr;

  Functions() {
    HMODULE shell = LoadLibraryW(L"shell32.dll");  // kept loaded for the life of the process
    if (!shell) return;
    ilGetSize = reinterpret_cast<ILGetSizeFunc>(Resolve(shell, 152));
    shFree = reinterpret_cast<SHFreeFunc>(Resolve(shell, 195));
    shAlloc = reinterpret_cast<SHAllocFunc>(Resolve(shell, 196));
    shRegister = reinterpret_cast<RegisterFunc>(Resolve(shell, 2));
    shDeregister = reinterpret_cast<DeregisterFunc>(Resolve(shell, 4));
  }

  static void* Resolve(HMODULE module, WORD ordinal) {
    return reinterpret_cast<void*>(GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ordinal))));
  }
};

const Functions& Get() {
  static const Functions functions;  // initialised once, safely, by the first caller
  return functions;
}

}  // namespace

namespace ShellOrdinals {

UINT ILGetSize(LPCITEMIDLIST list) {
  if (!list) return 0;
  if (Get().ilGetSize) return Get().ilGetSize(list);
  UINT size = sizeof(USHORT);  // the terminating zero
  for (const BYTE* p = reinterpret_cast<const BYTE*>(list);;) {
    USHORT cb = reinterpret_cast<const SHITEMID*>(p)->cb;
    if (cb == 0) break;
    size += cb;
    p += cb;
  }
  return size;
}

void* SHAlloc(SIZE_T size) { return Get().shAlloc ? Get().shAlloc(size) : CoTaskMemAlloc(size); }

void SHFree(void* block) {
  if (!block) return;
  if (Get().shFree) Get().shFree(block);
  else CoTaskMemFree(block);
}

ULONG SHChangeNotifyRegister(HWND window, int sources, LONG events, UINT message, int entryCount,
                             const SHChangeNotifyEntry* entries) {
  if (!Get().shRegister) return 0;
  return Get().shRegister(window, sources, events, message, entryCount, entries);
}

BOOL SHChangeNotifyDeregister(ULONG id) { return Get().shDeregister ? Get().shDeregister(id) : FALSE; }

}  // namespace ShellOrdinals
