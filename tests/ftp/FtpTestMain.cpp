// The folder services, the FTP site book among them, and the progress window's manager exist
// once for the whole test program, on its main thread, in the order of start-up.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "controls/GuiProgressManager.h"

namespace {

class FtpServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    gui = new GuiProgressManager();
  }
  void TearDown() override {
    gui->ReleaseRef();
    delete folders;
  }

private:
  FolderServices* folders = nullptr;
  GuiProgressManager* gui = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new FtpServicesEnvironment);

}  // namespace
