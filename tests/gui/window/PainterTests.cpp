// Painter and skin pixels on a DIB canvas: the classic drawings (the second run of the program has
// no theme library), the Aqua skins' own shapes, skin names and the change that reaches widgets.
#include "WindowTestSupport.h"

#include "foundation/WinVersion.h"
#include "foundation/XmlNode.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/Theme.h"

using namespace wintest;

namespace {

// A memory bitmap filled with white, so a pixel that is still white counts as not drawn on. The
// tests paint into dc and compare single pixels through At.
struct Canvas {
  DibMemDc dc;
  Canvas(int width, int height) {
    DC screen(ScreenMeasureDc());
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(dc.Create(&screen, width, height));
    dc.FillSolidRect(RECT{0, 0, width, height}, RGB(255, 255, 255));
  }
  COLORREF At(int x, int y) {
    // GDI may hold drawing calls back in a batch. Flushing makes them reach the bitmap before the
    // pixel is read.
    GdiFlush();
    return dc.GetPixel(x, y);
  }
};

COLORREF Sys(int index) { return GetSysColor(index); }

// Without a theme handle for the toolbar the painters fall back to the classic drawing. The tests
// that depend on that drawing skip themselves in a themed run.
bool Classic() { return Theme::Instance()->Toolbar.GetThemeHandle() == nullptr; }

TEST(ClassicPainters, MenuCheckMarkIsSevenColumnsCentred) {
  for (int state : {1, 2}) {
    Canvas c(16, 16);
    Theme::Instance()->Menu.DrawCheckMark(c.dc, RECT{0, 0, 16, 16}, state);
    COLORREF ink = state == 2 ? Sys(COLOR_WINDOW) : Sys(COLOR_WINDOWTEXT);
    // cx = cy = 8: columns 5..11, each three pixels tall.
    int tops[7] = {7, 8, 9, 8, 7, 6, 5};
    // Each column is checked for its three inked pixels and for white directly above and below.
    // For i = 2 that is x = 7 with ink at y = 9 to 11 and white at 8 and 12.
    for (int i = 0; i < 7; ++i) {
      int x = 5 + i;
      EXPECT_EQ(c.At(x, tops[i] - 1), RGB(255, 255, 255)) << state << " column " << x;
      for (int y = tops[i]; y < tops[i] + 3; ++y) EXPECT_EQ(c.At(x, y), ink) << state << " " << x << "," << y;
      EXPECT_EQ(c.At(x, tops[i] + 3), RGB(255, 255, 255)) << state << " column " << x;
    }
    // The columns on either side of the mark stay empty, which pins its width to seven.
    EXPECT_EQ(c.At(4, 8), RGB(255, 255, 255));
    EXPECT_EQ(c.At(12, 8), RGB(255, 255, 255));
  }
}

TEST(ClassicPainters, ScrollArrowsAsTheSystemDrawsThem) {
  if (!Classic()) GTEST_SKIP() << "themed run";
  struct Case {
    int state;
    UINT flags;
  } cases[] = {{7, DFCS_SCROLLDOWN | DFCS_PUSHED}, {8, DFCS_SCROLLDOWN}, {1, DFCS_SCROLLUP}, {15, DFCS_SCROLLRIGHT | DFCS_PUSHED},
               {99, DFCS_SCROLLUP}};
  // State 99 stands for an unknown value, which is drawn as the unpressed up arrow. The reference
  // picture comes from DrawFrameControl on a canvas of the same size.
  for (const Case& k : cases) {
    Canvas painted(17, 17), expected(17, 17);
    Theme::Instance()->ScrollBar.DrawArrow(painted.dc, RECT{0, 0, 17, 17}, 1, k.state);
    RECT r{0, 0, 17, 17};
    DrawFrameControl(expected.dc.Handle_Get(), &r, DFC_SCROLL, k.flags);
    // All 17 * 17 = 289 pixels are compared, but just the total is reported, so a failure gives
    // one message per state.
    int differences = 0;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x) differences += painted.At(x, y) != expected.At(x, y);
    EXPECT_EQ(differences, 0) << k.state;
  }
}

