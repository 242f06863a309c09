// What a task's progress costs a copy: InStream::CopyTo of a 512 MB file on a running task's
// worker, with the task's progress record as the callback and its progress window shown on its own
// thread, against the same copy with no callback. Both read the same (cached) source and write a
// new target, deleted before the next copy; the order alternates within the round.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "config/texts/LangGui.h"
#include "foundation/File.h"
#include "foundation/Localizable.h"
#include "foundation/Timer.h"
#include "operations/OperTask.h"
#include "support/ImageServiceStack.h"
#include "support/Pump.h"
#include "support/WindowServiceStack.h"

namespace {

const uint64_t kSize = 512ull << 20;

bool MakeSource(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<unsigned char> block(1 << 20);
  bool ok = true;
  for (uint64_t done = 0; ok && done < kSize; done += block.size()) {
    for (size_t i = 0; i < block.size(); i += 64) block[i] = static_cast<unsigned char>((done >> 20) + i);
    DWORD w = 0;
    ok = WriteFile(h, block.data(), static_cast<DWORD>(block.size()), &w, nullptr) && w == block.size();
  }
  CloseHandle(h);
  return ok;
}

bool Copy(const std::wstring& from, const std::wstring& to, StreamProgressCallback* progress) {
  RefPtr<File> src, dst;
  src.Attach(new File());
  dst.Attach(new File());
  Result r;
  src->Open(r, String(from.c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (r.status != 0) return false;
  dst->Open(r, String(to.c_str()), GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (r.status != 0) return false;
  src->CopyTo(r, *dst, src->Size_Get(), progress);
  bool ok = r.status == 0;
  dst->Close(r);
  return ok;
}

// A copy task: the worker sets the texts and sizes a copy sets, then copies through its progress
// record while the window follows it.
class CopyTask : public OperTask {
public:
  CopyTask(std::wstring from, std::wstring to) : from(std::move(from)), to(std::move(to)) {}
  void Run() override {
    Progress.OverallSize_Set(kSize);
    Progress.ItemSize_Set(kSize);
    Progress.CurrentName_Set(L"source.bin");
    Progress.FromText_Set(L"S:\\bench");
    Progress.ToText_Set(L"S:\\bench\\target");
    seconds = bench::Time([&] { ok = Copy(from, to, &Progress); });
  }
  std::wstring from, to;
  double seconds = 0;
  bool ok = false;
};

bool ProjectCopy(const std::wstring& from, const std::wstring& to, double& seconds) {
  RefPtr<CopyTask> task;
  task.Attach(new CopyTask(from, to));
  OperTaskParams params;
  params.Code = OperCodeCopy;
  task->Start(params);
  if (!testsupport::PumpUntil([&] { return task->IsFinished_Get(); })) return false;
  seconds = task->seconds;
  return task->ok;
}

uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  return (static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

}  // namespace

int main() {
  testsupport::ServiceStack services;
  services.Add<LangGui>();
  testsupport::AddWindowServices(services);
  services.Add<TimerManager>();
  services.Add<LocalizeManager>();
  testsupport::AddImageServices(services);

  std::wstring dir = bench::SandboxRoot() + L"\\bench-progress-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  std::wstring src = dir + L"\\source.bin", dst = dir + L"\\target.bin";
  int status = 0;
  if (!MakeSource(src)) {
    std::fprintf(stderr, "cannot make the source file\n");
    status = 1;
  } else {
    // A first copy of each side warms the cache and makes the window runtime's first window, whose
    // one-time costs (classes, fonts, theme) are not what a copy pays per block.
    double warm = 0;
    Copy(src, dst, nullptr);
    DeleteFileW(dst.c_str());
    ProjectCopy(src, dst, warm);
    DeleteFileW(dst.c_str());
    double project = 0, baseline = 0;
    bool ok = true;
    for (int pass = 0; pass < 3 && ok; ++pass) {
      for (int side = 0; side < 2 && ok; ++side) {
        bool projectSide = (pass + side) % 2 == 0;
        double t = 0;
        if (projectSide) ok = ProjectCopy(src, dst, t);
        else t = bench::Time([&] { ok = Copy(src, dst, nullptr); });
        ok = ok && SizeOf(dst) == kSize;
        DeleteFileW(dst.c_str());
        (projectSide ? project : baseline) += t;
      }
    }
    if (!ok) {
      std::fprintf(stderr, "a copy failed\n");
      status = 1;
    } else {
      bench::Report(project, baseline);
    }
  }
  DeleteFileW(dst.c_str());
  DeleteFileW(src.c_str());
  RemoveDirectoryW(dir.c_str());
  services.Clear();
  return status;
}
