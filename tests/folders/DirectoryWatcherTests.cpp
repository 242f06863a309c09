// Directory watchers on real folders: a shown directory follows the disk, bursts of changes
// collapse into few refreshes, and one kernel notification serves every watcher of a directory.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/DirectoryWatcher.h"
#include "support/Sandbox.h"

namespace {

// A local directory that counts its listings.
class CountingLocalDir : public FolderDirLocal {
public:
  int refreshes = 0;
  FolderBase* CreateInstance() override { return new CountingLocalDir(); }
  void DoRefresh(bool force) override {
    // Counted before the base class runs, so a forced call and one that finds nothing new both
    // count.
    ++refreshes;
    FolderDirLocal::DoRefresh(force);
  }
  // Children whose Exists flag is clear are left out, so the result compares directly with the
  // number of files on the disk.
  int Existing() {
    int n = 0;
    for (FolderBase* c = Children.First_Get(); c; c = c->Next_Get()) n += c->Exists_Get() ? 1 : 0;
    return n;
  }
};

// Sets the path but lists nothing; a test that needs the children listed first calls Refresh
// itself.
RefPtr<CountingLocalDir> DirAt(const std::wstring& path) {
  RefPtr<CountingLocalDir> dir;
  dir.Attach(new CountingLocalDir());
  dir->PathName_Set(path.c_str());
  return dir;
}

class Watching : public ::testing::Test {
protected:
  void SetUp() override {
    base = testsupport::FreshDir(L"folders-watch");
    manager = DirectoryWatcherManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The manager is a shared instance that outlives a test, so the tests compare against this
    // starting count and not against zero.
    watchesBefore = manager->WatchCount_Get();
  }
  void TearDown() override {
    // Waiting messages are handled while the folder still exists, before it is removed.
    PumpWaiting();
    testsupport::RemoveTree(base);
  }
  std::wstring base;
  DirectoryWatcherManager* manager = nullptr;
  int watchesBefore = 0;
};

}  // namespace

TEST_F(Watching, ManyWritesBecomeFewRefreshesAndTheLastShowsAll) {
  auto dir = DirAt(base);
  dir->Refresh(true);
  FolderPtr panel(dir.Get());
  panel.Open_Set(true);
  ASSERT_NE(dir->Watcher_Get(), nullptr);
  EXPECT_TRUE(dir->Watcher_Get()->Started_Get());
  // Taken after the explicit refresh and the opening, so their listings stay out of the difference
  // computed below.
  int before = dir->refreshes;

  const int files = 200;
  for (int i = 0; i < files; ++i) testsupport::WriteFileBytes(base + L"\\f" + std::to_wstring(i), "x");
  // Waits for the children and not for a number of refreshes, since how the 200 writes fall into
  // bursts varies from run to run.
  bool all = PumpUntil([&] { return dir->Existing() == files; });
  PumpFor(300);  // let late signals arrive
  EXPECT_TRUE(all) << dir->Existing() << " of " << files << " files shown";
  int refreshes = dir->refreshes - before;
  // The test calls no Refresh after the snapshot, so at least one must have come from the watcher;
  // the upper limit of 20 allows one for every ten writes.
  EXPECT_GE(refreshes, 1);
  EXPECT_LE(refreshes, 20) << "far fewer refreshes than writes";

  panel.Open_Set(false);
  EXPECT_EQ(dir->Watcher_Get(), nullptr) << "closing drops the watcher";
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore);
  int closed = dir->refreshes;
  testsupport::WriteFileBytes(base + L"\\late", "x");
  PumpFor(300);
  EXPECT_EQ(dir->refreshes, closed) << "a closed directory is not refreshed by the disk";
}

TEST_F(Watching, PanelsOfOneDirectoryShareOneNotification) {
  auto left = DirAt(base);
  auto right = DirAt(base);
  // In "S:\folders-watch..." the first three characters are "S:\" and "folders" fills positions 3
  // to 9, so the rest resumes at 10. Another sandbox root or folder name needs other offsets.
  auto otherCase = DirAt(base.substr(0, 3) + L"FOLDERS" + base.substr(10));  // S:\FOLDERS-watch-...
  FolderPtr leftPanel(left.Get()), rightPanel(right.Get()), casePanel(otherCase.Get());
  leftPanel.Open_Set(true);
  rightPanel.Open_Set(true);
  // Two open panels with the same path text add one watch, not two.
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore + 1);
  casePanel.Open_Set(true);
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore + 2) << "a path that differs in case is another watch";
  casePanel.Open_Set(false);

  leftPanel.Open_Set(false);
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore + 1) << "the other panel keeps the watch";
  // Listed before the write, so new.txt can only enter the children through the watch that
  // outlived the left panel.
  right->Refresh(true);
  testsupport::WriteFileBytes(base + L"\\new.txt", "x");
  EXPECT_TRUE(PumpUntil([&] { return right->Children.Find(L"new.txt", 0x0B) != nullptr; }));
  // The left directory was closed before the file appeared, so the shared notification must no
  // longer reach it.
  EXPECT_EQ(left->Children.Find(L"new.txt", 0x0B), nullptr);
  rightPanel.Open_Set(false);
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore);
}

TEST_F(Watching, RestartLeavesTheOldWatchAndMissingPathsAreQuiet) {
  std::wstring other = base + L"\\other";
  ASSERT_TRUE(CreateDirectoryW(other.c_str(), nullptr));
  RefPtr<DirectoryWatcher> watcher;
  watcher.Attach(new DirectoryWatcher());
  auto events = NewCounter();
  events->Listen(watcher->Changed);
  EXPECT_TRUE(watcher->Start(base.c_str(), false, FolderDirLocal::WatchFilter));
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore + 1);
  // The same watcher starts again without being stopped first: its subscription moves to the new
  // path, so the count stays one above the start instead of two.
  EXPECT_TRUE(watcher->Start(other.c_str(), false, FolderDirLocal::WatchFilter));
  // An assertion that ends the test, because the next line uses the count minus one as an index
  // and expects the newest watch at the end.
  ASSERT_EQ(manager->WatchCount_Get(), watchesBefore + 1) << "the old watch closed with its last subscriber";
  EXPECT_EQ(W(manager->Watch_Get(manager->WatchCount_Get() - 1)->path), other);

  testsupport::WriteFileBytes(other + L"\\x", "x");
  EXPECT_TRUE(PumpUntil([&] { return events->count > 0; }));

  RefPtr<DirectoryWatcher> missing;
  missing.Attach(new DirectoryWatcher());
  auto missingEvents = NewCounter();
  missingEvents->Listen(missing->Changed);
  // Start reports success even for a path that does not exist, so its result cannot tell a caller
  // whether the folder is there.
  EXPECT_TRUE(missing->Start((base + L"\\does-not-exist").c_str(), false, FolderDirLocal::WatchFilter));
  PumpFor(200);
  EXPECT_EQ(missingEvents->count, 0);
  // Dropping the last references must end the subscriptions; the two event counters are still in
  // scope here and must not keep a watch alive.
  missing.Release();
  watcher.Release();
  EXPECT_EQ(manager->WatchCount_Get(), watchesBefore);
}
