// Copy (F5) and Move (F6) in the real main window with a folder browser on each side: the keys
// take the active list's selection to the other panel's folder, a drop names its own target and
// items (Shift moves), and a command that names only one of the two starts with neither. The
// tasks of codes 2 and 4 are replaced by one that keeps the record it was started with. Delete,
// pressed for real beside a multi-rename tab, goes to the list that has the keyboard focus.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "DispatchTestSupport.h"
#include "controls/DialogTestSupport.h"
#include "ShownPanelsFixture.h"
#include "controls/commands/ToolsCtrl.h"
#include "folders/FolderFd.h"
#include "folders/FolderPath.h"
#include "foundation/Strings.h"
#include "gui/WindowMap.h"
#include "operations/OperAskDlgDelete.h"
#include "operations/OperTaskCopyMove.h"
#include "operations/OperTaskManager.h"
#include "panels/DirFolderList.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/MainCtrl.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "tools/MultiRenameTool.h"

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

class CopyMoveCommands : public ShownPanelsFixture {
protected:
  void SetUp() override {
    ShownPanelsFixture::SetUp();
    for (int32_t code : {OperCodeCopy, OperCodeMove})
      OperTaskManager::Instance()->Creator_Set(code, []() -> OperTask* { return new RecordingTask(); });
    started.clear();
    ASSERT_NE(nullptr, Panel(1));
    ASSERT_NE(nullptr, Panel(2));
  }
  void TearDown() override {
    OperTaskCopyMove::Register(*OperTaskManager::Instance());
    ShownPanelsFixture::TearDown();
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

// Pack, unpack, split and combine take the active list's selection to the other panel's folder:
// each reaches its own dialog, and OK there runs its real task to the files it makes.
TEST_F(CopyMoveCommands, ArchiveAndPartCommandsReachTheirDialogsAndTasks) {
  Box box(L"copycmd-pack");
  for (const wchar_t* dir : {L"from", L"to", L"unpacked", L"parts", L"split", L"joined"}) box.Dir(dir);
  std::string text(5000, 't');
  testsupport::WriteFileBytes(box.At(L"from\\a.txt"), text);
  box.File(L"from\\b.txt");
  for (int n = 1; n <= 3; ++n) testsupport::WriteFileBytes(box.At(L"parts\\c.bin.00" + std::to_wstring(n)), std::string(10, 'a' + n));
  struct Case {
    const char* name;
    CmdType id;
    const wchar_t* from;
    std::vector<const wchar_t*> selected;
    const wchar_t* to;
    std::function<bool()> made;
  } const cases[] = {
      {"Pack", CmdType::Pack, L"from", {L"a.txt", L"b.txt"}, L"to", [&] { return testsupport::ReadFileBytes(box.At(L"to\\from.zip")).size() > 22; }},
      {"Unpack", CmdType::Unpack, L"to", {L"from.zip"}, L"unpacked",
       [&] { return testsupport::ReadFileBytes(box.At(L"unpacked\\a.txt")) == text && testsupport::ReadFileBytes(box.At(L"unpacked\\b.txt")) == "data"; }},
      {"SplitFile", CmdType::SplitFile, L"from", {L"a.txt"}, L"split",
       [&] {
         std::string parts;
         for (const wchar_t* n : {L"1", L"2", L"3"}) parts += testsupport::ReadFileBytes(box.At(L"split\\a.txt.00" + std::wstring(n)));
         return parts == text && GetFileAttributesW(box.At(L"split\\a.txt.004").c_str()) == INVALID_FILE_ATTRIBUTES;
       }},
      {"CombineFiles", CmdType::CombineFiles, L"parts", {L"c.bin.002"}, L"joined",
       [&] { return testsupport::ReadFileBytes(box.At(L"joined\\c.bin")) == std::string(10, 'b') + std::string(10, 'c') + std::string(10, 'd'); }},
  };
  FolderBrowser* left = Panel(1);
  std::set<std::wstring> titles;
  for (const Case& c : cases) {
    Show(left, box.At(c.from));
    Show(Panel(2), box.At(c.to));
    FolderListView* view = left->List->View_Get();
    for (const wchar_t* name : c.selected) view->SelectedFolders_Get().Select(Row(left, name));
    view->FocusedFolder_Set(Row(left, c.selected[0]));
    SetFocus(view->Handle_Get());
    testsupport::PumpUntilIdle();
    std::wstring title;
    DWORD gui = GetCurrentThreadId();
    // The task's dialog runs its own loop: the script presses its OK from there, or ends it.
    dlgtest::Script script({[&] {
                             HWND dialog = dlgtest::FindThreadWindow(gui, L"#32770");
                             if (!dialog) return false;
                             wchar_t caption[128] = {};
                             GetWindowTextW(dialog, caption, 128);
                             title = caption;
                             PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                             return true;
                           }},
                           [&] {
                             if (HWND dialog = dlgtest::FindThreadWindow(gui, L"#32770")) EndDialog(dialog, IDCANCEL);
                           });
    CmdList::ExecuteById(c.id, nullptr);
    EXPECT_TRUE(testsupport::PumpUntil([] { return OperTaskManager::Instance()->RunningCount_Get() == 0; })) << c.name;
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(script.GaveUp()) << c.name;
    EXPECT_FALSE(title.empty()) << c.name;
    titles.insert(title);
    EXPECT_TRUE(c.made()) << c.name;
  }
  EXPECT_EQ(titles.size(), 4u) << "each command has a dialog of its own";
}

// With a multi-rename tab shown on the other side, Delete pressed in the focused file list brings
// the delete dialog for its selection (No keeps the file), and the tab keeps its rows; pressed in
// the focused multi-rename list it takes the selected row out of that list and deletes nothing.
TEST_F(CopyMoveCommands, DeleteKeyGoesToTheFocusedListBesideAMultiRenameTab) {
  Box box(L"copycmd-mrdelete");
  box.File(L"a.txt");
  box.File(L"b.txt");
  FolderBrowser* left = Panel(1);
  Show(Panel(2), box.dir);
  Show(left, box.dir);
  // The right list active first, then the left one: the tab goes to the side left before.
  SetFocus(Panel(2)->List->View_Get()->Handle_Get());
  testsupport::PumpUntilIdle();
  FolderListView* view = left->List->View_Get();
  view->SelectedFolders_Get().Select(Row(left, L"a.txt"));
  view->FocusedFolder_Set(Row(left, L"a.txt"));
  SetFocus(view->Handle_Get());
  testsupport::PumpUntilIdle();
  CmdList::ExecuteById(CmdType::MultiRename, nullptr);
  testsupport::PumpUntilIdle();
  auto* tool = dynamic_cast<MultiRenameTool*>(Side(2)->ActiveTool_Get());
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->IsShown());
  ASSERT_EQ(tool->List->Count_Get(), 1);

  // Presses Delete in focus until done holds; a delete dialog is answered with No and its question
  // kept, also one that should not have come.
  DWORD gui = GetCurrentThreadId();
  std::wstring question;
  auto pressDelete = [&](HWND focus, const std::function<bool()>& done) {
    question.clear();
    SetForegroundWindow(form->Handle_Get());
    SetFocus(focus);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(GetFocus(), focus);
    dlgtest::Script script({[&] {
      auto* dialog = dynamic_cast<OperAskDlgDelete*>(WindowMap::Find(dlgtest::FindThreadWindow(gui, L"#32770")));
      if (!dialog) return false;
      question = dialog->Question->GetText().Text();
      SendMessageW(dialog->Handle_Get(), WM_COMMAND, IDNO, 0);
      return true;
    }});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dlgtest::PressKeyInto(form->Handle_Get(), VK_DELETE); }));
    EXPECT_TRUE(testsupport::PumpUntil(done));
    EXPECT_TRUE(testsupport::PumpUntil([] { return OperTaskManager::Instance()->RunningCount_Get() == 0; }));
    testsupport::PumpUntilIdle();
  };

  view->SelectedFolders_Get().Clear();
  view->SelectedFolders_Get().Select(Row(left, L"b.txt"));
  pressDelete(view->Handle_Get(), [&] { return !question.empty(); });
  EXPECT_EQ(question, L"Are you sure you want to delete the file \"b.txt\"?") << "the file list's Delete";
  EXPECT_EQ(tool->List->Count_Get(), 1);
  EXPECT_TRUE(testsupport::ReadFileBytes(box.At(L"b.txt")) == "data");

  tool->List->SelectedFolders_Get().Select(tool->List->FolderAt(0));
  pressDelete(tool->List->Handle_Get(), [&] { return tool->List->Count_Get() == 0; });
  EXPECT_EQ(question, L"") << "the multi-rename list's Delete";
  EXPECT_EQ(tool->List->Count_Get(), 0);
  for (const wchar_t* name : {L"a.txt", L"b.txt"}) EXPECT_TRUE(testsupport::ReadFileBytes(box.At(name)) == "data");
}

}  // namespace