TEST(ClassicPainters, CheckedToolButtonIsSunkenWithACheckerboard) {
  if (!Classic()) GTEST_SKIP() << "themed run";
  Canvas c(20, 20);
  Theme::Instance()->Toolbar.DrawPart(c.dc, RECT{0, 0, 20, 20}, 1, 5);
  EXPECT_EQ(c.At(0, 5), Sys(COLOR_BTNSHADOW));   // sunken: shadow at the left
  EXPECT_EQ(c.At(19, 5), Sys(COLOR_BTNHIGHLIGHT));  // and highlight at the right
  // Neighbouring pixels must differ, but either colour may come first, since the phase of the
  // pattern is not fixed here.
  COLORREF a = c.At(5, 5), b = c.At(6, 5);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == Sys(COLOR_BTNFACE) && b == Sys(COLOR_BTNHIGHLIGHT)) ||
              (a == Sys(COLOR_BTNHIGHLIGHT) && b == Sys(COLOR_BTNFACE)));
  // One step right and one step down from the same pixel give the same colour, which tells a
  // checkerboard from vertical stripes.
  EXPECT_EQ(c.At(5, 6), b);
  // A hot button is raised; an empty rectangle draws nothing.
  Canvas hot(20, 20);
  Theme::Instance()->Toolbar.DrawPart(hot.dc, RECT{0, 0, 20, 20}, 1, 2);
  EXPECT_EQ(hot.At(0, 5), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(hot.At(19, 5), Sys(COLOR_BTNSHADOW));
  // This rectangle has no width. The canvas still carries the hot button, so the pixel must keep
  // the button's face colour.
  Theme::Instance()->Toolbar.DrawPart(hot.dc, RECT{5, 5, 5, 15}, 1, 1);
  EXPECT_EQ(hot.At(5, 10), Sys(COLOR_BTNFACE));
}

TEST(ClassicPainters, TabShapesBySide) {
  if (!Classic()) GTEST_SKIP() << "themed run";
  struct Case {
    int side;
    int x, y;
    int colour;  // a system colour index, or -1 for the plain fill
  } cases[] = {
      {2, 0, 10, COLOR_BTNHIGHLIGHT}, {2, 5, 0, COLOR_BTNHIGHLIGHT}, {2, 18, 10, COLOR_BTNSHADOW},
      {2, 19, 10, COLOR_3DDKSHADOW},  {4, 19, 10, COLOR_3DDKSHADOW}, {4, 18, 10, COLOR_BTNSHADOW},
      {1, 0, 10, COLOR_3DDKSHADOW},   {1, 1, 10, COLOR_BTNSHADOW},   {1, 19, 10, COLOR_BTNHIGHLIGHT},
      {5, 0, 10, COLOR_BTNFACE},      {5, 19, 0, COLOR_BTNFACE},
  };
  for (const Case& k : cases) {
    // A new canvas for each case, so no edge from the side drawn before can satisfy a check.
    Canvas c(20, 20);
    Theme::Instance()->TabCtrl.DrawTabItem(c.dc, RECT{0, 0, 20, 20}, 4, 1, k.side);
    EXPECT_EQ(c.At(k.x, k.y), Sys(k.colour)) << "side " << k.side << " at " << k.x << "," << k.y;
  }
}

// There is no skip for a themed run here: the same colours are expected with and without a theme.
TEST(ListViewPainter, IgnoresThemes) {
  struct Case {
    int state;
    COLORREF colour;
  } cases[] = {{1, Sys(COLOR_WINDOW)}, {3, SelectionBlue}, {5, InactiveSelectionGrey}, {2, RGB(255, 255, 255)}};
  for (const Case& k : cases) {
    Canvas c(8, 8);
    Theme::Instance()->ListView.DrawItemBackground(c.dc, RECT{0, 0, 8, 8}, 1, k.state);
    EXPECT_EQ(c.At(4, 4), k.colour) << k.state;
  }
}

