// A shown folder browser panel on a folder of 100,000 files after 1% of them were deleted, 1%
// created under new names and 1% rewritten: from the Refresh command's call (every control that
// follows a folder activated, forced) until the list is in step and painted, against the same refresh of the same directory alone (another directory object, listed
// before the changes as well).
#include <cstdio>
#include <string>

#include "BenchTimer.h"
#include "PanelBench.h"
#include "folders/FolderDirLocal.h"
#include "listing/ListingData.h"
#include "panels/FolderBrowsable.h"

namespace {

void Write(const std::wstring& path, DWORD length) {
  static char bytes[64] = {};
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, bytes, length, &written, nullptr);
  CloseHandle(h);
}

std::wstring NewName(int i) { return L"new-" + std::to_wstring(i) + L".dat"; }

}  // namespace

int main() {
  bench::PanelServices services;
  const int count = 100000;
  std::wstring dir = bench::SandboxRoot() + L"\\bench-panel-refresh-" + std::to_wstring(count);
  if (GetFileAttributesW((dir + L"\\complete").c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "%ls is missing: build the benchmark\n", dir.c_str());
    return 1;
  }
  // Back to the generated state: the files an earlier round deleted, none of its new ones.
  for (int i = 1; i < count; i += 100) Write(dir + L"\\" + listingbench::FileName(i), 0);
  for (int i = 0; i < count; i += 100) DeleteFileW((dir + L"\\" + NewName(i)).c_str());

  bench::ShownPanel panel(640, 480);
  FolderPtr keep;
  FolderDirectory* folder = bench::LocalDirectory(dir, keep);
  panel.panel->Navigate(folder);
  panel.PumpAndPaint();
  // The watcher would list the folder on its own whenever it notices the changes: the refresh is
  // timed alone on both sides.
  panel.list->FolderPtr_Get()->Open_Set(false);
  panel.PumpAndPaint();
  RefPtr<FolderDirLocal> alone;
  alone.Attach(new FolderDirLocal());
  alone->PathName_Set(dir.c_str());
  alone->Refresh(true);

  DWORD length = 1 + GetTickCount() % 60;
  for (int i = 0; i < count; i += 100) {
    DeleteFileW((dir + L"\\" + listingbench::FileName(i + 1)).c_str());
    Write(dir + L"\\" + NewName(i), 1);
    Write(dir + L"\\" + listingbench::FileName(i + 2), length);
  }
  int bare = listingbench::BareListing(dir);

  double baseline = bench::Time([&] { alone->Refresh(true); });
  double project = bench::Time([&] {
    FolderBrowsableManager::Instance()->ActivateAll(true);
    panel.PumpAndPaint();
  });
  FolderListView* view = panel.list->View_Get();
  if (view->Count_Get() != bare + 1) {
    std::fprintf(stderr, "the list shows %d rows, the directory has %d entries\n", view->Count_Get(), bare);
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
