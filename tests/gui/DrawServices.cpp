// The services of the drawing layer exist once for the test program, made in the order the
// toolkit's application base makes them at start-up and released in reverse.
#include <gtest/gtest.h>

#include "support/ServiceStack.h"
#include "foundation/SystemWatcher.h"
#include "foundation/WinVersion.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"

namespace {

class DrawServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    services.Add<SystemWatcherManager>();
    services.Add<WinVersion>();
    // A second run names a missing library here: the classic look.
    wchar_t library[MAX_PATH] = {};
    bool classic = GetEnvironmentVariableW(L"KORV_THEME_LIBRARY", library, MAX_PATH) > 0;
    services.Add<ThemeWrapper>(classic ? library : nullptr);
    services.Add<ThemeDataList>();
    services.Add<SystemCtrlInfo>();
    services.Add<FontManager>();
    services.Add<SharedDcList>();
  }
  void TearDown() override { services.Clear(); }

private:
  testsupport::ServiceStack services;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DrawServicesEnvironment);

}  // namespace
