#pragma once
// The services that folders need, created on the main thread in the order of start-up and
// released in reverse: enumeration texts, threads with their message managers and timers, the
// handle and directory watchers, the file system, the folder cleaner and archive recognition.
// Used by the folder tests and by folderprobe.
#include <windows.h>

#include <functional>

class EnumExManager;
class ThreadList;
class HookManagerList;
class MsgrManagerList;
class TimerManager;
class HandleWatcherManager;
class DirectoryWatcherManager;
class WinVersion;
class FileSystem;
class FolderCleaner;
class FolderArchiveManager;

class FolderServices {
public:
  FolderServices();
  ~FolderServices();
  FolderServices(const FolderServices&) = delete;
  FolderServices& operator=(const FolderServices&) = delete;

private:
  EnumExManager* _enums;
  ThreadList* _threads;
  HookManagerList* _hooks;
  MsgrManagerList* _msgrs;
  TimerManager* _timers;
  HandleWatcherManager* _handleWatchers;
  DirectoryWatcherManager* _dirWatchers;
  WinVersion* _version;
  FileSystem* _fileSystem;
  FolderCleaner* _cleaner;
  FolderArchiveManager* _archives;
};

// Dispatches the calling thread's messages until done() holds or timeoutMs passed; done() at the
// end.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches what is waiting now, without blocking.
void PumpWaiting();
// Dispatches messages for the given time.
void PumpFor(DWORD ms);
