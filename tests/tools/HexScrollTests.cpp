// The scrolling canvas (bars from the content size, keys, wheel) and the hex viewer on it: a small
// dump, an empty file, and a sparse file past 4 GiB whose dump is taller than 2^31 pixels.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "controls/ControlShots.h"
#include "tools/viewer/HexViewer.h"

using namespace viewertest;

namespace {

// A canvas whose content the test sets.
class Canvas : public AutoScrollCtrl {
public:
  Canvas() {
    SetStyle(WS_CHILD | WS_VISIBLE);
    FocusOnClick = true;
  }
  // The fields are written before DoLayout because OnLayout reads them from there; called first,
  // the layout would work with the previous content. A layout that comes before any Set reports 0
  // by 0 with a step of 1.
  void Set(int64_t width, int64_t height, int step) {
    w = width;
    h = height;
    s = step;
    DoLayout();
  }
  // The step and the content size go in before the base layout runs, so that the base class lays
  // out with the values of this pass and not of the last one.
  void OnLayout() override {
    VStep_Set(s);
    ContentSize_Set(w, h);
    AutoScrollCtrl::OnLayout();
  }
  int64_t w = 0, h = 0;
  int s = 1;
};

// The form is made larger than the canvas by 40 each way, so the canvas keeps the exact size the
// tests count on. It is shown and activated before the canvas takes the focus, and the pump lets
// the messages of all this settle first.
struct CanvasHost {
  RefPtr<wintest::LogForm> form;
  RefPtr<Canvas> canvas;
  CanvasHost(int width, int height) {
    form.Attach(new wintest::LogForm());
    form->SetStyle(WS_POPUP | WS_BORDER);
    form->SetBounds(50, 50, 50 + width + 40, 50 + height + 40);
    canvas.Attach(new Canvas());
    canvas->Parent_Set(form);
    canvas->SetBounds(0, 0, width, height);
    form->SetVisible(true);
    Activate(*form);
    canvas->SetFocus(true);
    testsupport::PumpUntilIdle();
  }
  // The canvas leaves its parent before the form is hidden. The members then go in reverse order,
  // the canvas reference before the form's.
  ~CanvasHost() {
    canvas->Parent_Set(nullptr);
    form->SetVisible(false);
  }
};

// Windows keeps these style bits in step with the bars, so the style tells whether a bar is there
// now.
bool VBar(Canvas& c) { return (GetWindowLongW(c.Handle_Get(), GWL_STYLE) & WS_VSCROLL) != 0; }
bool HBar(Canvas& c) { return (GetWindowLongW(c.Handle_Get(), GWL_STYLE) & WS_HSCROLL) != 0; }

// SendMessageW returns only when the window has handled the key, so a test can check the position
// right after without pumping.
void Key(Canvas& c, WPARAM key, bool ctrl = false) {
  if (ctrl) SendCtrlKey(c.Handle_Get(), key);
  else SendMessageW(c.Handle_Get(), WM_KEYDOWN, key, 0);
}

TEST(AutoScrollTest, BarsFollowTheContentSize) {
  CanvasHost host(200, 100);
  // Each case is measured against a client of 200 by 100. The middle two fit exactly in one
  // direction: the bar for the other direction takes room from the client, yet it must not bring a
  // second bar with it.
  struct {
    const char* name;
    int64_t width, height;
    bool vbar, hbar;
  } cases[] = {
      {"smaller than the client", 150, 80, false, false},
      {"taller by 10, exactly as wide", 200, 110, true, false},
      {"wider by 10, exactly as tall", 210, 100, false, true},
      {"both larger", 300, 300, true, true},
  };
  // One canvas goes through all the cases, so bars must also go away again: the vertical one of
  // the second case is gone in the third.
  for (const auto& c : cases) {
    host.canvas->Set(c.width, c.height, 1);
    EXPECT_EQ(VBar(*host.canvas), c.vbar) << c.name;
    EXPECT_EQ(HBar(*host.canvas), c.hbar) << c.name;
    EXPECT_EQ(host.canvas->VScrollPos_Get(), 0) << c.name;
    EXPECT_EQ(host.canvas->HScrollPos_Get(), 0) << c.name;
  }
}

TEST(AutoScrollTest, KeysAndTheWheelScrollByLinesAndPages) {
  CanvasHost host(200, 100);
  Canvas& c = *host.canvas;
  ReleaseKeys();
  c.Set(100, 16 * 100, 16);
  // Of the 100 pixels only whole lines count: 100 / 16 gives 6 lines, 6 * 16 = 96.
  ASSERT_EQ(c.PageHeight_Get(), 96);
  Key(c, VK_NEXT);
  EXPECT_EQ(c.VScrollPos_Get(), 80) << "Page Down moves a page less a line";
  Key(c, VK_NEXT, true);
  EXPECT_EQ(c.VScrollPos_Get(), 80) << "Ctrl+Page Down does not scroll";
  Key(c, VK_END);
  EXPECT_EQ(c.VScrollPos_Get(), 1600 - 96) << "End shows the last full page";
  Key(c, VK_HOME);
  EXPECT_EQ(c.VScrollPos_Get(), 0);
  Key(c, VK_DOWN);
  EXPECT_EQ(c.VScrollPos_Get(), 16);
  c.ScrollToY(800);
  // A positive delta in the high word turns the wheel away from the user and so scrolls up: 800 -
  // 3 * 16 = 752.
  SendMessageW(c.Handle_Get(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(c.VScrollPos_Get(), 800 - 48) << "a notch is three lines of 16";
  c.Set(100, 1000, 1);
  c.ScrollToY(500);
  SendMessageW(c.Handle_Get(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(c.VScrollPos_Get(), 497) << "a notch is three pixels at step 1";
}

struct HexTest : ::testing::Test {
  std::wstring dir;
  void SetUp() override { dir = testsupport::FreshDir(L"hexviewer"); }
};

TEST_F(HexTest, SeventeenBytesMakeTwoLinesAndAnEmptyFileNone) {
  std::string bytes;
  // The first line holds 0A, 1A and so on to FA, sixteen different values. The formula would give
  // 266 for the last byte, too much for eight bits, so it is FF instead.
  for (int i = 0; i < 17; ++i) bytes.push_back(static_cast<char>(i == 16 ? 0xFF : i * 16 + 10));
  std::wstring path = dir + L"\\seventeen.bin", empty = dir + L"\\empty.bin";
  testsupport::WriteFileBytes(path, bytes);
  testsupport::WriteFileBytes(empty, "");
  FolderPtr item = FileItem(path), emptyItem = FileItem(empty);
  ViewerHost<HexViewer> host;
  host.viewer->File_Set(item.Folder_Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HexPainter* painter = host.viewer->Painter();
  ASSERT_NE(painter->Stream_Get(), nullptr);
  EXPECT_EQ(painter->LineCount_Get(), 2);
  EXPECT_EQ(painter->ContentHeight_Get(), 2 * painter->LineHeight_Get());
  wchar_t text[24];
  // Eight hex digits, a colon and a space make ten characters, which with the terminator fit the
  // buffer of 24.
  HexPainter::OffsetText(16, painter->OffsetDigits_Get(), text);
  EXPECT_STREQ(text, L"00000010: ");
  DibMemDc shot;
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-hex.png");
  // The same viewer moves on to the empty file, and the painter fetched before is asked again. Its
  // stream must be there, which tells an open file without lines from one that did not open.
  host.viewer->File_Set(emptyItem.Folder_Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_NE(painter->Stream_Get(), nullptr);
  EXPECT_EQ(painter->LineCount_Get(), 0);
  EXPECT_EQ(painter->ContentHeight_Get(), 0);
}

// A view narrower than a line keeps sixteen bytes a line and scrolls sideways: the bar's far end
// brings the last byte's column into view, and the offsets go out of it.
TEST_F(HexTest, ALineWiderThanTheViewStaysSixteenBytesAndScrollsSideways) {
  // 40 bytes are two full lines and a rest of 8, so three lines.
  std::string bytes(40, '\xAB');
  std::wstring path = dir + L"\\wide.bin";
  testsupport::WriteFileBytes(path, bytes);
  FolderPtr item = FileItem(path);
  ViewerHost<HexViewer> host(220, 200);
  host.viewer->File_Set(item.Folder_Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HexPainter* painter = host.viewer->Painter();
  ASSERT_NE(painter->Stream_Get(), nullptr);
  EXPECT_EQ(painter->LineCount_Get(), 3) << "sixteen bytes a line whatever the width";
  RECT client;
  GetClientRect(painter->Handle_Get(), &client);
  ASSERT_GT(painter->ContentWidth_Get(), client.right) << "the line is wider than the view";
  ASSERT_TRUE((GetWindowLongW(painter->Handle_Get(), GWL_STYLE) & WS_HSCROLL) != 0) << "a bar to reach it";
  // SB_BOTTOM has the same value as SB_RIGHT, so on the horizontal bar it means the far right.
  SendMessageW(painter->Handle_Get(), WM_HSCROLL, SB_BOTTOM, 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(painter->HScrollPos_Get(), painter->ContentWidth_Get() - client.right) << "the far end";
  DibMemDc shot;
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-hex-sideways.png");
}

// 5 GB of zeros, sparse: the offsets need 9 digits and the dump is taller than any 32-bit count,
// yet End reaches the last line and the thumb reaches the middle.
TEST_F(HexTest, AFileOfFiveGigabytesScrollsToItsEnd) {
  const uint64_t size = 5000000000ull;
  std::wstring path = dir + L"\\large.bin";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // Moving the pointer past the end and setting the end there gives the file its length without
  // writing 5 GB.
  ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file));
  // The file was opened with no sharing, so the viewer could not open it while this handle lives.
  CloseHandle(file);
  FolderPtr item = FileItem(path);
  ViewerHost<HexViewer> host;
  host.viewer->File_Set(item.Folder_Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HexPainter* painter = host.viewer->Painter();
  ASSERT_NE(painter->Stream_Get(), nullptr);
  int h = painter->LineHeight_Get();
  // 5000000000 / 16 is exactly 312500000, so no partial line needs rounding up. The last offset is
  // above FFFFFFFF, hence the ninth digit.
  int64_t lines = static_cast<int64_t>(size / 16);
  EXPECT_EQ(painter->LineCount_Get(), lines);
  EXPECT_GT(painter->ContentHeight_Get(), int64_t(1) << 31);
  EXPECT_EQ(painter->OffsetDigits_Get(), 9);
  Activate(*host.form);
  painter->SetFocus(true);
  SendMessageW(painter->Handle_Get(), WM_KEYDOWN, VK_END, 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  // Position plus page height is the bottom edge of the last whole line. Divided by the line
  // height it counts the lines down to there, and one less is the index: with lines of 16, (1504 +
  // 96) / 16 - 1 = 99.
  int64_t lastInView = (painter->VScrollPos_Get() + painter->PageHeight_Get()) / h - 1;
  EXPECT_EQ(lastInView, lines - 1);
  DibMemDc shot;
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-hex-end.png");
  // The thumb dropped in the middle of its track.
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE;
  GetScrollInfo(painter->Handle_Get(), SB_VERT, &info);
  // WM_VSCROLL carries only 16 bits of the position, too few for this range. The full value is
  // therefore set on the bar first, where it can be read back in 32 bits.
  SetScrollPos(painter->Handle_Get(), SB_VERT, info.nMax / 2, FALSE);
  SendMessageW(painter->Handle_Get(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, info.nMax / 2), 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  int64_t line = painter->VScrollPos_Get() / h;
  // The content has more pixels than the bar has positions, so one position covers several pixels.
  // The thumb can miss the middle by that step, turned into lines, and one line more for rounding.
  EXPECT_LE(std::llabs(line - lines / 2), 1 + AutoScrollCtrl::BarScale(painter->ContentHeight_Get()) / h);
}

}  // namespace
