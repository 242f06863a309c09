// The private memory a shown folder browser panel takes per listed file: the panel (its list in
// Details, by name, parent row on) navigated to a folder of 100,000 files that nobody has listed,
// until its first page is painted, against the same files' find data kept in one array. Both lines
// are bytes per file, so bench/run's ratio is the panel's memory over the find data's.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <vector>

#include "PanelBench.h"
#include "listing/ListingData.h"

namespace {

// The process's private memory: the page-file usage, which Windows counts as the private commit
// and Wine as the resident anonymous pages (Wine leaves PrivateUsage at 0).
double PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<double>(counters.PagefileUsage);
}

// Every entry's find data in one array sized for them; the entries are counted first, so the
// array holds no spare room.
std::vector<WIN32_FIND_DATAW> KeepFindData(const std::wstring& dir, int count) {
  std::vector<WIN32_FIND_DATAW> all;
  all.reserve(static_cast<size_t>(count));
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return all;
  do {
    if (fd.cFileName[0] != L'.' && all.size() < all.capacity()) all.push_back(fd);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return all;
}

}  // namespace

int main() {
  bench::PanelServices services;
  std::wstring dir = listingbench::EnsureFiles(100000);
  int files = listingbench::BareListing(dir);
  bench::ShownPanel panel(640, 480);
  FolderPtr keep;
  FolderDirectory* folder = bench::LocalDirectory(dir, keep);
  if (!folder || folder->ListedOnce_Get() || files <= 0) {
    std::fprintf(stderr, "the folder is missing or was listed already\n");
    return 1;
  }

  // Under Wine the system reads a directory's whole entry list into a buffer of the host's C
  // library, which keeps that buffer for the next listings once it has grown in place: a listing
  // just before each side is measured, so neither counts the system's buffer.
  listingbench::BareListing(dir);
  // The panel first: the find data's array is then fresh memory too, never blocks the panel freed.
  double before = PrivateBytes();
  panel.panel->Navigate(folder);
  panel.PumpAndPaint();
  double project = (PrivateBytes() - before) / files;
  FolderListView* view = panel.list->View_Get();
  if (view->Count_Get() != files + 1 || view->FolderAt(0) != folder) {
    std::fprintf(stderr, "the list shows %d rows of %d files\n", view->Count_Get(), files);
    return 1;
  }

  before = PrivateBytes();
  std::vector<WIN32_FIND_DATAW> found = KeepFindData(dir, files);
  double baseline = (PrivateBytes() - before) / files;
  if (static_cast<int>(found.size()) != files) {
    std::fprintf(stderr, "kept the find data of %d entries of %d\n", static_cast<int>(found.size()), files);
    return 1;
  }
  std::printf("project %.1f\nbaseline %.1f\n", project, baseline);
  std::fflush(stdout);
  return 0;
}
