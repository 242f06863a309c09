// A favourites tree showing a group of 10,000 folder entries: one entry renamed, the update until
// idle and painted, against inserting the same 10,000 nodes in order into a bare tree view and
// painting it.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "PanelServices.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/RootFolders.h"
#include "gui/Form.h"
#include "support/PumpUntilIdle.h"
#include "tools/FavoritesTree.h"

namespace {

const int Count = 10000;

void PumpAndPaint(Form& form) {
  testsupport::PumpUntilIdle();
  RedrawWindow(form.Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

template <class C> RefPtr<C> Shown(Form& form) {
  RefPtr<C> ctrl;
  ctrl.Attach(new C());
  ctrl->SetStyle(ctrl->Style_Get() | WS_VISIBLE);
  ctrl->Parent_Set(&form);
  ctrl->SetBounds(0, 0, 360, 600);
  return ctrl;
}

double BareInsert(Form& form, const std::vector<std::wstring>& names) {
  RefPtr<UserTreeView> view = Shown<UserTreeView>(form);
  PumpAndPaint(form);
  double time = bench::Time([&] {
    UserTreeViewNodeList& nodes = view->Root->Children;
    for (const std::wstring& name : names) nodes.Insert(nodes.Count_Get(), name.c_str());
    PumpAndPaint(form);
  });
  view->Parent_Set(nullptr);
  return time;
}

}  // namespace

int main() {
  bench::PanelServices services;
  RefPtr<FavoritesManager> manager;
  manager.Attach(new FavoritesManager());
  std::wstring dir = bench::SandboxRoot() + L"\\bench-subfolders-" + std::to_wstring(Count);
  FolderPtr big = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(dir.c_str());
  auto* folder = dynamic_cast<FolderDirectory*>(big.Folder_Get());
  if (!folder) return 1;
  folder->Refresh(true);
  FavoriteGroup* group = manager->RootGroup_Get()->AddGroup(L"Big", 0);
  std::vector<std::wstring> names;
  for (FolderBase* child = folder->Children.First_Get(); child; child = child->Next_Get()) {
    if (!dynamic_cast<FolderDirectory*>(child)) continue;
    names.push_back(child->Caption_Get().Text());
    group->AddFolder(child->Caption_Get().Text(), group->Count_Get())->Folder_Set(child);
  }
  if (static_cast<int>(names.size()) != Count) {
    std::fprintf(stderr, "the directory holds %d folders, not %d\n", static_cast<int>(names.size()), Count);
    return 1;
  }

  RefPtr<Form> form;
  form.Attach(new Form());
  form->SetStyle(WS_POPUP | WS_VISIBLE);
  form->EnsureHandle();
  SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, 360, 600, SWP_SHOWWINDOW);
  RefPtr<FavoritesTree> tree = Shown<FavoritesTree>(*form);
  tree->Mode = FavoritesTree::ModeOpen;
  tree->CurrentItem_Set(group);
  PumpAndPaint(*form);
  if (tree->Tree_Get().Root->Children.Count_Get() != Count) {
    std::fprintf(stderr, "the tree shows %d nodes of %d entries\n", tree->Tree_Get().Root->Children.Count_Get(), Count);
    return 1;
  }

  // The baseline runs before and after, so a change of the machine's load weighs on both alike.
  double before = BareInsert(*form, names);
  // Taking the bare view away uncovers the favourites tree; its repaint belongs to neither side.
  PumpAndPaint(*form);
  FavoriteItem* renamed = group->Item_Get(Count / 2);
  double project = bench::Time([&] {
    renamed->Name_Set(L"zz-renamed");
    PumpAndPaint(*form);
  });
  double after = BareInsert(*form, names);
  if (!tree->Tree_Get().Root->Children.GetAt(Count - 1)->Text.Equals(L"zz-renamed")) {
    std::fprintf(stderr, "the renamed entry is not last\n");
    return 1;
  }
  tree->Parent_Set(nullptr);
  tree = RefPtr<FavoritesTree>();
  form->DestroyHandle();
  testsupport::PumpUntilIdle();
  bench::Report(project, (before + after) / 2);
  return 0;
}
