// The search tab as a person uses it, in a running korvx: Alt+F7 brings it up in the active
// panel's tabs, criteria typed into its boxes, a click on "&Search" lists the hits and the tab
// goes idle again. Every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::State;

namespace e2e {
namespace {

class SearchScenario : public ProgramScenario {
protected:
  SearchScenario() : ProgramScenario(L"e2e-search") {}
  State Whole() { return State(program.Ask(L"state")); }
  // The middle of a screen rectangle the probe reported.
  void ClickIn(const RECT& r) { program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // Clicks into a box until it has the keyboard focus. Tests without the screen lock may show a
  // window of theirs meanwhile, which takes the activation and so this input: then again.
  bool FocusByClick(const RECT& r) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!program.BringToFront(program.MainWindow())) return false;
      ClickIn(r);
      program.WaitIdle();
      GUITHREADINFO info{};
      info.cbSize = sizeof(info);
      RECT box{};
      if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus || !GetWindowRect(info.hwndFocus, &box)) continue;
      POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
      if (PtInRect(&r, middle)) return true;
    }
    return false;
  }
};

// Off for now: with the whole suite running at once, the click into the mask box or Alt+F7 is
// lost now and then (another test's window takes the activation); run it alone with
// --gtest_also_run_disabled_tests until the scenario waits for its input reliably.
TEST_F(SearchScenario, DISABLED_AltF7CriteriaTypedAndASearchListsItsHits) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-data");
  CreateDirectoryW((data + L"\\sub").c_str(), nullptr);
  testsupport::WriteFileBytes(data + L"\\one.txt", "one");
  testsupport::WriteFileBytes(data + L"\\sub\\two.txt", "two");
  testsupport::WriteFileBytes(data + L"\\three.log", "three");

  // A click makes the left panel the active one, as a person would before pressing the keys;
  // input taken by another test's window (see FocusByClick) is given again.
  RECT window;
  GetWindowRect(program.MainWindow(), &window);
  bool up = false;
  for (int attempt = 0; attempt < 5 && !up; ++attempt) {
    ASSERT_TRUE(program.BringToFront(program.MainWindow()));
    program.Click(window.left + (window.right - window.left) / 4, (window.top + window.bottom) / 2);
    ASSERT_TRUE(program.WaitIdle());
    program.Keys({VK_MENU, VK_F7});
    ASSERT_TRUE(program.WaitIdle());
    up = Whole().Has(L"panel.1.search.running");
  }
  ASSERT_TRUE(up) << "the search tab is up";
  State s = Whole();
  EXPECT_EQ(s.Get(L"panel.1"), L"Search");
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-tab.png"));

  ASSERT_TRUE(FocusByClick(s.Rect(L"panel.1.search.mask")));
  program.Type(L"*.txt");
  ASSERT_TRUE(program.WaitIdle());
  ASSERT_TRUE(FocusByClick(s.Rect(L"panel.1.search.in")));
  program.Type(data);
  ASSERT_TRUE(program.WaitIdle());
  ClickIn(s.Rect(L"panel.1.search.start"));
  ASSERT_TRUE(Wait([&] {
    State now = Whole();
    return now.Int(L"panel.1.search.running") == 0 && now.Int(L"panel.1.rows") == 2;
  })) << testsupport::Narrow(program.Ask(L"state").c_str());
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-hits.png"));
}

}  // namespace
}  // namespace e2e
