// A refresh of a listed directory of 100,000 files of which 1% changed since the last listing,
// against a bare FindFirstFileW/FindNextFileW loop over the same directory.
#include <cstdio>

#include "BenchTimer.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "listing/ListingData.h"

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  const int count = 100000;
  std::wstring dir = listingbench::EnsureFiles(count);

  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  folder->Refresh(true);

  // Every hundredth file changes size (a new length each round, so it is a change every time).
  static char bytes[64] = {};
  DWORD length = 1 + GetTickCount() % 60;
  for (int i = 0; i < count; i += 100) {
    HANDLE h = CreateFileW((dir + L"\\" + listingbench::FileName(i)).c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes, length, &written, nullptr);
    CloseHandle(h);
  }
  listingbench::BareListing(dir);

  uint64_t versionBefore = 0;
  FolderBase* probe = folder->Children.Find(listingbench::FileName(0).c_str(), 0x0B);
  if (probe) versionBefore = probe->ChangeCount_Get();

  // The baseline runs before and after the refresh, so a change of the machine's load during the
  // round weighs on both sides alike.
  int bare = 0;
  double before = bench::Time([&] { bare = listingbench::BareListing(dir); });
  double project = bench::Time([&] { folder->Refresh(true); });
  double after = bench::Time([&] { listingbench::BareListing(dir); });
  double baseline = (before + after) / 2;
  if (folder->Children.Count_Get() != bare || !probe || probe->ChangeCount_Get() != versionBefore + 1) {
    std::fprintf(stderr, "the refresh did not follow the changes\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
