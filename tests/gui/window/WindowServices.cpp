// The services the window runtime uses, made once for the test program in the order of start-up
// and released in reverse. OLE is initialised on this, the GUI thread.
#include <gtest/gtest.h>

#include "gui/window/WindowServices.h"

namespace {

class WindowServices : public ::testing::Environment {
public:
  void SetUp() override { wintest::AddWindowServices(stack); }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WindowServices);

}  // namespace
