// How the first listing grows with the directory: 200,000 files against 100,000, both through the
// folder model. Linear growth gives 2.
#include <cstdio>

#include "BenchTimer.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "listing/ListingData.h"

namespace {

// Lists dir into a new folder object that the caller keeps: the memory of the first listing is
// not handed to the second, so both listings start on fresh memory.
double FirstListing(const std::wstring& dir, int expected, RefPtr<FolderDirLocal>& folder) {
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  listingbench::BareListing(dir);  // the same warm caches for both sizes
  double seconds = bench::Time([&] { folder->Refresh(true); });
  if (folder->Children.Count_Get() != expected) {
    std::fprintf(stderr, "listed %d children, expected %d\n", folder->Children.Count_Get(), expected);
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  std::wstring small = listingbench::EnsureFiles(100000);
  std::wstring large = listingbench::EnsureFiles(200000);
  RefPtr<FolderDirLocal> smallFolder, largeFolder;
  double baseline = FirstListing(small, 100000 + 1, smallFolder);  // the files and the completion marker
  double project = FirstListing(large, 200000 + 1, largeFolder);
  bench::Report(project, baseline);
  return 0;
}
