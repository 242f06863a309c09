// The multi-rename tab in a real window over sandbox folders, on the program's own services: new
// names that follow the form and the order shown, the rows that Delete and a finished rename take
// away, the names refused before anything starts, and a renumbering chain that keeps every byte.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "../operations/RenameTestSupport.h"
#include "../controls/ControlShots.h"
#include "ListTestSupport.h"
#include "config/dialogs/ShowMessageBox.h"
#include "folders/FolderDirFd.h"
#include "operations/OperTaskManager.h"
#include "operations/OperTaskRename.h"
#include "support/BoxCatcher.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "tools/MultiRenameTool.h"

namespace {

using renametest::List;
using renametest::Listing;
using renametest::Make;
using Shown = listtest::ShownCtrl<MultiRenameTool>;

// A folder of files made from a listing, and its items in this thread's tree.
struct Fixture {
  Fixture(const wchar_t* name, const Listing& files) : dir(testsupport::FreshDir(name)) { Make(dir, files); }
  FolderPtr At(const wchar_t* name) const { return listtest::Local(dir + L"\\" + name); }
  // The items of the names, in order, held by the list.
  FolderPtrList& Items(std::initializer_list<const wchar_t*> names) {
    held.Count_Set(0);
    for (const wchar_t* name : names) {
      FolderPtr item = At(name);
      EXPECT_FALSE(item.IsEmpty()) << testsupport::Narrow(name);
      if (!item.IsEmpty()) held.Add(item.Folder_Get());
    }
    return held;
  }
  FolderPtrList held;
  std::wstring dir;
};

// The new names of the rows in the order shown, joined by "|".
std::string NewNames(MultiRenameTool& tool) {
  std::string out;
  FolderListBase::FolderList& rows = tool.List->Folders_Get();
  for (int i = 0; i < rows.Count_Get(); ++i)
    out += (i ? "|" : "") + testsupport::Narrow(rows.Item_Get(i)->NewName.Text());
  return out;
}

// What a person sees of the Rename button: its window's enabled state.
bool RenameEnabled(MultiRenameTool& tool) {
  HWND button = tool.RenameButton->Handle_Get();
  return button && IsWindowEnabled(button);
}

void SetPattern(MultiRenameTool& tool, const wchar_t* name, const wchar_t* extension = L"[e]") {
  tool.Options->NamePattern->SetText(name);
  tool.Options->ExtensionPattern->SetText(extension);
  testsupport::PumpUntilIdle();
}

class Finished : public Object {
public:
  Finished() { OperTaskManager::Instance()->TaskFinished.Bind(this, &Finished::On); }
  ~Finished() override { OperTaskManager::Instance()->TaskFinished.Unbind(this); }
  void On(Object*&, OperTaskArgs&) { ++count; }
  int count = 0;
};

TEST(MultiRenameTool, NamesFollowTheFormInTheOrderShownAndDeleteOnlyTakesRowsOut) {
  Fixture files(L"mr-form", {{L"c.txt", "c"}, {L"a.txt", "a"}, {L"b.txt", "b"}, {L".profile", "p"}, {L"sub", "<dir>"}});
  Shown shown(640, 420);
  MultiRenameTool& tool = *shown.ctrl;
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(RenameEnabled(tool)) << "nothing listed, nothing to rename";
  FolderPtrList& items = files.Items({L"c.txt", L"a.txt", L"sub", L"b.txt"});
  EXPECT_TRUE(tool.List->AddItems(items));
  EXPECT_FALSE(tool.List->AddItems(items)) << "each file once";
  testsupport::PumpUntilIdle();
  EXPECT_EQ(NewNames(tool), "a.txt|b.txt|c.txt") << "the folder is not added; new names start as the old";
  EXPECT_TRUE(RenameEnabled(tool));

  SetPattern(tool, L"[c]");
  EXPECT_EQ(NewNames(tool), "001.txt|002.txt|003.txt");
  DibMemDc picture;
  EXPECT_TRUE(controltest::ShootClient(tool.Handle_Get(), picture, L"tools-multi-rename.png"));

  // A placeholder from the part menu goes over the selection, else at the end.
  tool.Options->NamePattern->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  tool.Options->InsertPart(tool.Options->NamePart.Get(), 0);
  EXPECT_STREQ(tool.Options->NamePattern->GetText().Text(), L"[n]");
  tool.Options->NamePattern->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
  tool.Options->InsertPart(tool.Options->NamePart.Get(), 2);
  EXPECT_STREQ(tool.Options->NamePattern->GetText().Text(), L"[n][c]");
  testsupport::PumpUntilIdle();
  EXPECT_EQ(NewNames(tool), "a001.txt|b002.txt|c003.txt");

  // A name that comes out empty keeps the file's own.
  tool.List->AddItems(files.Items({L".profile"}));
  SetPattern(tool, L"[n]");
  EXPECT_EQ(NewNames(tool), ".profile|a.txt|b.txt|c.txt");

  // Setting the names is no change of the rows: nothing more is worked out once idle.
  int passes = tool.Recomputed_Get();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(tool.Recomputed_Get(), passes);

  // Delete in the focused list takes the two selected rows out; the files stay.
  SetFocus(tool.List->Handle_Get());
  testsupport::PumpUntilIdle();
  FolderListBase::FolderList& rows = tool.List->Folders_Get();
  tool.List->SelectedFolders_Get().Select(rows.Item_Get(1));
  tool.List->SelectedFolders_Get().Select(rows.Item_Get(2));
  KeyArgs del;
  del.Key = VK_DELETE;
  tool.List->OnKeyDown(del);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(NewNames(tool), ".profile|c.txt");
  EXPECT_EQ(List(files.dir).size(), 5u);
  EXPECT_TRUE(RenameEnabled(tool));

  // Deleting the last rows leaves nothing to rename.
  tool.List->SelectedFolders_Get().Select(rows.Item_Get(0));
  tool.List->SelectedFolders_Get().Select(rows.Item_Get(1));
  tool.List->OnKeyDown(del);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(rows.Count_Get(), 0);
  EXPECT_FALSE(RenameEnabled(tool));
}

TEST(MultiRenameTool, TwoTabsOnOneFileEachShowTheirOwnNamesWhenShown) {
  Fixture files(L"mr-tabs", {{L"a.txt", "a"}});
  Shown first(500, 400), second(500, 400);
  FolderPtrList& items = files.Items({L"a.txt"});
  first.ctrl->List->AddItems(items);
  second.ctrl->List->AddItems(items);
  SetPattern(*first.ctrl, L"one");
  second.Hide();
  SetPattern(*second.ctrl, L"two");
  EXPECT_EQ(NewNames(*first.ctrl), "one.txt");
  second.Show();
  EXPECT_EQ(NewNames(*second.ctrl), "two.txt");
  first.Hide();
  first.Show();
  EXPECT_EQ(NewNames(*first.ctrl), "one.txt");
}

TEST(MultiRenameTool, NamesAFolderCannotTakeStopTheRenameBeforeItStarts) {
  Fixture files(L"mr-refused", {{L"a.txt", "a"}, {L"B.txt", "b"}, {L"c.txt", "c"}});
  Listing before = List(files.dir);
  Shown shown(500, 400);
  MultiRenameTool& tool = *shown.ctrl;
  tool.List->AddItems(files.Items({L"a.txt", L"B.txt", L"c.txt"}));
  testsupport::PumpUntilIdle();
  // A clash names both files and the name they would share; a name the folder cannot take names
  // its file.
  struct Case {
    const wchar_t *name, *extension, *refused, *sharedWith, *shared;
  } cases[] = {
      {L"photo", L"[e]", L"B.txt", L"a.txt", L"photo.txt"},  // every file would be photo.txt
      {L"[N]", L"", nullptr, nullptr, nullptr},               // a, B and c: no clash
      {L"A", L"TXT", L"B.txt", L"a.txt", L"A.TXT"},           // a.txt kept as A.TXT, then B.txt: names differ only in case
      {L"x?[n]", L"[e]", L"a.txt", nullptr, nullptr},         // a wildcard
      {L"[n].", L"", L"a.txt", nullptr, nullptr},             // a trailing dot
  };
  auto refusalOf = [&](const Case& c) {
    if (!c.sharedWith) return L"Cannot rename \"" + files.dir + L"\\" + c.refused + L"\"!";
    return L"Cannot rename: \"" + files.dir + L"\\" + c.sharedWith + L"\" and \"" + files.dir + L"\\" + c.refused +
           L"\" would both be named \"" + c.shared + L"\"!";
  };
  for (const Case& c : cases) {
    SetPattern(tool, c.name, c.extension);
    OperTaskParams params;
    String refusal;
    bool built = tool.BuildRename(params, refusal);
    if (!c.refused) {
      EXPECT_TRUE(built) << testsupport::Narrow(c.name);
      continue;
    }
    EXPECT_FALSE(built) << testsupport::Narrow(c.name);
    EXPECT_STREQ(refusal.Text(), refusalOf(c).c_str()) << testsupport::Narrow(c.name);
  }

  // Through the button: one box, no task, nothing touched.
  Finished finished;
  SetPattern(tool, L"photo");
  {
    testsupport::BoxCatcher boxes(IDOK, L"tools-multi-rename-refused.png");
    EXPECT_FALSE(tool.Rename());
    EXPECT_EQ(boxes.seen.text, refusalOf(cases[0]));
  }
  testsupport::PumpUntilIdle();
  EXPECT_EQ(finished.count, 0);
  EXPECT_EQ(OperTaskManager::Instance()->RunningCount_Get(), 0);
  EXPECT_EQ(List(files.dir), before);
}

// The rename of one file fails on the disk.
class FailingRename : public OperTaskRename {
protected:
  void RenameOnDisk(Result& out, FolderDirFd* parent, const String& oldName, const String& newName,
                    bool directory) override {
    if (oldName.Equals(L"b.txt")) {
      out = Result::Error();
      return;
    }
    OperTaskRename::RenameOnDisk(out, parent, oldName, newName, directory);
  }
};

// Answers every question of the task with its first button.
class AnswerFirst : public IOperQuestionPolicy {
public:
  uint32_t Ask(OperTask&, const wchar_t*, uint32_t mask) override {
    ++asked;
    return mask & (~mask + 1);
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t*, UINT) override {}
  std::atomic<int> asked{0};
};

TEST(MultiRenameTool, RenamingLeavesOnlyTheFilesThatKeptTheirNamesListed) {
  // A renumbering from 2 is a chain: each file takes the name the next one gives up.
  Fixture chain(L"mr-chain", {{L"001.txt", "one"}, {L"002.txt", "two"}, {L"003.txt", "three"}});
  Shown shown(500, 400);
  MultiRenameTool& tool = *shown.ctrl;
  tool.List->AddItems(chain.Items({L"001.txt", L"002.txt", L"003.txt"}));
  SetPattern(tool, L"[c]");
  tool.Options->Start->Value_Set(2);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(NewNames(tool), "002.txt|003.txt|004.txt");
  {
    Finished finished;
    ASSERT_TRUE(tool.Rename());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return finished.count == 1; }));
    testsupport::PumpUntilIdle();
  }
  EXPECT_EQ(List(chain.dir), (Listing{{L"002.txt", "one"}, {L"003.txt", "two"}, {L"004.txt", "three"}}));
  // No panel shows the folder: the list re-reads it itself.
  EXPECT_EQ(tool.List->Folders_Get().Count_Get(), 0);
  EXPECT_FALSE(RenameEnabled(tool)) << "every file renamed: the button goes grey with the list";

  // One rename fails: that file alone stays.
  Fixture some(L"mr-fail", {{L"a.txt", "a"}, {L"b.txt", "b"}, {L"c.txt", "c"}});
  tool.List->AddItems(some.Items({L"a.txt", L"b.txt", L"c.txt"}));
  SetPattern(tool, L"new_[n]");
  AnswerFirst answers;
  OperTaskManager* tasks = OperTaskManager::Instance();
  tasks->Creator_Set(OperCodeMultiRename, [&answers]() -> OperTask* {
    auto* task = new FailingRename();
    task->QuestionPolicy_Set(&answers);
    return task;
  });
  {
    Finished finished;
    ASSERT_TRUE(tool.Rename());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return finished.count == 1; }));
    testsupport::PumpUntilIdle();
  }
  tasks->Creator_Set(OperCodeMultiRename, []() -> OperTask* { return new OperTaskRename(); });
  EXPECT_EQ(List(some.dir), (Listing{{L"new_a.txt", "a"}, {L"b.txt", "b"}, {L"new_c.txt", "c"}}));
  EXPECT_EQ(NewNames(tool), "new_b.txt");
}

}  // namespace
