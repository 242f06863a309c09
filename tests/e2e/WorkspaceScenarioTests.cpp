// The workspace as a person meets it, through the UI driver: a first start shows a folder panel on
// each side of one layout, on the Desktop; closing saves the layouts and the command line in
// "MainForm"; a saved file with a folder on each side brings both back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/ScenarioFixture.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::Sandbox;
using uidriver::State;

namespace {

// The element text from "<name" to its end tag, empty when missing.
std::string Element(const std::string& text, const std::string& name) {
  size_t at = text.find("<" + name);
  if (at == std::string::npos) return std::string();
  size_t end = text.find("</" + name + ">", at);
  return end == std::string::npos ? std::string() : text.substr(at, end - at);
}

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class WorkspaceScenario : public e2e::ScenarioFixture {};

}  // namespace

TEST_F(WorkspaceScenario, AFirstStartShowsTwoPanelsOnTheDesktopAndClosingSavesThem) {
  Sandbox sandbox(L"e2e-workspace-first");
  Program program;
  StartPainted(program, sandbox);
  State s = program.SyncQuery();
  EXPECT_EQ(1, s.Int(L"layouts"));
  EXPECT_EQ(0, s.Int(L"layout.sel"));
  EXPECT_TRUE(s.Flag(L"cmdline"));
  for (const wchar_t* side : {L"panel.1", L"panel.2"}) {
    std::wstring key(side);
    EXPECT_EQ(L"FolderBrowser", s.Get(key)) << testsupport::Narrow(key);
    EXPECT_EQ(L"Desktop", s.Get(key + L".folder")) << testsupport::Narrow(key);
    EXPECT_EQ(1, s.Int(key + L".tabs")) << testsupport::Narrow(key);
    EXPECT_GT(s.Int(key + L".rows"), 0) << testsupport::Narrow(key);
  }
  RECT left = s.Rect(L"panel.1.rect"), right = s.Rect(L"panel.2.rect");
  EXPECT_LT(left.left, right.left);
  EXPECT_LE(left.right, right.left);
  EXPECT_GT(left.right - left.left, 100);
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-workspace-first-start.png"));

  EXPECT_EQ(0u, program.Close());
  std::string saved = sandbox.ReadSettings();
  std::string main = Element(Element(saved, "MainForm"), "MainCtrl");
  ASSERT_FALSE(main.empty()) << saved;
  std::string layouts = Element(main, "Layouts");
  EXPECT_EQ(1, Count(layouts, "<Layout ")) << layouts;
  EXPECT_NE(std::string::npos, layouts.find("<Layout Name=\"Layout1\" SplitRatio=\"0.5\">")) << layouts;
  EXPECT_EQ(2, Count(layouts, "<Tool Type=\"FolderBrowser\"")) << layouts;
  EXPECT_EQ(2, Count(layouts, "<FolderPath Value=\"Desktop,0xad\">")) << layouts;
  EXPECT_NE(std::string::npos, main.find("<CmdLine")) << main;
  EXPECT_LT(main.find("</Layouts>"), main.find("<CmdLine")) << main;
}

TEST_F(WorkspaceScenario, ASavedFolderOnEachSideComesBack) {
  Sandbox sandbox(L"e2e-workspace-restore");
  std::wstring leftFolder = sandbox.Folder() + L"\\left", rightFolder = sandbox.Folder() + L"\\right side";
  ASSERT_TRUE(CreateDirectoryW(leftFolder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(rightFolder.c_str(), nullptr));
  sandbox.WriteSettings(uidriver::TwoPanelSettings("Work", "0.4", leftFolder, rightFolder));
  Program program;
  StartPainted(program, sandbox);
  State s = program.SyncQuery();
  EXPECT_EQ(L"FolderBrowser", s.Get(L"panel.1"));
  EXPECT_EQ(leftFolder, s.Get(L"panel.1.folder"));
  EXPECT_EQ(rightFolder, s.Get(L"panel.2.folder"));
  // The start gives the left panel's list the focus; the command line works in its folder.
  EXPECT_EQ(leftFolder + L"\\", s.Get(L"cmdline.folder"));
  // An empty folder shows its parent row only.
  EXPECT_EQ(1, s.Int(L"panel.1.rows"));
  EXPECT_EQ(1, s.Int(L"panel.2.rows"));
  RECT left = s.Rect(L"panel.1.rect"), right = s.Rect(L"panel.2.rect");
  EXPECT_LT(left.right - left.left, right.right - right.left);  // the left side's share is 0.4
  EXPECT_TRUE(Program::Screenshot(program.MainWindow(), L"e2e-workspace-restored.png"));

  EXPECT_EQ(0u, program.Close());
  std::string layouts = Element(sandbox.ReadSettings(), "Layouts");
  EXPECT_NE(std::string::npos, layouts.find("<Layout Name=\"Work\" SplitRatio=\"0.4\">")) << layouts;
  EXPECT_NE(std::string::npos, layouts.find(uidriver::StoredFolderPath(rightFolder))) << layouts;
}
