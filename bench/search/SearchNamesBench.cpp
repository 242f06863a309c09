// A search by name over 100,000 empty files in 1,000 folders, through the search task from its
// start to its finished event with every hit through its item found event, against a recursive
// FindFirstFileExW walk that tests each name with PathMatchSpecW.
#include <shlwapi.h>

#include <cstdio>

#include "BenchTimer.h"
#include "SearchBench.h"

int main() {
  searchbench::StartServices();
  std::wstring tree = searchbench::EnsureTree(L"names");
  const wchar_t* mask = L"*7.txt";
  auto bare = [&] {
    int hits = 0;
    searchbench::WalkFiles(tree, [&](const std::wstring&, const WIN32_FIND_DATAW& data) {
      if (PathMatchSpecW(data.cFileName, mask)) ++hits;
    });
    return hits;
  };
  bare();  // warm the system's caches for both

  SearchOptions options;
  options.Filter.NameFilter.SetMasks(mask);
  int bareHits = 0;
  int projectHits = 0;
  double before = bench::Time([&] { bareHits = bare(); });
  double project = bench::Time([&] { projectHits = searchbench::SearchTree(tree, options); });
  double after = bench::Time([&] { bare(); });
  if (projectHits != bareHits) {
    std::fprintf(stderr, "the search found %d items, the walk %d\n", projectHits, bareHits);
    return 1;
  }
  bench::Report(project, (before + after) / 2);
  return 0;
}
