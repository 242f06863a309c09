// The services the window runtime uses, made once for the test program in the order of start-up
// and released in reverse.
#include <gtest/gtest.h>

#include "support/WindowServiceStack.h"

namespace {

class WindowServices : public ::testing::Environment {
public:
  void SetUp() override {
    // A second run names a missing theme library here: the classic look.
    wchar_t library[MAX_PATH] = {};
    bool classic = GetEnvironmentVariableW(L"KORV_THEME_LIBRARY", library, MAX_PATH) > 0;
    testsupport::AddWindowServices(stack, classic ? library : nullptr);
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WindowServices);

}  // namespace
