// The folder services and the text tables exist once for the whole test program, on its main
// thread.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "support/ServiceStack.h"

namespace {

class PanelServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    texts = new testsupport::ServiceStack();
    texts->Add<LangApi>();
    texts->Add<LangGui>();
  }
  void TearDown() override {
    delete texts;
    texts = nullptr;
    delete folders;
    folders = nullptr;
  }

private:
  FolderServices* folders = nullptr;
  testsupport::ServiceStack* texts = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PanelServicesEnvironment);

}  // namespace
