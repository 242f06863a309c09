// The last-used history and the remembered view modes, with unparented local items on the
// program's services and a clock of the test's own.
#include <gtest/gtest.h>

#include "config/sections/GuiConfig.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFileLocal.h"
#include "foundation/Holder.h"
#include "shell/KorvaneApp.h"
#include "services/FolderListViewManager.h"
#include "services/LastUsedHistoryManager.h"

namespace {

// The tests run the history and view mode managers on a fresh KorvaneApp, with directories hung
// under a drive C:. They move time by assigning clockNow, which the history manager reads through
// its Now pointer, then check the entries, their order and the change events. The view mode test
// uses the same tree but no time. The managers are fetched inside each test, after SetUp has
// initialised the app.
int64_t clockNow = 1000;
int64_t TestClock() { return clockNow; }

class Tools : public ::testing::Test {
protected:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
    // Now is static and outlives the fixture, so TearDown must put the earlier clock back.
    LastUsedHistoryManager::Now = TestClock;
    // clockNow is a global that keeps its value from test to test, so each one restarts it at
    // 1000.
    clockNow = 1000;
    top.Attach(new FolderDirLocal());
    drive.Attach(new FolderDirLocal());
    drive->PathName_Set(L"C:");
    top->Children.Add(drive.Get());
  }
  void TearDown() override {
    LastUsedHistoryManager::Now = saved;
    drive.Release();
    top.Release();
    app->Exit();
    app->ReleaseRef();
  }
  // A directory of drive C: (items outside a tree have an empty location).
  RefPtr<FolderBase> Dir(const wchar_t* name) {
    RefPtr<FolderDirLocal> d;
    d.Attach(new FolderDirLocal());
    d->PathName_Set(name);
    drive->Children.Add(d.Get());
    return RefPtr<FolderBase>(d.Get());
  }
  RefPtr<FolderDirLocal> top;
  RefPtr<FolderDirLocal> drive;
  KorvaneApp* app = nullptr;
  // Read while the fixture is constructed, before SetUp installs TestClock, so it holds the clock
  // to restore.
  int64_t (*saved)() = LastUsedHistoryManager::Now;
};

struct Events : Object {
  int count = 0;
  bool list = false, time = false;
  // The flags describe only the latest event, while count adds up over all of them.
  void On(Object*&, LastUsedHistoryManager::HistoryItemArgs& a) {
    ++count;
    list = a.ListChanged;
    time = a.TimeChanged;
  }
};

TEST_F(Tools, HistoryIsNewestFirstAndExpires) {
  LastUsedHistoryManager* history = LastUsedHistoryManager::Instance();
  RefPtr<Events> events;
  events.Attach(new Events());
  history->Changed.Bind(events.Get(), &Events::On);
  RefPtr<FolderBase> a = Dir(L"A"), b = Dir(L"B");
  history->Add(a.Get());
  history->Add(b.Get());
  EXPECT_EQ(1000, a->LastUsedTime);
  // The first entry again within one tick: nothing happens.
  int before = events->count;
  history->Add(b.Get());
  EXPECT_EQ(before, events->count);
  clockNow = 2000;
  // A known folder moves to the front instead of being entered twice, so the count stays 2.
  history->Add(a.Get());
  ASSERT_EQ(2, history->Items_Get().Count_Get());
  EXPECT_EQ(a.Get(), history->Items_Get()[0]->Item.Folder_Get());
  EXPECT_TRUE(events->list);
  EXPECT_TRUE(events->time);
  EXPECT_EQ(2000, a->LastUsedTime);

  // B was last used at 1000: it goes once the keep time has passed since, at the next recording.
  clockNow = 1000 + history->KeepTime;
  // B's age is now exactly KeepTime, which still keeps it; one tick more drops it.
  history->Add(a.Get());
  EXPECT_EQ(2, history->Items_Get().Count_Get());
  clockNow = 1001 + history->KeepTime;
  history->Add(a.Get());
  EXPECT_EQ(1, history->Items_Get().Count_Get());

  history->Clear();
  EXPECT_EQ(0, history->Items_Get().Count_Get());
  before = events->count;
  history->Clear();
  EXPECT_EQ(before, events->count);
  history->Changed.Unbind(events.Get());
}

TEST_F(Tools, HistoryDropsTheOldestAboveTheLimit) {
  LastUsedHistoryManager* history = LastUsedHistoryManager::Instance();
  std::vector<RefPtr<FolderBase>> dirs;
  for (int i = 0; i < 202; ++i) {
    clockNow = 1000 + i;
    // All the directories share one name, yet 201 entries remain, so entries are not merged by
    // name.
    dirs.push_back(Dir(L"D"));
    history->Add(dirs.back().Get());
  }
  // 201 entries were there before the last one: the oldest went first, 201 remain.
  ASSERT_EQ(201, history->Items_Get().Count_Get());
  EXPECT_EQ(dirs[201].Get(), history->Items_Get()[0]->Item.Folder_Get());
  EXPECT_EQ(dirs[1].Get(), history->Items_Get()[200]->Item.Folder_Get());
  history->Clear();
}

TEST_F(Tools, ViewModesAreRememberedPerFolder) {
  FolderListViewManager* views = FolderListViewManager::Instance();
  RefPtr<FolderBase> temp = Dir(L"Temp"), root = Dir(L"Root");
  EXPECT_EQ(ListViewType::Details, views->ViewType_Get(temp.Get()));
  views->ViewType_Set(temp.Get(), ListViewType::Icons);

  EXPECT_EQ(ListViewType::Icons, views->ViewType_Get(temp.Get()));
  EXPECT_EQ(ListViewType::Details, views->ViewType_Get(root.Get()));
  views->ViewType_Set(temp.Get(), ListViewType::Details);
  views->ViewType_Set(temp.Get(), ListViewType::Tiles);
  EXPECT_EQ(ListViewType::Tiles, views->ViewType_Get(temp.Get()));
  EXPECT_NE(FolderListViewManager::FolderKey(temp.Get()), FolderListViewManager::FolderKey(root.Get()));
  GuiConfig::Instance()->FileView->DefaultListViewType->Value_Set(ListViewType::List);
  // Without a folder the configured default is returned.
  EXPECT_EQ(ListViewType::List, views->ViewType_Get(nullptr));
  views->ViewType_Set(nullptr, ListViewType::Thumbs);
  // Root has no mode of its own: it follows the changed default, and neither its earlier read as
  // Details nor the set on null altered that.
  EXPECT_EQ(ListViewType::List, views->ViewType_Get(root.Get()));
}

}  // namespace
