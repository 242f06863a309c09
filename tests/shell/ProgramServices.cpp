// The program's own services for a test program, made once through the application object's
// Init and ended through its Exit, without the main form: a test program that needs them adds
// this file to its sources.
#include <gtest/gtest.h>

#include "shell/KorvaneApp.h"
#include "support/PumpUntilIdle.h"

namespace {

class ProgramServices : public ::testing::Environment {
public:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
  }
  void TearDown() override {
    testsupport::PumpUntilIdle();
    app->Exit();
    app->ReleaseRef();
  }
  KorvaneApp* app = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ProgramServices);

}  // namespace
