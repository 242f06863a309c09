// The services the controls and dialogs use, made once for the test program in the order of
// start-up and released in reverse: the program's name and the text tables of the stock
// captions, the window runtime's services, and the timers that run deferred calls.
#include <gtest/gtest.h>

#include "settings/texts/LangGui.h"
#include "foundation/Localizable.h"
#include "foundation/ProgramInfo.h"
#include "foundation/Timer.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "support/WindowServiceStack.h"

namespace {

class DialogServices : public ::testing::Environment {
public:
  void SetUp() override {
    ProgramInfo* info = stack.Add<ProgramInfo>();
    info->productName = L"Korvane";
    stack.Add<LangGui>();
    testsupport::AddWindowServices(stack);
    stack.Add<TimerManager>();
    stack.Add<LocalizeManager>();
    stack.Add<Icons>();
    stack.Add<SharedImageCache>();
    stack.Add<ResourceManager>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DialogServices);

}  // namespace
