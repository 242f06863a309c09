// The folder services and the text tables exist once for the whole test program, on its main
// thread.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "settings/texts/LangApi.h"
#include "settings/texts/LangGui.h"
#include "controls/views/ListViewableManager.h"
#include "panels/FolderSortableManager.h"
#include "support/ServiceStack.h"
#include "support/WindowServiceStack.h"

namespace {

// The test framework runs SetUp before the first test and TearDown after the last, so all tests
// share one set of services.
class PanelServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    texts = new testsupport::ServiceStack();
    texts->Add<LangApi>();
    texts->Add<LangGui>();
    testsupport::AddWindowServicesOnFoundation(*texts);
    texts->Add<ListViewableManager>();
    texts->Add<FolderSortableManager>();
  }
  // Takes things down in reverse: the stack, which was filled after the folder services were made,
  // is deleted before them.
  void TearDown() override {
    delete texts;
    texts = nullptr;
    delete folders;
    folders = nullptr;
  }

private:
  FolderServices* folders = nullptr;
  // Holds more than the texts: the window services and the two managers are added to it too.
  testsupport::ServiceStack* texts = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PanelServicesEnvironment);

}  // namespace
