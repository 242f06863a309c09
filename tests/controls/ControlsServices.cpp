// The services the command model uses, made once for the test program in the order of start-up
// and released in reverse: the enumeration texts, the thread's message manager, the text tables
// and the image services with the resource libraries beside the test.
#include <gtest/gtest.h>
#include <objbase.h>

#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "foundation/EnumExManager.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/ThreadList.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "support/ServiceStack.h"

namespace {

class ControlsServices : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    stack.AtRelease([] { OleUninitialize(); });
    stack.Add<EnumExManager>();
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    stack.Add<LangApi>();
    stack.Add<LangGui>();
    stack.Add<Icons>();
    stack.Add<IconManager>();
    stack.Add<SharedImageCache>();
    stack.Add<ImageManager>();
    stack.Add<ResourceManager>();
    stack.Add<GuiResourceManager>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ControlsServices);

}  // namespace
