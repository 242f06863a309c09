// A 1 GB file split into ten parts by the Split task, start to finish, against a ReadFile/WriteFile
// loop writing the same ten files in 64 KB blocks.
#include "SplitCombineBench.h"

int main() {
  bench::OperBenchServices services;
  if (!bench::EnsureBigFile()) {
    std::fprintf(stderr, "cannot make the file\n");
    return 1;
  }
  std::wstring root = bench::ArchiveBenchRoot() + L"\\split-" + std::to_wstring(GetCurrentProcessId());
  std::wstring loop = root + L"\\loop", task = root + L"\\task";
  for (const std::wstring& folder : {root, loop, task}) CreateDirectoryW(folder.c_str(), nullptr);
  bool loopOk = false;
  double baseline = bench::Time([&] { loopOk = bench::LoopSplit(loop); });
  loopOk = loopOk && bench::PartsWhole(loop);
  FileSystem::Instance()->DeleteDirectoryTree(loop.c_str());
  double project = 0;
  bool split = bench::TaskRun<bench::TimedSplit>(OperCodeSplit, {bench::SplitSource()}, task, project) && bench::PartsWhole(task);
  FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
  if (!loopOk || !split) {
    std::fprintf(stderr, "split failed (loop %d, task %d)\n", loopOk, split);
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
