// The library is loaded at most once per run, under a lock: two threads whose first RAR archive
// arrives at the same time must neither load it twice nor free it under each other. After the
// load the entry points are only read, so later users pass a single atomic check.
#include "foundation/RarWrapper.h"

#include <cstring>
#include <cwctype>

#include "foundation/CommandLine.h"
#include "foundation/EntryPoint.h"
#include "foundation/Path.h"

const wchar_t* const RarWrapper::LibraryName = L"unrar.dll";

RarWrapper::RarWrapper(const wchar_t* folder) {
  String dir;
  if (folder && *folder) dir.Assign(folder);
  else dir = CommandLine().ProgramFolder_Get();
  _libraryPath = dir;
  if (!_libraryPath.IsEmpty()) _libraryPath.Append(L"\\");
  _libraryPath.Append(LibraryName);
}

RarWrapper::~RarWrapper() { DisposeOnce(); }

void RarWrapper::Dispose() {
  CriticalSectionLock lock(_loadLock);
  if (Module) FreeLibrary(Module);
  Module = nullptr;
  RAROpenArchive = nullptr;
  RAROpenArchiveEx = nullptr;
  RARReadHeader = nullptr;
  RARReadHeaderEx = nullptr;
  RARProcessFile = nullptr;
  RARCloseArchive = nullptr;
  RARSetCallback = nullptr;
  _usable = false;
}

void RarWrapper::Load() {
  // A folder-relative name would let the system search elsewhere: only a full path is loaded.
  // The altered search path makes the library's own imports resolve from its folder too.
  const String& p = _libraryPath;
  bool drivePath = p.Length_Get() >= 3 && iswalpha(p[0]) && p[1] == L':' && p[2] == L'\\';
  if (!drivePath && !IsUncPath(p.Text())) return;
  // No "cannot find the file" box for a library on a drive without a medium.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  Module = LoadLibraryExW(_libraryPath.Ptr(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  SetErrorMode(oldMode);
  if (!Module) return;
  BindEntryPoint(Module, "RAROpenArchive", RAROpenArchive);
  BindEntryPoint(Module, "RAROpenArchiveEx", RAROpenArchiveEx);
  BindEntryPoint(Module, "RARReadHeader", RARReadHeader);
  BindEntryPoint(Module, "RARReadHeaderEx", RARReadHeaderEx);
  BindEntryPoint(Module, "RARProcessFile", RARProcessFile);
  BindEntryPoint(Module, "RARCloseArchive", RARCloseArchive);
  BindEntryPoint(Module, "RARSetCallback", RARSetCallback);
  _usable = RAROpenArchiveEx && RARReadHeaderEx && RARProcessFile && RARCloseArchive && RARSetCallback;
}

bool RarWrapper::EnsureLoaded() {
  if (!_loadDone.load(std::memory_order_acquire)) {
    CriticalSectionLock lock(_loadLock);
    if (!LoadAttempted) {
      LoadAttempted = true;
      Load();
    }
    _loadDone.store(true, std::memory_order_release);
  }
  return _usable;
}

HANDLE RarWrapper::OpenArchive(const wchar_t* path, unsigned int mode, int* openResult) {
  if (openResult) *openResult = NoLibrary;
  if (!EnsureLoaded()) return nullptr;
  // The wide name: a path outside the ANSI code page opens too. The 8-bit name stays empty.
  String name(path);
  RarOpenArchiveDataEx data;
  std::memset(&data, 0, sizeof data);
  data.ArcNameW = name.Buffer();
  data.OpenMode = mode;
  if (!data.ArcNameW) {
    if (openResult) *openResult = OpenError;
    return nullptr;
  }
  HANDLE handle = RAROpenArchiveEx(&data);
  // A refused archive without a result of its own counts as one the library could not open.
  int result = static_cast<int>(data.OpenResult);
  if (!handle && result == Success) result = OpenError;
  if (openResult) *openResult = result;
  if (handle && data.OpenResult != 0) {
    RARCloseArchive(handle);
    return nullptr;
  }
  return handle;
}
