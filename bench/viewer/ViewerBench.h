#pragma once
// What the viewer benchmarks share: the program's services, a shown form holding one viewer
// control, the file items of sandbox files, and a bare window that a baseline paints in its own
// window procedure.
#include <windows.h>

#include <functional>
#include <string>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "PanelServices.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "gui/Form.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"

namespace bench {

inline FolderPtr FileItem(const std::wstring& path) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  return desktop ? desktop->FolderFromText(path.c_str()) : FolderPtr();
}

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

template <class Viewer> struct ShownViewer {
  RefPtr<Form> form;
  RefPtr<Viewer> viewer;
  ShownViewer(int width, int height) {
    form.Attach(new Form());
    form->SetStyle(WS_POPUP | WS_VISIBLE);
    form->EnsureHandle();
    SetWindowPos(form->Handle_Get(), HWND_TOP, 20, 20, width, height, SWP_SHOWWINDOW);
    viewer.Attach(new Viewer());
    viewer->SetStyle(WS_CHILD | WS_VISIBLE);
    viewer->Parent_Set(form);
    viewer->SetBounds(0, 0, width, height);
    testsupport::PumpUntilIdle();
  }
  ~ShownViewer() {
    viewer->Parent_Set(nullptr);
    viewer.Release();
    form->DestroyHandle();
    form.Release();
    testsupport::PumpUntilIdle();
  }
  void Paint() {
    RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
  }
};

// A plain window whose paint is the baseline's drawing.
class BareWindow {
public:
  BareWindow(int width, int height, std::function<void(HDC, const RECT&)> paint) : _paint(std::move(paint)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &BareWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvBenchBare";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    handle = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 20, 20, width, height, nullptr, nullptr,
                             wc.hInstance, this);
    UpdateWindow(handle);
  }
  ~BareWindow() { DestroyWindow(handle); }
  void Repaint() {
    InvalidateRect(handle, nullptr, FALSE);
    UpdateWindow(handle);
    GdiFlush();
  }
  HWND handle = nullptr;

private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    BareWindow* self = reinterpret_cast<BareWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (msg == WM_PAINT && self) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT client;
      GetClientRect(h, &client);
      FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_WINDOW));
      self->_paint(dc, client);
      EndPaint(h, &ps);
      return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcW(h, msg, w, l);
  }
  std::function<void(HDC, const RECT&)> _paint;
};

// Gives the canvas the focus, then times pages Page Downs sent to it as the keyboard would, each
// painted at once.
inline double TimePageDowns(Form& form, Widget& canvas, HWND handle, int pages) {
  SetForegroundWindow(form.Handle_Get());
  canvas.SetFocus(true);
  testsupport::PumpUntilIdle();
  return Time([&] {
    for (int i = 0; i < pages; ++i) {
      SendMessageW(handle, WM_KEYDOWN, VK_NEXT, 0);
      UpdateWindow(handle);
    }
    GdiFlush();
  });
}

}  // namespace bench
