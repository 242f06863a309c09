// Tasks with a test task: a refused start, a copy cancelled from another thread that stops at its
// next block and finishes only after its cleanup, the questions with their remembered answers
// through a scripted policy, and a question that nobody can answer any more.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "folders/FolderDirectory.h"
#include "operations/OperTask.h"
#include "QuestionBoxes.h"
#include "support/Pump.h"
#include "support/Screenshot.h"

namespace {

// Answers from a table of {text part, mask, answer}, recording every question; an unexpected one
// answers Cancel and fails the test.
class ScriptedPolicy : public IOperQuestionPolicy {
public:
  struct Line {
    std::wstring part;
    uint32_t mask;
    uint32_t answer;
  };
  std::vector<Line> script;
  std::vector<std::pair<std::wstring, uint32_t>> asked;

  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t mask) override {
    asked.emplace_back(text, mask);
    for (const Line& line : script)
      if (std::wstring(text).find(line.part) != std::wstring::npos && line.mask == mask) return line.answer;
    ADD_FAILURE() << "unexpected question, mask " << mask;
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String& password) override {
    password.Clear();
    return false;
  }
  void ShowMessage(OperTask&, const wchar_t* text, UINT flags) override { asked.emplace_back(text, flags); }
};

struct Events : Object {
  std::vector<std::string> log;
  void OnStarted(Object*&, OperTaskArgs&) { log.push_back("started"); }
  void OnFinished(Object*&, OperTaskArgs&) { log.push_back("finished"); }
};

// Copies blocks of 64 KB, one per release of its gate, then cleans up.
class GatedCopy : public OperTask {
public:
  explicit GatedCopy(Events* events, bool refuse = false) : events(events), refuse(refuse) {
    gate = CreateSemaphoreW(nullptr, 0, 1000, nullptr);
  }
  ~GatedCopy() override {
    DisposeOnce();
    CloseHandle(gate);
  }
  void Prepare() override {
    if (!refuse) return;
    ShowNoFilesSelected();
    Finish();
  }
  void Run() override {
    Progress.OverallSize_Set(blocks * 65536ull);
    for (int i = 0; i < blocks; ++i) {
      waiting = true;
      WaitForSingleObject(gate, INFINITE);
      waiting = false;
      if (Progress.IsCancelled()) break;
      Progress.AddDone(65536);
      ++copied;
    }
    // The partial target goes before the task may report its end.
    Sleep(30);
    events->log.push_back("cleanup");
  }
  Events* events;
  bool refuse;
  HANDLE gate;
  int blocks = 100;
  std::atomic<int> copied{0};
  std::atomic<bool> waiting{false};
};

TEST(OperTaskStart, ARefusedTaskStartsAndFinishesOnceWithoutThreadsOrWindow) {
  RefPtr<Events> events;
  events.Attach(new Events());
  RefPtr<GatedCopy> task;
  task.Attach(new GatedCopy(events.Get(), true));
  ScriptedPolicy policy;
  task->QuestionPolicy_Set(&policy);
  task->Started.Bind(events.Get(), &Events::OnStarted);
  task->Finished.Bind(events.Get(), &Events::OnFinished);
  OperTaskParams params;
  params.Code = OperCodeDelete;
  task->Start(params);
  EXPECT_EQ(events->log, (std::vector<std::string>{"started", "finished"}));
  ASSERT_EQ(policy.asked.size(), 1u);
  EXPECT_EQ(policy.asked[0].first, L"No files selected!");
  EXPECT_EQ(task->ProgressWindow_Get(), nullptr);
  task->Finish();
  EXPECT_EQ(events->log.size(), 2u) << "a task ends once";
}

