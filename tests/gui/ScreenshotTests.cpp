// A real window painted with the primitives and the text operations, read back from its window
// DC, checked at a few points and saved as build/screenshots/gui-drawing.png for review by eye.
#include <gtest/gtest.h>

#include <windows.h>

#include "DrawTestSupport.h"
#include "foundation/HeapedBox.h"
#include "gui/draw/ImageList.h"
#include "gui/draw/SystemMetrics.h"
#include "support/Pump.h"
#include "support/Screenshot.h"

namespace {

// Shows one window whose content is a fixed sheet of fills, shapes, pictures and fitted text, then
// captures its client area into a DIB. Paint is handed to the window as its drawing routine, so it
// runs while messages are pumped and not when the test calls it. The test therefore waits for the
// painted flag before it captures, checks and saves. The size here is shared by the window, the
// background fill and the capture, which have to agree.
const int ClientWidth = 640, ClientHeight = 420;

// A 16 x 16 picture with white as its transparent key: a red square, a blue bar, a black frame.
void MakePicture(ImageList& list) {
  list.Create(16, 16);
  DC screen(ScreenMeasureDc());
  MemoryDC art;
  art.Create(&screen, 16, 16);
  // White goes down first: what the later shapes leave of it is what AddMasked makes transparent.
  art.FillSolidRect(RECT{0, 0, 16, 16}, RGB(255, 255, 255));
  art.FillSolidRect(RECT{2, 2, 10, 10}, RGB(220, 40, 40));
  art.FillSolidRect(RECT{8, 9, 14, 14}, RGB(40, 80, 220));
  Pen black(RGB(0, 0, 0));
  art.DrawFrame(0, 0, 16, 16, black);
  list.AddMasked(art.Bitmap_Get(), RGB(255, 255, 255));
}

// The coordinates are fixed, and the test reads pixels inside the first red fill and at the frame
// below it, so moving either means changing those points too.
void Paint(DC& dc) {
  const COLORREF ink = RGB(20, 20, 20);
  dc.FillSolidRect(RECT{0, 0, ClientWidth, ClientHeight}, RGB(250, 250, 246));
  Font title(-16), body(-12);
  title.SetBold();
  dc.DrawText(L"Korvane drawing layer", -1, RECT{12, 8, 400, 30}, ink, DT_SINGLELINE, 0, &title);

  // Row 1: fills and shapes.
  dc.FillSolidRect(RECT{12, 40, 72, 90}, RGB(220, 40, 40));
  dc.FillGradient(RECT{84, 40, 204, 90}, RGB(10, 60, 160), RGB(180, 220, 255), 1);
  dc.FillGradient(RECT{216, 40, 276, 90}, RGB(40, 140, 60), RGB(230, 250, 200), 2);
  dc.DrawGradientLines(RGB(90, 90, 90), RGB(245, 200, 80), 1, 1.0f, RECT{288, 40, 388, 90});
  dc.FillHatch(RGB(60, 60, 60), RGB(255, 255, 255), false, RECT{400, 40, 460, 90});
  dc.FillHatch(RGB(200, 60, 160), RGB(250, 230, 120), true, RECT{472, 40, 532, 90});
  dc.FillOutside(RGB(120, 120, 200), RECT{544, 40, 624, 90}, RECT{560, 52, 608, 78});
  Pen frame(RGB(0, 0, 0)), accent(RGB(200, 30, 30), PS_DOT);
  dc.DrawFrame(12, 100, 112, 150, frame);
  dc.DrawRectangle(124, 100, 224, 150, accent);
  dc.DrawDottedRect(RECT{236, 100, 336, 150}, RGB(0, 0, 0), RGB(255, 255, 255));
  // Each line runs 40 right and 50 down, and starts 10 to the right of the one before.
  for (int i = 0; i < 10; ++i) dc.DrawLine(348 + i * 10, 100, 348 + i * 10 + 40, 150, frame);
  dc.DrawLine(110, 460, 150, 610, accent, true);  // transposed: a line from (460,110) to (610,150)

  // Row 2: pictures normal and greyed.
  ImageList pictures;
  MakePicture(pictures);
  dc.DrawText(L"Images:", -1, RECT{12, 166, 100, 186}, ink, DT_SINGLELINE, 0, &body);
  for (int i = 0; i < 4; ++i) {
    // Cells are 32 wide and 40 apart, so the 16 x 16 picture is centred with 8 pixels around it.
    // Odd cells are greyed.
    RECT cell{90 + i * 40, 160, 90 + i * 40 + 32, 192};
    dc.DrawFrame(cell.left, cell.top, cell.right, cell.bottom, frame);
    dc.DrawListImage(pictures, 0, 16, 16, cell, (i % 2) == 1);
  }

  // Row 3: text fitting.
  const wchar_t* name = L"A rather long file name that will not fit its column.txt";
  String path(L"C:\\Documents and Settings\\User\\My Documents\\Projects\\Korvane\\readme.txt");
  int y = 204;
  for (int width : {360, 220, 120, 60}) {
    String out;
    // DT_NOPREFIX is given both here and when drawing, so that an ampersand is measured just as it
    // is drawn.
    dc.TruncateText(String(name), &body, width, out, DT_NOPREFIX);
    // CompactPath shortens in place, so each width starts from a copy of the full path; otherwise
    // a row would get what the row before had left.
    String compact = path;
    // The width is held to 240 so that the right column, starting at x = 390, ends at 630 within
    // the 640 of the window. The four rows get 240, 240, 180 and 120.
    dc.CompactPath(compact, width + 60 < 240 ? width + 60 : 240, &body, DT_NOPREFIX);
    dc.DrawFrame(12, y, 12 + width, y + 18, frame);
    dc.DrawText(out.Text(), -1, RECT{14, y + 2, 12 + width, y + 18}, ink, DT_SINGLELINE | DT_NOPREFIX, 0, &body);
    dc.DrawText(compact.Text(), -1, RECT{390, y + 2, 640, y + 18}, RGB(30, 60, 150), DT_SINGLELINE | DT_NOPREFIX, 0,
                &body);
    y += 24;
  }
  HeapedBoxList<String> lines;
  RECT wrap{12, 310, 312, 410};
  dc.WrapText(String(L"Wrapped text: every line fits the width of its box; a long path such as "
                     L"C:\\Windows\\System32\\drivers\\etc\\hosts is shortened.\r\nA second paragraph."),
              &body, lines, true, wrap);
  dc.DrawFrame(wrap.left - 2, wrap.top - 2, wrap.right + 2, wrap.bottom, frame);
  // Measured with the font that WrapText used, so line i can stand at wrap.top + i * lineHeight
  // without overlapping its neighbours.
  int lineHeight = dc.GetTextHeight(&body);
  for (int i = 0; i < lines.Count_Get(); ++i)
    dc.DrawText(lines[i].Text(), -1, RECT{wrap.left, wrap.top + i * lineHeight, wrap.right, wrap.bottom}, ink,
                DT_SINGLELINE | DT_NOPREFIX, 0, &body);
  wchar_t info[80];
  // A COLORREF holds red in its lowest byte, so the six hex digits read blue, green, red.
  swprintf(info, 80, L"Scroll bars %d x %d, button face %06lX", ScrollBars::Instance()->GetVScrollWidth(),
           ScrollBars::Instance()->GetHScrollHeight(), static_cast<unsigned long>(GetBtnFaceColor()));
  dc.DrawText(info, -1, RECT{330, 330, 630, 350}, ink, DT_SINGLELINE, 0, &body);
}

TEST(Screenshot, RealWindowPaintedWithPrimitivesAndText) {
  // Counted before the window exists, so whatever Paint and the capture register has to be gone
  // again at the end.
  const int start = GdiHandleMap::Count_Get();
  HWND window = drawtest::ShowShotWindow(Paint, L"KorvDrawingShot", L"Drawing layer", ClientWidth, ClientHeight);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(testsupport::PumpUntil([] { return drawtest::ShotWindow::painted; }));
  testsupport::PumpWaiting();

  {
    DibMemDc shot;
    ASSERT_TRUE(drawtest::CaptureClient(window, ClientWidth, ClientHeight, shot));
    // (40, 60) lies within the fill from (12, 40) to (72, 90). The next two points share row 120
    // of the frame that starts at (12, 100), one on its edge and one in its empty middle, where
    // the background must show.
    EXPECT_EQ(RGB(220, 40, 40), drawtest::PixelAt(shot, 40, 60));     // the red fill
    EXPECT_EQ(RGB(0, 0, 0), drawtest::PixelAt(shot, 12, 120));        // the frame's left edge
    EXPECT_EQ(RGB(250, 250, 246), drawtest::PixelAt(shot, 60, 120));  // inside the frame
    EXPECT_TRUE(testsupport::SaveScreenshot(static_cast<HBITMAP>(GetCurrentObject(shot.Handle_Get(), OBJ_BITMAP)),
                                            L"gui-drawing.png"));
  }
  DestroyWindow(window);
  // Lets messages still waiting after the window's end be handled before the count is compared.
  testsupport::PumpWaiting();
  EXPECT_EQ(start, GdiHandleMap::Count_Get());
}

}  // namespace
