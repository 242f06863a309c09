// The services of the roll-up, progress, tray and progress window tests: the window runtime's,
// the timers, the text tables of the stock captions and the image services, in the order of
// start-up.
#include <gtest/gtest.h>

#include "settings/texts/LangGui.h"
#include "foundation/Localizable.h"
#include "foundation/Timer.h"
#include "support/ImageServiceStack.h"
#include "support/WindowServiceStack.h"

namespace {

class ControlServices : public ::testing::Environment {
public:
  void SetUp() override {
    stack.Add<LangGui>();
    testsupport::AddWindowServices(stack);
    stack.Add<TimerManager>();
    stack.Add<LocalizeManager>();
    testsupport::AddImageServices(stack);
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ControlServices);

}  // namespace
