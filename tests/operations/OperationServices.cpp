// The services of the operation tests: the window runtime's, the timers and the text tables, in
// the order of start-up.
#include <gtest/gtest.h>

#include "config/texts/LangGui.h"
#include "foundation/Localizable.h"
#include "foundation/Timer.h"
#include "support/WindowServiceStack.h"

namespace {

class OperationServices : public ::testing::Environment {
public:
  void SetUp() override {
    stack.Add<LangGui>();
    testsupport::AddWindowServices(stack);
    stack.Add<TimerManager>();
    stack.Add<LocalizeManager>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new OperationServices);

}  // namespace
