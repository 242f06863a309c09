// The folder services exist once for the whole test program, on its main thread.
#include <gtest/gtest.h>

#include "FolderServices.h"

namespace {

class PanelServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override { services = new FolderServices(); }
  void TearDown() override {
    delete services;
    services = nullptr;
  }

private:
  FolderServices* services = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PanelServicesEnvironment);

}  // namespace
