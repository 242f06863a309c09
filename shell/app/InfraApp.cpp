/*
 * Sets up what the other application bases stand on: the identity object, OLE on the constructing
 * thread and the foundation services. The constructor registers the factories, Init runs them in
 * that order and Exit releases them in reverse. As a virtual base it is constructed before the
 * classes built on it and destroyed after them, so the identity is there for their constructors to
 * fill and their services go before these.
 */
#include "shell/app/InfraApp.h"

#include <ole2.h>

#include "folders/DirectoryWatcher.h"
#include "foundation/CryptManager.h"
#include "foundation/DateTimeManager.h"
#include "foundation/DirShellWatcher.h"
#include "foundation/EnumExManager.h"
#include "foundation/FileFormatManager.h"
#include "foundation/FileSystem.h"
#include "foundation/HandleWatcher.h"
#include "foundation/HookManager.h"
#include "foundation/InternetManager.h"
#include "foundation/KeyList.h"
#include "foundation/Localizable.h"
#include "foundation/Logger.h"
#include "foundation/MsgrManager.h"
#include "foundation/ProcessesManager.h"
#include "foundation/ProgressHandler.h"
#include "foundation/RarWrapper.h"
#include "foundation/ShareEnumerator.h"
#include "foundation/SharedFoldersManager.h"
#include "foundation/ShellNotifier.h"
#include "foundation/SpecFolderList.h"
#include "foundation/SystemWatcher.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"

InfraApp* InfraApp::_instance = nullptr;

// The order of these Add calls is the order of creation: a service whose constructor looks up
// another must be added below it.
InfraApp::InfraApp() : _programInfo(new ProgramInfo()) {
  using S = ServiceSlots;
  _slots.Add(L"EnumExManager", S::Of<EnumExManager>());
  _slots.Add(L"ThreadList", S::Of<ThreadList>());
  _slots.Add(L"HookManagerList", S::Of<HookManagerList>());
  _slots.Add(L"MsgrManagerList", S::Of<MsgrManagerList>());
  _slots.Add(L"TimerManager", S::Of<TimerManager>());
  _slots.Add(L"HandleWatcherManager", S::Of<HandleWatcherManager>());
  _slots.Add(L"SystemWatcherManager", S::Of<SystemWatcherManager>());
  _slots.Add(L"DirectoryWatcherManager", S::Of<DirectoryWatcherManager>());
  _slots.Add(L"DirShellWatcherManager", S::Of<DirShellWatcherManager>());
  _slots.Add(L"WinVersion", S::Of<WinVersion>());
  _slots.AddStandIn(L"SystemInfo");
  _slots.Add(L"FileSystem", S::Of<FileSystem>());
  _slots.Add(L"SpecFolderList", S::Of<SpecFolderList>());
  _slots.Add(L"KeyList", S::Of<KeyList>());
  _slots.Add(L"ShellNotifier", S::Of<ShellNotifier>());
  _slots.Add(L"SharedFoldersManager", S::Of<SharedFoldersManager>());
  _slots.Add(L"LocalizeManager", S::Of<LocalizeManager>());
  _slots.AddStandIn(L"FileTypesManager");
  _slots.Add(L"FileFormatManager", S::Of<FileFormatManager>());
  _slots.Add(L"RarWrapper", S::Of<RarWrapper>());
  _slots.Add(L"CryptManager", S::Of<CryptManager>());
  _slots.Add(L"ProcessesManager", S::Of<ProcessesManager>());
  _slots.Add(L"InternetManager", S::Of<InternetManager>());
  _slots.Add(L"ProgressHandlerManager", S::Of<ProgressHandlerManager>());
  _slots.Add(L"DateTimeManager", S::Of<DateTimeManager>());
  _slots.Add(L"Logger", S::Of<Logger>());
  OleInitialize(nullptr);
  // Set before Init, so service constructors can already reach the application.
  _instance = this;
}

InfraApp::~InfraApp() {
  // Released while Instance still answers and OLE is still up, since a service's teardown may use
  // either; the identity goes last.
  Exit();
  _instance = nullptr;
  OleUninitialize();
  _programInfo->ReleaseRef();
}

void InfraApp::Init() {
  // Two readings that services made below need are begun on pool threads first: the first
  // services make windows meanwhile, and those cost the start far longer.
  SpecFolderList::ReadPathsAhead();
  ShareEnumerator::LoadAhead();
  _slots.CreateAll();
}

// The log's writer thread is never started, so there is nothing to stop before the release.
void InfraApp::Exit() { _slots.ReleaseReverse(); }
