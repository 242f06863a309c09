// The text tables of the operations' questions, for test programs that make no other GUI
// services of their own.
#include <gtest/gtest.h>

#include "settings/texts/LangGui.h"
#include "support/ServiceStack.h"

namespace {

class GuiTexts : public ::testing::Environment {
public:
  void SetUp() override { stack.Add<LangGui>(); }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const texts = ::testing::AddGlobalTestEnvironment(new GuiTexts);

}  // namespace
