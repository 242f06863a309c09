// The services the command model and the menus use, made once for the test program in the order
// of start-up and released in reverse: the foundation's and the folders' (the shell's menus are
// asked for folder items), the text tables, the window runtime and the image services with the
// resource libraries beside the test. The menu router is the window procedure's handler of menu
// messages.
#include <gtest/gtest.h>
#include <objbase.h>

#include "FolderServices.h"
#include "settings/texts/LangApi.h"
#include "settings/texts/LangGui.h"
#include "controls/commands/MenuItem.h"
#include "foundation/Monitors.h"
#include "foundation/SystemWatcher.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/Theme.h"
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
    folders = new FolderServices();
    stack.AtRelease([this] {
      delete folders;
      folders = nullptr;
    });
    stack.Add<SystemWatcherManager>();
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
    stack.Add<Theme>();
    stack.Add<ResourceManager>();
    stack.Add<SkinManager>();
    stack.Add<GuiResourceManager>();
    stack.Add<WidgetManager>();
    stack.Add<ToolTipManager>();
    stack.Add<SharedDcList>();
    MenuItem::InstallRouter();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
  FolderServices* folders = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ControlsServices);

}  // namespace
