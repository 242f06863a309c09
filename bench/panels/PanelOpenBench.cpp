// A shown folder browser panel (its list in Details, by name, parent row on) navigated to a folder
// of 100,000 files that nobody has listed, from Navigate until its first page is painted, against the folder model's first
// listing of that directory (a fresh directory object) plus std::sort of its names.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "PanelBench.h"
#include "folders/FolderDirLocal.h"
#include "listing/ListingData.h"
#include "panels/GuiFolderComparer.h"

namespace {

double ListAndSort(const std::wstring& dir, int& count) {
  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  return bench::Time([&] {
    folder->Refresh(true);
    std::vector<const wchar_t*> names;
    names.reserve(100000);
    for (FolderBase* child = folder->Children.First_Get(); child; child = child->Next_Get())
      names.push_back(child->Name_Get().Text());
    std::sort(names.begin(), names.end(),
              [](const wchar_t* a, const wchar_t* b) { return GuiFolderComparer::CompareNames(a, b) < 0; });
    count = static_cast<int>(names.size());
  });
}

}  // namespace

int main() {
  bench::PanelServices services;
  std::wstring dir = listingbench::EnsureFiles(100000);
  listingbench::BareListing(dir);  // warm the system's caches for both
  bench::ShownPanel panel(640, 480);
  FolderPtr keep;
  FolderDirectory* folder = bench::LocalDirectory(dir, keep);
  if (!folder || folder->ListedOnce_Get()) {
    std::fprintf(stderr, "the folder is missing or was listed already\n");
    return 1;
  }
  // The baseline runs before and after, so a change of the machine's load weighs on both alike.
  int listed = 0;
  double before = ListAndSort(dir, listed);
  double project = bench::Time([&] {
    panel.panel->Navigate(folder);
    panel.PumpAndPaint();
  });
  double after = ListAndSort(dir, listed);
  FolderListView* view = panel.list->View_Get();
  if (view->Count_Get() != listed + 1 || view->FolderAt(0) != folder) {
    std::fprintf(stderr, "the list shows %d rows of %d files\n", view->Count_Get(), listed);
    return 1;
  }
  bench::Report(project, (before + after) / 2);
  return 0;
}
