// The history tab in a real window over sandbox folders, on the program's services and a clock of
// the test's own: newest first, rebuilt after every change of the history, folders that are gone
// left out, and what dragging files over its rows offers.
#include <gtest/gtest.h>
#include <windows.h>

#include "ListTestSupport.h"
#include "folders/FolderDirectory.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "tools/HistoryTool.h"

namespace {

using Shown = listtest::ShownCtrl<HistoryTool>;

int64_t clockNow = 1000;
int64_t TestClock() { return clockNow; }

std::string Rows(HistoryTool& tool) { return listtest::RowNames(*tool.List_Get()->View_Get()); }

TEST(HistoryTool, NewestFirstRebuiltOnEveryChangeWithoutFoldersThatAreGone) {
  LastUsedHistoryManager* history = LastUsedHistoryManager::Instance();
  ASSERT_NE(history, nullptr);
  int64_t (*clock)() = LastUsedHistoryManager::Now;
  LastUsedHistoryManager::Now = TestClock;
  history->Clear();
  std::wstring root = testsupport::FreshDir(L"history-tab");
  for (const wchar_t* name : {L"\\alpha", L"\\beta", L"\\gamma"}) CreateDirectoryW((root + name).c_str(), nullptr);
  testsupport::WriteFileBytes(root + L"\\notes.txt", "notes");
  FolderPtr alpha = listtest::Local(root + L"\\alpha"), beta = listtest::Local(root + L"\\beta"),
            gamma = listtest::Local(root + L"\\gamma"), notes = listtest::Local(root + L"\\notes.txt");
  ASSERT_FALSE(alpha.IsEmpty() || beta.IsEmpty() || gamma.IsEmpty() || notes.IsEmpty());

  Shown shown(560, 300);
  HistoryTool& tool = *shown.ctrl;
  for (FolderPtr* visit : {&alpha, &beta, &notes, &gamma}) {
    clockNow += 10;
    history->Add(visit->Folder_Get());
  }
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Rows(tool), "gamma|notes.txt|beta|alpha");
  clockNow += 10;
  history->Add(alpha.Folder_Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Rows(tool), "alpha|gamma|notes.txt|beta") << "a visit goes to the top";

  // Files dragged over a listed folder are offered to be copied, with Shift moved; over a file
  // row nothing is offered.
  FolderListView* view = tool.List_Get()->View_Get();
  ItemDropArgs over;
  over.Kind = DragDropArgs::DragOver;
  over.Files.Add((root + L"\\notes.txt").c_str());
  over.Index = 1;  // gamma
  tool.List_Get()->ItemDrop.Invoke(over);
  EXPECT_EQ(over.Effect, DROPEFFECT_COPY);
  BYTE keys[256];
  GetKeyboardState(keys);
  BYTE shift = keys[VK_SHIFT];
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  over.Effect = 0;
  tool.List_Get()->ItemDrop.Invoke(over);
  EXPECT_EQ(over.Effect, DROPEFFECT_MOVE);
  keys[VK_SHIFT] = shift;
  SetKeyboardState(keys);
  over.Effect = 0;
  over.Index = 2;  // notes.txt
  tool.List_Get()->ItemDrop.Invoke(over);
  EXPECT_EQ(over.Effect, 0);
  EXPECT_EQ(view->Count_Get(), 4);

  // A folder that is gone leaves at the next rebuild; Clear empties the list.
  ASSERT_TRUE(RemoveDirectoryW((root + L"\\beta").c_str()));
  if (auto* parent = dynamic_cast<FolderDirectory*>(beta->Parent_Get())) parent->Refresh(true);
  ASSERT_FALSE(beta->Exists_Get());
  clockNow += 10;
  history->Add(notes.Folder_Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Rows(tool), "notes.txt|alpha|gamma");
  history->Clear();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Rows(tool), "");
  LastUsedHistoryManager::Now = clock;
}

}  // namespace
