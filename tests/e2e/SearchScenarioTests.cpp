// The search tab as a person uses it, in a running korvx: Alt+F7 brings it up in the active
// panel's tabs, criteria typed into its boxes, a click on "&Search" lists the hits and the tab
// goes idle again. Every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <iostream>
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

  // Input goes to whichever window is in front when it is taken. Tests without the screen lock
  // show windows of their own meanwhile, and a new window takes the activation, so a key or a
  // click sent after the program was brought to the front may still land elsewhere. Each step
  // therefore brings the window to the front, gives its input, waits until the program has taken
  // it, and asks the probe whether it landed; a step that did not is given again. The windows that
  // took it are written to the test's output.
  bool Step(const char* what, const std::function<void()>& input, const std::function<bool(const State&)>& landed) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      if (!program.BringToFront(program.MainWindow())) continue;
      input();
      if (!program.WaitIdle()) return false;
      State now = Whole();
      if (landed(now)) return true;
      std::cout << "  " << what << " did not land (attempt " << attempt + 1 << "); in front: " << Foreground()
                << std::endl;
    }
    return false;
  }

  // The front window, as "class 'caption' (whose)".
  std::string Foreground() {
    HWND h = GetForegroundWindow();
    if (!h) return "none";
    wchar_t cls[128] = {}, caption[128] = {};
    GetClassNameW(h, cls, 128);
    GetWindowTextW(h, caption, 128);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return testsupport::Narrow(cls) + " '" + testsupport::Narrow(caption) + "' (" +
           (pid == program.ProcessId() ? "the program" : pid == GetCurrentProcessId() ? "this test" : "process " + std::to_string(pid)) + ")";
  }

  // Puts text into the search tab's box named key ("mask", "in"): a click into it, its whole
  // text selected and typed over, until the probe shows the box holding exactly that text.
  bool Enter(const std::wstring& key, const std::wstring& text) {
    std::wstring box = L"panel.1.search." + key;
    return Step(testsupport::Narrow(box.c_str()).c_str(), [&] {
      State s = Whole();
      ClickIn(s.Rect(box));
      program.WaitIdle();
      // Typed only while the box holds the focus: keys sent elsewhere would act on the panel.
      if (!Whole().Flag(box + L".focus")) return;
      program.Keys({VK_HOME});
      program.Keys({VK_SHIFT, VK_END});
      program.Type(text);
    }, [&](const State& s) { return s.Get(box + L".text") == text; });
  }
};

TEST_F(SearchScenario, AltF7CriteriaTypedAndASearchListsItsHits) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-data");
  CreateDirectoryW((data + L"\\sub").c_str(), nullptr);
  testsupport::WriteFileBytes(data + L"\\one.txt", "one");
  testsupport::WriteFileBytes(data + L"\\sub\\two.txt", "two");
  testsupport::WriteFileBytes(data + L"\\three.log", "three");

  // A click makes the left panel the active one, as a person would before pressing the keys.
  RECT window;
  GetWindowRect(program.MainWindow(), &window);
  ASSERT_TRUE(Step("the click into the left panel", [&] {
    program.Click(window.left + (window.right - window.left) / 4, (window.top + window.bottom) / 2);
  }, [](const State& s) { return s.Flag(L"panel.1.keyfocus"); })) << testsupport::Narrow(program.Ask(L"state").c_str());
  ASSERT_TRUE(Step("Alt+F7", [&] { program.Keys({VK_MENU, VK_F7}); },
                   [](const State& s) { return s.Has(L"panel.1.search.running"); })) << "the search tab is up";
  State s = Whole();
  EXPECT_EQ(s.Get(L"panel.1"), L"Search");
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-tab.png"));

  ASSERT_TRUE(Enter(L"mask", L"*.txt")) << testsupport::Narrow(program.Ask(L"state").c_str());
  ASSERT_TRUE(Enter(L"in", data)) << testsupport::Narrow(program.Ask(L"state").c_str());
  // A search that ran leaves hits or runs still; a click that went elsewhere leaves neither.
  ASSERT_TRUE(Step("the click on Search", [&] { ClickIn(Whole().Rect(L"panel.1.search.start")); },
                   [](const State& now) { return now.Flag(L"panel.1.search.running") || now.Int(L"panel.1.rows") > 0; }));
  ASSERT_TRUE(Wait([&] {
    State now = Whole();
    return now.Int(L"panel.1.search.running") == 0 && now.Int(L"panel.1.rows") == 2;
  })) << testsupport::Narrow(program.Ask(L"state").c_str());
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-hits.png"));
}

}  // namespace
}  // namespace e2e
