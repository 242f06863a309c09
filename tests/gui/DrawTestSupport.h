#pragma once
// A 24-bit DIB canvas for reading drawn pixels back.
#include <gtest/gtest.h>

#include "gui/draw/DC.h"

namespace drawtest {

inline COLORREF PixelAt(DibMemDc& dc, int x, int y) {
  GdiFlush();
  const unsigned char* p = dc.Bits_Get() + static_cast<size_t>(y) * dc.Stride_Get() + 3 * x;
  return RGB(p[2], p[1], p[0]);
}

// A canvas of width x height filled with fill.
struct Canvas {
  DibMemDc dc;
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    DC screen(ScreenMeasureDc());
    EXPECT_TRUE(dc.Create(&screen, width, height));
    RECT all{0, 0, width, height};
    dc.FillSolidRect(all, fill);
  }
  COLORREF At(int x, int y) { return PixelAt(dc, x, y); }
};

// The handles a DC has selected now.
struct Selected {
  HGDIOBJ pen, brush, font, bitmap;
  explicit Selected(HDC dc)
      : pen(GetCurrentObject(dc, OBJ_PEN)), brush(GetCurrentObject(dc, OBJ_BRUSH)),
        font(GetCurrentObject(dc, OBJ_FONT)), bitmap(GetCurrentObject(dc, OBJ_BITMAP)) {}
  bool operator==(const Selected& o) const {
    return pen == o.pen && brush == o.brush && font == o.font && bitmap == o.bitmap;
  }
};

// The window of a screenshot test (one at a time): paints with the test's function.
struct ShotWindow {
  static inline void (*paint)(DC& dc) = nullptr;
  static inline bool painted = false;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
      PaintDC dc;
      if (dc.Begin(window) && paint) paint(dc);
      painted = true;
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

// A shown top-level window of class className (registered here on first use) whose client area is
// width x height, painted by paint; null when it cannot be made. ShotWindow::painted tells when
// it was painted.
inline HWND ShowShotWindow(void (*paint)(DC& dc), const wchar_t* className, const wchar_t* title, int width,
                           int height) {
  ShotWindow::paint = paint;
  ShotWindow::painted = false;
  WNDCLASSW wc{};
  wc.lpfnWndProc = ShotWindow::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = className;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, 40, 40, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (window) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
  }
  return window;
}

// The window's client area, read back from its window DC into shot.
inline bool CaptureClient(HWND window, int width, int height, DibMemDc& shot) {
  ClientDC client(window);
  if (!shot.Create(&client, width, height)) return false;
  shot.BitBlt(client, 0, 0, width, height, 0, 0, SRCCOPY);
  return true;
}

}  // namespace drawtest