TEST(OperTaskCancel, ACancelStopsTheCopyAtItsNextBlockAndFinishesAfterTheCleanup) {
  RefPtr<Events> events;
  events.Attach(new Events());
  RefPtr<GatedCopy> task;
  task.Attach(new GatedCopy(events.Get()));
  task->Finished.Bind(events.Get(), &Events::OnFinished);
  OperTaskParams params;
  params.Code = OperCodeCopy;
  task->Start(params);
  ASSERT_NE(task->ProgressWindow_Get(), nullptr);
  ReleaseSemaphore(task->gate, 3, nullptr);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->copied.load() == 3 && task->waiting.load(); }));
  // Cancelled from another thread while this one dispatches nothing: the flag is set at once.
  std::thread other([&] { task->Cancel(); });
  other.join();
  EXPECT_TRUE(task->Progress_Get().IsCancelled());
  EXPECT_FALSE(task->IsFinished_Get());
  task->Cancel();  // the second posts nothing more
  ReleaseSemaphore(task->gate, 5, nullptr);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !events->log.empty() && events->log.back() == "finished"; }));
  EXPECT_EQ(task->copied.load(), 3) << "the copy stopped at its next block";
  EXPECT_EQ(events->log, (std::vector<std::string>{"cleanup", "finished"}));
  EXPECT_TRUE(task->IsCancelled_Get());
  EXPECT_EQ(task->ProgressWindow_Get(), nullptr);
  // Nobody can answer now: the default policy answers Cancel without waiting.
  long waits = OperTask::AnswerWaits.load();
  task->QuestionPolicy_Set(nullptr);
  EXPECT_EQ(task->AskCopyError(L"a.txt"), static_cast<uint32_t>(OperAnswerCancel));
  String password;
  EXPECT_FALSE(task->AskPassword(L"secret.zip", password));
  EXPECT_EQ(OperTask::AnswerWaits.load(), waits);
}

// An item of the owner's folder tree that notes the thread it dies on.
class NotingDir : public FolderDirectory {
public:
  explicit NotingDir(std::atomic<DWORD>* diedOn) : diedOn(diedOn) {}
  ~NotingDir() override { *diedOn = GetCurrentThreadId(); }
  FolderBase* CreateInstance() override { return new NotingDir(diedOn); }
  std::atomic<DWORD>* diedOn;
};

// Whoever lets a task go last - the owner, a worker, its progress thread - the task and the items
// of the owner's tree that it holds die on the owner thread, after its end.
TEST(OperTaskLife, TheTaskDiesOnItsOwnerThreadWhoeverLetsGoLast) {
  struct Case {
    const char* name;
    bool running;  // the owner lets go while the work runs, else a thread of its own holds the last
  } cases[] = {{"let go while running", true}, {"last held by another thread", false}};
  for (const Case& c : cases) {
    RefPtr<Events> events;
    events.Attach(new Events());
    RefPtr<GatedCopy> task;
    task.Attach(new GatedCopy(events.Get()));
    task->Finished.Bind(events.Get(), &Events::OnFinished);
    std::atomic<DWORD> diedOn{0};
    RefPtr<NotingDir> item;
    item.Attach(new NotingDir(&diedOn));
    ObjectId id = task->ObjectId_Get();
    std::thread other;
    if (c.running) {
      task->blocks = 1;
      OperTaskParams params;
      params.Code = OperCodeCopy;
      task->Start(params);
      task->Snapshot.Target.Assign(item.Get());
      ASSERT_TRUE(testsupport::PumpUntil([&] { return task->waiting.load(); })) << c.name;
      HANDLE gate = task->gate;
      task.Release();
      ReleaseSemaphore(gate, 1, nullptr);
    } else {
      task->Snapshot.Target.Assign(item.Get());
      OperTask* handed = task.Get();
      handed->AddRef();
      task.Release();
      other = std::thread([handed] { handed->ReleaseRef(); });
      other.join();
    }
    item.Release();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ObjectIndex::Find(id) == nullptr; })) << c.name;
    EXPECT_EQ(diedOn.load(), GetCurrentThreadId()) << c.name;
    if (c.running) {
      EXPECT_EQ(events->log, (std::vector<std::string>{"cleanup", "finished"})) << c.name;
    }
  }
}

