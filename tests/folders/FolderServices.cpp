/*
 * Brings up the folder services for a test run on the thread that constructs the object. The
 * constructor starts OLE, then puts the services one by one on a single ServiceStack, which later
 * releases them. The sequence of Add calls is therefore part of the behaviour: it fixes both
 * start-up and release.
 */
#include "FolderServices.h"

#include <ole2.h>

#include "folders/DirectoryWatcher.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/CryptManager.h"
#include "foundation/DirShellWatcher.h"
#include "foundation/EnumExManager.h"
#include "foundation/FileSystem.h"
#include "foundation/HandleWatcher.h"
#include "foundation/HookManager.h"
#include "foundation/InternetManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/ProgressHandler.h"
#include "foundation/RarWrapper.h"
#include "foundation/SpecFolderList.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"

FolderServices::FolderServices() {
  OleInitialize(nullptr);
  // Registered before the first service, so it runs after the last one is released and pairs with
  // the OleInitialize above.
  _services.AtRelease([] { OleUninitialize(); });
  _services.Add<EnumExManager>();
  _services.Add<ThreadList>();
  _services.Add<HookManagerList>();
  _services.Add<MsgrManagerList>();
  _services.Add<TimerManager>();
  _services.Add<HandleWatcherManager>();
  _services.Add<DirectoryWatcherManager>();
  _services.Add<DirShellWatcherManager>();
  _services.Add<WinVersion>();
  _services.Add<FileSystem>();
  _services.Add<SpecFolderList>();
  _services.Add<CryptManager>();
  _services.Add<InternetManager>();
  _services.Add<ProgressHandlerManager>();
  _services.Add<FolderCleaner>();
  _services.Add<FtpManager>();
  _services.Add<RootFolders>();
  _services.Add<FolderManager>();
  _services.Add<FolderArchiveManager>();
  _services.Add<RarWrapper>();
}
