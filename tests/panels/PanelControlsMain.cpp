// The services of the panel controls' tests, made once on the main thread: the folder model's, the
// text tables, the window runtime with its images and resource libraries, and the registries.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "controls/views/ListViewableManager.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/Localizable.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderSortableManager.h"
#include "support/ImageServiceStack.h"
#include "support/ServiceStack.h"
#include "support/WindowServiceStack.h"

namespace {

class PanelControlsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    services = new testsupport::ServiceStack();
    services->Add<LangApi>();
    services->Add<LangGui>();
    testsupport::AddWindowServicesOnFoundation(*services);
    services->Add<LocalizeManager>();
    testsupport::AddImageServices(*services);
    services->Add<CmdList>();
    services->Add<FileImageLoader>();
    services->Add<GuiImageManager>();
    services->Add<ListViewableManager>();
    services->Add<FolderSortableManager>();
    services->Add<FolderBrowsableManager>();
  }
  void TearDown() override {
    delete services;
    services = nullptr;
    delete folders;
    folders = nullptr;
  }

private:
  FolderServices* folders = nullptr;
  testsupport::ServiceStack* services = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PanelControlsEnvironment);

}  // namespace
