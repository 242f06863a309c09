#pragma once
// The shell's memory and change-notification functions, reached by their ordinals in shell32.dll:
// older shells export them by number only. Each is resolved once, on first use, from any thread.
#include <windows.h>
#include <shlobj.h>

namespace ShellOrdinals {

// ILGetSize (152): the bytes of an item ID list including its terminating zero; 0 for null.
UINT ILGetSize(LPCITEMIDLIST list);
// SHAlloc (196) and SHFree (195): the shell's allocator. SHFree of null does nothing.
void* SHAlloc(SIZE_T size);
void SHFree(void* block);
// SHChangeNotifyRegister (2) and SHChangeNotifyDeregister (4); 0 / FALSE when the shell lacks them.
ULONG SHChangeNotifyRegister(HWND window, int sources, LONG events, UINT message, int entryCount,
                             const SHChangeNotifyEntry* entries);
BOOL SHChangeNotifyDeregister(ULONG id);

}  // namespace ShellOrdinals
