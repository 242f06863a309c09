// The services the controls and dialogs use, made once for the test program in the order of
// start-up and released in reverse: the window runtime's, the timers that run deferred calls, the
// text tables of the stock captions and the program's name.
#include <gtest/gtest.h>
#include <ole2.h>

#include "config/texts/LangGui.h"
#include "foundation/HookManager.h"
#include "foundation/Localizable.h"
#include "foundation/Monitors.h"
#include "foundation/MsgrManager.h"
#include "foundation/ProgramInfo.h"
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
#include "gui/resources/ResourceManager.h"
#include "gui/resources/ToolTipManager.h"
#include "support/ServiceStack.h"

namespace {

class DialogServices : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    stack.AtRelease([] { OleUninitialize(); });
    ProgramInfo* info = stack.Add<ProgramInfo>();
    info->productName = L"Korvane";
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
    stack.Add<ResourceManager>();
    stack.Add<WidgetManager>();
    stack.Add<ToolTipManager>();
    stack.Add<SharedDcList>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DialogServices);

}  // namespace
