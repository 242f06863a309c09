// The services the command model and the menus use, made once for the test program in the order
// of start-up and released in reverse: the enumeration texts, the thread's message manager, the
// text tables, the window runtime and the image services with the resource libraries beside the
// test. The menu router is the window procedure's handler of menu messages.
#include <gtest/gtest.h>
#include <objbase.h>

#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "controls/commands/MenuItem.h"
#include "foundation/EnumExManager.h"
#include "foundation/HookManager.h"
#include "foundation/Monitors.h"
#include "foundation/MsgrManager.h"
#include "foundation/SystemWatcher.h"
#include "foundation/ThreadList.h"
#include "foundation/WinVersion.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"
#include "gui/resources/ToolTipManager.h"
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
    stack.Add<SystemWatcherManager>();
    stack.Add<WinVersion>();
    stack.Add<Monitors>();
    stack.Add<LangApi>();
    stack.Add<LangGui>();
    stack.Add<ThemeWrapper>(nullptr);
    stack.Add<ThemeDataList>();
    stack.Add<SystemCtrlInfo>();
    stack.Add<Icons>();
    stack.Add<IconManager>();
    stack.Add<FontManager>();
    stack.Add<SharedImageCache>();
    stack.Add<ImageManager>();
    stack.Add<ResourceManager>();
    stack.Add<GuiResourceManager>();
    stack.Add<WidgetManager>();
    stack.Add<ToolTipManager>();
    stack.Add<SharedDcList>();
    MenuItem::InstallRouter();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ControlsServices);

}  // namespace
