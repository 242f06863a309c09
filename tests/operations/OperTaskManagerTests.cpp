// The task manager inside the program's own services, with test tasks: the entries and the
// record each task starts with, running tasks kept in start order, a refused task, the main
// window that neither closes nor lets the session end while a task runs, and the sources and
// target a task's worker finds in its own folder tree.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderFd.h"
#include "folders/RootFolders.h"
#include "foundation/ConfigStorage.h"
#include "operations/OperTaskManager.h"
#include "shell/KorvaneApp.h"
#include "shell/KorvaneForm.h"
#include "support/Pump.h"
#include "support/Sandbox.h"

namespace {

class ProgramEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
  }
  void TearDown() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    app->Exit();
    app->ReleaseRef();
  }
  KorvaneApp* app = nullptr;
};

ProgramEnvironment* const program =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

// Messages before the start are recorded; no question is expected.
class Quiet : public IOperQuestionPolicy {
public:
  uint32_t Ask(OperTask&, const wchar_t*, uint32_t) override {
    ADD_FAILURE() << "unexpected question";
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t* text, UINT) override { messages.push_back(text); }
  std::vector<std::wstring> messages;
};

// Keeps the record it prepares with; refused, it ends there, else its worker waits for its gate
// (or a cancel) after noting the folders it was given.
class ProbeTask : public OperTask {
public:
  explicit ProbeTask(bool refuse) : refuse(refuse) { gate = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
  ~ProbeTask() override {
    DisposeOnce();
    CloseHandle(gate);
  }
  void Prepare() override {
    prepared = Request;
    if (!refuse) return;
    ShowNoFilesSelected();
    Finish();
  }
  void Run() override {
    FolderDesktop* own = RootFolders::ThreadDesktop_Get();
    workerDesktopIsOwn = own && Desktop.Folder_Get() == own;
    for (int i = 0; i < Request.Sources.Count_Get(); ++i) {
      FolderBase* item = Request.Sources.Item_Get(i);
      workerSources.push_back(GetFolderFdPath(item).Ptr());
      if (item == prepared.Sources.Item_Get(i)) sharedWithOwner = true;
    }
    if (!Request.Target.IsEmpty()) {
      workerTarget = GetFolderFdPath(Request.Target.Folder_Get()).Ptr();
      if (Request.Target.Folder_Get() == prepared.Target.Folder_Get()) sharedWithOwner = true;
    }
    while (ShouldGoOn() && WaitForSingleObject(gate, 10) == WAIT_TIMEOUT) {
    }
  }
  bool refuse;
  HANDLE gate;
  OperTaskParams prepared;
  std::vector<std::wstring> workerSources;
  std::wstring workerTarget;
  bool workerDesktopIsOwn = false;
  bool sharedWithOwner = false;
};

struct Listener : Object {
  std::vector<OperTask*> finished;
  void OnFinished(Object*& sender, OperTaskArgs& args) {
    EXPECT_EQ(sender, OperTaskManager::Instance());
    finished.push_back(args.Task);
  }
};

// Every code makes a probe that refuses (or not) and answers through Quiet; the tasks made are
// kept, with a reference, for the test to look at.
class Manager : public ::testing::Test {
protected:
  void SetUp() override {
    manager = OperTaskManager::Instance();
    ASSERT_NE(manager, nullptr);
    listener.Attach(new Listener());
    manager->TaskFinished.Bind(listener.Get(), &Listener::OnFinished);
    for (int32_t code = 1; code <= 10; ++code)
      manager->Creator_Set(code, [this]() -> OperTask* {
        auto* task = new ProbeTask(refuse);
        task->QuestionPolicy_Set(&quiet);
        made.emplace_back(task);
        return task;
      });
  }
  void TearDown() override {
    for (auto& task : made) SetEvent(task->gate);
    testsupport::PumpUntil([this] { return manager->RunningCount_Get() == 0; });
    for (int32_t code = 1; code <= 10; ++code) manager->Creator_Set(code, nullptr);
    manager->TaskFinished.Unbind(listener.Get());
  }
  std::vector<OperTask*> Running() const {
    std::vector<OperTask*> tasks;
    for (int i = 0; i < manager->RunningCount_Get(); ++i) tasks.push_back(manager->RunningTasks[i]);
    return tasks;
  }

