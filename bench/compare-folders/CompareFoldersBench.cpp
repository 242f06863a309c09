// CompareFolders on two shown lists of 100,000 files each against the same on two lists of
// 10,000: half of the names are shared, a quarter of the shared ones newer on one side. A linear
// comparison gives about 10; comparing every row with every other row would give 100.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "PanelServices.h"
#include "folders/FolderFileLocal.h"
#include "gui/Form.h"
#include "panels/FolderListView.h"
#include "shell/CmdManager.h"
#include "support/PumpUntilIdle.h"

namespace {

struct Lists {
  explicit Lists(int files) {
    form.Attach(new Form());
    form->SetStyle(WS_POPUP | WS_VISIBLE);
    form->EnsureHandle();
    SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, 640, 480, SWP_SHOWWINDOW);
    for (int side = 0; side < 2; ++side) {
      lists[side].Attach(new FolderListView());
      lists[side]->SetStyle(lists[side]->Style_Get() | WS_VISIBLE);
      lists[side]->Parent_Set(form.Get());
      lists[side]->SetBounds(side * 320, 0, 320, 480);
    }
    // Side 0 holds names 0 .. n-1, side 1 names n/2 .. 3n/2-1; every fourth shared name is newer
    // on side 1.
    for (int side = 0; side < 2; ++side) {
      int first = side == 0 ? 0 : files / 2;
      for (int i = first; i < first + files; ++i) {
        RefPtr<FolderFileLocal> file;
        file.Attach(new FolderFileLocal());
        std::wstring name = L"file" + std::to_wstring(i) + L".dat";
        FileDirInfo info;
        info.Name_Set(name.c_str());
        info.LastWriteTime = DateTime(133500000000000000LL + (side == 1 && i % 4 == 0 ? 10000000LL : 0));
        file->Update(info);
        file->Name_Set(name.c_str());
        lists[side]->Folders_Get().Add(file.Get());
        keep.push_back(RefPtr<FolderBase>(file.Get()));
      }
    }
    testsupport::PumpUntilIdle();
  }
  ~Lists() {
    for (auto& list : lists) {
      list->Parent_Set(nullptr);
      list.Release();
    }
    form->DestroyHandle();
    testsupport::PumpUntilIdle();
  }
  int SelectedCount() {
    return lists[0]->SelectedFolders_Get().Count_Get() + lists[1]->SelectedFolders_Get().Count_Get();
  }
  RefPtr<Form> form;
  RefPtr<FolderListView> lists[2];
  std::vector<RefPtr<FolderBase>> keep;
};

double Compare(Lists& lists) {
  double t = bench::Time([&] { CmdManager::CompareFolders(lists.lists[0].Get(), lists.lists[1].Get()); });
  testsupport::PumpUntilIdle();
  return t;
}

}  // namespace

int main() {
  bench::PanelServices services;
  Lists big(100000), small(10000);
  // Alternating, so a change of the machine's load weighs on both alike.
  double project = 0, baseline = 0;
  for (int r = 0; r < 3; ++r) {
    baseline += Compare(small);
    project += Compare(big);
  }
  // Each side selects what the other lacks: n/2 on each side, plus the newer quarter on side 1.
  int expectBig = 100000 + 100000 / 2 / 4, expectSmall = 10000 + 10000 / 2 / 4;
  if (big.SelectedCount() != expectBig || small.SelectedCount() != expectSmall) {
    std::fprintf(stderr, "selected %d and %d, expected %d and %d\n", big.SelectedCount(), small.SelectedCount(),
                 expectBig, expectSmall);
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
