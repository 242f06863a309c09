#include "FolderServices.h"

#include <ole2.h>

#include "folders/DirectoryWatcher.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/CryptManager.h"
#include "foundation/InternetManager.h"
#include "foundation/ProgressHandler.h"
#include "foundation/DirShellWatcher.h"
#include "foundation/EnumExManager.h"
#include "foundation/FileSystem.h"
#include "foundation/HandleWatcher.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/SpecFolderList.h"
#include "foundation/RarWrapper.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"

FolderServices::FolderServices() {
  OleInitialize(nullptr);
  _enums = new EnumExManager();
  _threads = new ThreadList();
  _hooks = new HookManagerList();
  _msgrs = new MsgrManagerList();
  _timers = new TimerManager();
  _handleWatchers = new HandleWatcherManager();
  _dirWatchers = new DirectoryWatcherManager();
  _shellWatchers = new DirShellWatcherManager();
  _version = new WinVersion();
  _fileSystem = new FileSystem();
  _specFolders = new SpecFolderList();
  _crypt = new CryptManager();
  _internet = new InternetManager();
  _progress = new ProgressHandlerManager();
  _cleaner = new FolderCleaner();
  _ftp = new FtpManager();
  _roots = new RootFolders();
  _manager = new FolderManager();
  _archives = new FolderArchiveManager();
  _rar = new RarWrapper();
}

FolderServices::~FolderServices() {
  _rar->ReleaseRef();
  _archives->ReleaseRef();
  _manager->ReleaseRef();
  _roots->ReleaseRef();
  _ftp->ReleaseRef();
  _cleaner->ReleaseRef();
  _progress->ReleaseRef();
  _internet->ReleaseRef();
  _crypt->ReleaseRef();
  _specFolders->ReleaseRef();
  _fileSystem->ReleaseRef();
  _version->ReleaseRef();
  _shellWatchers->ReleaseRef();
  _dirWatchers->ReleaseRef();
  _handleWatchers->ReleaseRef();
  _timers->ReleaseRef();
  _msgrs->ReleaseRef();
  _hooks->ReleaseRef();
  _threads->ReleaseRef();
  _enums->ReleaseRef();
  OleUninitialize();
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}
