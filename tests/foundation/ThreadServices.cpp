/*
 * Registers a Google Test environment during static initialisation, so the services exist before
 * the first test runs and are released after the last. Its SetUp also saves two window handles,
 * which tests read through TheServices.
 */
#include "ThreadServices.h"

#include <gtest/gtest.h>

#include "support/ServiceStack.h"

namespace threadtest {

namespace {

Services services;

// Start-up order of the foundation's services; released in reverse.
class ServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    // Read before WinVersion is added below, so the window is one made without a version record;
    // null when this thread has no manager.
    services.mainMsgrWindowBeforeVersion = MsgrManager::Current() ? MsgrManager::Current()->Window_Get() : nullptr;
    stack.Add<TimerManager>();
    stack.Add<HandleWatcherManager>();
    services.systemWatcherWindow = stack.Add<SystemWatcherManager>()->Window_Get();
    stack.Add<WinVersion>();
    stack.Add<SystemInfo>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ServicesEnvironment);

}  // namespace

const Services& TheServices() { return services; }

bool IsTopLevel(HWND wnd) { return GetAncestor(wnd, GA_PARENT) == GetDesktopWindow(); }

}  // namespace threadtest
