// Deleting files through a task: the read-only and the system/hidden questions in order, the
// settings that silence them, and a file that stays keeping its attributes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/texts/LangGui.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "operations/OperTask.h"
#include "support/Sandbox.h"
#include "support/ServiceStack.h"

namespace {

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
  std::vector<std::pair<std::wstring, uint32_t>> answers;
  std::vector<std::wstring> asked;
  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t) override {
    asked.push_back(text);
    for (const auto& a : answers)
      if (std::wstring(text).find(a.first) != std::wstring::npos) return a.second;
    ADD_FAILURE() << "unexpected question";
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t*, UINT) override { ADD_FAILURE() << "unexpected message"; }
};

const wchar_t kReadOnly[] = L"read-only file";
const wchar_t kSystemHidden[] = L"system or hidden";

TEST(OperTaskDeleteFile, QuestionsInOrderAndAKeptFileKeepsItsAttributes) {
  struct Case {
    DWORD attributes;
    uint32_t readOnlyAnswer, hiddenAnswer;
    bool confirm;
    std::vector<const wchar_t*> questions;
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
    std::wstring name = L"file" + std::to_wstring(n++) + L".txt";
    std::wstring path = dir + L"\\" + name;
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
    ASSERT_EQ(script.asked.size(), c.questions.size()) << "case " << n;
    for (size_t i = 0; i < c.questions.size(); ++i)
      EXPECT_NE(script.asked[i].find(c.questions[i]), std::wstring::npos) << "case " << n << " question " << i;
    DWORD now = GetFileAttributesW(path.c_str());
    EXPECT_EQ(now == INVALID_FILE_ATTRIBUTES, c.gone) << "case " << n;
    if (!c.gone) {
      EXPECT_EQ(now & 7, c.attributes) << "a kept file keeps its attributes, case " << n;
    }
    EXPECT_EQ(task->Progress_Get().IsCancelled(), c.result == 8192) << "case " << n;
    task->QuestionPolicy_Set(nullptr);
    item.Assign(nullptr);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
