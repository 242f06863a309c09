// What a task's progress costs a copy: InStream::CopyTo of a 512 MB file on a running task's
// worker, with the task's progress record as the callback and its progress window shown on its own
// thread, against the same copy with no callback.
#include <windows.h>

#include <string>

#include "BenchFileCopy.h"
#include "settings/texts/LangGui.h"
#include "foundation/Localizable.h"
#include "foundation/Timer.h"
#include "operations/OperTask.h"
#include "support/ImageServiceStack.h"
#include "support/Pump.h"
#include "support/WindowServiceStack.h"

namespace {

// A copy task: the worker sets the texts and sizes a copy sets, then copies through its progress
// record while the window follows it.
class CopyTask : public OperTask {
public:
  CopyTask(const std::wstring& from, const std::wstring& to) : from(from), to(to) {}
  void Run() override {
    uint64_t size = bench::FileSizeOf(from);
    Progress.OverallSize_Set(size);
    Progress.ItemSize_Set(size);
    Progress.CurrentName_Set(L"source.bin");
    Progress.FromText_Set(L"S:\\bench");
    Progress.ToText_Set(L"S:\\bench\\target");
    seconds = bench::Time([&] { ok = bench::StreamCopy(from, to, &Progress); });
  }
  std::wstring from, to;
  double seconds = 0;
  bool ok = false;
};

// Only the worker's copy is timed: starting and ending the task are not what a block pays.
bool TaskCopy(const std::wstring& from, const std::wstring& to, double& seconds) {
  RefPtr<CopyTask> task;
  task.Attach(new CopyTask(from, to));
  OperTaskParams params;
  params.Code = OperCodeCopy;
  task->Start(params);
  if (!testsupport::PumpUntil([&] { return task->IsFinished_Get(); })) return false;
  seconds = task->seconds;
  return task->ok;
}

}  // namespace

int main() {
  testsupport::ServiceStack services;
  services.Add<LangGui>();
  testsupport::AddWindowServices(services);
  services.Add<TimerManager>();
  services.Add<LocalizeManager>();
  testsupport::AddImageServices(services);
  int status = bench::RunCopyBench(
      L"progress-cost", 512ull << 20, TaskCopy,
      bench::Timed([](const std::wstring& from, const std::wstring& to) { return bench::StreamCopy(from, to, nullptr); }));
  services.Clear();
  return status;
}
