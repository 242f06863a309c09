// The ten parts of a 1 GB file joined again by the Combine task, start to finish, against a
// ReadFile/WriteFile loop joining them in 64 KB blocks.
#include "SplitCombineBench.h"

int main() {
  bench::OperBenchServices services;
  std::wstring root = bench::ArchiveBenchRoot() + L"\\combine-" + std::to_wstring(GetCurrentProcessId());
  std::wstring parts = root + L"\\parts", loop = root + L"\\loop", task = root + L"\\task";
  for (const std::wstring& folder : {root, parts, loop, task}) CreateDirectoryW(folder.c_str(), nullptr);
  // The big file is kept between runs and reused when its size matches; the parts are cut afresh
  // each run, untimed.
  if (!bench::EnsureBigFile() || !bench::LoopSplit(parts)) {
    std::fprintf(stderr, "cannot make the parts\n");
    FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
    return 1;
  }
  bool loopOk = false;
  double baseline = bench::Time([&] { loopOk = bench::LoopCombine(parts, loop + L"\\big.bin"); });
  loopOk = loopOk && bench::FileSizeOf(loop + L"\\big.bin") == bench::SplitFileBytes;
  // The loop's 1 GB goes before the task writes its own.
  FileSystem::Instance()->DeleteDirectoryTree(loop.c_str());
  double project = 0;
  // The task is handed only part 4 and has to find the other nine itself. Its dialog is answered
  // with OK, so big.bin is the output's default name, and a missing part would show in the size
  // check.
  bool combined = bench::TaskRun<bench::TimedCombine>(OperCodeCombine, {bench::PartPath(parts, 4)}, task, project) &&
                  bench::FileSizeOf(task + L"\\big.bin") == bench::SplitFileBytes;
  FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
  if (!loopOk || !combined) {
    std::fprintf(stderr, "combine failed (loop %d, task %d)\n", loopOk, combined);
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
