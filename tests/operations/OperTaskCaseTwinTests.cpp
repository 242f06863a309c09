// Case twins: entries whose names differ in letter case alone stand side by side on the host's
// file system (setup-case-twins.sh makes them), while Wine finds a name without regard to case.
// Deleting one of a pair, to the bin or for good, and copying or moving a file over one of a pair,
// never reaches the other, and asks nothing it would not ask without the twin. With them the
// replace that the system reports half done, which must not lose the new content either.
#include "CopyMoveTestSupport.h"

#include <functional>

#include "folders/FolderDesktop.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "operations/OperTaskDelete.h"
#include "support/Pump.h"
#include "support/ReplaceSeam.h"
#include "support/Sandbox.h"
#include "support/Trash.h"

namespace {

using namespace copytest;

const wchar_t kNotBinned[] = L"cannot be moved to the Recycle Bin";

class ConfirmedDelete : public OperTaskDelete {
protected:
  int Confirm() override { return IDYES; }
};

// Answers as Script does; before the answer to the first question holding `when`, runs `action`.
class ActingScript : public Script {
public:
  std::wstring when;
  std::function<void()> action;
  uint32_t Ask(OperTask& task, const wchar_t* text, uint32_t buttons) override {
    if (action && !when.empty() && std::wstring(text).find(when) != std::wstring::npos) {
      action();
      action = nullptr;
    }
    return Script::Ask(task, text, buttons);
  }
};

void RunDelete(const std::wstring& path, bool toBin, Script& script) {
  FolderPtr item = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  ASSERT_FALSE(item.IsEmpty()) << "no item for the source";
  RefPtr<ConfirmedDelete> task;
  task.Attach(new ConfirmedDelete());
  task->QuestionPolicy_Set(&script);
  OperTaskParams params;
  params.Code = OperCodeDelete;
  params.ToRecycleBin = toBin;
  AddFolderPath(params.SourcePaths, item.Folder_Get());
  task->Start(params);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  task->QuestionPolicy_Set(nullptr);
}

// Every entry below dir by its relative path, names as the folder lists them: a file's bytes, or
// "dir".
std::map<std::wstring, std::string> List(const std::wstring& dir) { return Tree(dir, L"", TreeFiles::Bytes); }

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

enum class Way { Bin, ForGood, Copy, Move };

TEST(CaseTwins, OneOfAPairIsDeletedOrReplacedAndTheOtherStays) {
  MakeDriveKnown(testsupport::OtherVolumeRoot());
  const std::wstring sandbox = testsupport::SandboxRoot() + L"\\case-twins",
                     across = testsupport::OtherVolumeRoot() + L"\\case-twins";
  struct Row {
    const char* label;
    Way way;
    std::wstring root;    // the row's folder
    std::wstring chosen;  // below root: the item deleted, or the file copied or moved
    std::wstring target;  // a copy's or move's target folder
    std::wstring twin;    // below the target folder, else below root
    std::map<std::wstring, std::string> stays;  // below root, and below a target elsewhere as "out\"
  } rows[] = {
      {"folder D beside d to the bin", Way::Bin, sandbox + L"\\bin-dirs", L"D", L"", L"d",
       {{L"d", "dir"}, {L"d\\f.txt", "lower d"}}},
      {"folder D beside d for good", Way::ForGood, sandbox + L"\\good-dirs", L"D", L"", L"d",
       {{L"d", "dir"}, {L"d\\f.txt", "lower d"}}},
      {"file A.txt beside a.txt to the bin", Way::Bin, sandbox + L"\\bin-files", L"A.txt", L"", L"a.txt",
       {{L"a.txt", "lower"}}},
      {"file A.txt beside a.txt for good", Way::ForGood, sandbox + L"\\good-files", L"A.txt", L"", L"a.txt",
       {{L"a.txt", "lower"}}},
      {"A.txt copied over A.txt beside a.txt", Way::Copy, sandbox + L"\\copy", L"src\\A.txt",
       sandbox + L"\\copy\\out", L"a.txt",
       {{L"src", "dir"}, {L"src\\A.txt", "new"}, {L"out", "dir"}, {L"out\\A.txt", "new"}, {L"out\\a.txt", "lower"}}},
      {"A.txt moved over A.txt beside a.txt", Way::Move, sandbox + L"\\move", L"src\\A.txt",
       sandbox + L"\\move\\out", L"a.txt",
       {{L"src", "dir"}, {L"out", "dir"}, {L"out\\A.txt", "new"}, {L"out\\a.txt", "lower"}}},
      {"A.txt moved across volumes over A.txt beside a.txt", Way::Move, sandbox + L"\\move-across", L"src\\A.txt",
       across + L"\\move-across\\out", L"a.txt", {{L"src", "dir"}, {L"out\\A.txt", "new"}, {L"out\\a.txt", "lower"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::wstring chosen = row.root + L"\\" + row.chosen;
    std::wstring twin = (row.target.empty() ? row.root : row.target) + L"\\" + row.twin;
    ASSERT_NE(GetFileAttributesW(chosen.c_str()), INVALID_FILE_ATTRIBUTES) << "setup-case-twins.sh did not run";
    // A twin file is read-only: a task that took it for the item would ask about that, or clear it.
    DWORD twinAttributes = GetFileAttributesW(twin.c_str());
    if (!(twinAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ASSERT_TRUE(SetFileAttributesW(twin.c_str(), FILE_ATTRIBUTE_READONLY));
      twinAttributes = GetFileAttributesW(twin.c_str());
    }
    std::vector<std::string> trashedBefore = testsupport::TrashedPaths();
    Script script;
    size_t questions = 0;
    if (row.way == Way::Copy || row.way == Way::Move) {
      script.answers = {{kOverwrite, OperAnswerOverwrite}};
      questions = 1;
      RunTask(row.way == Way::Copy ? OperCodeCopy : OperCodeMove, {chosen}, row.target, script);
    } else {
      RunDelete(chosen, row.way == Way::Bin, script);
    }
    EXPECT_EQ(script.asked.size(), questions) << (script.asked.empty() ? "" : Narrow(script.asked.back()));
    std::map<std::wstring, std::string> left = List(row.root);
    if (!row.target.empty() && row.target.compare(0, row.root.size(), row.root) != 0)
      for (const auto& entry : List(row.target)) left[L"out\\" + entry.first] = entry.second;
    EXPECT_EQ(left, row.stays);
    EXPECT_EQ(GetFileAttributesW(twin.c_str()), twinAttributes) << "the twin keeps its attributes";
    if (row.way == Way::Bin) {
      std::string folder = Narrow(row.root.substr(row.root.rfind(L'\\') + 1));
      std::string tail = "/" + folder + "/" + Narrow(row.chosen), twinTail = "/" + folder + "/" + Narrow(row.twin);
      std::vector<std::string> trashed = testsupport::TrashedPaths();
      EXPECT_EQ(testsupport::CountTrashed(trashed, tail), testsupport::CountTrashed(trashedBefore, tail) + 1);
      EXPECT_EQ(testsupport::CountTrashed(trashed, twinTail), testsupport::CountTrashed(trashedBefore, twinTail));
    }
  }
}

// On T:, whose bin takes no folder, D is asked about; while the question is open D goes away (moved
// to E), and Yes must not reach d in its place: the permanent removal takes only D itself.
TEST(CaseTwins, ATwinIsNeverDeletedForGoodInPlaceOfItsPairGoneDuringTheQuestion) {
  MakeDriveKnown(testsupport::OtherVolumeRoot());
  const std::wstring root = testsupport::OtherVolumeRoot() + L"\\case-twins\\asked";
  ASSERT_NE(GetFileAttributesW((root + L"\\D").c_str()), INVALID_FILE_ATTRIBUTES) << "setup-case-twins.sh did not run";
  ActingScript script;
  script.when = kNotBinned;
  script.action = [&] { EXPECT_TRUE(MoveFileExW((root + L"\\D").c_str(), (root + L"\\E").c_str(), 0)); };
  // Whatever the task says then about D, which is not there any more, is answered with Skip.
  script.answers = {{kNotBinned, OperAnswerYes}, {L"Cannot delete", OperAnswerSkip}};
  RunDelete(root + L"\\D", true, script);
  ASSERT_FALSE(script.asked.empty());
  EXPECT_NE(script.asked.front().find(kNotBinned), std::wstring::npos);
  std::map<std::wstring, std::string> stays = {
      {L"d", "dir"}, {L"d\\f.txt", "lower d"}, {L"E", "dir"}, {L"E\\f.txt", "upper D"}};
  EXPECT_EQ(List(root), stays);
}

// A replace the system reports half done (the old file gone and the new one still under its
// temporary name, as Windows leaves it while a scanner holds the new file) keeps the new content:
// the question names where it is, and Retry puts it in place.
TEST(CaseTwins, AHalfDoneReplaceKeepsTheNewContent) {
  struct Case {
    uint32_t answer;    // to "Error copying file"
    int failingMoves;  // moves of the temporary file that fail before one works
  } cases[] = {{OperAnswerSkip, -1}, {OperAnswerRetry, ReplacementFile::MoveRetries}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    testsupport::SandboxFolder folder((L"half-done-" + std::to_wstring(n++)).c_str());
    folder.Dir(L"src");
    folder.Dir(L"out");
    testsupport::WriteFileBytes(folder.At(L"src\\A.txt"), "new");
    testsupport::WriteFileBytes(folder.At(L"out\\A.txt"), "old");
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, c.answer}};
    {
      testsupport::ReplaceSeam seam(ERROR_UNABLE_TO_MOVE_REPLACEMENT, c.failingMoves);
      RunTask(OperCodeCopy, {folder.At(L"src\\A.txt")}, folder.At(L"out"), script);
    }
    ASSERT_EQ(script.asked.size(), 2u);
    std::map<std::wstring, std::string> out = List(folder.At(L"out"));
    if (c.answer == OperAnswerRetry) {
      EXPECT_EQ(out, (std::map<std::wstring, std::string>{{L"A.txt", "new"}}));
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out.begin()->second, "new");
      EXPECT_NE(script.asked[1].find(out.begin()->first), std::wstring::npos) << "the question names the kept file";
    }
  }
}

}  // namespace
