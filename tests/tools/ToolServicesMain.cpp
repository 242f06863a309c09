// The foundation's thread services for the tools' models: their change events are posted to this
// (the GUI) thread and delivered when the test pumps.
#include <gtest/gtest.h>

#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "support/ServiceStack.h"

namespace {

class ToolServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    stack.Add<TimerManager>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ToolServicesEnvironment);

}  // namespace
