// The services the window runtime uses, made once for the test program in the order of start-up
// and released in reverse. OLE is initialised on this, the GUI thread.
#include <gtest/gtest.h>
#include <ole2.h>

#include "foundation/HookManager.h"
#include "foundation/Monitors.h"
#include "foundation/MsgrManager.h"
#include "foundation/SystemWatcher.h"
#include "foundation/ThreadList.h"
#include "foundation/WinVersion.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/Theme.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"
#include "gui/resources/ToolTipManager.h"
#include "support/ServiceStack.h"

namespace {

class WindowServices : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    stack.AtRelease([] { OleUninitialize(); });
    stack.Add<ThreadList>();
    stack.Add<HookManagerList>();
    stack.Add<MsgrManagerList>();
    stack.Add<SystemWatcherManager>();
    stack.Add<WinVersion>();
    stack.Add<Monitors>();
    // A second run names a missing theme library here: the classic look.
    wchar_t library[MAX_PATH] = {};
    bool classic = GetEnvironmentVariableW(L"KORV_THEME_LIBRARY", library, MAX_PATH) > 0;
    stack.Add<ThemeWrapper>(classic ? library : nullptr);
    stack.Add<ThemeDataList>();
    stack.Add<SystemCtrlInfo>();
    stack.Add<FontManager>();
    stack.Add<Theme>();
    stack.Add<SkinManager>();
    stack.Add<WidgetManager>();
    stack.Add<ToolTipManager>();
    stack.Add<SharedDcList>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WindowServices);

}  // namespace
