// The folder services, the FTP site book among them, the window toolkit's services the progress
// window needs, and the progress window's manager exist once for the whole test program, on its
// main thread, in the order of start-up.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/dialogs/GuiProgressManager.h"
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

namespace {

class FtpServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    gui.Add<SystemWatcherManager>();
    gui.Add<Monitors>();
    gui.Add<ThemeWrapper>(nullptr);
    gui.Add<ThemeDataList>();
    gui.Add<SystemCtrlInfo>();
    gui.Add<FontManager>();
    gui.Add<WidgetManager>();
    gui.Add<ToolTipManager>();
    gui.Add<SharedDcList>();
    gui.Add<Icons>();
    gui.Add<IconManager>();
    gui.Add<SharedImageCache>();
    gui.Add<ImageManager>();
    gui.Add<ResourceManager>();
    gui.Add<GuiResourceManager>();
    gui.Add<GuiProgressManager>();
  }
  void TearDown() override {
    gui.Clear();
    delete folders;
  }

private:
  FolderServices* folders = nullptr;
  testsupport::ServiceStack gui;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new FtpServicesEnvironment);

}  // namespace
