// The services of the roll-up, progress, tray and progress window tests: the foundation's threads
// and timers, the text tables of the stock captions, then the toolkit's, in the order of start-up.
#include <gtest/gtest.h>
#include <ole2.h>

#include "config/texts/LangGui.h"
#include "foundation/HookManager.h"
#include "foundation/Localizable.h"
#include "foundation/MsgrManager.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"
#include "support/ToolkitServices.h"

namespace {

class ControlServices : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    stack.AtRelease([] { OleUninitialize(); });
    stack.Add<LangGui>();
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    stack.Add<TimerManager>();
    stack.Add<WinVersion>();
    stack.Add<LocalizeManager>();
    testsupport::AddToolkitServices(stack);
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ControlServices);

}  // namespace
