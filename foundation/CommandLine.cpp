#include "foundation/CommandLine.h"

#include <windows.h>

CommandLine::CommandLine() {
  _text.Assign(GetCommandLineW());
  // GetModuleFileNameW cuts a path that does not fit and returns the full buffer size: grow the
  // buffer until the whole path fits.
  for (int size = MAX_PATH + 1; size <= 32768 * 2; size *= 2) {
    _programPath.Reserve(size);
    DWORD n = GetModuleFileNameW(nullptr, _programPath.Buffer(), static_cast<DWORD>(size));
    if (n == 0) {
      _programPath.Clear();
      break;
    }
    if (n < static_cast<DWORD>(size)) {
      _programPath.Length_Set(static_cast<int>(n));
      break;
    }
  }
  _programFolder = FolderOf(_programPath.Ptr());
}

StringT<wchar_t> CommandLine::FolderOf(const wchar_t* path) {
  StringT<wchar_t> folder(path);
  int n = folder.Length_Get();
  int i = n - 1;
  while (i >= 0 && folder[i] != L'\\' && folder[i] != L'/') --i;
  if (i < 0) folder.Clear();
  else folder.Truncate(i);
  return folder;
}
