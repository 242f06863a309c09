// The services the settings items use, made once for the test program in the order of start-up:
// the main thread's message manager for the items' messengers and the enumeration texts.
#include <gtest/gtest.h>

#include "foundation/EnumExManager.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/ThreadList.h"
#include "support/ServiceStack.h"

namespace {

class ConfigServices : public ::testing::Environment {
public:
  void SetUp() override {
    stack.Add<EnumExManager>();
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ConfigServices);

}  // namespace
