// The folder services and the shell's services exist once for the whole test program, on its
// main thread, in the order of start-up; the main thread is initialised for COM.
#include <gtest/gtest.h>
#include <ole2.h>

#include "FolderServices.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "foundation/DirShellWatcher.h"
#include "foundation/SpecFolderList.h"

namespace {

class ShellFolderEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    OleInitialize(nullptr);
    services = new FolderServices();
    specs = new SpecFolderList();
    watchers = new DirShellWatcherManager();
    roots = new RootFolders();
    manager = new FolderManager();
  }
  void TearDown() override {
    manager->ReleaseRef();
    roots->ReleaseRef();
    watchers->ReleaseRef();
    specs->ReleaseRef();
    delete services;
    OleUninitialize();
  }

private:
  FolderServices* services = nullptr;
  SpecFolderList* specs = nullptr;
  DirShellWatcherManager* watchers = nullptr;
  RootFolders* roots = nullptr;
  FolderManager* manager = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ShellFolderEnvironment);

}  // namespace
