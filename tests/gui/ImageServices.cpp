// The image services exist once for the test program, made in the order the toolkit's application
// base makes them at start-up and released in reverse. GDI+ is bound by each test that needs it,
// so that tests can bind a missing library as well.
#include <gtest/gtest.h>
#include <objbase.h>

#include "support/ServiceStack.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"

namespace {

class ImageServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    services.AtRelease([] { OleUninitialize(); });
    services.Add<Icons>();
    services.Add<IconManager>();
    services.Add<SharedImageCache>();
    services.Add<ImageManager>();
    services.Add<ResourceManager>();
    services.Add<GuiResourceManager>();
  }
  void TearDown() override { services.Clear(); }

private:
  testsupport::ServiceStack services;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ImageServicesEnvironment);

}  // namespace
