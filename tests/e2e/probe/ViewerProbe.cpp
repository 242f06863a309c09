// The probe's view of a viewer tab.
#include "tests/e2e/probe/ViewerProbe.h"

#include <windows.h>

#include "folders/FolderBase.h"
#include "tools/ViewerTool.h"
#include "tools/viewer/ImageViewer.h"
#include "tools/viewer/TextViewer.h"

namespace {

std::wstring ScreenText(Widget* widget) {
  // A missing widget gives empty text, which a caller can tell apart from a widget whose rectangle
  // happens to be "0,0,0,0".
  if (!widget) return L"";
  RECT r = widget->GetScreenBounds();
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

// Looks at the viewer's direct children only and returns the first that is an AutoScrollCtrl; null
// when there is no viewer or no such child.
Widget* Canvas(ViewerCtrlBase* viewer) {
  if (!viewer) return nullptr;
  for (int i = 0; i < viewer->Children_Get().Count_Get(); ++i)
    if (dynamic_cast<AutoScrollCtrl*>(viewer->Children_Get()[i])) return viewer->Children_Get()[i];
  return nullptr;
}

}  // namespace

std::wstring ProbeViewer(GuiTool* tool) {
  ViewerTool* viewer = dynamic_cast<ViewerTool*>(tool);
  if (!viewer) return L"";
  FolderBase* file = viewer->File_Get();
  ViewerCtrlBase* control = viewer->Viewer_Get();
  // The name comes last because it may hold commas itself: "1,0,2,a,b.txt" still splits cleanly at
  // its first three commas.
  return std::to_wstring(viewer->ViewMode_Get()) + L"," + (viewer->Locked_Get() ? L"1" : L"0") + L"," +
         std::to_wstring(control ? control->Kind_Get() : 0) + L"," + (file ? file->Name_Get().Text() : L"");
}

std::wstring ProbeViewerPart(GuiTool* tool, const wchar_t* part) {
  ViewerTool* viewer = dynamic_cast<ViewerTool*>(tool);
  if (!viewer) return L"";
  std::wstring name = part;
  if (name == L"lock") return ScreenText(viewer->LockButton_Get());
  if (name == L"text") return ScreenText(viewer->ModeButton_Get(1));
  if (name == L"canvas") return ScreenText(Canvas(viewer->Viewer_Get()));
  if (name == L"actual") {
    // Another kind of viewer fails this cast, and the null passed on makes the answer empty.
    ImageViewer* image = dynamic_cast<ImageViewer*>(viewer->Viewer_Get());
    return ScreenText(image ? image->ActualSizeButton() : nullptr);
  }
  return L"";
}

bool ProbeViewerBars(GuiTool* tool) {
  ViewerTool* viewer = dynamic_cast<ViewerTool*>(tool);
  Widget* canvas = viewer ? Canvas(viewer->Viewer_Get()) : nullptr;
  // The handle belongs to Window, not Widget, so a canvas that is no Window, like a missing one,
  // ends in false.
  Window* window = dynamic_cast<Window*>(canvas);
  HWND handle = window ? window->Handle_Get() : nullptr;
  // Either style bit is enough: one bar, vertical or horizontal, counts.
  return handle && (GetWindowLongW(handle, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0;
}
