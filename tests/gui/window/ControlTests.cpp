// The control base, its colours, the layout style's flag, the user info's versions, and glyphs
// painted and converted by their window.
#include "WindowTestSupport.h"

#include "gui/Control.h"
#include "gui/CtrlUserInfo.h"
#include "gui/GuiViewStyle.h"
#include "gui/draw/DC.h"
#include "gui/draw/SystemMetrics.h"

using namespace wintest;

namespace {

TEST(ControlBase, IsAChildWindowWithTheGuiFontEvenWithoutParent) {
  RefPtr<Control> control;
  control.Attach(new Control());
  control->SetClassName(L"Static");  // a class that keeps its font
  // Asked before there is a parent: being a child is a property of the control, not of where it
  // has been put.
  EXPECT_TRUE(control->IsChild());
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  control->Parent_Set(form);
  // Nothing here calls EnsureHandle; with a parent set, Handle_Get alone must give a window. The
  // font check below needs it.
  ASSERT_NE(control->Handle_Get(), nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control->Handle_Get(), WM_GETFONT, 0, 0)),
            static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

TEST(ControlBase, ColoursFollowTheSystemUntilTold) {
  RefPtr<Control> control;
  control.Attach(new Control());
  ControlColors& c = control->Colors;
  // Six different colours, so that a getter returning the wrong one cannot pass by chance.
  c.TextColor = RGB(1, 2, 3);
  c.SelectedTextColor = RGB(4, 5, 6);
  c.InactiveSelectedTextColor = RGB(7, 8, 9);
  c.BackColor = RGB(10, 11, 12);
  c.SelectedBackColor = RGB(13, 14, 15);
  c.InactiveSelectedBackColor = RGB(16, 17, 18);
  // Focus matters only together with selection: the row {false, false, true} still gives the plain
  // colours 1, 2, 3 on 10, 11, 12, while {false, true, false} gives the inactive pair 7, 8, 9 on
  // 16, 17, 18. In the system rows the two selected backgrounds are fixed values, not system
  // colours.
  struct Case {
    bool system, selected, focused;
    COLORREF text, back;
  } cases[] = {
      {true, false, false, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
      {true, true, true, GetSysColor(COLOR_WINDOW), RGB(10, 36, 106)},
      {true, true, false, GetSysColor(COLOR_WINDOWTEXT), RGB(212, 208, 200)},
      {false, false, true, RGB(1, 2, 3), RGB(10, 11, 12)},
      {false, true, true, RGB(4, 5, 6), RGB(13, 14, 15)},
      {false, true, false, RGB(7, 8, 9), RGB(16, 17, 18)},
  };
  for (const Case& k : cases) {
    // The control's own colours stay set throughout; the first three rows show they are ignored
    // while the switch is on, the last three that they are used once it is off.
    c.UseSystemColors = k.system;
    EXPECT_EQ(c.GetTextColor(k.selected, k.focused), k.text) << k.system << k.selected << k.focused;
    EXPECT_EQ(c.GetBackColor(k.selected, k.focused), k.back) << k.system << k.selected << k.focused;
  }
}

struct StyledWindow : LogWindow, GuiViewStyle {
  StyledWindow() : LogWindow("styled", nullptr) {}
};

TEST(ViewStyle, FlagReachesStyledDescendants) {
  RefPtr<StyledWindow> top, middle;
  RefPtr<LogWindow> plain;
  top.Attach(new StyledWindow());
  middle.Attach(new StyledWindow());
  plain.Attach(new LogWindow("plain", nullptr));
  middle->Parent_Set(top);
  // A child without GuiViewStyle, beside one that has it: setting the flag must cope with both.
  plain->Parent_Set(top);
  top->StyleFlag_Set(false);
  EXPECT_FALSE(top->StyleFlag());
  EXPECT_FALSE(middle->StyleFlag());
  top->StyleValue_Set(7);
  // Unlike the flag, the value stays with the window it was set on: 7 on top, still 0 on middle.
  EXPECT_EQ(middle->StyleValue(), 0u);
  EXPECT_EQ(top->ButtonWidth, 80);
  EXPECT_EQ(top->EditHeight, 22);
}

struct ChangeCounter : Object {
  int changes = 0;
  void On(Object*&, EventArgs&) { ++changes; }
};

TEST(UserInfo, EqualValuesChangeNothing) {
  RefPtr<LogWindow> w;
  w.Attach(new LogWindow("w", nullptr));
  CtrlUserInfo& info = *w->UserInfo;
  RefPtr<ChangeCounter> counter;
  counter.Attach(new ChangeCounter());
  info.Changed.Bind(counter.Get(), &ChangeCounter::On);
  // Changes are counted from here, so any made while the window was built do not matter.
  uint64_t start = info.ChangeCount_Get();
  info.Caption_Set(L"Files");
  info.Caption_Set(L"Files");
  EXPECT_EQ(info.ChangeCount_Get(), start + 1);
  SharedImage empty;
  info.Image_Set(&empty);
  // An empty image and a null one both equal the image already there, none, so the count stays at
  // 1.
  info.Image_Set(nullptr);
  EXPECT_EQ(counter->changes, 1);
  info.CaptionFixed_Set(L"Mine");
  // Clear drops the caption but keeps the fixed one, and reports once: caption, fixed caption and
  // Clear make 3.
  info.Clear();
  EXPECT_TRUE(info.Caption_Get().IsEmpty());
  EXPECT_TRUE(info.CaptionFixed_Get().Equals(L"Mine"));
  EXPECT_EQ(counter->changes, 3);
}

// Fills its client area with one colour.
class SolidGlyph : public Glyph {
public:
  explicit SolidGlyph(COLORREF c) : colour(c) { SetVisible(true); }
  void Paint(DC& dc, const RECT& rect) override {
    // Drawn at the glyph's own origin; the window shifts the DC, so this lands wherever the bounds
    // are.
    dc.FillSolidRect(RECT{0, 0, 10, 10}, colour);
    ++paints;
    lastRect = rect;
    Glyph::Paint(dc, rect);
  }
  COLORREF colour;
  int paints = 0;
  RECT lastRect{};
};

TEST(Glyphs, PaintedAtTheirPlaceAndHiddenOnesNot) {
  RefPtr<LogWindow> w;
  w.Attach(new LogWindow("w", nullptr));
  RefPtr<SolidGlyph> red, hidden;
  red.Attach(new SolidGlyph(RGB(255, 0, 0)));
  hidden.Attach(new SolidGlyph(RGB(0, 0, 255)));
  red->SetBounds(20, 10, 30, 20);
  hidden->SetBounds(0, 0, 10, 10);
  hidden->SetVisible(false);
  red->Parent_Set(w);
  hidden->Parent_Set(w);
  // A child window without a parent gets no handle: the glyph converts without the window part.
  POINT p = red->ClientToScreen(1, 2);
  // The glyph's corner plus the point: 20 + 1 and 10 + 2.
  EXPECT_EQ(p.x, 21);
  EXPECT_EQ(p.y, 12);
  // Converting the point must not have created a window either.
  EXPECT_EQ(w->Handle_Get(), nullptr);
  DC screen(ScreenMeasureDc());
  DibMemDc canvas;
  ASSERT_TRUE(canvas.Create(&screen, 40, 30));
  canvas.FillSolidRect(RECT{0, 0, 40, 30}, RGB(255, 255, 255));
  w->Paint(canvas, RECT{0, 0, 40, 30});
  EXPECT_EQ(red->paints, 1);
  EXPECT_EQ(hidden->paints, 0);
  // The glyph gets the update rectangle cut to its bounds and in its own coordinates: 0..40 cut to
  // 20..30, less 20, is 0..10.
  EXPECT_EQ(red->lastRect.right, 10);
  EXPECT_EQ(canvas.GetPixel(25, 15), RGB(255, 0, 0));
  EXPECT_EQ(canvas.GetPixel(5, 5), RGB(255, 255, 255));
  // The right bound, 30, is exclusive, so a pixel just past it keeps the white background.
  EXPECT_EQ(canvas.GetPixel(31, 15), RGB(255, 255, 255));
  POINT origin = canvas.GetWindowOrg();
  // The shift made for the glyph has been undone after painting.
  EXPECT_EQ(origin.x, 0);
  // Outside the update rectangle nothing is painted.
  w->Paint(canvas, RECT{0, 0, 15, 30});
  // The update rectangle ends at 15, left of the glyph's 20, so the count does not move.
  EXPECT_EQ(red->paints, 1);
}

}  // namespace
