// First listing of a directory of 100,000 files through the folder model (every entry becomes a
// counted folder item, indexed by name) against a bare FindFirstFileW/FindNextFileW loop over it.
#include <cstdio>

#include "BenchTimer.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "listing/ListingData.h"

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  std::wstring dir = listingbench::EnsureFiles(100000);
  listingbench::BareListing(dir);  // warm the system's caches for both

  // The baseline runs before and after the project's listing, so a change of the machine's load
  // during the round weighs on both sides alike.
  int bare = 0;
  double before = bench::Time([&] { bare = listingbench::BareListing(dir); });

  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  double project = bench::Time([&] { folder->Refresh(true); });
  double after = bench::Time([&] { listingbench::BareListing(dir); });
  double baseline = (before + after) / 2;
  if (folder->Children.Count_Get() != bare) {
    std::fprintf(stderr, "listed %d children, the directory has %d entries\n", folder->Children.Count_Get(), bare);
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
