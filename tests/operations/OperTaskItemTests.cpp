// The item operations of a task on real files: deleting with the read-only and the system/hidden
// questions in order, the settings that silence them, and a file that stays keeping its
// attributes; creating a target file and opening an item's stream, with their questions.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/texts/LangGui.h"
#include "folders/FileStats.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderFileStream.h"
#include "folders/RootFolders.h"
#include "operations/OperTask.h"
#include "support/Sandbox.h"
#include "support/ServiceStack.h"

namespace {

// Runs single item operations of OperTask directly on the test's thread against real files in a
// fresh folder, and checks both the returned code and what is left on disk. Texts loads the
// language service before any test, because the tests recognise questions by their wording. Each
// question goes to a Script, which returns the answer prepared for it and logs the text and mask
// for later checks. A Script must be set on the task before the operation and taken off before it
// goes out of scope. The counting test needs no script: it drives the cancel check that the size
// walk polls.
class Texts : public ::testing::Environment {
public:
  void SetUp() override { stack.Add<LangGui>(); }
  void TearDown() override { stack.Clear(); }

private:
  testsupport::ServiceStack stack;
};

::testing::Environment* const texts = ::testing::AddGlobalTestEnvironment(new Texts);

// Answers every question whose text holds part; records the masks in order.
class Script : public IOperQuestionPolicy {
public:
  // Pairs of text fragment and answer. The first fragment found in the question wins, so a broad
  // one must not stand before a narrower one.
  std::vector<std::pair<std::wstring, uint32_t>> answers;
  std::vector<std::wstring> asked;
  // Runs parallel to asked: masks[i] belongs to asked[i].
  std::vector<uint32_t> masks;
  // Logs the question before looking for an answer, so an unmatched one still shows up in asked.
  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t mask) override {
    asked.push_back(text);
    masks.push_back(mask);
    for (const auto& a : answers)
      if (std::wstring(text).find(a.first) != std::wstring::npos) return a.second;
    // An unplanned question fails the test, yet the task still gets Cancel as a definite answer.
    ADD_FAILURE() << "unexpected question";
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t*, UINT) override { ADD_FAILURE() << "unexpected message"; }
};

// Fragments of the question texts, not whole messages; they have to stay substrings of the loaded
// language texts.
const wchar_t kReadOnly[] = L"read-only file";
const wchar_t kSystemHidden[] = L"system or hidden";