TEST(MenuPainter, ThemedOnlyOnWindows60) {
  Canvas c(20, 20);
  // This system is 6.1: menus are drawn the classic way even with a theme.
  Theme::Instance()->Menu.DrawItemBackground(c.dc, RECT{0, 0, 20, 20}, 1, 2);
  EXPECT_EQ(c.At(10, 10), SelectionBlue);
  if (Classic() || !Theme::Instance()->Menu.GetThemeHandle()) GTEST_SKIP() << "no Menu theme";
  // The version record is global. It is put back right after the drawing, so that later tests see
  // the real system again.
  OSVERSIONINFOEXW saved = WinVersion::Info;
  WinVersion::Info.dwMajorVersion = 6;
  WinVersion::Info.dwMinorVersion = 0;
  Canvas themed(20, 20);
  Theme::Instance()->Menu.DrawItemBackground(themed.dc, RECT{0, 0, 20, 20}, 1, 2);
  WinVersion::Info = saved;
  // The themed colour depends on the system, so the test asks just that it is not the classic
  // selection colour.
  EXPECT_NE(themed.At(10, 10), SelectionBlue);
}

// FindSkin gives nullptr for an unknown name, and the tests use the result unchecked, so pass the
// exact name of a registered skin.
CtrlSkin* Skin(const wchar_t* name) { return SkinManager::Instance()->FindSkin(name); }

TEST(Skins, AquaGrippersHaveDotsUnlessTooShort) {
  CtrlSkin* blue = Skin(L"Aqua Blue");
  Canvas c(6, 20);
  blue->DrawGripper(c.dc, RECT{0, 0, 6, 20}, 1);
  // along = 20: n = 4 dots at y = 10 - 8 + 4k, x = 6 / 2 - 1 = 2.
  for (int k = 0; k < 4; ++k) {
    int y = 2 + 4 * k;
    EXPECT_EQ(c.At(2, y), blue->GetShadowColor()) << k;
    EXPECT_EQ(c.At(3, y + 1), blue->GetShadowColor()) << k;
    EXPECT_EQ(c.At(4, y + 2), blue->GetHighlightColor()) << k;
  }
  // At a length of 7 no dot is drawn at all, so no pixel may have the shadow colour.
  Canvas shortOne(6, 7);
  blue->DrawGripper(shortOne.dc, RECT{0, 0, 6, 7}, 1);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_NE(shortOne.At(x, y), blue->GetShadowColor()) << x << "," << y;
}

TEST(Skins, SilverIsFlatAndAHotAquaButtonShowsNothing) {
  CtrlSkin* silver = Skin(L"Aqua Silver");
  Canvas flat(10, 24);
  silver->DrawToolButton(flat.dc, RECT{0, 0, 10, 24}, 1, 1);
  // Sampling every third row over the whole height would reveal a gradient, which a single pixel
  // could not.
  for (int y = 0; y < 24; y += 3) EXPECT_EQ(flat.At(5, y), Sys(COLOR_BTNFACE)) << y;
  Canvas hot(10, 24);
  Skin(L"Aqua Blue")->DrawToolButton(hot.dc, RECT{0, 0, 10, 24}, 1, 3);
  // The hot button leaves the canvas white. The normal one below must change the same pixel, which
  // shows that the skin does paint there in another state.
  EXPECT_EQ(hot.At(5, 12), RGB(255, 255, 255));
  Canvas normal(10, 24);
  Skin(L"Aqua Blue")->DrawToolButton(normal.dc, RECT{0, 0, 10, 24}, 1, 1);
  EXPECT_NE(normal.At(5, 12), RGB(255, 255, 255));
}