// References taken and dropped on many threads at once add up: the owner's own reference is the
// last one left.
TEST(OperTaskLife, ReferencesFromManyThreadsAddUp) {
  RefPtr<OperTask> task;
  task.Attach(new OperTask());
  ObjectId id = task->ObjectId_Get();
  std::vector<std::thread> threads;
  std::atomic<int> ready{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&task, &ready] {
      // All at once: a thread that started late would find the others done.
      ++ready;
      while (ready.load() < 4) std::this_thread::yield();
      for (int i = 0; i < 500000; ++i) RefPtr<OperTask> copy(task.Get());
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(task->RefCount_Get(), 1);
  task.Release();
  EXPECT_EQ(ObjectIndex::Find(id), nullptr) << "released on the owner thread, the task dies at once";
}

// Each question with and without remembered answers, and the answer handed back.
TEST(OperTaskQuestions, AnswersAndRememberedFlags) {
  using Ask = uint32_t (*)(OperTask&);
  struct Case {
    const char* name;
    Ask ask;
    bool OperTaskParams::*setting;  // a confirmation that silences the question, or null
    bool OperTaskParams::*allFlag;  // Delete All or Overwrite All, or null
    bool OperTaskParams::*skipFlag;
    const wchar_t* part;
    uint32_t mask;
    uint32_t allAnswer;   // what a remembered "all" gives without asking
  } cases[] = {
      {"read-only", [](OperTask& t) { return t.AskDeleteReadOnly(L"C:\\a.txt"); },
       &OperTaskParams::ConfirmOverwriteDelReadOnly, &OperTaskParams::ReadOnlyDeleteAll, &OperTaskParams::ReadOnlySkipAll,
       L"\"C:\\a.txt\" is a read-only file", OperMaskDelete, 1},
      {"system-hidden", [](OperTask& t) { return t.AskDeleteSystemHidden(L"C:\\h.sys"); },
       &OperTaskParams::ConfirmOverwriteDelSystemHidden, &OperTaskParams::SystemHiddenDeleteAll,
       &OperTaskParams::SystemHiddenSkipAll, L"system or hidden", OperMaskDelete, 1},
      {"delete file", [](OperTask& t) { return t.AskCannotDeleteFile(L"C:\\f"); }, nullptr, nullptr,
       &OperTaskParams::DeleteFileSkipAll, L"Cannot delete file \"C:\\f\"!", OperMaskError, 0},
      {"delete dir", [](OperTask& t) { return t.AskCannotDeleteDirectory(L"C:\\d"); }, nullptr, nullptr,
       &OperTaskParams::DeleteDirSkipAll, L"Cannot delete directory", OperMaskError, 0},
      {"open file", [](OperTask& t) { return t.AskCannotOpenFile(L"C:\\o"); }, nullptr, nullptr,
       &OperTaskParams::OpenFileSkipAll, L"Cannot open file", OperMaskError, 0},
      {"create file", [](OperTask& t) { return t.AskCannotCreateFile(L"C:\\c"); }, nullptr, nullptr,
       &OperTaskParams::OpenFileSkipAll, L"Cannot create file", OperMaskError, 0},
      {"overwrite", [](OperTask& t) { return t.AskOverwrite(L"D:\\dest", L"x.bin"); }, nullptr,
       &OperTaskParams::OverwriteAll, &OperTaskParams::OverwriteSkipAll,
       L"The folder \"D:\\dest\" already contains a file named \"x.bin\"", OperMaskOverwrite, 32},
      {"copy error", [](OperTask& t) { return t.AskCopyError(L"x.bin"); }, nullptr, nullptr,
       &OperTaskParams::CopyErrorSkipAll, L"Error copying file \"x.bin\"!", OperMaskError, 0},
  };
  for (const Case& c : cases) {
    uint32_t allButton = c.mask == OperMaskOverwrite ? OperAnswerOverwriteAll : OperAnswerDeleteAll;
    struct Answer {
      uint32_t pressed, returned;
      bool all, skip;
    } answers[] = {
        {OperAnswerSkip, OperAnswerSkip, false, false},
        {OperAnswerSkipAll, OperAnswerSkip, false, true},
        {OperAnswerCancel, OperAnswerCancel, false, false},
        {OperAnswerRetry, OperAnswerRetry, false, false},
        {OperAnswerDelete, c.mask == OperMaskDelete ? 1u : 8u, false, false},
        {OperAnswerOverwrite, 32u, false, false},
        {allButton, c.allFlag ? 1u : allButton, c.allFlag != nullptr, false},
    };
    for (const Answer& a : answers) {
      if (!(a.pressed & c.mask)) continue;
      RefPtr<OperTask> task;
      task.Attach(new OperTask());
      ScriptedPolicy policy;
      policy.script.push_back({c.part, c.mask, a.pressed});
      task->QuestionPolicy_Set(&policy);
      EXPECT_EQ(c.ask(*task), a.returned) << c.name << " pressed " << a.pressed;
      EXPECT_EQ(policy.asked.size(), 1u) << c.name;
      if (c.allFlag) {
        EXPECT_EQ(task->Request.*c.allFlag, a.all) << c.name << " pressed " << a.pressed;
      }
      EXPECT_EQ(task->Request.*c.skipFlag, a.skip) << c.name << " pressed " << a.pressed;
      // A remembered answer holds for the rest of the task without asking.
      if (a.all || a.skip) {
        EXPECT_EQ(c.ask(*task), a.skip ? static_cast<uint32_t>(OperAnswerSkip) : c.allAnswer) << c.name;
        EXPECT_EQ(policy.asked.size(), 1u) << c.name << ": asked again";
      }
      task->QuestionPolicy_Set(nullptr);
    }
    if (c.setting) {
      RefPtr<OperTask> task;
      task.Attach(new OperTask());
      ScriptedPolicy policy;
      task->QuestionPolicy_Set(&policy);
      task->Request.*c.setting = false;
      EXPECT_EQ(c.ask(*task), 1u) << c.name << " not confirmed";
      EXPECT_TRUE(policy.asked.empty()) << c.name;
      task->QuestionPolicy_Set(nullptr);
    }
  }
}

}  // namespace

