// The folder model's services for the tools' models: their change events are posted to this (the
// GUI) thread and delivered when the test pumps, and favourites resolve their folders here.
#include <gtest/gtest.h>

#include "FolderServices.h"

namespace {

class ToolServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override { services = new FolderServices(); }
  void TearDown() override {
    delete services;
    services = nullptr;
  }

private:
  FolderServices* services = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ToolServicesEnvironment);

}  // namespace
