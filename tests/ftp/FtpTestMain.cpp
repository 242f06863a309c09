// The folder services and the FTP services exist once for the whole test program, on its main
// thread, in the order of start-up.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "folders/ftp/FtpManager.h"
#include "folders/ftp/GuiProgressManager.h"
#include "foundation/CryptManager.h"
#include "foundation/InternetManager.h"
#include "foundation/ProgressHandler.h"

namespace {

class FtpServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    folders = new FolderServices();
    crypt = new CryptManager();
    internet = new InternetManager();
    progress = new ProgressHandlerManager();
    book = new FtpManager();
    gui = new GuiProgressManager();
  }
  void TearDown() override {
    gui->ReleaseRef();
    book->ReleaseRef();
    progress->ReleaseRef();
    internet->ReleaseRef();
    crypt->ReleaseRef();
    delete folders;
  }

private:
  FolderServices* folders = nullptr;
  CryptManager* crypt = nullptr;
  InternetManager* internet = nullptr;
  ProgressHandlerManager* progress = nullptr;
  FtpManager* book = nullptr;
  GuiProgressManager* gui = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new FtpServicesEnvironment);

}  // namespace
