// Rename and create folder as whole tasks on sandbox folders, questions answered by a script:
// each case compares the folder's names and bytes before and after, so a file lost, a name left
// standing aside or anything touched outside the renamed items shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "operations/OperTaskCreate.h"
#include "operations/OperTaskManager.h"
#include "operations/OperTaskRename.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "support/Texts.h"
#include "RenameTestSupport.h"

namespace {

using renametest::Listing;
using renametest::List;
using renametest::Make;
using renametest::Script;

// A rename whose on-disk rename of the item fails once its clash stands aside.
class FailingRename : public OperTaskRename {
protected:
  void RenameOnDisk(Result& out, FolderDirFd* parent, const String& oldName, const String& newName,
                    bool directory) override {
    // Only a rename that starts from a.txt fails. A clash standing in its way has another name, so
    // moving that clash aside or back still reaches the real rename, and the test can tell a
    // working undo from a broken one.
    if (failItem && oldName.Equals(L"a.txt")) {
      out = Result::Error();
      return;
    }
    OperTaskRename::RenameOnDisk(out, parent, oldName, newName, directory);
  }

public:
  // On by default, but the table test sets it again for each case, where the default is false.
  bool failItem = true;
};

// Resolves a path through the calling thread's desktop. The result can be empty, which RunTask
// turns into a test failure before it uses the item.
FolderPtr Item(const std::wstring& path) { return RootFolders::ThreadDesktop_Get()->FolderFromText(path.c_str()); }

// Starts task on the items and names and pumps until it has finished.
void RunTask(OperTask* task, int32_t code, const std::wstring& dir, const std::vector<std::wstring>& sources,
             const std::vector<std::wstring>& newNames, Script& script) {
  OperTaskParams params;
  params.Code = code;
  // Holds a reference to the source items until the task has finished, not just while their paths
  // are added.
  std::vector<FolderPtr> keep;
  for (const std::wstring& name : sources) {
    keep.push_back(Item(dir + L"\\" + name));
    // An ASSERT in a helper leaves only the helper. The calling test goes on to its own checks,
    // with a task that was never started.
    ASSERT_FALSE(keep.back().IsEmpty()) << name.c_str();
    AddFolderPath(params.SourcePaths, keep.back().Folder_Get());
  }
  // Names pair with sources by position: the first new name belongs to the first source, and so
  // on.
  for (const std::wstring& name : newNames) params.NewNames.Add(name.c_str());
  // The script has to be in place before Start, since a question may come as soon as the task
  // runs.
  task->QuestionPolicy_Set(&script);
  task->Start(params);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  // The task keeps a bare pointer to the script. Most callers declare the script after the task,
  // so it is destroyed first, and the pointer must be gone by then.
  task->QuestionPolicy_Set(nullptr);
}

// One row of the table, filled by position, so the order of the fields matters. The two fields
// with defaults stand last so that a plain single rename can leave them out. A listing maps a name
// to the file's bytes, or to "<dir>" for a folder.
struct RenameCase {
  const char* name;
  Listing before;
  std::vector<std::wstring> sources, newNames;
  // Pairs of a part of a question's text and the answer to give. One pair can serve several
  // questions: the chain answered with Skip has one pair and is asked twice.
  std::vector<std::pair<std::wstring, uint32_t>> answers;
  std::vector<std::wstring> asked;  // parts of the questions, in order
  Listing after;
  int32_t code = OperCodeRename;
  bool failItem = false;
};

// Fragments, not whole messages: the questions also hold names and paths, so they are searched for
// these parts. The same constants pick the answer and check what was asked.
const wchar_t kOverwrite[] = L"already contains a file named";
const wchar_t kCannotRename[] = L"Cannot rename";
const wchar_t kReadOnly[] = L"read-only file";

TEST(OperTaskRename, RenamesAndClashesLoseNothing) {
  // Worked example, the chain a to b, b to c with an outside c. The free end b to c goes first and
  // meets c. Skip leaves b where it is, so a to b now clashes with b as well and a second question
  // comes; Cancel stops after the first. In "two items given one name", n and N count as the same
  // name: a becomes n, and b is refused and stays b.
  std::vector<RenameCase> cases = {
      {"the same name", {{L"a.txt", "A"}}, {L"a.txt"}, {L"a.txt"}, {}, {}, {{L"a.txt", "A"}}},
      {"letter case only", {{L"a.txt", "A"}}, {L"a.txt"}, {L"A.TXT"}, {}, {}, {{L"A.TXT", "A"}}},
      {"a new name", {{L"a.txt", "A"}, {L"c.txt", "C"}}, {L"a.txt"}, {L"b.txt"}, {}, {},
       {{L"b.txt", "A"}, {L"c.txt", "C"}}},
      {"onto a file, Skip", {{L"a.txt", "A"}, {L"b.txt", "B"}}, {L"a.txt"}, {L"b.txt"},
       {{kOverwrite, OperAnswerSkip}}, {kOverwrite}, {{L"a.txt", "A"}, {L"b.txt", "B"}}},
      {"onto a file, Cancel", {{L"a.txt", "A"}, {L"b.txt", "B"}}, {L"a.txt"}, {L"b.txt"},
       {{kOverwrite, OperAnswerCancel}}, {kOverwrite}, {{L"a.txt", "A"}, {L"b.txt", "B"}}},
      {"onto a file, Overwrite", {{L"a.txt", "A"}, {L"b.txt", "B"}}, {L"a.txt"}, {L"B.txt"},
       {{kOverwrite, OperAnswerOverwrite}}, {kOverwrite}, {{L"B.txt", "A"}}},
      {"onto a file, the rename fails: the old file comes back", {{L"a.txt", "A"}, {L"b.txt", "B"}},
       {L"a.txt"}, {L"b.txt"}, {{kOverwrite, OperAnswerOverwrite}, {kCannotRename, OperAnswerOK}},
       {kOverwrite, kCannotRename}, {{L"a.txt", "A"}, {L"b.txt", "B"}}, OperCodeRename, true},
      {"a folder onto a folder", {{L"d1", "<dir>"}, {L"d2", "<dir>"}}, {L"d1"}, {L"d2"},
       {{kCannotRename, OperAnswerOK}}, {kCannotRename}, {{L"d1", "<dir>"}, {L"d2", "<dir>"}}},
      {"a folder", {{L"d1", "<dir>"}}, {L"d1"}, {L"D2"}, {}, {}, {{L"D2", "<dir>"}}},
      {"a name that is no single entry", {{L"a.txt", "A"}}, {L"a.txt"}, {L"x\\y.txt"},
       {{kCannotRename, OperAnswerOK}}, {kCannotRename}, {{L"a.txt", "A"}}},
      // Several items at once.
      {"a swap", {{L"a.txt", "A"}, {L"b.txt", "B"}}, {L"a.txt", L"b.txt"}, {L"b.txt", L"a.txt"}, {}, {},
       {{L"a.txt", "B"}, {L"b.txt", "A"}}, OperCodeMultiRename},
      {"a rotation of three", {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}, {L"a", L"b", L"c"}, {L"b", L"c", L"a"}, {}, {},
       {{L"a", "C"}, {L"b", "A"}, {L"c", "B"}}, OperCodeMultiRename},
      {"a chain onto a new name", {{L"a", "A"}, {L"b", "B"}}, {L"a", L"b"}, {L"b", L"c"}, {}, {},
       {{L"b", "A"}, {L"c", "B"}}, OperCodeMultiRename},
      // The chain goes from its free end: the clash outside is met before anything moved.
      {"a chain onto an outside clash, Skip", {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}, {L"a", L"b"}, {L"b", L"c"},
       {{kOverwrite, OperAnswerSkip}}, {kOverwrite, kOverwrite}, {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}},
       OperCodeMultiRename},
      {"a chain onto an outside clash, Cancel", {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}, {L"a", L"b"}, {L"b", L"c"},
       {{kOverwrite, OperAnswerCancel}}, {kOverwrite}, {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}, OperCodeMultiRename},
      {"a swap beside a new name", {{L"a", "A"}, {L"b", "B"}, {L"x", "X"}}, {L"x", L"a", L"b"}, {L"y", L"b", L"a"}, {},
       {}, {{L"a", "B"}, {L"b", "A"}, {L"y", "X"}}, OperCodeMultiRename},
      {"two items given one name", {{L"a", "A"}, {L"b", "B"}, {L"x", "X"}}, {L"a", L"b"}, {L"n", L"N"},
       {{kCannotRename, OperAnswerOK}}, {kCannotRename}, {{L"n", "A"}, {L"b", "B"}, {L"x", "X"}},
       OperCodeMultiRename},
      {"clashes outside the batch, Overwrite All", {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}, {L"d", "D"}},
       {L"a", L"b"}, {L"c", L"d"}, {{kOverwrite, OperAnswerOverwriteAll}}, {kOverwrite},
       {{L"c", "A"}, {L"d", "B"}}, OperCodeMultiRename},
      {"names unchanged", {{L"a", "A"}, {L"b", "B"}}, {L"a", L"b"}, {L"a", L"b"}, {}, {}, {{L"a", "A"}, {L"b", "B"}},
       OperCodeMultiRename},
  };
  int n = 0;
  for (const RenameCase& c : cases) {
    // The running number gives each case a folder of its own, so nothing left by one case can show
    // up in the listing of another.
    std::wstring dir = testsupport::FreshDir(L"oper-rename-" + std::to_wstring(n++));
    Make(dir, c.before);
    RefPtr<FailingRename> task;
    task.Attach(new FailingRename());
    task->failItem = c.failItem;
    Script script;
    script.answers = c.answers;
    RunTask(task.Get(), c.code, dir, c.sources, c.newNames, script);
    // Compares the whole folder, so an extra entry, such as a clash still standing aside under a
    // temporary name, fails the case just as a missing file does.
    EXPECT_EQ(List(dir), c.after) << c.name;
    // Must be an ASSERT: the loop below indexes script.asked by the expected count and would run
    // past its end if fewer questions came. It also ends the whole test, so the cases after a
    // wrong count do not run.
    ASSERT_EQ(script.asked.size(), c.asked.size()) << c.name << "\n" << testing::PrintToString(script.Asked());
    for (size_t i = 0; i < c.asked.size(); ++i)
      EXPECT_NE(script.asked[i].find(c.asked[i]), std::wstring::npos) << c.name << " question " << i;
    // The masks run parallel to the questions: entry i belongs to question i. Only the "Cannot
    // rename" questions are checked here.
    for (size_t i = 0; i < script.masks.size(); ++i)
      if (script.asked[i].find(kCannotRename) != std::wstring::npos) {
        EXPECT_EQ(script.masks[i], 1u) << c.name;
      }
    // Messages are kept apart from questions. A task refused before its work reports by message,
    // so one here would mean the rename never began.
    EXPECT_TRUE(script.messages.empty()) << c.name;
  }
}

