#include "PanelBench.h"

#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "support/PumpUntilIdle.h"

namespace bench {

ShownPanel::ShownPanel(int width, int height) {
  form.Attach(new Form());
  form->SetStyle(WS_POPUP | WS_VISIBLE);
  form->EnsureHandle();
  SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, width, height, SWP_SHOWWINDOW);
  list.Attach(new DirFolderList());
  list->SetStyle(list->Style_Get() | WS_VISIBLE);
  list->Parent_Set(form);
  list->SetBounds(0, 0, width, height);
  list->ShowParentRow_Set(true);
  list->View_Get()->ApplyConfig();
  PumpAndPaint();
}

ShownPanel::~ShownPanel() {
  list->Parent_Set(nullptr);
  list = RefPtr<DirFolderList>();
  form->DestroyHandle();
  form = RefPtr<Form>();
  testsupport::PumpUntilIdle();
}

void ShownPanel::PumpAndPaint() {
  testsupport::PumpUntilIdle();
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

FolderDirectory* LocalDirectory(const std::wstring& path, FolderPtr& keep) {
  keep = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  return keep.As<FolderDirectory>();
}

}  // namespace bench
