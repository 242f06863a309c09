// The services of the operation dialogs' tests, made once in the order of start-up and released
// in reverse: the folders' (the dialogs resolve typed paths in the thread's tree), the program's
// name, the text tables, the window runtime with its image services, the stock buttons' captions
// and the command list whose captions and images (from the resource library) the dialogs take.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "foundation/Localizable.h"
#include "foundation/Monitors.h"
#include "foundation/ProgramInfo.h"
#include "foundation/SystemWatcher.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/Icon.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "support/WindowServiceStack.h"

namespace {

class OperDialogServices : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    stack.AtRelease([this] {
      delete folders;
      folders = nullptr;
    });
    ProgramInfo* info = stack.Add<ProgramInfo>();
    info->productName = L"Korvane";
    stack.Add<SystemWatcherManager>();
    stack.Add<LangApi>();
    stack.Add<LangGui>();
    testsupport::AddWindowServicesOnFoundation(stack);
    stack.Add<LocalizeManager>();
    stack.Add<Icons>();
    stack.Add<SharedImageCache>();
    stack.Add<ResourceManager>();
    stack.Add<GuiResourceManager>();
    stack.Add<CmdList>();
  }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
  FolderServices* folders = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new OperDialogServices);

}  // namespace
