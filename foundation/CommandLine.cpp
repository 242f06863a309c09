/*
 * Splits the process's command line and module path into parts once, at construction; the getters
 * return the stored results. Folder and file name are cut from _programPath and the title from the
 * file name, so the path must be filled first. If it cannot be read, all three come out empty.
 */
#include "foundation/CommandLine.h"

#include <windows.h>

#include <cwchar>

CommandLine::CommandLine() {
  _text.Assign(GetCommandLineW());
  // GetModuleFileNameW cuts a path that does not fit and returns the full buffer size: grow the
  // buffer until the whole path fits.
  for (int size = MAX_PATH + 1; size <= 32768 * 2; size *= 2) {
    // With MAX_PATH at 260 the sizes run 261, 522, 1044 and so on up to 33408, beyond the longest
    // path Windows allows.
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
  _arguments = ArgumentsOf(_text.Ptr());
  _fileName = FileNameOf(_programPath.Ptr());
  _fileTitle = FileTitleOf(_fileName.Ptr());
}

StringT<wchar_t> CommandLine::ArgumentsOf(const wchar_t* commandLine) {
  StringT<wchar_t> arguments;
  if (!commandLine || commandLine[0] != L'"') return arguments;
  const wchar_t* close = wcschr(commandLine + 1, L'"');
  if (!close) return arguments;
  // For "C:\a b\x.exe" /q the text left after the closing quote is trimmed to /q.
  const wchar_t* begin = close + 1;
  while (*begin == L' ' || *begin == L'\t') ++begin;
  const wchar_t* end = begin + wcslen(begin);
  while (end > begin && (end[-1] == L' ' || end[-1] == L'\t')) --end;
  arguments.Assign(static_cast<int>(end - begin), begin);
  return arguments;
}

StringT<wchar_t> CommandLine::FileNameOf(const wchar_t* path) {
  StringT<wchar_t> name;
  if (!path) return name;
  for (int i = static_cast<int>(wcslen(path)) - 1; i >= 0; --i) {
    if (path[i] == L':') return name;
    if (path[i] == L'\\') {
      name.Assign(path + i + 1);
      return name;
    }
  }
  name.Assign(path);
  return name;
}

StringT<wchar_t> CommandLine::FileTitleOf(const wchar_t* name) {
  StringT<wchar_t> title(name);
  // Only the last dot counts: a.tar.gz gives a.tar, and .cfg gives an empty title.
  const wchar_t* dot = name ? wcsrchr(name, L'.') : nullptr;
  if (dot) title.Truncate(static_cast<int>(dot - name));
  return title;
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
