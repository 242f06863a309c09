// The search tab as a person uses it, in a running korvx: Alt+F7 brings it up in the active
// panel's tabs, criteria typed into its boxes, a click on "&Search" lists the hits and the tab
// goes idle again; Enter, F5 and Delete act on a hit as on a panel's row, and the typed texts are
// offered again after a restart. Every step leaves a picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/ScenarioFixture.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::State;

namespace e2e {
namespace {

// A document type of the test's own whose open command copies the document to marker, removed
// again when the test ends, however it ends.
class RegisteredType {
public:
  RegisteredType(const wchar_t* extension, const std::wstring& marker) : _extension(extension) {
    std::wstring command = L"cmd.exe /c copy \"%1\" \"" + marker + L"\"";
    RegSetValueW(HKEY_CLASSES_ROOT, (Classes + _extension).c_str(), REG_SZ, ProgId, 0);
    RegSetValueW(HKEY_CLASSES_ROOT, (Classes + ProgId + L"\\shell\\open\\command").c_str(), REG_SZ, command.c_str(), 0);
  }
  ~RegisteredType() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (Classes + _extension).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (Classes + ProgId).c_str());
  }

private:
  static constexpr const wchar_t* ProgId = L"Korvane.SearchHit";
  // Wine's classes root takes no merge of the user's classes: the type goes there directly.
  const std::wstring Classes;
  std::wstring _extension;
};

class SearchScenario : public ProgramScenario {
protected:
  SearchScenario() : ProgramScenario(L"e2e-search") {}
  State Whole() { return State(program.Ask(L"state")); }
  std::string Dump() { return testsupport::Narrow(program.Ask(L"state").c_str()); }
  // The middle of a screen rectangle the probe reported.
  void ClickIn(const RECT& r) { program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  // Input goes to whichever window is in front when the system takes it. Tests without the screen
  // lock show windows of their own meanwhile, and a new window takes the activation, so a key or a
  // click sent right after the program was brought to the front may still land in another
  // process. Each step therefore brings its window to the front, gives its input, waits until the
  // program has taken what it was given, and asks the probe whether it landed; a step that did not
  // is given again. The windows that took it are written to the test's output.
  bool Step(const char* what, HWND front, const std::function<void()>& input, const std::function<bool(const State&)>& landed) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      if (!program.BringToFront(front)) {
        std::cout << "  " << what << ": the window to take it is not in front (attempt " << attempt + 1
                  << "); in front: " << Foreground() << std::endl;
        continue;
      }
      input();
      if (!program.WaitIdle()) {
        std::cout << "  " << what << ": the program did not come to rest" << std::endl;
        return false;
      }
      if (landed(Whole())) return true;
      std::cout << "  " << what << " did not land (attempt " << attempt + 1 << "); in front: " << Foreground() << std::endl;
      // A box of the program that the step did not wait for holds the input: no use giving it again.
      HWND box = program.Box();
      if (box && box != front) {
        std::cout << "  the program asks: " << testsupport::Narrow(Program::BoxText(box).c_str()) << std::endl;
        return false;
      }
    }
    return false;
  }
  bool Step(const char* what, const std::function<void()>& input, const std::function<bool(const State&)>& landed) {
    return Step(what, program.MainWindow(), input, landed);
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
    std::string whose = pid == program.ProcessId()       ? "the program"
                        : pid == GetCurrentProcessId() ? "this test"
                                                       : "process " + std::to_string(pid);
    return testsupport::Narrow(cls) + " '" + testsupport::Narrow(caption) + "' (" + whose + ")";
  }

  // A click into the left panel makes it the active one, as a person's would, and Alt+F7 brings
  // up the search tab there.
  bool ShowSearchTab() {
    RECT window;
    GetWindowRect(program.MainWindow(), &window);
    return Step("the click into the left panel",
                [&] { program.Click(window.left + (window.right - window.left) / 4, (window.top + window.bottom) / 2); },
                [](const State& s) { return s.Flag(L"panel.1.keyfocus"); }) &&
           Step("Alt+F7", [&] { program.Keys({VK_MENU, VK_F7}); },
                [](const State& s) { return s.Get(L"panel.1") == L"Search" && s.Has(L"panel.1.search.running"); });
  }

  // Puts text into the search tab's box named key ("mask", "in", "text"): a click into it, its
  // whole text selected and typed over, until the probe shows the box holding exactly that text.
  bool Enter(const std::wstring& key, const std::wstring& text) {
    std::wstring box = L"panel.1.search." + key;
    return Step(testsupport::Narrow(box.c_str()).c_str(), [&] {
      ClickIn(Whole().Rect(box));
      program.WaitIdle();
      // Typed only while the box holds the focus: keys sent elsewhere would act on the panel.
      if (!Whole().Flag(box + L".focus")) return;
      program.Keys({VK_HOME});
      program.Keys({VK_SHIFT, VK_END});
      program.Type(text);
    }, [&](const State& s) { return s.Get(box + L".text") == text; });
  }

  // A click on "&Search", then the wait for its end with that many hits.
  bool Search(int hits) {
    // A search that ran leaves hits or runs still; a click that went elsewhere leaves neither.
    return Step("the click on Search", [&] { ClickIn(Whole().Rect(L"panel.1.search.start")); },
                [](const State& s) { return s.Flag(L"panel.1.search.running") || s.Int(L"panel.1.rows") > 0; }) &&
           Wait([&] {
             State now = Whole();
             return now.Int(L"panel.1.search.running") == 0 && now.Int(L"panel.1.rows") == hits;
           });
  }

  // A key on a hit selected alone, with the keyboard focus on the hits' list, until landed holds.
  bool KeyOnHit(const wchar_t* hit, WORD key, const std::function<bool(const State&)>& landed) {
    std::wstring answer;
    if (!Wait([&] { return (answer = program.Ask(std::wstring(L"search focus 1 ") + hit)) == L"ok\n"; })) return false;
    return Step("a key on a hit", [&] {
      if (!Whole().Flag(L"panel.1.search.hits.focus")) program.Ask(std::wstring(L"search focus 1 ") + hit);
      program.WaitIdle();
      program.Keys({key});
    }, landed);
  }

  // Enter on the program's dialog box, until it is gone.
  bool Confirm(const char* what) {
    HWND box = WaitBox();
    if (!box) return false;
    return Step(what, box, [&] { program.Keys({VK_RETURN}); }, [&](const State&) { return !IsWindow(box) || !IsWindowVisible(box); });
  }
};

