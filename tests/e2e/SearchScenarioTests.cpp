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
};

TEST_F(SearchScenario, AltF7CriteriaTypedAndASearchListsItsHits) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-data");
  CreateDirectoryW((data + L"\\sub").c_str(), nullptr);
  testsupport::WriteFileBytes(data + L"\\one.txt", "one");
  testsupport::WriteFileBytes(data + L"\\sub\\two.txt", "two");
  testsupport::WriteFileBytes(data + L"\\three.log", "three");

  ASSERT_TRUE(program.BringToFront(program.MainWindow()));
  program.Keys({VK_MENU, VK_F7});
  ASSERT_TRUE(Wait([&] { return Whole().Has(L"panel.1.search.running"); })) << "the search tab is up";
  State s = Whole();
  EXPECT_EQ(s.Get(L"panel.1"), L"Search");
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-tab.png"));

  ClickIn(s.Rect(L"panel.1.search.mask"));
  program.Type(L"*.txt");
  ClickIn(s.Rect(L"panel.1.search.in"));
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
