// A settings file damaged in one place: the program starts with everything else it holds, the
// damaged value at its default, and the next save writes nothing of the damage back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "config/sections/GuiConfig.h"
#include "controls/commands/ToolsCtrl.h"
#include "panels/LayoutCtrl.h"
#include "panels/LayoutListCtrl.h"
#include "shell/MainCtrl.h"
#include "shell/ResultManager.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/ConfigStorage.h"
#include "services/FavoritesManager.h"
#include "support/PumpUntilIdle.h"
#include "tests/shell/MainFormFixture.h"

namespace {

class DamagedSettings : public MainFormFixture {
protected:
  void Write(const std::string& text) {
    std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
  }
};

// Replaces the content of the first element named tag (between its start and its end tag).
std::string WithContent(std::string text, const std::string& tag, const std::string& content) {
  size_t from = text.find("<" + tag + ">");
  size_t to = from == std::string::npos ? from : text.find("</" + tag + ">", from);
  if (to == std::string::npos) return "no " + tag;
  from += tag.size() + 2;
  return text.replace(from, to - from, content);
}

// Replaces the value of the attribute name in the first element named tag.
std::string WithAttribute(std::string text, const std::string& tag, const std::string& name, const std::string& value) {
  size_t at = text.find("<" + tag + " ");
  if (at == std::string::npos) return "no " + tag;
  size_t attr = text.find(" " + name + "=\"", at);
  if (attr == std::string::npos) return "no " + name;
  attr += name.size() + 3;
  return text.replace(attr, text.find('"', attr) - attr, value);
}

std::string NormalPos(const std::string& left, const std::string& top, const std::string& right,
                      const std::string& bottom, std::string text) {
  text = WithAttribute(text, "NormalPos", "Left", left);
  text = WithAttribute(text, "NormalPos", "Top", top);
  text = WithAttribute(text, "NormalPos", "Right", right);
  return WithAttribute(text, "NormalPos", "Bottom", bottom);
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const int Deep = 100000;

std::string NestedFavorites() {
  return Repeat("<Items><Item Name=\"f\" Type=\"Group\">", Deep) + Repeat("</Item></Items>", Deep);
}

std::string NestedSiteGroups() {
  return Repeat("<Group Name=\"g\">", Deep) + "<Site Name=\"deep\" Host=\"127.0.0.1\"></Site>" + Repeat("</Group>", Deep);
}

int FavoritesDepth() {
  int depth = 0;
  for (FavoriteGroup* g = FavoritesManager::Instance()->RootGroup_Get(); g && g->Count_Get() > 0;
       g = dynamic_cast<FavoriteGroup*>(g->Item_Get(0)))
    ++depth;
  return depth;
}

int SiteBookDepth() {
  int depth = 0;
  for (FtpGroup* g = FtpManager::Instance()->Root_Get(); g && g->Items.Count_Get() > 0;
       g = dynamic_cast<FtpGroup*>(g->Items[0]))
    ++depth;
  return depth;
}

RECT WindowRect(KorvaneForm* form) {
  RECT r{};
  GetWindowRect(form->Handle_Get(), &r);
  return r;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(DamagedSettings, EachDamageFallsBackAndTheStartGoesOn) {
  // The default place of a start without a file, then a file saved from a window moved elsewhere.
  KorvaneForm* form = NewForm();
  RECT defaultRect = WindowRect(form);
  SetWindowPos(form->Handle_Get(), nullptr, 31, 47, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  testsupport::PumpUntilIdle();
  form->DestroyHandle();
  const std::string saved = ReadAll(file);
  ASSERT_NE(std::string::npos, saved.find("<NormalPos ")) << saved;
  const RECT savedRect{31, 47, 671, 527};

  struct Case {
    const char* name;
    std::string text;
    std::function<void(KorvaneForm*)> check;
  };
  auto placedAt = [](RECT expected) {
    return [expected](KorvaneForm* form) {
      RECT r = WindowRect(form);
      EXPECT_TRUE(SameRect(r, expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    };
  };
  const Case cases[] = {
      {"the saved place, undamaged", saved, placedAt(savedRect)},
      {"an inverted rectangle", NormalPos("1000", "800", "10", "10", saved), placedAt(defaultRect)},
      {"an empty rectangle", NormalPos("100", "100", "100", "400", saved), placedAt(defaultRect)},
      {"a rectangle smaller than any window", NormalPos("100", "100", "101", "101", saved), placedAt(defaultRect)},
      {"a number beyond 32 bits", NormalPos("9223372036854775808", "0", "640", "480", saved), placedAt(defaultRect)},
      {"no number", NormalPos("abc", "0", "640", "480", saved), placedAt(defaultRect)},
      {"a number with a tail", NormalPos("31", "47", "671x", "527", saved), placedAt(defaultRect)},
      {"off every monitor", NormalPos("-30000", "-30000", "-29000", "-29000", saved), placedAt(defaultRect)},
      {"favourite groups nested 100,000 deep", WithContent(saved, "Favorites", NestedFavorites()),
       [](KorvaneForm*) { EXPECT_EQ(ConfigStorage::MaxGroupDepth, FavoritesDepth()); }},
      {"site-book groups nested 100,000 deep", WithContent(saved, "Ftp", NestedSiteGroups()),
       [](KorvaneForm*) { EXPECT_EQ(ConfigStorage::MaxGroupDepth, SiteBookDepth()); }},
      {"a file-list font 10,000 high", WithAttribute(saved, "FileListFont", "Height", "10000"),
       [](KorvaneForm*) {
         EXPECT_EQ(LogFont::DefaultHeight, GuiConfig::Instance()->FileView->FileListFont->Value_Get().LogFont_Get().lf.lfHeight);
       }},
      {"a file-list font -10,000 high", WithAttribute(saved, "FileListFont", "Height", "-10000"),
       [](KorvaneForm*) {
         EXPECT_EQ(LogFont::DefaultHeight, GuiConfig::Instance()->FileView->FileListFont->Value_Get().LogFont_Get().lf.lfHeight);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(0, c.text.compare(0, 3, "no ")) << "the file has " << c.text.substr(3, 20);
    Write(c.text);
    form = NewForm();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(IsWindowVisible(form->Handle_Get()));
    c.check(form);
    form->DestroyHandle();
    std::string after = ReadAll(file);
    EXPECT_EQ(std::string::npos, after.find("10000\"")) << "the damage was written back";
  }
}

std::vector<std::wstring> reports;
int WINAPI RecordReport(HWND, const wchar_t* text, const wchar_t*, UINT) {
  reports.push_back(text);
  return IDOK;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// A layout of 5,000 folder tabs in one panel would take more windows than the system gives a
// process: the first tabs open, the rest are left out with a word, and the start goes on.
TEST_F(DamagedSettings, ThousandsOfTabsInOnePanelOpenWhatTheSystemCanHold) {
  struct Recorder {
    decltype(ResultManager::ShowBox) saved = ResultManager::ShowBox;
    ~Recorder() { ResultManager::ShowBox = saved; }
  } recorder;
  ResultManager::ShowBox = RecordReport;
  reports.clear();
  KorvaneForm* form = NewForm();
  form->DestroyHandle();
  std::string saved = ReadAll(file);
  size_t left = saved.find("<LeftToolLayout>");
  size_t from = saved.find("<Tool Type=\"FolderBrowser\"", left);
  size_t to = saved.find("</Tool>", from);
  ASSERT_NE(std::string::npos, to) << saved;
  to += 7;
  std::string tool = saved.substr(from, to - from);
  Write(saved.replace(from, to - from, Repeat(tool, 5000)));

  form = NewForm();
  testsupport::PumpUntilIdle();
  ASSERT_TRUE(IsWindowVisible(form->Handle_Get()));
  ToolsCtrl* panel = form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(1);
  ASSERT_NE(nullptr, panel);
  EXPECT_EQ(ToolsCtrl::MaxReadTools, panel->Tools_Get().Count_Get());
  int windows = 0;
  EnumChildWindows(form->Handle_Get(), CountWindow, reinterpret_cast<LPARAM>(&windows));
  std::printf("%d windows in the main window\n", windows);
  ASSERT_EQ(1u, reports.size());
  EXPECT_NE(std::wstring::npos, reports[0].find(L"4744 were left out")) << testing::PrintToString(reports[0]);
  form->DestroyHandle();
}

}  // namespace