TEST_F(SearchScenario, AltF7CriteriaTypedAndASearchListsItsHits) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-data");
  CreateDirectoryW((data + L"\\sub").c_str(), nullptr);
  testsupport::WriteFileBytes(data + L"\\one.txt", "one");
  testsupport::WriteFileBytes(data + L"\\sub\\two.txt", "two");
  testsupport::WriteFileBytes(data + L"\\three.log", "three");

  ASSERT_TRUE(ShowSearchTab()) << Dump();
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-tab.png"));
  ASSERT_TRUE(Enter(L"mask", L"*.txt")) << Dump();
  ASSERT_TRUE(Enter(L"in", data)) << Dump();
  ASSERT_TRUE(Search(2)) << Dump();
  EXPECT_EQ(Whole().Get(L"panel.1.search.hits"), L"one.txt|two.txt");
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-hits.png"));
}

// Enter runs a hit through its registered type, F5 copies one to the other side's folder, and
// Delete puts one in the recycle bin and takes it off the list, as on a panel's rows.
TEST_F(SearchScenario, EnterF5AndDeleteActOnHitsAsOnRows) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-hits");
  std::wstring found = data + L"\\found", target = data + L"\\target", marks = data + L"\\marks";
  for (const std::wstring& folder : {found, found + L"\\sub", target, marks}) CreateDirectoryW(folder.c_str(), nullptr);
  testsupport::WriteFileBytes(found + L"\\one.korvhit", "first hit");
  testsupport::WriteFileBytes(found + L"\\sub\\two.korvhit", "second hit");
  RegisteredType type(L".korvhit", marks + L"\\opened.korvhit");
  ASSERT_TRUE(Wait([&] { return program.Ask(L"navigate 2 " + target) == L"ok\n"; }));

  ASSERT_TRUE(ShowSearchTab()) << Dump();
  ASSERT_TRUE(Enter(L"mask", L"*.korvhit")) << Dump();
  ASSERT_TRUE(Enter(L"in", found)) << Dump();
  ASSERT_TRUE(Search(2)) << Dump();

  // The type's command runs on its own: its mark is waited for, and only a key that went elsewhere
  // is given again.
  ASSERT_TRUE(KeyOnHit(L"one.korvhit", VK_RETURN, [&](const State&) { return Wait([&] { return Exists(marks + L"\\opened.korvhit"); }); }))
      << "the hit's type opened it";
  EXPECT_TRUE(Wait([&] { return testsupport::ReadFileBytes(marks + L"\\opened.korvhit") == "first hit"; }));

  ASSERT_TRUE(KeyOnHit(L"two.korvhit", VK_F5, [&](const State&) { return program.Box() != nullptr; })) << Dump();
  ASSERT_TRUE(Confirm("Enter in the copy dialog"));
  ASSERT_TRUE(Wait([&] { return Panel().Int(L"tasks") == 0 && Exists(target + L"\\two.korvhit"); }));
  EXPECT_EQ(testsupport::ReadFileBytes(target + L"\\two.korvhit"), "second hit");
  EXPECT_TRUE(Exists(found + L"\\sub\\two.korvhit")) << "a copy leaves the hit";

  ASSERT_TRUE(KeyOnHit(L"one.korvhit", VK_DELETE, [&](const State&) { return program.Box() != nullptr; })) << Dump();
  EXPECT_TRUE(Program::Screenshot(program.Box(), L"e2e-search-delete-hit.png"));
  ASSERT_TRUE(Confirm("Enter in the delete question"));
  ASSERT_TRUE(Wait([&] { return Panel().Int(L"tasks") == 0 && !Exists(found + L"\\one.korvhit"); }));
  EXPECT_TRUE(Wait([&] { return Whole().Get(L"panel.1.search.hits") == L"two.korvhit"; })) << "the deleted hit leaves the list";
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-hit-deleted.png"));
}

