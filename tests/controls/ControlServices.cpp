// The services of the roll-up, progress, tray and progress window tests: the window runtime's,
// timers, the text tables of the stock captions and the image services (icons, shared images,
// the resource libraries), in the order of start-up.
#include <gtest/gtest.h>
#include <ole2.h>

#include "config/texts/LangGui.h"
#include "foundation/HookManager.h"
#include "foundation/Localizable.h"
#include "foundation/Monitors.h"
#include "foundation/MsgrManager.h"
#include "foundation/SystemWatcher.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "gui/resources/ToolTipManager.h"
#include "support/ServiceStack.h"

namespace {

class ControlServices : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    stack.AtRelease([] { OleUninitialize(); });
    stack.Add<LangGui>();
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    stack.Add<TimerManager>();
    stack.Add<SystemWatcherManager>();
    stack.Add<WinVersion>();
    stack.Add<Monitors>();
    stack.Add<LocalizeManager>();
    stack.Add<ThemeWrapper>(nullptr);
    stack.Add<ThemeDataList>();
    stack.Add<SystemCtrlInfo>();
    stack.Add<FontManager>();
    stack.Add<WidgetManager>();
    stack.Add<ToolTipManager>();
    stack.Add<SharedDcList>();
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

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ControlServices);

}  // namespace