namespace {

// Asks whether to overwrite twice and then about a copy error, through the real boxes.
class AskingCopy : public OperTask {
public:
  void Run() override {
    first = AskOverwrite(L"D:\\Backup", L"report.docx");
    second = AskOverwrite(L"D:\\Backup", L"summary.docx");
    error = AskCopyError(L"locked.db");
  }
  std::atomic<uint32_t> first{0}, second{0}, error{0};
};

using questionboxes::FindBox;
using questionboxes::FindButton;
using questionboxes::Painted;
using questionboxes::ShootBoxOver;

// Starts task with code; its progress window and that window's thread.
bool StartShown(OperTask* task, int32_t code, HWND& form, DWORD& thread) {
  OperTaskParams params;
  params.Code = code;
  task->Start(params);
  OperProgressForm* window = task->ProgressWindow_Get();
  if (!window) return false;
  form = window->Handle_Get();
  thread = GetWindowThreadProcessId(form, nullptr);
  return true;
}

// Starts task with code and waits for its first question box over the progress window.
bool StartAsking(OperTask* task, int32_t code, HWND& form, DWORD& thread, HWND& box) {
  if (!StartShown(task, code, form, thread)) return false;
  return testsupport::PumpUntil([&] { return (box = FindBox(thread, form)) != nullptr; });
}

TEST(OperTaskQuestions, ThroughTheRealBoxOverTheProgressWindow) {
  RefPtr<AskingCopy> task;
  task.Attach(new AskingCopy());
  HWND form = nullptr, box = nullptr;
  DWORD progressThread = 0;
  ASSERT_TRUE(StartAsking(task.Get(), OperCodeCopy, form, progressThread, box));
  HWND overwriteAll = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return (overwriteAll = FindButton(box, L"Over&write All")) != nullptr; }));
  EXPECT_NE(FindButton(box, L"&Overwrite"), nullptr);
  EXPECT_NE(FindButton(box, L"S&kip All"), nullptr);
  EXPECT_EQ(FindButton(box, L"&Retry"), nullptr);
  EXPECT_TRUE(ShootBoxOver(form, box, L"operations_question_over_progress.png"));
  SendMessageW(overwriteAll, BM_CLICK, 0, 0);
  // The second overwrite is not asked; the copy error is, and closing its box answers Cancel.
  HWND errorBox = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    HWND found = FindBox(progressThread, form);
    if (found && FindButton(found, L"&Retry")) errorBox = found;
    return errorBox != nullptr;
  }));
  PostMessageW(errorBox, WM_CLOSE, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  EXPECT_EQ(task->first.load(), 1u);
  EXPECT_EQ(task->second.load(), 32u);
  EXPECT_EQ(task->error.load(), 8192u);
}

