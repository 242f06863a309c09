// The services of the panel controls' tests, made once on the main thread: the folder model's, the
// text tables, the window runtime with its images and resource libraries, and the registries.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "PanelServiceStack.h"
#include "controls/commands/CmdList.h"

namespace {

class PanelControlsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    services = new testsupport::ServiceStack();
    testsupport::AddPanelServices(*services);
    services->Add<CmdList>();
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
