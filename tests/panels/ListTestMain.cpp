// The services of the folder list tests, once for the whole program on its main thread: the folder
// model, the text tables, the window runtime, the icons and thumbnails, the registries the lists join and the main settings
// tree with its command list.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/sections/GuiConfig.h"
#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "controls/views/ListViewableManager.h"
#include "folders/images/FileImageLoader.h"
#include "foundation/FileFormatManager.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderSortableManager.h"
#include "support/ImageServiceStack.h"
#include "support/ServiceStack.h"
#include "support/WindowServiceStack.h"

namespace listtest {

void SetVisibilityOptions(bool showHidden, bool showSystem) {
  ConfigFileView& view = *GuiConfig::Instance()->FileView.Get();
  view.ShowHidFiles->Value_Set(showHidden);
  view.ShowSysFiles->Value_Set(showSystem);
}

void SetTipOptions(bool always, bool ifNotDetails, bool ifTruncated) {
  ConfigFileView& view = *GuiConfig::Instance()->FileView.Get();
  view.ShowToolTipsAlways->Value_Set(always);
  view.ShowToolTipsIfNotDetails->Value_Set(ifNotDetails);
  view.ShowToolTipsIfTruncated->Value_Set(ifTruncated);
}

}  // namespace listtest

namespace {

class ListServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    services = new testsupport::ServiceStack();
    services->Add<LangApi>();
    services->Add<LangGui>();
    testsupport::AddWindowServicesOnFoundation(*services);
    testsupport::AddImageServices(*services);
    services->Add<FileFormatManager>();
    services->Add<GdiPlusWrapper>();
    services->Add<FileImageLoader>();
    services->Add<GuiImageManager>();
    services->Add<ThumbnailManager>();
    services->Add<ListViewableManager>();
    services->Add<FolderSortableManager>();
    services->Add<FolderBrowsableManager>();
    services->Add<GuiConfig>();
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

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ListServicesEnvironment);

}  // namespace
