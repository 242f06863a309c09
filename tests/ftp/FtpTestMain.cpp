// The folder services, the FTP site book among them, the window toolkit's services the progress
// window needs, and the progress window's manager exist once for the whole test program, on its
// main thread, in the order of start-up.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/dialogs/GuiProgressManager.h"
#include "foundation/SystemWatcher.h"
#include "support/ImageServiceStack.h"
#include "support/WindowServiceStack.h"

namespace {

class FtpServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    gui.Add<SystemWatcherManager>();
    testsupport::AddWindowServicesOnFoundation(gui);
    testsupport::AddImageServices(gui);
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
