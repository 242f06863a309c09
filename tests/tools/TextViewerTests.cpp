// The text viewer on a real window: hit tests, selecting by dragging past the canvas's edge,
// select-all and copy of text outside the ANSI code page, copying without the focus, and a long
// text shown before all of its lines are measured.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "controls/ControlShots.h"
#include "folders/FolderCleaner.h"
#include "support/HandClock.h"
#include "tools/viewer/TextViewer.h"

using namespace viewertest;

namespace {

std::string Utf16File(const std::wstring& text) {
  std::string bytes("\xFF\xFE", 2);
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

struct TextTest : ::testing::Test {
  std::wstring dir;
  ViewerHost<TextViewer> host;
  FolderPtr item;
  void SetUp() override {
    dir = testsupport::FreshDir(L"textviewer");
    ReleaseKeys();
  }
  void TearDown() override { ReleaseKeys(); }
  TextPainter* Show(const wchar_t* name, const std::string& bytes) {
    std::wstring path = dir + L"\\" + name;
    testsupport::WriteFileBytes(path, bytes);
    item = FileItem(path);
    EXPECT_TRUE(host.Show(item.Folder_Get()));
    return host.viewer->Painter();
  }
  int Width(TextPainter* painter, const wchar_t* text, int count) {
    ClientDC dc(painter->Handle_Get());
    return dc.GetTextExtent(text, count, &painter->GetFont(), TextPainter::TextFlags, TextPainter::TabLength).cx;
  }
};

TEST_F(TextTest, HitTestsFindTheNearerCharacterBoundary) {
  TextPainter* painter = Show(L"hit.txt", "hello\nwide WWW line\nlast");
  ASSERT_NE(painter->Document_Get(), nullptr);
  int h = painter->LineHeight_Get();
  int x0 = TextPainter::LeftMargin;
  int he = Width(painter, L"he", 2), hel = Width(painter, L"hel", 3);
  struct {
    const char* name;
    int x, y;
    int line, column;
  } cases[] = {
      {"left of the text", 0, 1, 0, 0},
      {"left half of the third character", x0 + he + (hel - he) / 2 - 1, 1, 0, 2},
      {"right half of the third character", x0 + he + (hel - he) / 2 + 1, 1, 0, 3},
      {"right of the line's end", 390, h + 1, 1, 13},
      {"below the last line", 10, 3 * h + 5, 3, 0},
  };
  for (const auto& c : cases) {
    TextPainter::Position p = painter->HitTest(c.x, c.y);
    EXPECT_EQ(p.line, c.line) << c.name;
    EXPECT_EQ(p.column, c.column) << c.name;
  }
}

TEST_F(TextTest, DraggingAboveTheCanvasScrollsUpALineEveryTick) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "line " + std::to_string(i) + "\n";
  TextPainter* painter = Show(L"drag.txt", bytes);
  int h = painter->LineHeight_Get();
  painter->ScrollToY(100 * h);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_EQ(painter->VScrollPos_Get(), 100 * h);
  testsupport::HandClock clock;
  // The folder cleaner's single shot, armed when the file was opened, fires now rather than on one
  // of the drag's ticks: a timer that stops itself in a pass makes the one behind it wait a pass.
  clock.Pass(FolderCleaner::IntervalMs);
  Activate(*host.form);
  SendMessageW(painter->Handle_Get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
  SetKeyDown(VK_LBUTTON, true);
  POINT above = painter->ClientToScreen(20, -30);
  SetCursorPos(above.x, above.y);
  for (int tick = 1; tick <= 3; ++tick) {
    clock.Pass(10);
    EXPECT_EQ(painter->VScrollPos_Get(), (100 - tick) * h) << "tick " << tick;
  }
  // The selection runs from the press to the line under the cursor.
  EXPECT_EQ(painter->Anchor_Get().line, 100);
  EXPECT_EQ(painter->End_Get().line, (97 * h - 30) / h);
  SetKeyDown(VK_LBUTTON, false);
  SendMessageW(painter->Handle_Get(), WM_LBUTTONUP, 0, MAKELPARAM(20, -30));
  clock.Pass(10);
  EXPECT_EQ(painter->VScrollPos_Get(), 97 * h);
}

// The clipboard gets the lines joined by CR LF as Unicode text: Cyrillic, CJK and a character
// outside the basic plane survive the copy.
TEST_F(TextTest, SelectAllAndCopyPutTheWholeTextOnTheClipboard) {
  TextPainter* painter = Show(L"unicode.txt", Utf16File(L"\x041F\x0440\x0438\x0432\x0435\x0442\r\n\x65E5\x672C\x8A9E\r\n\xD83D\xDE00 end"));
  Activate(*host.form);
  painter->SetFocus(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  PutOnClipboard(L"before");
  SendCtrlKey(painter->Handle_Get(), 'A');
  SendCtrlKey(painter->Handle_Get(), 'C');
  EXPECT_EQ(ClipboardUnicode(), L"\x041F\x0440\x0438\x0432\x0435\x0442\r\n\x65E5\x672C\x8A9E\r\n\xD83D\xDE00 end");
  DibMemDc shot;
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-text.png");
}

TEST_F(TextTest, CopyLeavesOutLeadingEmptyLinesAndNeedsTheFocus) {
  TextPainter* painter = Show(L"empty-first.txt", "\n\nthird\n\nfifth");
  Activate(*host.form);
  painter->SetFocus(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  PutOnClipboard(L"before");
  SendCtrlKey(painter->Handle_Get(), 'A');
  SendCtrlKey(painter->Handle_Get(), VK_INSERT);
  EXPECT_EQ(ClipboardUnicode(), L"third\r\n\r\nfifth");
  PutOnClipboard(L"before");
  SetFocus(host.form->Handle_Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_FALSE(painter->HasFocus);
  SendCtrlKey(painter->Handle_Get(), 'C');
  EXPECT_EQ(ClipboardUnicode(), L"before");
}

// The lines past the first slice are measured between the messages the window gets: the text is
// painted before the last of them is measured, and the widest line, measured last, still sets the
// width in the end.
TEST_F(TextTest, ALongTextPaintsBeforeAllItsLinesAreMeasured) {
  std::string bytes;
  for (int i = 0; i < 3 * TextPainter::MeasureSlice; ++i) bytes += "line\n";
  bytes += std::string(60, 'W');
  std::wstring path = dir + L"\\long.txt";
  testsupport::WriteFileBytes(path, bytes);
  item = FileItem(path);
  TextPainter* painter = host.viewer->Painter();
  host.viewer->File_Set(item.Folder_Get());
  // One message at a time, until the canvas holds the text and has painted it.
  bool painted = false;
  DWORD start = GetTickCount();
  while (!painted && GetTickCount() - start < testsupport::kPatienceMs) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    painted = painter->Document_Get() && !GetUpdateRect(painter->Handle_Get(), nullptr, FALSE);
  }
  ASSERT_TRUE(painted);
  EXPECT_FALSE(painter->Measured_Get()) << "the first paint waited for every line to be measured";
  DibMemDc shot;
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-text-long.png");
  ASSERT_TRUE(testsupport::PumpUntil([&] { return painter->Measured_Get(); }));
  std::wstring widest(60, L'W');
  EXPECT_EQ(painter->LongestLineWidth_Get(), Width(painter, widest.c_str(), 60));
}

}  // namespace