  OperTaskManager* manager = nullptr;
  RefPtr<Listener> listener;
  Quiet quiet;
  bool refuse = true;
  std::vector<RefPtr<ProbeTask>> made;
};

TEST_F(Manager, EachEntryStartsItsCodeWithTheConfirmationSettingsOfTheMoment) {
  ConfigConfirm& confirm = *GuiConfig::Instance()->Confirmation.Get();
  confirm.ConfirmOverwriteFiles->Value_Set(false);
  confirm.ConfirmOverwriteDelReadOnly->Value_Set(true);
  confirm.ConfirmOverwriteDelSystemHidden->Value_Set(false);
  confirm.ConfirmDelNonEmptyDir->Value_Set(true);
  using Entry = std::function<void(OperTaskManager&, OperTaskParams)>;
  const Entry entries[] = {
      [](OperTaskManager& m, OperTaskParams p) { m.Delete(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Copy(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Rename(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Move(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.CreateDirectory(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Unpack(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Pack(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Split(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.Combine(p); },
      [](OperTaskManager& m, OperTaskParams p) { m.MultiRename(p); },
  };
  OperTaskParams params;
  params.Code = 77;
  params.Name.Assign(L"new name.txt");
  for (const wchar_t* old : {L"a", L"b", L"c"}) params.NewNames.Add(old);
  params.ConfirmOverwriteFiles = true;
  params.ConfirmOverwriteDelReadOnly = false;
  params.ConfirmOverwriteDelSystemHidden = true;
  params.ConfirmDelNonEmptyDir = false;
  params.RunOnCaller = true;
  for (int32_t code = 1; code <= 10; ++code) {
    size_t before = made.size();
    entries[code - 1](*manager, params);
    ASSERT_EQ(made.size(), before + 1) << code;
    const OperTaskParams& seen = made.back()->prepared;
    EXPECT_EQ(seen.Code, code);
    EXPECT_FALSE(seen.ConfirmOverwriteFiles) << code;
    EXPECT_TRUE(seen.ConfirmOverwriteDelReadOnly) << code;
    EXPECT_FALSE(seen.ConfirmOverwriteDelSystemHidden) << code;
    EXPECT_TRUE(seen.ConfirmDelNonEmptyDir) << code;
    EXPECT_EQ(seen.RunOnCaller, code == 3 || code == 5) << code;
    if (code == OperCodeRename) {
      ASSERT_EQ(seen.NewNames.Count_Get(), 1);
      EXPECT_STREQ(seen.NewNames[0].Ptr(), L"new name.txt");
    } else {
      EXPECT_EQ(seen.NewNames.Count_Get(), 3) << code;
    }
    EXPECT_EQ(listener->finished.size(), static_cast<size_t>(code)) << "told once per task";
    EXPECT_EQ(listener->finished.back(), made.back().Get());
    EXPECT_EQ(manager->RunningCount_Get(), 0) << code;
  }
  EXPECT_EQ(params.Code, 77) << "the entries work on their own copies";
  // Outside 1 to 10 nothing is made and nobody is told.
  for (int32_t code : {0, 11, -1}) {
    OperTaskParams other;
    manager->StartTask(code, other);
    EXPECT_EQ(other.Code, 0) << code;
  }
  EXPECT_EQ(made.size(), 10u);
  EXPECT_EQ(listener->finished.size(), 10u);
  confirm.ConfirmOverwriteFiles->Value_Set(true);
  confirm.ConfirmOverwriteDelSystemHidden->Value_Set(true);
}

TEST_F(Manager, ARefusedTaskIsToldOnceAndLeavesNothingRunning) {
  OperTaskParams params;
  manager->Delete(params);
  ASSERT_EQ(made.size(), 1u);
  ProbeTask* task = made[0].Get();
  EXPECT_EQ(quiet.messages, std::vector<std::wstring>{L"No files selected!"});
  EXPECT_EQ(listener->finished, std::vector<OperTask*>{task});
  EXPECT_EQ(manager->RunningCount_Get(), 0);
  EXPECT_EQ(task->ProgressWindow_Get(), nullptr);
  EXPECT_TRUE(task->IsFinished_Get());
  EXPECT_FALSE(task->IsCancelled_Get());
  testsupport::PumpWaiting();
  EXPECT_EQ(listener->finished.size(), 1u);
}

TEST_F(Manager, RunningTasksInStartOrderTheFirstToFinishLeavesFirst) {
  refuse = false;
  OperTaskParams params;
  manager->Copy(params);
  manager->Move(params);
  ASSERT_EQ(made.size(), 2u);
  OperTask* first = made[0].Get();
  OperTask* second = made[1].Get();
  EXPECT_EQ(Running(), (std::vector<OperTask*>{first, second}));
  SetEvent(made[1]->gate);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return listener->finished.size() == 1; }));
  EXPECT_EQ(listener->finished[0], second);
  EXPECT_EQ(Running(), std::vector<OperTask*>{first});
  SetEvent(made[0]->gate);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return listener->finished.size() == 2; }));
  EXPECT_EQ(listener->finished[1], first);
  EXPECT_TRUE(Running().empty());
}

// The main window stays while a task runs (close box, Exit, log-off) and closes once it ended;
// a task brings the minimised window back first.
TEST_F(Manager, TheMainWindowWaitsForRunningTasks) {
  refuse = false;
  program->app->CreateMainForm();
  KorvaneForm* form = program->app->MainForm_Get();
  form->Create();
  HWND h = form->Handle_Get();
  ASSERT_NE(h, nullptr);
  ShowWindow(h, SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(h));
  OperTaskParams params;
  manager->Copy(params);
  EXPECT_FALSE(IsIconic(h)) << "the window comes to the front when a task starts";
  ASSERT_EQ(manager->RunningCount_Get(), 1);

  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(h));
  CmdList::ExecuteById(CmdType::Exit);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_EQ(SendMessageW(h, WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_TRUE(IsWindow(h));

  SetEvent(made[0]->gate);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return manager->RunningCount_Get() == 0; }));
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
  DeleteFileW(ConfigStorage::Instance()->FilePath_Get().Ptr());
}

// Sources and target are looked up from their stored paths on the owner thread; a path that
// leads to nothing is dropped, never replaced by the folder the lookup stopped at. The worker
// works on copies in its own tree, and the snapshot keeps the owner's items.
TEST_F(Manager, TheWorkerFindsTheFoldersInItsOwnTree) {
  refuse = false;
  std::wstring dir = testsupport::FreshDir(L"oper-manager");
  testsupport::WriteFileBytes(dir + L"\\one.txt", "1");
  testsupport::WriteFileBytes(dir + L"\\two.txt", "22");
  CreateDirectoryW((dir + L"\\target").c_str(), nullptr);
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  OperTaskParams params;
  FolderPtr one = desktop->FolderFromText((dir + L"\\one.txt").c_str());
  FolderPtr two = desktop->FolderFromText((dir + L"\\two.txt").c_str());
  FolderPtr target = desktop->FolderFromText((dir + L"\\target").c_str());
  ASSERT_FALSE(one.IsEmpty() || two.IsEmpty() || target.IsEmpty());
  AddFolderPath(params.SourcePaths, one.Folder_Get());
  // A file gone since it was chosen, and a stored step that names no entry at all.
  FolderPath gone = one->Path_Get();
  gone[gone.Count_Get() - 1]->Name.Assign(L"gone.txt");
  params.SourcePaths.InsertNew(params.SourcePaths.Count_Get())->value = gone;
  FolderPath odd = one->Path_Get();
  odd[odd.Count_Get() - 1]->Name.Assign(L"..");
  params.SourcePaths.InsertNew(params.SourcePaths.Count_Get())->value = odd;
  AddFolderPath(params.SourcePaths, two.Folder_Get());
  params.TargetPath = target->Path_Get();
  manager->Copy(params);
  ASSERT_EQ(made.size(), 1u);
  ProbeTask* task = made[0].Get();
  ASSERT_EQ(task->prepared.Sources.Count_Get(), 2);
  EXPECT_EQ(task->prepared.Sources.Item_Get(0), one.Folder_Get());
  EXPECT_EQ(task->prepared.Sources.Item_Get(1), two.Folder_Get());
  EXPECT_EQ(task->prepared.Target.Folder_Get(), target.Folder_Get());
  SetEvent(task->gate);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  EXPECT_EQ(task->workerSources, (std::vector<std::wstring>{dir + L"\\one.txt", dir + L"\\two.txt"}));
  EXPECT_EQ(task->workerTarget, dir + L"\\target");
  EXPECT_TRUE(task->workerDesktopIsOwn);
  EXPECT_FALSE(task->sharedWithOwner) << "the worker used the owner's own items";
  ASSERT_EQ(task->Snapshot.Sources.Count_Get(), 2);
  EXPECT_EQ(task->Snapshot.Sources.Item_Get(1), two.Folder_Get());
  EXPECT_EQ(task->Snapshot.Target.Folder_Get(), target.Folder_Get());
  EXPECT_EQ(task->Request.Sources.Count_Get(), 0) << "the worker's handles went with it";
}

}  // namespace
