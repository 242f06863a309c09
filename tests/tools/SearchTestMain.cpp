// The services of the search tests, once for the whole program on its main thread: the folder
// model's, then the text tables and the main settings tree, whose file-view switches a search
// reads when it starts.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/sections/GuiConfig.h"
#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"

namespace {

class SearchEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    services = new testsupport::ServiceStack();
    services->Add<LangApi>();
    services->Add<LangGui>();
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

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SearchEnvironment);

}  // namespace
