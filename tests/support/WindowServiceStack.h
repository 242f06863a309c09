#pragma once
// The services of the window runtime in the order of start-up, for the test programs and the
// benchmarks that make real windows. OLE is initialised first, on this (the GUI) thread.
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
#include "gui/resources/IconManager.h"
#include "gui/resources/ToolTipManager.h"
#include "support/ServiceStack.h"

namespace testsupport {

// The window runtime's own, for a program whose foundation services (OLE, threads, hooks, message
// managers, the system watcher, the Windows version) are already made.
inline void AddWindowServicesOnFoundation(ServiceStack& stack, const wchar_t* themeLibrary = nullptr) {
  stack.Add<Monitors>();
  stack.Add<ThemeWrapper>(themeLibrary);
  stack.Add<ThemeDataList>();
  stack.Add<SystemCtrlInfo>();
  stack.Add<IconManager>();
  stack.Add<FontManager>();
  stack.Add<Theme>();
  stack.Add<SkinManager>();
  stack.Add<WidgetManager>();
  stack.Add<ToolTipManager>();
  stack.Add<SharedDcList>();
}

// themeLibrary names a theme library in place of the system's (a missing one: the classic look).
inline void AddWindowServices(ServiceStack& stack, const wchar_t* themeLibrary = nullptr) {
  OleInitialize(nullptr);
  stack.AtRelease([] { OleUninitialize(); });
  stack.Add<ThreadList>();
  stack.Add<HookManagerList>();
  stack.Add<MsgrManagerList>();
  stack.Add<SystemWatcherManager>();
  stack.Add<WinVersion>();
  AddWindowServicesOnFoundation(stack, themeLibrary);
}

}  // namespace testsupport
