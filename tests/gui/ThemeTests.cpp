// Theme handles, scroll-bar sizes and system colours, with UxTheme as Wine ships it and with the
// library switched off.
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "foundation/WinVersion.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"

namespace {

TEST(Themes, ListOpensOneHandlePerKindAndFindsOnlyThose) {
  ThemeDataList* list = ThemeDataList::Instance();
  ASSERT_NE(nullptr, list);
  // Fatal on purpose: the loop below dereferences what Find returns for kinds 1 to 11, so a
  // missing entry has to end the test first.
  ASSERT_EQ(11, list->items.Count_Get());
  for (int kind = 1; kind <= 11; ++kind) {
    ASSERT_NE(nullptr, list->Find(kind));
    EXPECT_EQ(kind, list->Find(kind)->Kind_Get());
  }
  // 0 and 12 lie just outside the range on either side. GetThemeHandle has to answer null for such
  // a kind as well.
  EXPECT_EQ(nullptr, list->Find(0));
  EXPECT_EQ(nullptr, list->Find(12));
  EXPECT_EQ(nullptr, list->GetThemeHandle(12));
  ThemeWrapper* wrapper = ThemeWrapper::Instance();
  ASSERT_TRUE(wrapper->Loaded_Get());
  EXPECT_NE(nullptr, wrapper->DrawThemeText);
  // The library can be loaded while no theme is active, so handles are demanded only when one is.
  if (wrapper->ThemeActive()) {
    EXPECT_NE(nullptr, list->GetThemeHandle(ThemeScrollbar));
    EXPECT_NE(nullptr, list->GetThemeHandle(ThemeButton));
  }
  // A setting change reopens: the handle is closed before a new one is opened.
  ThemeData* button = list->Find(ThemeButton);
  button->OnSystemChange();
  EXPECT_EQ(wrapper->ThemeActive(), button->Handle_Get() != nullptr);
}

TEST(Themes, WindowsTwoThousandOpensNoTheme) {
  // WinVersion::Info is shared by the whole process. The checks below are EXPECTs, which carry on
  // after a failure, so the restore at the end is still reached.
  OSVERSIONINFOEXW saved = WinVersion::Info;
  WinVersion::Info.dwMajorVersion = 5;
  WinVersion::Info.dwMinorVersion = 0;
  // The version must be set before this, as the handle is checked straight after construction,
  // without a call to Open.
  ThemeData* data = new ThemeData(ThemeButton);
  EXPECT_EQ(nullptr, data->Handle_Get());
  // With 5.1 the same object may open a handle, but still only if a theme is active.
  WinVersion::Info.dwMinorVersion = 1;
  data->Open();
  EXPECT_EQ(ThemeWrapper::Instance()->ThemeActive(), data->Handle_Get() != nullptr);
  WinVersion::Info = saved;
  data->ReleaseRef();
}

TEST(Themes, ScrollBarSizesFollowTheThemeOrTheSystem) {
  ScrollBars* bars = ScrollBars::Instance();
  ASSERT_NE(nullptr, bars);
  const int vertical = bars->GetVScrollWidth(), horizontal = bars->GetHScrollHeight();
  EXPECT_GT(vertical, 0);
  EXPECT_GT(horizontal, 0);
  // Themed sizes vary with the theme, so they are only required to be positive and are reported
  // beside the metrics.
  RecordProperty("ThemedVScrollWidth", vertical);
  RecordProperty("ThemedHScrollHeight", horizontal);
  std::printf("scroll bars: themed %d x %d, metrics %d x %d\n", vertical, horizontal,
              GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));

}

// Run a second time with KORV_THEME_LIBRARY naming a missing library (the classic look).
TEST(ClassicLook, WithoutTheLibraryEverythingIsClassic) {
  ThemeWrapper* wrapper = ThemeWrapper::Instance();
  // GTEST_SKIP returns from the test, so the classic checks run only when the library did not
  // load.
  if (wrapper->Loaded_Get()) GTEST_SKIP() << "runs with the theme library switched off";
  EXPECT_EQ(nullptr, wrapper->OpenThemeData);
  EXPECT_FALSE(wrapper->ThemeActive());
  for (int kind = 1; kind <= 11; ++kind) EXPECT_EQ(nullptr, ThemeDataList::Instance()->GetThemeHandle(kind));
  // Without a theme the sizes must equal the system metrics exactly.
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), ScrollBars::Instance()->GetVScrollWidth());
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), ScrollBars::Instance()->GetHScrollHeight());
}

TEST(SystemColours, AreReadFromTheSystemEachTime) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetBtnFaceColor());
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), GetInfoBkColor());
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTIONTEXT), GetInactiveCaptionTextColor());
  // The rectangle extends a full drag metric from the point: with metrics of 4, left is 96 and
  // bottom is 54.
  RECT drag = GetDragRect(100, 50);
  EXPECT_EQ(100 - GetSystemMetrics(SM_CXDRAG), drag.left);
  EXPECT_EQ(50 + GetSystemMetrics(SM_CYDRAG), drag.bottom);
}

}  // namespace
