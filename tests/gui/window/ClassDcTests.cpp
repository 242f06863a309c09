// The GUI thread's windows of a class share one DC. Paints that meet on it (one asked for from
// inside another, a scroll or an erase the system does with it meanwhile) each end up on their
// own window, what one paint leaves in the DC never reaches the next, and a window of another
// thread has a DC of its own.
#include "WindowTestSupport.h"

#include <atomic>
#include <functional>
#include <vector>

#include "foundation/Thread.h"
#include "gui/draw/DC.h"
#include "support/Pump.h"
#include "support/Screenshot.h"

using namespace wintest;

namespace {

// Fills all of itself with its colour. A test may give it work to do in the middle of its next
// paint; whatever the paint draws after that work must still land on this window. Each direct
// paint leaves offset origins, a stray brush and a colour behind in its DC.
class Filled : public LogWindow {
public:
  explicit Filled(COLORREF color) : LogWindow("filled", nullptr), color(color) {}
  void Paint(DC& dc, const RECT&) override {
    ++paints;
    if (during) {
      std::function<void()> work = during;
      during = nullptr;
      work();
    }
    RECT client = GetClientRect();
    dc.FillSolidRect(client, color);
    if (DoubleBuffer) return;  // the back buffer is the paint's own
    SetViewportOrgEx(dc.Handle_Get(), 30, 30, nullptr);
    SetWindowOrgEx(dc.Handle_Get(), -7, -3, nullptr);
    SelectObject(dc.Handle_Get(), GetStockObject(BLACK_BRUSH));
    SetBkColor(dc.Handle_Get(), RGB(255, 0, 255));
  }
  COLORREF color;
  std::function<void()> during;
  int paints = 0;
};

RefPtr<Filled> MakeFilled(COLORREF color, Widget* parent, int left, int top, int right, int bottom) {
  RefPtr<Filled> w;
  w.Attach(new Filled(color));
  w->SetBounds(left, top, right, bottom);
  w->Parent_Set(parent);
  return w;
}

// What the screen shows of a window's client area, row by row.
struct Capture {
  std::vector<COLORREF> pixels;
  int width = 0;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Capture CaptureScreen(HWND window, const wchar_t* screenshot = nullptr) {
  Capture c;
  RECT client;
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  c.width = client.right;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, section);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const BYTE*>(bits);
  for (int i = 0; i < client.right * client.bottom; ++i) c.pixels.push_back(RGB(p[4 * i + 2], p[4 * i + 1], p[4 * i]));
  SelectObject(memory, old);
  if (screenshot) testsupport::SaveScreenshot(section, screenshot);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return c;
}

// Every pixel of the window's client area shows colour; the first one that does not is named.
::testing::AssertionResult ShowsOnly(HWND window, COLORREF color) {
  Capture c = CaptureScreen(window);
  if (c.pixels.empty()) return ::testing::AssertionFailure() << "nothing captured";
  for (size_t i = 0; i < c.pixels.size(); ++i)
    if (c.pixels[i] != color)
      return ::testing::AssertionFailure() << "pixel " << i % c.width << "," << i / c.width << " is " << std::hex
                                           << c.pixels[i] << " not " << color;
  return ::testing::AssertionSuccess();
}

// A form holding a grey panel with the windows a and b side by side on it, and c below them.
struct Scene {
  RefPtr<LogForm> form;
  RefPtr<Filled> panel, a, b, c;
  static constexpr COLORREF Grey = RGB(128, 128, 128);
  static constexpr COLORREF Red = RGB(200, 0, 0);
  static constexpr COLORREF Blue = RGB(0, 0, 200);
  static constexpr COLORREF Green = RGB(0, 160, 0);
  static constexpr COLORREF Orange = RGB(240, 140, 0);

