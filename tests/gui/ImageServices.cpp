// The image services exist once for the test program, made in the order the toolkit's application
// base makes them at start-up and released in reverse. GDI+ is bound by each test that needs it,
// so that tests can bind a missing library as well.
#include <gtest/gtest.h>
#include <objbase.h>

#include "gui/resources/IconManager.h"
#include "support/ImageServiceStack.h"

namespace {

class ImageServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    services.AtRelease([] { OleUninitialize(); });
    services.Add<IconManager>();
    testsupport::AddImageServices(services);
  }
  void TearDown() override { services.Clear(); }

private:
  testsupport::ServiceStack services;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ImageServicesEnvironment);

}  // namespace
