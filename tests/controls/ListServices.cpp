// The services of the list tests: the window runtime's, with the timers of the delayed calls and
// the registry of switchable lists. OLE is initialised on this, the GUI thread.
#include <gtest/gtest.h>
#include <ole2.h>

#include "ListTestSupport.h"
#include "controls/views/ListViewableManager.h"
#include "foundation/HookManager.h"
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
#include "gui/resources/ToolTipManager.h"
#include "support/ServiceStack.h"

namespace {

class ListServices : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    stack.AtRelease([] { OleUninitialize(); });
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    stack.Add<TimerManager>();
    stack.Add<SystemWatcherManager>();
    stack.Add<WinVersion>();
    stack.Add<Monitors>();
    stack.Add<ThemeWrapper>(nullptr);
    stack.Add<ThemeDataList>();
    stack.Add<SystemCtrlInfo>();
    stack.Add<FontManager>();
    stack.Add<WidgetManager>();
    stack.Add<ToolTipManager>();
    stack.Add<SharedDcList>();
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
