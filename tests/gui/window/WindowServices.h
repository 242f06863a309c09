#pragma once
// The services of the window runtime in the order of start-up, for the test programs that use
// windows; OLE is initialised on the calling (GUI) thread and left in the stack's release.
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
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"
#include "gui/resources/ToolTipManager.h"
#include "tests/support/ServiceStack.h"

namespace wintest {

inline void AddWindowServices(testsupport::ServiceStack& stack) {
  OleInitialize(nullptr);
  stack.AtRelease([] { OleUninitialize(); });
  stack.Add<ThreadList>();
  stack.Add<HookManagerList>();
  stack.Add<MsgrManagerList>();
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
}

}  // namespace wintest