TEST(Skins, ToolStatesOfTheDefaultSkin) {
  struct Case {
    int flags, state;
  } cases[] = {{1, 1}, {3, 2}, {4, 3}, {8, 5}, {11, 6}, {12, 6}};
  for (const Case& k : cases) EXPECT_EQ(SkinDefault::ToolStateOf(k.flags), k.state) << k.flags;
}

TEST(Skins, NamesMatchExactlyAndLoadKeepsTheSkinOtherwise) {
  SkinManager* skins = SkinManager::Instance();
  ASSERT_EQ(skins->Count_Get(), 3);
  EXPECT_TRUE(skins->CurrentSkin_Get()->Name.Equals(L"Windows Default"));
  // Neither a difference in case nor a trailing blank is forgiven.
  EXPECT_EQ(skins->FindSkin(L"aqua blue"), nullptr);
  EXPECT_EQ(skins->FindSkin(L"Aqua Blue "), nullptr);
  RefPtr<XmlNode> element;
  element.Attach(new XmlNode());
  // The element has no CurrentSkin attribute yet. A missing name, like the unknown one that
  // follows, leaves the current skin in place.
  skins->LoadXml(element);
  XmlNode::SetAttribute(element->attributes, L"CurrentSkin", L"aqua blue");
  skins->LoadXml(element);
  EXPECT_TRUE(skins->CurrentSkin_Get()->Name.Equals(L"Windows Default"));
  XmlNode::SetAttribute(element->attributes, L"CurrentSkin", L"Aqua Silver");
  skins->LoadXml(element);
  EXPECT_TRUE(skins->CurrentSkin_Get()->Name.Equals(L"Aqua Silver"));
  // The manager is shared by the whole program, so the default has to be restored: this test and
  // others start from it.
  skins->SetCurrentSkin(skins->FindSkin(L"Windows Default"));
  skins->SaveXml(element);
  EXPECT_TRUE(XmlNode::FindItem(element->attributes, L"CurrentSkin")->value.Equals(L"Windows Default"));
  // The change is announced later, through the message queue. Pumping delivers it here, so it does
  // not reach the listeners of the next test.
  testsupport::PumpUntilIdle();
}

struct Counter : Object {
  int calls = 0;
  void On(Object*&, EventArgs&) { ++calls; }
};

TEST(Skins, AChangeReachesLiveWidgetsOnceAndDropsDeadEntries) {
  SkinManager* skins = SkinManager::Instance();
  // Delivers announcements left over from earlier tests, which would otherwise be counted here.
  testsupport::PumpUntilIdle();
  RefPtr<Counter> counter;
  counter.Attach(new Counter());
  skins->SkinChanged.Listeners.Bind(counter.Get(), &Counter::On);
  RefPtr<LogWindow> live;
  live.Attach(new LogWindow("live", nullptr));
  RefPtr<LogWindow> dead;
  dead.Attach(new LogWindow("dead", nullptr));
  int before = WidgetManager::Instance()->Count_Get();
  dead.Release();  // leaves the list itself
  EXPECT_EQ(WidgetManager::Instance()->Count_Get(), before - 1);
  // Three calls make two real changes, and both happen before the queue is pumped. They are merged
  // into one announcement, so the listener and the widget each count 1, and the skin they find is
  // the last one set.
  skins->SetCurrentSkin(skins->FindSkin(L"Aqua Blue"));
  skins->SetCurrentSkin(skins->FindSkin(L"Aqua Blue"));
  skins->SetCurrentSkin(skins->FindSkin(L"Aqua Silver"));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(live->skins, 1);
  EXPECT_EQ(GetCurrentSkin(), skins->FindSkin(L"Aqua Silver"));
  skins->SetCurrentSkin(skins->FindSkin(L"Windows Default"));
  testsupport::PumpUntilIdle();
  // A change made after the first announcement was delivered brings a second one; merging covers
  // just the changes still waiting.
  EXPECT_EQ(live->skins, 2);
  // The manager outlives the counter, so the listener has to be removed before the counter goes
  // away.
  skins->SkinChanged.Listeners.Unbind(counter.Get());
}

}  // namespace
