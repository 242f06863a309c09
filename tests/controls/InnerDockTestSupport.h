#pragma once
// Real mouse input, screen reads and an event log for the splitter, pane and tab-strip tests.
#include <windows.h>

#include <string>
#include <vector>

#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "support/PumpUntilIdle.h"

namespace innerdock {

template <class T, class... A> RefPtr<T> Make(A... args) {
  RefPtr<T> p;
  p.Attach(new T(args...));
  return p;
}

// Records the names of the events it is bound to, in order.
struct EventLog : Object {
  std::vector<std::string> names;
  std::string Joined() const {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
    return all;
  }
};

// A handler object that logs one name.
struct NamedListener : Object {
  NamedListener(EventLog* log, const char* name) : log(log), name(name) {}
  void On(Object*&, EventArgs&) { log->names.push_back(name); }
  EventLog* log;
  std::string name;
};

// Moves the cursor to a screen point and sends one mouse event there (0: a move only).
inline void MouseAt(POINT p, DWORD flags = 0) {
  SetCursorPos(p.x, p.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags ? flags : MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(in));
  testsupport::PumpUntilIdle();
}

// The screen's pixels in area, row by row, as 0x00RRGGBB words.
inline std::vector<uint32_t> ReadScreen(const RECT& area) {
  int w = area.right - area.left, h = area.bottom - area.top;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  if (bits) memcpy(pixels.data(), bits, pixels.size() * 4);
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace innerdock
