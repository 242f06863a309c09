#pragma once
// The services of a panels test program, made once on its main thread: the folder model's, the
// panels' and then Settings (the main settings tree, or a bare command list).
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "PanelServiceStack.h"

namespace testsupport {

template <class Settings> class PanelTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    services = new ServiceStack();
    AddPanelServices(*services);
    services->Add<Settings>();
  }
  void TearDown() override {
    delete services;
    services = nullptr;
    delete folders;
    folders = nullptr;
  }

private:
  FolderServices* folders = nullptr;
  ServiceStack* services = nullptr;
};

}  // namespace testsupport