// A multi-rename whose renames on disk are counted: it cancels itself right after the step the
// test names, or fails the renames the test picks.
class SteppedRename : public OperTaskRename {
protected:
  void RenameOnDisk(Result& out, FolderDirFd* parent, const String& oldName, const String& newName,
                    bool directory) override {
    // Tests for a prefix, since rfind from position 0 can match only at the start. "a.~" therefore
    // catches a temporary name made from a, whatever follows, but not a itself.
    if (failFrom && std::wstring(oldName.Ptr()).rfind(failFrom, 0) == 0) {
      // Returns before the counter, so a rename failed on purpose is not a step and cannot set off
      // the cancel.
      out = Result::Error();
      return;
    }
    OperTaskRename::RenameOnDisk(out, parent, oldName, newName, directory);
    // The cancel comes after the rename has been carried out, so the task finds the disk already
    // changed. Steps count from 1, which is why a cancelAfter of 0 never cancels.
    if (++steps == cancelAfter) Cancel();
  }

public:
  int steps = 0;
  int cancelAfter = 0;
  // A rename from a name that begins with this fails.
  const wchar_t* failFrom = nullptr;
};

// Names that go round are renamed as one: a cancel in the middle of a swap finishes it (and
// stops before the next), a rename in a rotation that fails brings the whole rotation back.
TEST(OperTaskRename, ARoundOfNamesIsFinishedOrUndoneWhole) {
  // A swap of a and b takes three renames: a to a temporary name, b to a, the temporary name to b.
  // A cancelAfter of 1 or 2 therefore falls inside the round, and the remaining renames must still
  // be done. With two swaps, 2 falls in the first, so c and d keep their bytes.
  struct Case {
    const char* name;
    Listing before;
    std::vector<std::wstring> sources, newNames;
    int cancelAfter;
    const wchar_t* failFrom;
    std::vector<std::wstring> asked;
    Listing after;
  } cases[] = {
      {"a swap cancelled after it stood aside", {{L"a", "A"}, {L"b", "B"}}, {L"a", L"b"}, {L"b", L"a"}, 1, nullptr, {},
       {{L"a", "B"}, {L"b", "A"}}},
      {"a swap cancelled half-way", {{L"a", "A"}, {L"b", "B"}}, {L"a", L"b"}, {L"b", L"a"}, 2, nullptr, {},
       {{L"a", "B"}, {L"b", "A"}}},
      {"two swaps cancelled in the first", {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}, {L"d", "D"}},
       {L"a", L"b", L"c", L"d"}, {L"b", L"a", L"d", L"c"}, 2, nullptr, {},
       {{L"a", "B"}, {L"b", "A"}, {L"c", "C"}, {L"d", "D"}}},
      {"a rotation whose second rename fails", {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}, {L"a", L"b", L"c"},
       {L"b", L"c", L"a"}, 0, L"b", {kCannotRename}, {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring dir = testsupport::FreshDir(L"oper-rename-round-" + std::to_wstring(n++));
    Make(dir, c.before);
    RefPtr<SteppedRename> task;
    task.Attach(new SteppedRename());
    task->cancelAfter = c.cancelAfter;
    task->failFrom = c.failFrom;
    Script script;
    // The answer is given to all cases though only the failing rotation should need it. A question
    // in another case is answered too and then caught by the count below, instead of being left
    // without an answer.
    script.answers = {{kCannotRename, OperAnswerOK}};
    RunTask(task.Get(), OperCodeMultiRename, dir, c.sources, c.newNames, script);
    EXPECT_EQ(List(dir), c.after) << c.name;
    ASSERT_EQ(script.asked.size(), c.asked.size()) << c.name << "\n" << testing::PrintToString(script.Asked());
    for (size_t i = 0; i < c.asked.size(); ++i)
      EXPECT_NE(script.asked[i].find(c.asked[i]), std::wstring::npos) << c.name << " question " << i;
    EXPECT_TRUE(script.messages.empty()) << c.name;
  }
}

// A swap whose last rename fails and whose undo cannot bring the first item back: that item
// stays under its temporary name, and the message names it and the name it should have.
TEST(OperTaskRename, AnItemLeftUnderATemporaryNameIsNamed) {
  std::wstring dir = testsupport::FreshDir(L"oper-rename-stranded");
  Make(dir, {{L"a", "A"}, {L"b", "B"}});
  RefPtr<SteppedRename> task;
  task.Attach(new SteppedRename());
  // Traced: a goes to a temporary name, b goes to a, then the temporary name to b fails. The undo
  // takes a back to b, but the temporary name to a fails by the same prefix. So b holds "B" again
  // and "A" is stranded.
  task->failFrom = L"a.~";
  Script script;
  script.answers = {{kCannotRename, OperAnswerOK}, {L"temporary names", OperAnswerOK}};
  RunTask(task.Get(), OperCodeMultiRename, dir, {L"a", L"b"}, {L"b", L"a"}, script);
  Listing after = List(dir);
  // Two entries are needed before the code below may step to the second one and read it.
  ASSERT_EQ(after.size(), 2u) << testing::PrintToString(script.Asked());
  EXPECT_EQ(after[L"b"], "B");
  // The temporary name is not known in advance, so it is taken as whichever of the two entries is
  // not b.
  std::wstring aside = std::next(after.begin())->first == L"b" ? after.begin()->first : std::next(after.begin())->first;
  EXPECT_EQ(aside.rfind(L"a.~", 0), 0u) << testing::PrintToString(aside);
  EXPECT_EQ(after[aside], "A");
  ASSERT_EQ(script.asked.size(), 2u) << testing::PrintToString(script.Asked());
  EXPECT_EQ(script.asked[1], L"These items could not get their names back and stay under temporary names:\n\"" + dir +
                                 L"\\a\" as \"" + aside + L"\"");
}

// The old file of a clash is deleted with the questions of a deletion, all of them before
// anything moves: skipped at the read-only question, both files stay as they were.
TEST(OperTaskRename, AnOverwrittenReadOnlyFileIsAskedForFirst) {
  // Both answers start from the same files: Skip must leave everything alone, Delete must let the
  // rename go through.
  for (uint32_t answer : {OperAnswerSkip, OperAnswerDelete}) {
    std::wstring dir = testsupport::FreshDir(L"oper-rename-ro");
    Make(dir, {{L"a.txt", "A"}, {L"b.txt", "B"}});
    ASSERT_TRUE(SetFileAttributesW((dir + L"\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    RefPtr<OperTaskRename> task;
    task.Attach(new OperTaskRename());
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}, {kReadOnly, answer}};
    RunTask(task.Get(), OperCodeRename, dir, {L"a.txt"}, {L"b.txt"}, script);
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_NE(script.asked[1].find(kReadOnly), std::wstring::npos);
    if (answer == OperAnswerSkip) {
      EXPECT_EQ(List(dir), (Listing{{L"a.txt", "A"}, {L"b.txt", "B"}}));
      // The attribute must survive as well: a task that cleared it before asking would leave the
      // right bytes but a changed file.
      EXPECT_TRUE(GetFileAttributesW((dir + L"\\b.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    } else {
      EXPECT_EQ(List(dir), (Listing{{L"b.txt", "A"}}));
    }
    // The next pass asks for the same folder name, and Windows does not delete a file while it is
    // read-only. After Delete, b.txt is the renamed a.txt and the call changes nothing that
    // matters.
    SetFileAttributesW((dir + L"\\b.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// A source that no longer resolves is left out with its own new name: every later name stays
// with its file instead of moving up onto the next one.
TEST(OperTaskRename, AVanishedSourceTakesItsNewNameAlong) {
  std::wstring dir = testsupport::FreshDir(L"oper-rename-vanished");
  Make(dir, {{L"a.txt", "A"}, {L"b.txt", "B"}, {L"c.txt", "C"}});
  OperTaskParams params;
  params.Code = OperCodeMultiRename;
  for (const wchar_t* name : {L"a.txt", L"b.txt", L"b.txt", L"c.txt"}) {
    FolderPtr item = Item(dir + L"\\" + name);
    ASSERT_FALSE(item.IsEmpty());
    AddFolderPath(params.SourcePaths, item.Folder_Get());
  }
  // The last element of a path is the item itself, so changing its name leaves the folder part
  // valid. The pairs become a.txt to 1.txt, gone.txt to gone-new.txt, b.txt to 2.txt, c.txt to
  // 3.txt. If only the source were dropped, b.txt would become gone-new.txt and c.txt 2.txt.
  FolderPath& gone = params.SourcePaths[1];
  gone[gone.Count_Get() - 1]->Name.Assign(L"gone.txt");
  for (const wchar_t* name : {L"1.txt", L"gone-new.txt", L"2.txt", L"3.txt"}) params.NewNames.Add(name);
  RefPtr<OperTaskRename> task;
  task.Attach(new OperTaskRename());
  Script script;
  task->QuestionPolicy_Set(&script);
  task->Start(params);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  task->QuestionPolicy_Set(nullptr);
  EXPECT_EQ(List(dir), (Listing{{L"1.txt", "A"}, {L"2.txt", "B"}, {L"3.txt", "C"}}));
  // A vanished source is dropped without a question, and the rest of the batch still runs.
  EXPECT_TRUE(script.asked.empty()) << testing::PrintToString(script.Asked());
  EXPECT_TRUE(script.messages.empty());
}

TEST(OperTaskRename, RefusedBeforeTheWork) {
  std::wstring dir = testsupport::FreshDir(L"oper-rename-refused");
  RefPtr<OperTaskRename> task;
  task.Attach(new OperTaskRename());
  Script script;
  RunTask(task.Get(), OperCodeRename, dir, {}, {}, script);
  EXPECT_EQ(script.messages, (std::vector<std::wstring>{L"No files selected!"}));
  // A drive may not be renamed.
  RefPtr<OperTaskRename> drive;
  drive.Attach(new OperTaskRename());
  Script driveScript;
  OperTaskParams params;
  params.Code = OperCodeRename;
  // The first two characters of the sandbox path are the drive letter and its colon. RunTask puts
  // a folder before each name, so this task is set up by hand.
  FolderPtr root = Item(dir.substr(0, 2));
  ASSERT_FALSE(root.IsEmpty());
  AddFolderPath(params.SourcePaths, root.Folder_Get());
  params.NewNames.Add(L"X");
  drive->QuestionPolicy_Set(&driveScript);
  drive->Start(params);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return drive->IsFinished_Get(); }));
  EXPECT_EQ(driveScript.messages, (std::vector<std::wstring>{L"Operation is not supported"}));
  EXPECT_TRUE(driveScript.asked.empty());
}

TEST(OperTaskCreate, MakesOneFolderInTheTarget) {
  const wchar_t kCannotCreate[] = L"Cannot create directory";
  // A name that already exists as a folder and an empty name both end quietly with nothing
  // changed. A name with a separator and ".." are not single entries, so they bring the error
  // question and likewise create nothing.
  struct Case {
    const wchar_t* name;
    std::vector<std::wstring> asked;
    Listing after;
  } cases[] = {
      {L"new", {}, {{L"here", "<dir>"}, {L"new", "<dir>"}}},
      {L"here", {}, {{L"here", "<dir>"}}},
      {L"", {}, {{L"here", "<dir>"}}},
      {L"a\\b", {kCannotCreate}, {{L"here", "<dir>"}}},
      {L"..", {kCannotCreate}, {{L"here", "<dir>"}}},
  };
  for (const Case& c : cases) {
    std::wstring dir = testsupport::FreshDir(L"oper-create");
    Make(dir, {{L"here", "<dir>"}});
    FolderPtr target = Item(dir);
    ASSERT_FALSE(target.IsEmpty());
    RefPtr<OperTaskCreate> task;
    task.Attach(new OperTaskCreate());
    Script script;
    script.answers = {{kCannotCreate, OperAnswerOK}};
    OperTaskParams params;
    params.Code = OperCodeCreateDirectory;
    // Creating takes its one name from Name and its place from TargetPath; source paths and
    // NewNames stay empty.
    params.Name.Assign(c.name);
    params.TargetPath = target->Path_Get();
    task->QuestionPolicy_Set(&script);
    task->Start(params);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
    EXPECT_EQ(List(dir), c.after) << c.name;
    ASSERT_EQ(script.asked.size(), c.asked.size()) << c.name;
    for (size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_NE(script.asked[i].find(c.asked[i]), std::wstring::npos) << c.name;
      EXPECT_EQ(script.masks[i], 1u) << c.name;
    }
    EXPECT_TRUE(script.messages.empty()) << c.name;
  }
}

// A rename on the GUI thread renames the panels' own item: it tells those who show it, at once.
TEST(OperTaskRename, TheRenamedItemTellsWhoShowsIt) {
  class Heard : public Object {
  public:
    int count = 0;
    void On(Object*&, EventArgs&) { ++count; }
  };
  std::wstring dir = testsupport::FreshDir(L"oper-rename-told");
  Make(dir, {{L"a.txt", "A"}});
  FolderPtr item = Item(dir + L"\\a.txt");
  ASSERT_FALSE(item.IsEmpty());
  RefPtr<Heard> heard;
  heard.Attach(new Heard());
  // Listens on the item held here, while RunTask looks up the same path again for the task. The
  // count can rise only if the rename reaches this very object, not just the file on disk.
  item->Changed_Get().Listeners.Bind(heard.Get(), &Heard::On);
  Script script;
  RefPtr<OperTaskRename> task;
  task.Attach(new OperTaskRename());
  RunTask(task.Get(), OperCodeRename, dir, {L"a.txt"}, {L"b.txt"}, script);
  // Pumps once more, as the notice may arrive through the message loop after the task has
  // finished.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return heard->count > 0; }));
  EXPECT_EQ(testsupport::Narrow(item->Name_Get().Text()), "b.txt");
  // The listener is declared after the item and so released before it; the binding must not
  // outlast the listener.
  item->Changed_Get().Listeners.Unbind(heard.Get());
  EXPECT_EQ(List(dir), (Listing{{L"b.txt", "A"}}));
}

// The manager makes the tasks of the three codes.
TEST(OperTaskRename, TheManagerStartsRenameAndCreateFolder) {
  RefPtr<OperTaskManager> manager;
  manager.Attach(new OperTaskManager());
  std::wstring dir = testsupport::FreshDir(L"oper-rename-manager");
  Make(dir, {{L"a.txt", "A"}});
  OperTaskParams rename;
  FolderPtr item = Item(dir + L"\\a.txt");
  ASSERT_FALSE(item.IsEmpty());
  AddFolderPath(rename.SourcePaths, item.Folder_Get());
  // Through the manager a single rename carries its new name in Name, not in NewNames as in the
  // tests above.
  rename.Name.Assign(L"b.txt");
  manager->Rename(rename);
  OperTaskParams create;
  create.TargetPath = Item(dir)->Path_Get();
  create.Name.Assign(L"new");
  // Started without waiting for the rename, so the two tasks may overlap. They touch different
  // names, and no script is set, so the names are chosen to raise no question.
  manager->CreateDirectory(create);
  // The manager owns the tasks and the test holds neither of them, so the running count falling to
  // zero is its sign that both are done.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return manager->RunningCount_Get() == 0; }));
  EXPECT_EQ(List(dir), (Listing{{L"b.txt", "A"}, {L"new", "<dir>"}}));
}

}  // namespace
