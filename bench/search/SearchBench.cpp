/*
 * Runs one search from start to end and supplies the plain directory walk it is measured against.
 * SearchTree turns the tree's path into a folder, binds a HitCounter to the task's events, starts
 * the task and pumps messages until the finished event sets the flag that ends the wait. WalkFiles
 * recurses with find calls and hands the files to a callback. StartServices has to run before
 * SearchTree.
 */
#include "SearchBench.h"

#include <cstdio>
#include <cstdlib>

#include "BenchSandbox.h"
#include "FolderServices.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "support/Pump.h"
#include "tools/SearchTask.h"

namespace searchbench {

namespace {

class HitCounter : public Object {
public:
  void OnHit(Object*&, FolderPathArgs&) { ++hits; }
  void OnFinished(Object*&, EventArgs&) { finished = true; }
  int hits = 0;
  bool finished = false;
};

}  // namespace

std::wstring EnsureTree(const wchar_t* kind) {
  std::wstring dir = bench::SandboxRoot() + L"\\bench-search-" + kind;
  if (GetFileAttributesW((dir + L"\\complete").c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "%ls is missing: build the benchmark (make-trees.sh makes it)\n", dir.c_str());
    std::exit(1);
  }
  return dir;
}

void StartServices() { static FolderServices* services = new FolderServices(); (void)services; }

int SearchTree(const std::wstring& tree, SearchOptions options) {
  FolderPtr start = RootFolders::ThreadDesktop_Get()->FolderFromText(tree.c_str());
  if (start.IsEmpty()) return -1;
  // Whatever start folders the options came with are dropped, so the tree is the only one
  // searched.
  options.StartFolders.Count_Set(0);
  AddFolderPath(options.StartFolders, start.Folder_Get());
  RefPtr<SearchTask> task;
  task.Attach(new SearchTask());
  RefPtr<HitCounter> counter;
  counter.Attach(new HitCounter());
  // Both handlers are bound before Start, so no hit and no finished event can come too early to be
  // counted.
  task->ItemFound.Bind(counter.Get(), &HitCounter::OnHit);
  task->Finished.Bind(counter.Get(), &HitCounter::OnFinished);
  task->Start(options);
  if (!testsupport::PumpUntil([&] { return counter->finished; }, 600000)) return -1;
  return counter->hits;
}

void WalkFiles(const std::wstring& dir, const std::function<void(const std::wstring&, const WIN32_FIND_DATAW&)>& visit) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((dir + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // Skips "." and "..", which would make the recursion endless; a name such as ".git" or "..a"
    // still passes.
    if (data.cFileName[0] == L'.' && (data.cFileName[1] == 0 || (data.cFileName[1] == L'.' && data.cFileName[2] == 0)))
      continue;
    std::wstring path = dir + L"\\" + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) WalkFiles(path, visit);
    else visit(path, data);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace searchbench
