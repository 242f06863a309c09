// The Start Menu folder browser over a Programs folder of the test's script, driven from a timer
// inside its modal loop: the proposed name per selection, the preselection, OK and Cancel, and a
// link back to the Programs folder that must not make the tree endless.
#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "WizardSupport.h"
#include "setup/StartMenuBrowser.h"
#include "support/Sandbox.h"

namespace {

using namespace setup;

std::wstring W(const String& s) { return std::wstring(s.Text()); }

StartMenuBrowser* running = nullptr;
std::function<void(StartMenuBrowser&)> action;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (running && running->Handle_Get()) action(*running);
}

// Shows the browser; act runs once its window is up.
String Browse(const String& programs, const wchar_t* name, std::function<void(StartMenuBrowser&)> act) {
  RefPtr<StartMenuBrowser> browser;
  browser.Attach(new StartMenuBrowser());
  running = browser.Get();
  action = act;
  SetTimer(nullptr, 0, 200, &OnTimer);
  String result = browser->ShowModal(nullptr, programs, String(name));
  running = nullptr;
  return result;
}

TreeViewNode* Child(TreeViewNode* node, const wchar_t* name) {
  for (int i = 0; i < node->Count_Get(); ++i)
    if (node->Child_Get(i)->Text_Get().Equals(name)) return node->Child_Get(i);
  return nullptr;
}

void Ok(StartMenuBrowser& b) { b.SendMessage(WM_COMMAND, IDOK, 0); }

TEST(StartMenuBrowserTest, ProposesTheProductFolderInTheChosenFolder) {
  String programs((testsupport::SandboxRoot() + L"\\setup-startmenu\\Programs").c_str());
  std::wstring p = W(programs);
  struct Case {
    const char* name;
    const wchar_t* passed;
    const wchar_t* select;  // a child of the root to select, or none
    bool ok;
    std::wstring shown;     // the text box before OK
    std::wstring selected;  // the selected node
    std::wstring result;
  } cases[] = {
      {"product, no change", L"Korvane", nullptr, true, L"Korvane", L"Programs", p + L"\\Korvane"},
      {"Tools selected", L"Korvane", L"Tools", true, L"Tools\\Korvane", L"Tools", p + L"\\Tools\\Korvane"},
      {"Tools preselected", L"Tools\\Korvane", nullptr, true, L"Tools\\Korvane", L"Tools", p + L"\\Tools\\Korvane"},
      {"missing parent", L"Missing\\Korvane", nullptr, true, L"Korvane", L"Programs", p + L"\\Korvane"},
      {"case differs", L"tools\\Korvane", nullptr, true, L"Korvane", L"Programs", p + L"\\Korvane"},
      {"Cancel", L"Korvane", L"Games", false, L"Games\\Korvane", L"Games", L""},
  };
  for (const Case& c : cases) {
    std::wstring shown, selected;
    String result = Browse(programs, c.passed, [&](StartMenuBrowser& b) {
      if (c.select) b.Tree->SelectedNode_Set(Child(b.RootNode, c.select));
      shown = W(b.Name->GetText());
      TreeViewNode* node = b.Tree->SelectedNode_Get();
      selected = node ? W(node->Text_Get()) : L"";
      if (&c == &cases[1]) {
        RedrawWindow(b.Handle_Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r;
        GetWindowRect(b.Handle_Get(), &r);
        testsupport::SaveScreenArea(r, L"setup-startmenu-browser.png");
      }
      b.SendMessage(WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
    });
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(W(result), c.result) << c.name;
  }
}

TEST(StartMenuBrowserTest, ListsFoldersOnlyAndNeverFollowsALink) {
  String programs((testsupport::SandboxRoot() + L"\\setup-startmenu\\Programs").c_str());
  int roots = 0, rootChildren = 0, toolsChildren = -1, gamesChildren = -1;
  Browse(programs, L"Korvane", [&](StartMenuBrowser& b) {
    roots = b.Tree->Root_Get()->Count_Get();
    rootChildren = b.RootNode->Count_Get();
    if (TreeViewNode* tools = Child(b.RootNode, L"Tools")) toolsChildren = tools->Count_Get();
    if (TreeViewNode* games = Child(b.RootNode, L"Games")) gamesChildren = games->Count_Get();
    Ok(b);
  });
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(rootChildren, 2) << "Tools and Games; the file is no folder";
  EXPECT_EQ(toolsChildren, 0) << "the link back to Programs is left out";
  EXPECT_EQ(gamesChildren, 1);
}

}  // namespace
