#pragma once
// The services that folders need, created on the main thread in the order of start-up and
// released in reverse: enumeration texts, threads with their message managers and timers, the
// handle, directory and shell folder watchers, the file system, the special folders, encryption,
// the internet handle and background jobs, the folder cleaner, the FTP site book, the per-thread
// folder trees, the folder manager and archive recognition. The main
// thread is initialised for COM first, as the program's is.
// Used by the folder tests and by folderprobe.
#include "support/Pump.h"
#include <windows.h>

#include <functional>

class EnumExManager;
class ThreadList;
class HookManagerList;
class MsgrManagerList;
class TimerManager;
class HandleWatcherManager;
class DirectoryWatcherManager;
class DirShellWatcherManager;
class WinVersion;
class FileSystem;
class SpecFolderList;
class CryptManager;
class InternetManager;
class ProgressHandlerManager;
class FolderCleaner;
class FtpManager;
class RootFolders;
class FolderManager;
class FolderArchiveManager;
class RarWrapper;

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
  DirShellWatcherManager* _shellWatchers;
  WinVersion* _version;
  FileSystem* _fileSystem;
  SpecFolderList* _specFolders;
  CryptManager* _crypt;
  InternetManager* _internet;
  ProgressHandlerManager* _progress;
  FolderCleaner* _cleaner;
  FtpManager* _ftp;
  RootFolders* _roots;
  FolderManager* _manager;
  FolderArchiveManager* _archives;
  RarWrapper* _rar;
};

using testsupport::PumpUntil;
using testsupport::PumpWaiting;
// Dispatches messages for the given time.
void PumpFor(DWORD ms);
