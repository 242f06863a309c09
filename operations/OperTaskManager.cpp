/*
 * Turns an operation code and its parameters into a running task. The constructor fills a table of
 * creators indexed by code; StartTask picks one, makes the task, binds its events and starts it
 * with the current confirmation settings. A started task enters RunningTasks through its event and
 * leaves it when its finished event arrives.
 */
#include "operations/OperTaskManager.h"

#include "config/sections/GuiConfig.h"
#include "operations/OperTaskCombine.h"
#include "operations/OperTaskCopyMove.h"
#include "operations/OperTaskCreate.h"
#include "operations/OperTaskDelete.h"
#include "operations/OperTaskPack.h"
#include "operations/OperTaskRename.h"
#include "operations/OperTaskSplit.h"
#include "operations/OperTaskUnpack.h"

void (*OperTaskManager::BringMainToFront)() = nullptr;

OperTaskManager::OperTaskManager() {
  TaskFinished.Sender_Set(this);
  Creator_Set(OperCodeDelete, []() -> OperTask* { return new OperTaskDelete(); });
  Creator_Set(OperCodeRename, []() -> OperTask* { return new OperTaskRename(); });
  Creator_Set(OperCodeMultiRename, []() -> OperTask* { return new OperTaskRename(); });
  Creator_Set(OperCodeCreateDirectory, []() -> OperTask* { return new OperTaskCreate(); });
  OperTaskCopyMove::Register(*this);
  Creator_Set(OperCodeUnpack, []() -> OperTask* { return new OperTaskUnpack(); });
  Creator_Set(OperCodePack, []() -> OperTask* { return new OperTaskPack(); });
  Creator_Set(OperCodeSplit, []() -> OperTask* { return new OperTaskSplit(); });
  Creator_Set(OperCodeCombine, []() -> OperTask* { return new OperTaskCombine(); });
}

OperTaskManager::~OperTaskManager() { DisposeOnce(); }

// Works on its own copy of params, so the caller's NewNames stays as it was; the list ends up
// holding just Name.
void OperTaskManager::Rename(OperTaskParams params) {
  params.NewNames.Clear();
  params.NewNames.Add(params.Name.Ptr());
  StartTask(OperCodeRename, params);
}

// A code outside the range is ignored, since it would index past the table; a second creator for
// the same code replaces the first.
void OperTaskManager::Creator_Set(int32_t code, Creator creator) {
  if (code < OperCodeDelete || code > OperCodeMultiRename) return;
  _creators[code] = std::move(creator);
}

// Writes the code and the settings into the caller's params. An unknown code or one without a
// creator starts nothing and reports nothing.
void OperTaskManager::StartTask(int32_t code, OperTaskParams& params) {
  if (code < OperCodeDelete || code > OperCodeMultiRename || !_creators[code]) return;
  params.Code = code;
  RefPtr<OperTask> task;
  task.Attach(_creators[code]());
  if (!task) return;
  // Bound before Start, because a task may finish inside it and its events would be missed.
  task->Started.Bind(this, &OperTaskManager::OnTaskStarted);
  task->Finished.Bind(this, &OperTaskManager::OnTaskFinished);
  // The settings of the moment, whatever the caller put there.
  OperTaskParams defaults;
  GuiConfig* config = GuiConfig::Instance();
  params.ConfirmOverwriteFiles =
      config ? config->Confirmation->ConfirmOverwriteFiles->Value_Get() : defaults.ConfirmOverwriteFiles;
  params.ConfirmOverwriteDelReadOnly =
      config ? config->Confirmation->ConfirmOverwriteDelReadOnly->Value_Get() : defaults.ConfirmOverwriteDelReadOnly;
  params.ConfirmOverwriteDelSystemHidden = config ? config->Confirmation->ConfirmOverwriteDelSystemHidden->Value_Get()
                                                  : defaults.ConfirmOverwriteDelSystemHidden;
  params.ConfirmDelNonEmptyDir =
      config ? config->Confirmation->ConfirmDelNonEmptyDir->Value_Get() : defaults.ConfirmDelNonEmptyDir;
  // Comes before Start, as the delete dialog opens over whichever window is active then.
  if (BringMainToFront) BringMainToFront();
  task->Start(params);
  // From here RunningTasks keeps the task; one that finished inside Start goes with this.
}

void OperTaskManager::OnTaskStarted(Object*&, OperTaskArgs& args) { RunningTasks.Add(args.Task); }

void OperTaskManager::OnTaskFinished(Object*&, OperTaskArgs& args) {
  // Listeners run while RunningTasks still holds the task.
  TaskFinished.Invoke(args);
  // Backwards, so a removal shifts only entries already visited: taking out 1 of 0..2 moves 2
  // down, and 0 comes next.
  for (int i = RunningTasks.Count_Get() - 1; i >= 0; --i)
    if (RunningTasks[i] == args.Task) RunningTasks.RemoveAt(i);
}