// Asks twice about items the recycle bin cannot take, through the real box.
class AskingBin : public OperTask {
public:
  void Run() override {
    first = AskDeletePermanently(L"T:\\Old\\Reports");
    second = AskDeletePermanently(L"T:\\Old\\notes.txt");
  }
  std::atomic<uint32_t> first{0}, second{0};
};

// The question for an item the bin cannot take offers Yes, Yes to all, No and Cancel in that
// order; "Yes to all" answers the later ones of the task without a box.
TEST(OperTaskQuestions, DeletePermanentlyThroughTheRealBox) {
  RefPtr<AskingBin> task;
  task.Attach(new AskingBin());
  HWND form = nullptr, box = nullptr;
  DWORD progressThread = 0;
  ASSERT_TRUE(StartAsking(task.Get(), OperCodeDelete, form, progressThread, box));
  HWND yesToAll = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return (yesToAll = FindButton(box, L"Yes to &All")) != nullptr; }));
  std::vector<LONG> lefts;
  for (const wchar_t* caption : {L"&Yes", L"Yes to &All", L"&No", L"&Cancel"}) {
    HWND button = FindButton(box, caption);
    ASSERT_NE(button, nullptr) << std::string(caption, caption + wcslen(caption));
    RECT r;
    GetWindowRect(button, &r);
    lefts.push_back(r.left + r.top * 10000);  // reading order: row, then column
  }
  EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
  EXPECT_TRUE(ShootBoxOver(form, box, L"operations_delete_permanently_question.png"));
  SendMessageW(yesToAll, BM_CLICK, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  EXPECT_EQ(task->first.load(), static_cast<uint32_t>(OperAnswerYes));
  EXPECT_EQ(task->second.load(), static_cast<uint32_t>(OperAnswerYes));
}

// Asks for a password twice: the first prompt is answered, the second closed.
class PasswordUnpack : public OperTask {
public:
  void Run() override {
    String text;
    firstConfirmed = AskPassword(L"secret.zip", text);
    first = text.Text();
    secondConfirmed = AskPassword(L"other.zip", text);
    second = text.Text();
  }
  bool firstConfirmed = false, secondConfirmed = true;
  std::wstring first, second;
};

BOOL CALLBACK TakeEdit(HWND window, LPARAM param) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (_wcsicmp(cls, L"Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

TEST(OperTaskQuestions, APasswordThroughTheRealInputDialogWithItsTextHidden) {
  RefPtr<PasswordUnpack> task;
  task.Attach(new PasswordUnpack());
  HWND form = nullptr;
  DWORD progressThread = 0;
  ASSERT_TRUE(StartShown(task.Get(), OperCodeUnpack, form, progressThread));
  HWND prompt = nullptr, edit = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    prompt = FindBox(progressThread, form);
    if (prompt) EnumChildWindows(prompt, TakeEdit, reinterpret_cast<LPARAM>(&edit));
    return edit != nullptr;
  }));
  wchar_t title[64] = {};
  GetWindowTextW(prompt, title, 64);
  EXPECT_STREQ(title, L"Enter password");
  EXPECT_NE(FindButton(prompt, L"Enter password for encrypted file: \"secret.zip\""), nullptr);
  EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD);
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"s3cret"));
  // Painted by its own thread before the picture is taken.
  RedrawWindow(prompt, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  RECT area;
  GetWindowRect(prompt, &area);
  EXPECT_TRUE(testsupport::SaveScreenArea(area, L"operations_password_prompt.png"));
  HWND ok = FindButton(prompt, L"&OK");
  ASSERT_NE(ok, nullptr);
  SendMessageW(ok, BM_CLICK, 0, 0);
  HWND second = nullptr;
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    HWND found = FindBox(progressThread, form);
    if (found && found != prompt && FindButton(found, L"Enter password for encrypted file: \"other.zip\"")) second = found;
    return second != nullptr;
  }));
  PostMessageW(second, WM_CLOSE, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  EXPECT_TRUE(task->firstConfirmed);
  EXPECT_EQ(task->first, L"s3cret");
  EXPECT_FALSE(task->secondConfirmed);
  EXPECT_EQ(task->second, L"");
}

}  // namespace

