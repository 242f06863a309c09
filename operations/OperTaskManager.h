#pragma once
// The one service through which the program starts file operations: one entry per operation, a
// task made for the operation's code, the confirmation settings filled in, and every task kept
// alive from its start until it has finished. While RunningTasks is not empty the program neither
// closes nor lets the session end.
#include <cstdint>
#include <functional>

#include "foundation/AutoPtrList.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Singleton.h"
#include "operations/OperTask.h"
#include "operations/OperTaskParams.h"

class OperTaskManager : public ObjectSingleton<OperTaskManager> {
public:
  // Makes a new task (creation reference) for a code.
  using Creator = std::function<OperTask*()>;

  OperTaskManager();
  ~OperTaskManager() override;

  // The entries: each starts its code on its own copy of the record.
  void Delete(OperTaskParams params) { StartTask(OperCodeDelete, params); }
  void Copy(OperTaskParams params) { StartTask(OperCodeCopy, params); }
  // The new name in Name becomes the one entry of NewNames.
  void Rename(OperTaskParams params);
  void Move(OperTaskParams params) { StartTask(OperCodeMove, params); }
  void CreateDirectory(OperTaskParams params) { StartTask(OperCodeCreateDirectory, params); }
  void Unpack(OperTaskParams params) { StartTask(OperCodeUnpack, params); }
  void Pack(OperTaskParams params) { StartTask(OperCodePack, params); }
  void Split(OperTaskParams params) { StartTask(OperCodeSplit, params); }
  void Combine(OperTaskParams params) { StartTask(OperCodeCombine, params); }
  // The caller fills NewNames, one per source.
  void MultiRename(OperTaskParams params) { StartTask(OperCodeMultiRename, params); }

  // Creates, binds and starts the task of code (1 to 10; anything else, or a code without a
  // task class, does nothing). Returns when the task has asked its questions and started its
  // threads, when it was refused, or, for rename and create folder, when the work is done.
  void StartTask(int32_t code, OperTaskParams& params);

  // The task class of a code; an empty creator leaves the code without one.
  void Creator_Set(int32_t code, Creator creator);
  int RunningCount_Get() const { return RunningTasks.Count_Get(); }

  // Raised after a task finished, with the task's own arguments; sender the manager.
  MultiDelegate<OperTaskArgs> TaskFinished;
  // The tasks started and not finished, in start order; one reference each.
  AutoPtrList<OperTask> RunningTasks;

  // Brings the main window to the front (from the tray, minimised or hidden); the program's
  // shell puts it, none elsewhere.
  static void (*BringMainToFront)();

private:
  void OnTaskStarted(Object*& sender, OperTaskArgs& args);
  void OnTaskFinished(Object*& sender, OperTaskArgs& args);

  Creator _creators[OperCodeMultiRename + 1];
};