TEST(OperTaskDeleteFile, QuestionsInOrderAndAKeptFileKeepsItsAttributes) {
  struct Case {
    DWORD attributes;
    // 0 marks a question that should not come. Script would still hand the 0 back without
    // complaint, so the check on the number of questions is what catches it.
    uint32_t readOnlyAnswer, hiddenAnswer;
    // Goes into both confirmation settings; with false, no question may come, whatever the
    // attributes.
    bool confirm;
    std::vector<const wchar_t*> questions;
    // 1 when the file was deleted, otherwise the answer that stopped it, such as 256 or 8192.
    uint32_t result;
    bool gone;
  } cases[] = {
      {FILE_ATTRIBUTE_READONLY, 8, 0, true, {kReadOnly}, 1, true},
      {FILE_ATTRIBUTE_READONLY, 16, 0, true, {kReadOnly}, 1, true},
      {FILE_ATTRIBUTE_READONLY, 256, 0, true, {kReadOnly}, 256, false},
      {FILE_ATTRIBUTE_READONLY, 8192, 0, true, {kReadOnly}, 8192, false},
      {FILE_ATTRIBUTE_HIDDEN, 0, 8, true, {kSystemHidden}, 1, true},
      {FILE_ATTRIBUTE_HIDDEN, 0, 256, true, {kSystemHidden}, 256, false},
      {FILE_ATTRIBUTE_SYSTEM, 0, 16, true, {kSystemHidden}, 1, true},
      {FILE_ATTRIBUTE_SYSTEM, 0, 8192, true, {kSystemHidden}, 8192, false},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 8, 8, true, {kReadOnly, kSystemHidden}, 1, true},
      // Skipped at the second question: still read-only and hidden.
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 8, 256, true, {kReadOnly, kSystemHidden}, 256, false},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 16, 8192, true, {kReadOnly, kSystemHidden}, 8192, false},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 256, 0, true, {kReadOnly}, 256, false},
      {FILE_ATTRIBUTE_READONLY, 0, 0, false, {}, 1, true},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, 0, 0, false, {}, 1, true},
  };
  std::wstring dir = testsupport::FreshDir(L"oper-delete");
  int n = 0;
  for (const Case& c : cases) {
    // n goes up here, so the failure messages count from 1: "case 1" is file0.txt.
    std::wstring name = L"file" + std::to_wstring(n++) + L".txt";
    std::wstring path = dir + L"\\" + name;
    // The content is written before the attributes are set, as a read-only file would refuse the
    // write.
    testsupport::WriteFileBytes(path, "data");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
    FolderPtr item = RootFolders::ThreadDesktop_Get()->FolderFromText(path.c_str());
    ASSERT_FALSE(item.IsEmpty()) << n;
    RefPtr<OperTask> task;
    task.Attach(new OperTask());
    Script script;
    script.answers = {{kReadOnly, c.readOnlyAnswer}, {kSystemHidden, c.hiddenAnswer}};
    task->QuestionPolicy_Set(&script);
    task->Request.ConfirmOverwriteDelReadOnly = c.confirm;
    task->Request.ConfirmOverwriteDelSystemHidden = c.confirm;
    EXPECT_EQ(task->DeleteFile(item.Folder_Get()), c.result) << "case " << n;
    // Has to stop the test on a mismatch, since the loop below indexes asked by the expected
    // count.
    ASSERT_EQ(script.asked.size(), c.questions.size()) << "case " << n;
    for (size_t i = 0; i < c.questions.size(); ++i)
      EXPECT_NE(script.asked[i].find(c.questions[i]), std::wstring::npos) << "case " << n << " question " << i;
    DWORD now = GetFileAttributesW(path.c_str());
    EXPECT_EQ(now == INVALID_FILE_ATTRIBUTES, c.gone) << "case " << n;
    if (!c.gone) {
      // The mask keeps the read-only, hidden and system bits. For read-only plus hidden, answered
      // 8 then 256, both bits must still be there although the first question was agreed to.
      EXPECT_EQ(now & 7, c.attributes) << "a kept file keeps its attributes, case " << n;
    }
    // Only 8192 cancels the whole task; 256 leaves just this file and lets the task go on.
    EXPECT_EQ(task->Progress_Get().IsCancelled(), c.result == 8192) << "case " << n;
    // script is declared after task and so destroyed before it; the task must not keep a pointer
    // to it.
    task->QuestionPolicy_Set(nullptr);
    item.Assign(nullptr);
    // Lifts read-only from a kept file so that it can be deleted later. For a file already gone
    // the call just fails, which is ignored.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Creating a target file: done without a question, or "Cannot create file" with the target's
// path and the error buttons, the answer handed back and Skip All remembered for the opening
// question too; an existing file is never overwritten.
TEST(OperTaskTargetFiles, CreateAndOpenAskWithThePathAndHandBackTheAnswer) {
  std::wstring dir = testsupport::FreshDir(L"oper-target");
  testsupport::WriteFileBytes(dir + L"\\exists.bin", "keep");
  testsupport::WriteFileBytes(dir + L"\\read.bin", "data");
  testsupport::WriteFileBytes(dir + L"\\locked.bin", "lock");
  CreateDirectoryW((dir + L"\\sub").c_str(), nullptr);
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderPtr folder = desktop->FolderFromText(dir.c_str());
  ASSERT_FALSE(folder.IsEmpty());
  auto info = [](const wchar_t* name) {
    FileDirInfo record;
    record.Name_Set(name);
    return record;
  };
  struct Case {
    const wchar_t* name;
    uint32_t answer;  // to "Cannot create file", 0 when none is expected
    // Differs from answer in one row: Skip All comes back as plain Skip, and only the flag in the
    // request remembers the "all".
    uint32_t result;
    bool skipAll;
  } cases[] = {
      {L"new.bin", 0, 1, false},
      {L"exists.bin", OperAnswerRetry, OperAnswerRetry, false},
      {L"exists.bin", OperAnswerSkip, OperAnswerSkip, false},
      {L"exists.bin", OperAnswerCancel, OperAnswerCancel, false},
      {L"exists.bin", OperAnswerSkipAll, OperAnswerSkip, true},
  };
  for (const Case& c : cases) {
    RefPtr<OperTask> task;
    task.Attach(new OperTask());
    Script script;
    script.answers = {{L"Cannot create file", c.answer}};
    task->QuestionPolicy_Set(&script);
    // One call asks at most once: even Retry is returned to the caller, which has to make the new
    // attempt itself.
    EXPECT_EQ(task->CreateTargetFile(folder.Folder_Get(), info(c.name)), c.result) << c.name << " " << c.answer;
    if (c.answer) {
      ASSERT_EQ(script.asked.size(), 1u);
      EXPECT_EQ(script.asked[0], L"Cannot create file \"" + dir + L"\\" + c.name + L"\"!");
      EXPECT_EQ(script.masks[0], static_cast<uint32_t>(OperMaskError));
    } else {
      EXPECT_TRUE(script.asked.empty());
    }
    EXPECT_EQ(task->Request.OpenFileSkipAll, c.skipAll);
    if (c.skipAll) {
      // The one flag of both questions: neither asks again in this task.
      EXPECT_EQ(task->CreateTargetFile(folder.Folder_Get(), info(L"exists.bin")), static_cast<uint32_t>(OperAnswerSkip));
      // Share mode 0 makes every other open of the file fail until this handle is closed.
      HANDLE lock = CreateFileW((dir + L"\\locked.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      FolderPtr locked = desktop->FolderFromText((dir + L"\\locked.bin").c_str());
      RefPtr<FolderFileStream> stream;
      EXPECT_EQ(task->OpenItemStream(locked.Folder_Get(), folder.Folder_Get(), stream, 0x120089, 3, OPEN_EXISTING),
                static_cast<uint32_t>(OperAnswerSkip));
      CloseHandle(lock);
      // Still the one question from the first CreateTargetFile; the second create and the blocked
      // open were both skipped silently.
      EXPECT_EQ(script.asked.size(), 1u);
    }
    task->QuestionPolicy_Set(nullptr);
  }
  EXPECT_NE(GetFileAttributesW((dir + L"\\new.bin").c_str()), INVALID_FILE_ATTRIBUTES);
  // Four rows plus the repeated call tried to create this name, and the content is still the
  // original.
  EXPECT_EQ(testsupport::ReadFileBytes(dir + L"\\exists.bin"), "keep");

  // Opening: an open stream, "Cannot open file" for a file another program holds, 16384 without
  // a question for an item that has no stream.
  RefPtr<OperTask> task;
  task.Attach(new OperTask());
  Script script;
  script.answers = {{L"Cannot open file", OperAnswerRetry}};
  task->QuestionPolicy_Set(&script);
  RefPtr<FolderFileStream> stream;
  FolderPtr readable = desktop->FolderFromText((dir + L"\\read.bin").c_str());
  // Stops the test on failure, because the stream is used right after.
  ASSERT_EQ(task->OpenItemStream(readable.Folder_Get(), folder.Folder_Get(), stream, 0x120089, 3, OPEN_EXISTING), 1u);
  ASSERT_TRUE(stream);
  char bytes[4] = {};
  Result read;
  stream->Read(read, bytes, 4);
  EXPECT_EQ(read.status, Result::StatusSuccess);
  EXPECT_EQ(std::string(bytes, 4), "data");
  stream->Close(read);

  HANDLE lock = CreateFileW((dir + L"\\locked.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  FolderPtr locked = desktop->FolderFromText((dir + L"\\locked.bin").c_str());
  // stream still holds the closed stream of read.bin here; a failed open has to empty it, as
  // checked below.
  EXPECT_EQ(task->OpenItemStream(locked.Folder_Get(), folder.Folder_Get(), stream, 0x120116, 1, OPEN_EXISTING),
            static_cast<uint32_t>(OperAnswerRetry));
  CloseHandle(lock);
  EXPECT_FALSE(stream);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0], L"Cannot open file \"" + dir + L"\\locked.bin\"!");
  EXPECT_EQ(script.masks[0], static_cast<uint32_t>(OperMaskError));

  FolderPtr sub = desktop->FolderFromText((dir + L"\\sub").c_str());
  EXPECT_EQ(task->OpenItemStream(sub.Folder_Get(), folder.Folder_Get(), stream, 0x120089, 3, OPEN_EXISTING),
            static_cast<uint32_t>(OperAnswerNoStream));
  // The count stays at the one question about locked.bin, so the folder without a stream raised
  // none.
  EXPECT_EQ(script.asked.size(), 1u);
  task->QuestionPolicy_Set(nullptr);
}

// Counting a tree before the work stops between entries once the operation is cancelled.
TEST(OperTaskCounting, SizesStopBetweenEntriesOnACancel) {
  std::wstring dir = testsupport::FreshDir(L"oper-count");
  for (const wchar_t* sub : {L"\\a", L"\\b"}) {
    CreateDirectoryW((dir + sub).c_str(), nullptr);
    for (int i = 0; i < 5; ++i) testsupport::WriteFileBytes(dir + sub + L"\\f" + std::to_wstring(i), "xy");
  }
  for (int i = 0; i < 3; ++i) testsupport::WriteFileBytes(dir + L"\\top" + std::to_wstring(i), "z");
  FolderPtr root = RootFolders::ThreadDesktop_Get()->FolderFromText(dir.c_str());
  ASSERT_FALSE(root.IsEmpty());
  FileStats all;
  root->AddSizes(all);
  // The root itself, 2 folders, 2 * 5 files in them and 3 at the top: 1 + 2 + 10 + 3 = 16. The
  // bytes are 10 * 2 + 3 * 1 = 23.
  EXPECT_EQ(all.ItemCount, 16);
  EXPECT_EQ(all.Bytes.Value, 23u);

  // Cancelled after four entries were counted: the folder itself and those four.
  struct CancelAfter : IProgressCallback {
    mutable int checks = 0;
    // Says no to checks 1 to 4 and yes from the fifth on. The expected total of 5 thus holds only
    // while the walk checks once per entry, before counting it, and counts the root without a
    // check.
    bool IsCancelled() const override { return ++checks > 4; }
  } after;
  FileStats some;
  some.Cancel = &after;
  root->AddSizes(some);
  EXPECT_EQ(some.ItemCount, 5);

  RefPtr<OperTask> task;
  task.Attach(new OperTask());
  task->Cancel();
  FileStats none;
  // The task's own progress object serves as the cancel check, so Cancel on the task reaches the
  // walk.
  none.Cancel = &task->Progress_Get();
  root->AddSizes(none);
  // Cancelled before the start, the walk still counts the root, but nothing below it.
  EXPECT_EQ(none.ItemCount, 1);
}

}  // namespace

