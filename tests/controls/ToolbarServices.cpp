// The window runtime's services with the timers, whose clock the glyph buttons' tests replace.
#include <gtest/gtest.h>

#include "foundation/Timer.h"
#include "support/WindowServiceStack.h"

namespace {

class ToolbarServices : public ::testing::Environment {
public:
  void SetUp() override {
    testsupport::AddWindowServices(stack);
    stack.Add<TimerManager>();
  }
  void TearDown() override {
    stack.Clear();
  }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ToolbarServices);

}  // namespace
