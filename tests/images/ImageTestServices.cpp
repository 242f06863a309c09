// The folder services and the toolkit's image services exist once for the test program, made in
// the order of start-up and released in reverse. GDI+ and the icon and thumbnail services are made
// by each test, so tests can watch them start and end.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "foundation/FileFormatManager.h"
#include "foundation/SharedFoldersManager.h"
#include "gui/resources/IconManager.h"
#include "support/ImageServiceStack.h"

namespace {

class ImageServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    services.Add<IconManager>();
    testsupport::AddImageServices(services);
    services.Add<FileFormatManager>();
    services.Add<SharedFoldersManager>();
  }
  void TearDown() override {
    services.Clear();
    delete folders;
    folders = nullptr;
  }

private:
  FolderServices* folders = nullptr;
  testsupport::ServiceStack services;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ImageServicesEnvironment);

}  // namespace
