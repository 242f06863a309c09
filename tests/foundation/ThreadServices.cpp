#include "ThreadServices.h"

#include <gtest/gtest.h>

namespace threadtest {

namespace {

Services services;

// Start-up order of the foundation's services; released in reverse.
class ServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    threads = new ThreadList();
    hooks = new HookManagerList();
    msgrs = new MsgrManagerList();
    services.mainMsgrWindowBeforeVersion = MsgrManager::Current() ? MsgrManager::Current()->Window_Get() : nullptr;
    timers = new TimerManager();
    watchers = new HandleWatcherManager();
    systemWatchers = new SystemWatcherManager();
    services.systemWatcherWindow = systemWatchers->Window_Get();
    version = new WinVersion();
    info = new SystemInfo();
  }
  void TearDown() override {
    info->ReleaseRef();
    version->ReleaseRef();
    systemWatchers->ReleaseRef();
    watchers->ReleaseRef();
    timers->ReleaseRef();
    msgrs->ReleaseRef();
    hooks->ReleaseRef();
    threads->ReleaseRef();
  }

private:
  ThreadList* threads = nullptr;
  HookManagerList* hooks = nullptr;
  MsgrManagerList* msgrs = nullptr;
  TimerManager* timers = nullptr;
  HandleWatcherManager* watchers = nullptr;
  SystemWatcherManager* systemWatchers = nullptr;
  WinVersion* version = nullptr;
  SystemInfo* info = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ServicesEnvironment);

}  // namespace

const Services& TheServices() { return services; }

bool IsTopLevel(HWND wnd) { return GetAncestor(wnd, GA_PARENT) == GetDesktopWindow(); }

}  // namespace threadtest