  explicit Scene(bool buffered) {
    form.Attach(new LogForm());
    form->SetBounds(20, 20, 300, 220);
    panel = MakeFilled(Grey, form, 0, 0, 280, 200);
    // Gaps all round: the panel shows between its children, so it paints.
    a = MakeFilled(Red, panel, 10, 10, 110, 70);
    b = MakeFilled(Blue, panel, 130, 10, 230, 70);
    c = MakeFilled(Green, panel, 10, 90, 110, 150);
    a->DoubleBuffer = buffered;
    form->EnsureHandle();
    ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
    testsupport::PumpUntilIdle();
  }
  ~Scene() {
    a.Release();
    b.Release();
    c.Release();
    panel.Release();
    form.Release();
    testsupport::PumpUntilIdle();
  }
};

TEST(ClassDc, TheGuiThreadsWindowsShareTheirClassDc) {
  Scene s(false);
  HWND a = s.a->Handle_Get(), b = s.b->Handle_Get();
  EXPECT_TRUE(GetClassLongPtrW(a, GCL_STYLE) & CS_CLASSDC);
  HDC first = GetDCEx(a, nullptr, 0x00010000);  // the window's own or class DC, as BeginPaint takes it
  HDC second = GetDCEx(b, nullptr, 0x00010000);
  EXPECT_EQ(first, second);
  ReleaseDC(b, second);
  ReleaseDC(a, first);
  // What code of the toolkit takes outside a paint is a DC of the cache, never that one.
  ClientDC client(a);
  EXPECT_NE(client.Handle_Get(), first);
}

// a's paint does something that makes the system or the toolkit draw on b or on the panel with
// the class DC, then fills a: every window still shows only its own colour, whether a draws
// straight on the window or through a back buffer. Only an erase the system does with the DC
// while a draws straight on it costs a second paint of a.
TEST(ClassDc, PaintsThatMeetOnTheClassDcEachLandOnTheirOwnWindow) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> during;
    bool repaintedWhenDirect;
  } cases[] = {
      {"b's paint asked for inside a's",
       [](Scene& s) {
         ::InvalidateRect(s.b->Handle_Get(), nullptr, FALSE);
         UpdateWindow(s.b->Handle_Get());
       },
       false},
      {"b scrolled inside a's paint", [](Scene& s) { s.b->Scroll(0, 5, nullptr); }, false},
      {"the panel erased for a move inside a's paint",
       [](Scene& s) {
         RECT away{120, 80, 270, 190};  // clear of a
         ::InvalidateRect(s.panel->Handle_Get(), &away, TRUE);
         SetWindowPos(s.c->Handle_Get(), nullptr, 10, 90, 110, 70, SWP_NOZORDER | SWP_NOACTIVATE);
       },
       true},
      {"b drawn on from outside its paint inside a's",
       [](Scene& s) {
         ClientDC dc(s.b->Handle_Get());
         dc.FillSolidRect(RECT{0, 0, 100, 60}, Scene::Blue);
       },
       false},
  };
  for (const Case& c : cases)
    for (bool buffered : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (buffered ? ", buffered" : ", direct"));
      Scene s(buffered);
      int before = s.a->paints;
      // A new colour: a part of a left unpainted shows the old one.
      s.a->color = Scene::Orange;
      s.a->during = [&] { c.during(s); };
      s.a->Invalidate();
      ASSERT_TRUE(testsupport::PumpUntilIdle());
      EXPECT_FALSE(s.a->during);
      EXPECT_EQ(s.a->paints, before + (c.repaintedWhenDirect && !buffered ? 2 : 1));
      EXPECT_TRUE(ShowsOnly(s.a->Handle_Get(), Scene::Orange));
      EXPECT_TRUE(ShowsOnly(s.b->Handle_Get(), Scene::Blue));
      EXPECT_TRUE(ShowsOnly(s.c->Handle_Get(), Scene::Green));
      // The panel's own parts, between and around its children.
      Capture panel = CaptureScreen(s.panel->Handle_Get(), buffered ? nullptr : L"class-dc-meeting-paints.png");
      for (POINT p : {POINT{2, 2}, POINT{50, 5}, POINT{120, 40}, POINT{50, 80}, POINT{200, 150}})
        EXPECT_EQ(panel.At(p.x, p.y), Scene::Grey) << p.x << "," << p.y;
    }
}

// Each of a, b and the panel paints straight on the class DC in turn, every one leaving an offset
// origin behind: the next one still fills itself from its corner.
TEST(ClassDc, WhatAPaintLeavesInTheClassDcDoesNotReachTheNext) {
  Scene s(false);
  for (int round = 0; round < 2; ++round) {
    RedrawWindow(s.form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_TRUE(ShowsOnly(s.a->Handle_Get(), Scene::Red));
    EXPECT_TRUE(ShowsOnly(s.b->Handle_Get(), Scene::Blue));
    EXPECT_TRUE(ShowsOnly(s.c->Handle_Get(), Scene::Green));
    EXPECT_EQ(CaptureScreen(s.panel->Handle_Get()).At(2, 2), Scene::Grey);
  }
  HDC dc = GetDCEx(s.a->Handle_Get(), nullptr, 0x00010000);
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  ReleaseDC(s.a->Handle_Get(), dc);
}

// A window of the toolkit made on another thread paints there, with a class of its own, while the
// GUI thread's windows paint over and over.
TEST(ClassDc, AWindowOfAnotherThreadPaintsRightWhileTheGuiThreadPaints) {
  static constexpr COLORREF Yellow = RGB(220, 200, 0);
  struct Worker : IRunnable {
    std::atomic<HWND> window{nullptr};
    std::atomic<int> paints{0};
    std::atomic<bool> stop{false}, idle{false}, quit{false};
    void Run() override {
      RefPtr<Filled> w;
      w.Attach(new Filled(Yellow));
      w->SetStyle(WS_POPUP);
      w->SetBounds(340, 20, 460, 120);
      w->EnsureHandle();
      ShowWindow(w->Handle_Get(), SW_SHOWNOACTIVATE);
      window = w->Handle_Get();
      MSG msg;
      while (!stop) {
        w->Invalidate();
        UpdateWindow(w->Handle_Get());
        paints = w->paints;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      }
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      idle = true;
      while (!quit && MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) != WAIT_FAILED)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      w.Release();
    }
  } worker;
  Scene s(false);
  RefPtr<Thread> thread;
  thread.Attach(new Thread());
  ASSERT_TRUE(thread->Start(&worker));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return worker.window.load() != nullptr && worker.paints > 0; }));
  HWND other = worker.window;
  EXPECT_FALSE(GetClassLongPtrW(other, GCL_STYLE) & CS_CLASSDC);
  EXPECT_TRUE(GetClassLongPtrW(s.a->Handle_Get(), GCL_STYLE) & CS_CLASSDC);
  int start = worker.paints;
  for (int i = 0; i < 2000 && (i < 40 || worker.paints < start + 20); ++i)
    RedrawWindow(s.form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_GE(worker.paints, start + 20);
  worker.stop = true;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return worker.idle.load(); }));
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(ShowsOnly(other, Yellow));
  EXPECT_TRUE(ShowsOnly(s.a->Handle_Get(), Scene::Red));
  EXPECT_TRUE(ShowsOnly(s.b->Handle_Get(), Scene::Blue));
  worker.quit = true;
  thread->Stop();
}

}  // namespace
