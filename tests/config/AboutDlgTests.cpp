// The About box for real: its caption and lines from the program's information, the link on the
// name's line, the credits read-only and scrolling in their 50 pixels, and its own OK ending it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "config/dialogs/AboutDlg.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramInfo.h"
#include "gui/resources/GuiResourceManager.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"

namespace {

std::wstring WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// What the dialog showed, taken inside its modal loop; then its own OK is pressed.
class Inspector : public Object {
public:
  explicit Inspector(AboutDlg* dialog) : _dialog(dialog), _next(this) {
    _next.Bind(this, &Inspector::Step);
    _next.Post();
  }
  std::wstring caption, version, build, credits, creditsAfterTyping;
  RECT name{}, link{}, credit{}, ok{}, client{}, icon{};
  bool readOnly = false, scrollBar = false, shot = false, linkShown = false;
  int smallIcon = 0;

private:
  void Step(Object*&, EventArgs&) {
    testsupport::PumpUntilIdle();
    caption = _dialog->GetText().Text();
    version = _dialog->Version->GetText().Text();
    build = _dialog->Build->GetText().Text();
    name = _dialog->Name->GetBounds();
    link = _dialog->Link->GetBounds();
    linkShown = _dialog->Link->Handle_Get() && IsWindowVisible(_dialog->Link->Handle_Get());
    credit = _dialog->Credits->GetBounds();
    ok = _dialog->Ok->GetBounds();
    icon = _dialog->Icon->GetBounds();
    client = _dialog->GetClientRect();
    HWND box = _dialog->Credits->Handle_Get();
    credits = WindowText(box);
    LONG style = GetWindowLongW(box, GWL_STYLE);
    readOnly = (style & ES_READONLY) != 0;
    scrollBar = (style & WS_VSCROLL) != 0;
    SendMessageW(box, WM_CHAR, L'x', 0);
    SendMessageW(box, WM_KEYDOWN, VK_DELETE, 0);
    creditsAfterTyping = WindowText(box);
    RECT frame;
    SetForegroundWindow(_dialog->Handle_Get());
    GetWindowRect(_dialog->Handle_Get(), &frame);
    RedrawWindow(_dialog->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testsupport::PumpUntilIdle();
    shot = testsupport::SaveScreenArea(frame, L"config-about.png");
    SendMessageW(_dialog->Ok->Handle_Get(), BM_CLICK, 0, 0);
  }
  AboutDlg* _dialog;
  Messenger _next;
};

// The program's information as the box reads it, made here when no program made it.
ProgramInfo* Program(RefPtr<ProgramInfo>& made, const wchar_t* homePage) {
  if (!ProgramInfo::MainInstance()) made.Attach(new ProgramInfo());
  ProgramInfo* program = ProgramInfo::MainInstance();
  program->productName = L"Korvane";
  program->version = L"2.14";
  program->build = 142;
  program->buildDate = DateTime::Make(2010, 6, 11, 0, 0, 0).Ticks;
  program->homePage = homePage;
  return program;
}

TEST(AboutDlg, ShowsTheProgramsLinesAndEndsWithItsOwnOk) {
  RefPtr<ProgramInfo> info;
  Program(info, L"https://home.test/");
  GuiResourceManager::Instance()->AppIcon48.LoadAppIcon(48, 48);

  RefPtr<AboutDlg> dialog;
  dialog.Attach(new AboutDlg());
  RefPtr<Inspector> inspector;
  inspector.Attach(new Inspector(dialog.Get()));
  EXPECT_EQ(dialog->ShowModal(nullptr), IDOK);

  EXPECT_EQ(inspector->caption, L"About Korvane");
  EXPECT_EQ(inspector->version, L"Version: 2.14");
  SYSTEMTIME day{};
  day.wYear = 2010;
  day.wMonth = 6;
  day.wDay = 11;
  wchar_t date[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, date, 64);
  EXPECT_EQ(inspector->build, L"Build:   142  (" + std::wstring(date) + L")");
  EXPECT_STREQ(dialog->Link->Url.Text(), L"https://home.test/");
  EXPECT_TRUE(inspector->linkShown);

  // The credits: nine lines, no break after the last, a scroll bar, nothing typed goes in.
  int lines = 1;
  for (size_t at = inspector->credits.find(L"\r\n"); at != std::wstring::npos; at = inspector->credits.find(L"\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 9);
  EXPECT_EQ(inspector->credits.rfind(L"Used free components:\r\n", 0), 0u);
  EXPECT_NE(inspector->credits.find(L"\r\n   http://zlib.net/\r\n"), std::wstring::npos);
  EXPECT_NE(inspector->credits.back(), L'\n');
  EXPECT_TRUE(inspector->readOnly);
  EXPECT_TRUE(inspector->scrollBar);
  EXPECT_EQ(inspector->creditsAfterTyping, inspector->credits);
  EXPECT_EQ(inspector->credit.bottom - inspector->credit.top, 50);

  // The 48-pixel icon at the top left; the link on the name's line, 16 pixels after it; the text
  // column below the name; OK centred in that column, 8 pixels above the bottom.
  EXPECT_EQ(inspector->icon.right - inspector->icon.left, 48);
  EXPECT_EQ(inspector->icon.left, 8);
  EXPECT_EQ(inspector->name.left, inspector->icon.right + 8);
  EXPECT_EQ(inspector->link.top, inspector->name.top);
  EXPECT_EQ(inspector->link.left, inspector->name.right + 16);
  EXPECT_GT(inspector->link.right, inspector->link.left);
  EXPECT_EQ(inspector->credit.left, inspector->name.left);
  EXPECT_EQ(inspector->credit.right, inspector->client.right - 8);
  EXPECT_LE(std::abs((inspector->ok.left - inspector->credit.left) - (inspector->credit.right - inspector->ok.right)), 1);
  EXPECT_EQ(inspector->ok.top, inspector->credit.bottom + 8);
  EXPECT_EQ(inspector->client.bottom, inspector->ok.bottom + 8);
  EXPECT_TRUE(inspector->shot);
}

// The program has no published home page: without one set, the name stands alone, no link.
TEST(AboutDlg, WithoutAHomePageShowsNoLink) {
  RefPtr<ProgramInfo> info;
  Program(info, L"");
  RefPtr<AboutDlg> dialog;
  dialog.Attach(new AboutDlg());
  RefPtr<Inspector> inspector;
  inspector.Attach(new Inspector(dialog.Get()));
  EXPECT_EQ(dialog->ShowModal(nullptr), IDOK);
  EXPECT_FALSE(inspector->linkShown);
  EXPECT_EQ(inspector->caption, L"About Korvane");
}

}  // namespace
