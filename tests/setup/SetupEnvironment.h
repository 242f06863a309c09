#pragma once
// The setup's application services for a whole test program: made before the first test,
// released after the last.
#include <gtest/gtest.h>

#include "setup/InstallInfo.h"
#include "setup/InstallerApp.h"
#include "setup/InstallerForm.h"

namespace setuptest {

class SetupEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    app.Attach(new setup::InstallerApp());
    app->Init();
  }
  void TearDown() override {
    app->Info.Release();
    app->Exit();
    app.Release();
  }
  RefPtr<setup::InstallerApp> app;
};

}  // namespace setuptest
