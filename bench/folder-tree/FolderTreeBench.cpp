// The panel's folder tree opening, through its expand box, a node whose folder holds 10,000
// subfolders that nobody has listed, until idle and painted, against the folder model's first
// listing of that directory (a fresh directory object).
#include <cstdio>
#include <string>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "PanelServices.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirLocal.h"
#include "folders/RootFolders.h"
#include "gui/Form.h"
#include "panels/FolderTreeCtrl.h"
#include "panels/FolderTreeNodes.h"
#include "support/PumpUntilIdle.h"

namespace {

const int Count = 10000;

void PumpAndPaint(Form& form) {
  testsupport::PumpUntilIdle();
  RedrawWindow(form.Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

double FirstListing(const std::wstring& dir, int& count) {
  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  double time = bench::Time([&] { folder->Refresh(true); });
  count = folder->Children.Count_Get();
  return time;
}

}  // namespace

int main() {
  bench::PanelServices services;
  std::wstring dir = bench::SandboxRoot() + L"\\bench-subfolders-" + std::to_wstring(Count);
  int listed = 0;
  FirstListing(dir, listed);  // warms the system's caches for both
  if (listed != Count + 1) {
    std::fprintf(stderr, "the directory holds %d entries, not %d folders and the marker\n", listed, Count);
    return 1;
  }
  RefPtr<Form> form;
  form.Attach(new Form());
  form->SetStyle(WS_POPUP | WS_VISIBLE);
  form->EnsureHandle();
  SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, 360, 600, SWP_SHOWWINDOW);
  RefPtr<FolderTreeCtrl> tree;
  tree.Attach(new FolderTreeCtrl());
  tree->SetStyle(tree->Style_Get() | WS_VISIBLE);
  tree->Parent_Set(form);
  tree->SetBounds(0, 0, 360, 600);
  PumpAndPaint(*form);
  // The sandbox's drive shown with its folders; the big one collapsed and not read.
  FolderPtr keep = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(dir.c_str());
  FolderBase* big = keep.Folder_Get();
  if (!big || !big->Parent_Get()) return 1;
  tree->FocusedFolder_Set(big->Parent_Get());
  PumpAndPaint(*form);
  UserTreeViewNode* node = tree->NodeOf(big);
  if (!node || !ShowsOnlyPlaceholder(node) || dynamic_cast<FolderDirectory*>(big)->ListedOnce_Get()) {
    std::fprintf(stderr, "the folder's node is missing or its folder was listed already\n");
    return 1;
  }
  tree->Tree_Get().EnsureVisible(node);
  PumpAndPaint(*form);

  // The baseline runs before and after, so a change of the machine's load weighs on both alike.
  double before = FirstListing(dir, listed);
  double project = bench::Time([&] {
    node->Expanded_Set(true);
    PumpAndPaint(*form);
  });
  double after = FirstListing(dir, listed);
  if (node->Children.Count_Get() != Count) {
    std::fprintf(stderr, "the node shows %d children of %d folders\n", node->Children.Count_Get(), Count);
    return 1;
  }
  tree->Parent_Set(nullptr);
  tree = RefPtr<FolderTreeCtrl>();
  form->DestroyHandle();
  testsupport::PumpUntilIdle();
  bench::Report(project, (before + after) / 2);
  return 0;
}
