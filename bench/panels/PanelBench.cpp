/*
 * Puts a folder browser over the whole area of a popup form and settles it by pumping and
 * painting, the same step callers use to end a timed navigation; also finds the directory for a
 * path.
 */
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
  panel.Attach(new FolderBrowser());
  panel->SetStyle(panel->Style_Get() | WS_VISIBLE);
  panel->Parent_Set(form);
  panel->SetBounds(0, 0, width, height);
  list = panel->List.Get();
  list->View_Get()->ApplyConfig();
  // The first update opens the Desktop: the panel is whole before anything is timed.
  PumpAndPaint();
}

ShownPanel::~ShownPanel() {
  list = nullptr;
  panel->Parent_Set(nullptr);
  panel = RefPtr<FolderBrowser>();
  form->DestroyHandle();
  form = RefPtr<Form>();
  testsupport::PumpUntilIdle();
}

void ShownPanel::PumpAndPaint() {
  testsupport::PumpUntilIdle();
  // Without RDW_INVALIDATE only areas already waiting are painted; GdiFlush then completes batched
  // drawing within the caller's timing.
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

// The result is a plain pointer taken from keep, so keep must outlive its use.
FolderDirectory* LocalDirectory(const std::wstring& path, FolderPtr& keep) {
  keep = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
  return keep.As<FolderDirectory>();
}

}  // namespace bench
