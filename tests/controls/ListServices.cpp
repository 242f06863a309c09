// The services of the list tests: the window runtime's, with the timers of the delayed calls and
// the registry of switchable lists.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "controls/views/ListViewableManager.h"
#include "foundation/Timer.h"
#include "support/WindowServiceStack.h"

namespace {

class ListServices : public ::testing::Environment {
public:
  void SetUp() override {
    testsupport::AddWindowServices(stack);
    stack.Add<TimerManager>();
    stack.Add<ListViewableManager>();
  }
  void TearDown() override {
    listtest::ReleaseSharedForm();
    stack.Clear();
  }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ListServices);

}  // namespace