// The texts of a search are kept in the settings file at the end and offered by the boxes after a
// restart.
TEST_F(SearchScenario, TheTypedTextsAreOfferedAfterARestart) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-again");
  testsupport::WriteFileBytes(data + L"\\one.txt", "the first");
  testsupport::WriteFileBytes(data + L"\\two.txt", "the second");

  ASSERT_TRUE(ShowSearchTab()) << Dump();
  ASSERT_TRUE(Enter(L"mask", L"*.txt")) << Dump();
  ASSERT_TRUE(Enter(L"in", data)) << Dump();
  ASSERT_TRUE(Step("the click on the text switch", [&] { ClickIn(Whole().Rect(L"panel.1.search.textswitch")); },
                   [](const State& s) { return s.Flag(L"panel.1.search.textswitch.on"); }));
  ASSERT_TRUE(Enter(L"text", L"second")) << Dump();
  ASSERT_TRUE(Search(1)) << Dump();
  EXPECT_EQ(Whole().Get(L"panel.1.search.hits"), L"two.txt");

  EXPECT_EQ(0u, program.Close());
  std::string saved = sandbox.ReadSettings();
  for (const std::string& entry : {std::string("<Filter Value=\"*.txt\""), "<Path Value=\"" + testsupport::Narrow(data.c_str()) + "\"",
                            std::string("<Text Value=\"second\"")})
    EXPECT_NE(saved.find(entry), std::string::npos) << entry;

  StartPainted(program, sandbox);
  ASSERT_TRUE(ShowSearchTab()) << Dump();
  State again = Whole();
  EXPECT_TRUE(Contains(again.Get(L"panel.1.search.mask.items"), L"*.txt")) << Dump();
  EXPECT_TRUE(Contains(again.Get(L"panel.1.search.in.items"), data)) << Dump();
  EXPECT_TRUE(Contains(again.Get(L"panel.1.search.text.items"), L"second")) << Dump();
}


// Folding the options after a search moves the hits up and lays out every window around the tab
// again: each of them is drawn after it. The other panel's list stayed black and the hits' header
// blank, the side tabs vanished, until something else drew them.
TEST_F(SearchScenario, FoldingTheOptionsAfterASearchLeavesEveryWindowDrawn) {
  std::wstring data = testsupport::FreshDir(L"e2e-search-fold");
  for (const wchar_t* name : {L"\\one.txt", L"\\two.txt", L"\\three.txt"}) testsupport::WriteFileBytes(data + name, "x");
  ASSERT_TRUE(ShowSearchTab()) << Dump();
  ASSERT_TRUE(Enter(L"mask", L"*.txt")) << Dump();
  ASSERT_TRUE(Enter(L"in", data)) << Dump();
  ASSERT_TRUE(Search(3)) << Dump();
  ASSERT_TRUE(program.WaitIdle());

  // What stays where it is: the other panel and the side tabs; and the hits' header, which moves.
  State before = Whole();
  std::vector<std::wstring> still = {L"panel.2.rect", L"side.1.tabs", L"side.3.tabs"};
  std::vector<std::vector<uint32_t>> kept;
  for (const std::wstring& key : still) kept.push_back(testsupport::ReadScreen(before.Rect(key)));
  RECT head = before.Rect(L"panel.1.search.hitshead");
  ASSERT_LT(head.top, head.bottom) << Dump();
  // Its first columns: a bar that comes or goes with the new height changes only its right end.
  head.right = head.left + (head.right - head.left) / 2;
  std::vector<uint32_t> header = testsupport::ReadScreen(head);

  ASSERT_TRUE(Step("the click on the options' fold button", [&] { ClickIn(Whole().Rect(L"panel.1.search.fold")); },
                   [&](const State& s) { return s.Rect(L"panel.1.search.hitshead").top < head.top; }))
      << Dump();
  ASSERT_TRUE(program.WaitIdle());
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-search-folded.png"));
  EXPECT_EQ("", BlackBands(program.MainWindow()));
  for (size_t i = 0; i < still.size(); ++i)
    EXPECT_TRUE(testsupport::ReadScreen(before.Rect(still[i])) == kept[i]) << testsupport::Narrow(still[i].c_str()) << " drawn as before";
  RECT moved = Whole().Rect(L"panel.1.search.hitshead");
  moved.right = moved.left + (head.right - head.left);
  moved.bottom = moved.top + (head.bottom - head.top);
  EXPECT_TRUE(testsupport::ReadScreen(moved) == header) << "the hits' header drawn at its new place";
}

}  // namespace
}  // namespace e2e
