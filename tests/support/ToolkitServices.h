#pragma once
// The window toolkit's services in the order of start-up, after the foundation's threads, hooks,
// message managers, timers and version: monitors, themes, fonts, widgets, tool tips, shared DCs,
// then icons, shared images and the resource libraries. For test programs that link the toolkit.
#include "foundation/Monitors.h"
#include "foundation/SystemWatcher.h"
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

namespace testsupport {

inline void AddToolkitServices(ServiceStack& stack) {
  stack.Add<SystemWatcherManager>();
  stack.Add<Monitors>();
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

}  // namespace testsupport
