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

std::vector<std::wstring> reports;
int WINAPI RecordReport(HWND, const wchar_t* text, const wchar_t*, UINT) {
  reports.push_back(text);
  return IDOK;
}

class DamagedSettings : public MainFormFixture {
protected:
  // Every box the program shows is recorded, never shown: a box would wait for a user.
  void SetUp() override {
    MainFormFixture::SetUp();
    savedShowBox = ResultManager::ShowBox;
    ResultManager::ShowBox = RecordReport;
    reports.clear();
  }
  void TearDown() override {
    ResultManager::ShowBox = savedShowBox;
    MainFormFixture::TearDown();
  }
  void Write(const std::string& text) {
    std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  decltype(ResultManager::ShowBox) savedShowBox = nullptr;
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

namespace {

// The text with the n-th (from 0) occurrence of from replaced by to; "no " and from when there is
// no such occurrence.
std::string ReplaceNth(std::string text, const std::string& from, const std::string& to, int n) {
  size_t at = text.find(from);
  for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find(from, at + 1);
  if (at == std::string::npos) return "no " + from;
  return text.replace(at, from.size(), to);
}

// The text with piece inserted after the first anchor that follows the first within (all of the
// text when within is empty).
std::string InsertAfter(std::string text, const std::string& anchor, const std::string& piece,
                        const std::string& within = "") {
  size_t from = within.empty() ? 0 : text.find(within);
  size_t at = from == std::string::npos ? from : text.find(anchor, from);
  if (at == std::string::npos) return "no " + within + anchor;
  return text.insert(at + anchor.size(), piece);
}

bool HasFavorite(const wchar_t* name) {
  FavoriteGroup* root = FavoritesManager::Instance()->RootGroup_Get();
  for (int i = 0; i < root->Count_Get(); ++i)
    if (root->Item_Get(i)->Name_Get().Equals(name)) return true;
  return false;
}

bool HasSite(const wchar_t* name) {
  FtpGroup* root = FtpManager::Instance()->Root_Get();
  for (int i = 0; i < root->Items.Count_Get(); ++i)
    if (root->Items[i]->Name_Get().Equals(name)) return true;
  return false;
}

// Where two texts part, with some text around it in each, for a failure's message.
std::string Difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t from = i < 200 ? 0 : i - 200;
  return "at " + std::to_string(i) + ":\n" + a.substr(from, 400) + "\n----\n" + b.substr(from, 400);
}

std::wstring AllReports() {
  std::wstring all;
  for (const std::wstring& r : reports) all += r + L"\n";
  return all;
}

}  // namespace

// A settings file the user edited is never replaced by defaults without a word: what the reader
// can take whole loads with every value the user set, what it cannot is kept byte for byte and
// the user is told at exit, and whatever a load leaves out is said at start.
TEST_F(DamagedSettings, AnEditedFileIsReadWholeOrKeptAndTheUserIsTold) {
  // Values the user set: the window's place, a favourites group, an FTP site, and a second tab in
  // the left panel, after its first.
  KorvaneForm* form = NewForm();
  SetWindowPos(form->Handle_Get(), nullptr, 31, 47, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  ToolsCtrl* left = form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(1);
  ASSERT_NE(nullptr, left);
  ASSERT_EQ(1, left->Tools_Get().Count_Get());
  left->AddTool(ToolTypeLinks);
  FavoritesManager::Instance()->RootGroup_Get()->AddGroup(L"Marker", 0);
  FtpManager::Instance()->Root_Get()->AddSite(String(L"marker-site"))->Host_Set(String(L"127.0.0.1"));
  testsupport::PumpUntilIdle();
  form->DestroyHandle();
  const std::string saved = ReadAll(file);
  ASSERT_TRUE(reports.empty()) << testing::PrintToString(AllReports());
  const RECT savedRect{31, 47, 671, 527};
  const std::string start = "<Settings Version=\"26\">\r\n";
  const std::string end = "</Settings>\r\n";
  std::string unclosed = saved;
  unclosed.resize(saved.size() - end.size());

  enum Outcome { Survives, Kept };
  struct Case {
    const char* name;
    std::string text;
    Outcome outcome;
    const wchar_t* told;  // a piece of the box's text; null: no box
  };
  const Case cases[] = {
      {"undamaged", saved, Survives, nullptr},
      {"a comment", InsertAfter(saved, start, "\t<!-- my settings -->\r\n"), Survives, nullptr},
      {"a processing instruction", InsertAfter(saved, start, "\t<?editor keep?>\r\n"), Survives, nullptr},
      {"a line of text", InsertAfter(saved, start, "\tmy settings\r\n"), Kept, L"could not be read"},
      {"a stray end tag", InsertAfter(saved, start, "\t</Skins>\r\n"), Kept, L"could not be read"},
      {"an unclosed element", unclosed, Kept, L"could not be read"},
      {"no Version", ReplaceNth(saved, start, "<Settings>\r\n", 0), Kept, L"without a version"},
      {"Version 25", ReplaceNth(saved, start, "<Settings Version=\"25\">\r\n", 0), Kept, L"version 25"},
      {"another top element",
       ReplaceNth(ReplaceNth(saved, start, "<Preferences Version=\"26\">\r\n", 0), end, "</Preferences>\r\n", 0), Kept,
       L"\"Preferences\""},
      {"a column of an unknown type", ReplaceNth(saved, "<Column Type=\"Name\"", "<Column Type=\"Bogus\"", 0),
       Survives, nullptr},
      {"a list of an unknown view", ReplaceNth(saved, "ViewType=\"Details\"", "ViewType=\"Nonsense\"", 1), Survives,
       nullptr},
      {"a site 66 groups deep", InsertAfter(saved, "<Ftp>\r\n",
                                            Repeat("<Group Name=\"g\">", 66) +
                                                "<Site Name=\"deep\" Host=\"127.0.0.1\"></Site>" +
                                                Repeat("</Group>", 66) + "\r\n"),
       Survives, L"2 groups and 1 sites"},
      {"favourites 100,000 groups deep", InsertAfter(saved, "<Items>\r\n",
                                                     "<Item Name=\"f\" Type=\"Group\">" + NestedFavorites() + "</Item>\r\n",
                                                     "<Favorites>"),
       Survives, L"99937 groups and 0 folders"},
  };
  std::string reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(0, c.text.compare(0, 3, "no ")) << "the file has no " << c.text.substr(3, 40);
    Write(c.text);
    reports.clear();
    form = NewForm();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(IsWindowVisible(form->Handle_Get()));
    if (c.outcome == Survives) {
      RECT r = WindowRect(form);
      EXPECT_TRUE(SameRect(r, savedRect)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
      EXPECT_TRUE(HasFavorite(L"Marker"));
      EXPECT_TRUE(HasSite(L"marker-site"));
    }
    // Told at start, before anything saves.
    if (c.told && c.outcome == Survives) {
      EXPECT_NE(std::wstring::npos, AllReports().find(c.told)) << testing::PrintToString(AllReports());
    }
    form->DestroyHandle();
    testsupport::PumpUntilIdle();  // the box of the save at exit comes after the window is gone
    std::string after = ReadAll(file);
    if (c.outcome == Kept) {
      EXPECT_TRUE(after == c.text) << "the file was written over";
      // What the box at exit says: the save's own answer.
      Result r;
      ConfigStorage::Instance()->Save(r);
      std::wstring told = r.reasons.Count_Get() > 0 ? r.reasons[0]->text.Text() : L"";
      EXPECT_NE(std::wstring::npos, told.find(c.told)) << testing::PrintToString(told);
      EXPECT_NE(std::wstring::npos, told.find(L"kept as it is")) << testing::PrintToString(told);
      EXPECT_TRUE(ReadAll(file) == c.text) << "the file was written over";
    } else if (!c.told) {
      // Nothing the user set was lost, and nothing unknown was written back: the file comes out
      // as the undamaged one (the first case) does.
      if (reference.empty()) reference = after;
      EXPECT_TRUE(after == reference) << Difference(reference, after);
      EXPECT_TRUE(reports.empty()) << testing::PrintToString(AllReports());
    }
  }
}
