// Copy (F5) and Move (F6) in the real main window with a folder browser on each side: the keys
// take the active list's selection to the other panel's folder, a drop names its own target and
// items (Shift moves), and a command that names only one of the two starts with neither. The
// tasks of codes 2 and 4 are replaced by one that keeps the record it was started with.
#include <gtest/gtest.h>

#include <vector>

#include "DispatchTestSupport.h"
#include "MainFormFixture.h"
#include "folders/FolderFd.h"
#include "folders/FolderPath.h"
#include "foundation/Strings.h"
#include "operations/OperTaskCopyMove.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/MainCtrl.h"

using namespace dispatchtest;

namespace {

// What a started task was given: its code, its sources' and its target's file paths.
struct StartRecord {
  int32_t code = 0;
  std::vector<std::wstring> sources;
  std::wstring target;
};
std::vector<StartRecord> started;

class RecordingTask : public OperTask {
protected:
  void Prepare() override {
    StartRecord s;
    s.code = Request.Code;
    for (int i = 0; i < Request.Sources.Count_Get(); ++i)
      s.sources.push_back(GetFolderFdPath(Request.Sources.Item_Get(i)).Text());
    if (!Request.Target.IsEmpty()) s.target = GetFolderFdPath(Request.Target.Folder_Get()).Text();
    started.push_back(s);
    Finish();
  }
};

class CopyMoveCommands : public MainFormFixture {
protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form = NewShownForm();
    for (int32_t code : {OperCodeCopy, OperCodeMove})
      OperTaskManager::Instance()->Creator_Set(code, []() -> OperTask* { return new RecordingTask(); });
    started.clear();
    ASSERT_NE(nullptr, Panel(1));
    ASSERT_NE(nullptr, Panel(2));
  }
  void TearDown() override {
    OperTaskCopyMove::Register(*OperTaskManager::Instance());
    if (form && form->Handle_Get()) form->DestroyHandle();
    MainFormFixture::TearDown();
  }
  FolderBrowser* Panel(uint32_t side) {
    ToolsCtrl* tools = form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(side);
    return dynamic_cast<FolderBrowser*>(tools->ActiveTool_Get());
  }
  void Show(FolderBrowser* panel, const std::wstring& path) {
    FolderPtr folder = Local(path);
    panel->Navigate(folder.As<FolderDirectory>());
    testsupport::PumpUntilIdle();
  }
  // The row of the panel's list named name.
  FolderBase* Row(FolderBrowser* panel, const wchar_t* name) {
    FolderListView* view = panel->List->View_Get();
    for (int k = 0; k < view->Count_Get(); ++k)
      if (FolderBase* folder = view->FolderAt(k))
        if (folder->Name_Get().Equals(name)) return folder;
    ADD_FAILURE() << "no row " << testsupport::Narrow(name);
    return nullptr;
  }
  KorvaneForm* form = nullptr;
};

TEST_F(CopyMoveCommands, KeysTakeTheSelectionToTheOtherPanel) {
  Box box(L"copycmd-keys");
  box.Dir(L"from");
  box.Dir(L"to");
  box.File(L"from\\a.txt");
  box.File(L"from\\b.txt");
  box.File(L"from\\c.txt");
  FolderBrowser* left = Panel(1);
  Show(left, box.At(L"from"));
  Show(Panel(2), box.At(L"to"));
  FolderListView* view = left->List->View_Get();
  view->SelectedFolders_Get().Select(Row(left, L"a.txt"));
  view->SelectedFolders_Get().Select(Row(left, L"c.txt"));
  SetFocus(view->Handle_Get());
  testsupport::PumpUntilIdle();

  for (uint32_t key : {VK_F5, VK_F6}) {
    started.clear();
    EXPECT_TRUE(CmdList::Instance()->ExecuteByKey(key, false, false, false));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(started.size(), 1u) << key;
    EXPECT_EQ(started[0].code, key == VK_F5 ? OperCodeCopy : OperCodeMove);
    EXPECT_EQ(started[0].sources, (std::vector<std::wstring>{box.At(L"from\\a.txt"), box.At(L"from\\c.txt")}));
    EXPECT_EQ(started[0].target, box.At(L"to"));
  }
}

// A drop copies, with Shift moves, the dragged files into the folder dropped on; a command that
// names a target without items (or items without a target) starts with neither.
TEST_F(CopyMoveCommands, DropsNameTheirOwnTargetAndItems) {
  Box box(L"copycmd-drop");
  box.Dir(L"into");
  box.File(L"one.txt");
  box.File(L"two.txt");
  Show(Panel(1), box.dir);
  Show(Panel(2), box.dir);
  FolderPtr into = Local(box.At(L"into"));
  Strings texts;
  texts.Add(box.At(L"one.txt").c_str());
  texts.Add(box.At(L"two.txt").c_str());
  for (bool shift : {false, true}) {
    started.clear();
    EXPECT_EQ(FolderBrowsable::DropIntoFolder(into.As<FolderDirectory>(), texts, FolderBrowsable::DragDrop, shift), 0);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(started.size(), 1u) << shift;
    EXPECT_EQ(started[0].code, shift ? OperCodeMove : OperCodeCopy);
    EXPECT_EQ(started[0].sources, (std::vector<std::wstring>{box.At(L"one.txt"), box.At(L"two.txt")}));
    EXPECT_EQ(started[0].target, box.At(L"into"));
  }

  for (bool withTarget : {true, false}) {
    started.clear();
    CommandArgs args;
    if (withTarget) args.Target.Assign(into.Folder_Get());
    else args.Items.Add(Local(box.At(L"one.txt")).Folder_Get());
    CmdList::ExecuteById(CmdType::Copy, &args);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(started.size(), 1u) << withTarget;
    EXPECT_TRUE(started[0].sources.empty()) << withTarget;
    EXPECT_TRUE(started[0].target.empty()) << withTarget;
  }
}

}  // namespace
