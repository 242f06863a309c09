// The services of the folder browser tests, once for the whole program on its main thread: those
// of the folder lists with the main settings tree, then the panel registry, the last-used history
// and the remembered view modes.
#include "PanelTestEnvironment.h"
#include "config/sections/GuiConfig.h"
#include "panels/FolderBrowserManager.h"
#include "services/FolderListViewManager.h"
#include "services/LastUsedHistoryManager.h"

namespace {

class BrowserEnvironment : public testsupport::PanelTestEnvironment<GuiConfig> {
public:
  void SetUp() override {
    PanelTestEnvironment::SetUp();
    extra = new testsupport::ServiceStack();
    extra->Add<FolderBrowserManager>();
    extra->Add<LastUsedHistoryManager>();
    extra->Add<FolderListViewManager>();
  }
  void TearDown() override {
    delete extra;
    extra = nullptr;
    PanelTestEnvironment::TearDown();
  }

private:
  testsupport::ServiceStack* extra = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new BrowserEnvironment);

}  // namespace
