// The command-line box with a recording seam where it starts programs: what a line runs and in
// which folder, the lines that find nothing, the history, Enter through the key hook, the folder
// area, the XML form and a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderTestSupport.h"
#include "PanelTestSupport.h"
#include "PanelFormSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/Strings.h"
#include "foundation/SystemInfo.h"
#include "panels/CommandLineCtrl.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using paneltest::Narrow;
using paneltest::Resolve;

namespace {


// Lets paths be compared without regard to letter case, as the file system treats them. Each char
// goes through unsigned char first because tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Stands in at the two points where RunLine leaves the box: a start is appended to runs and
// answered with success, a miss is counted, so no program is launched and no message appears. One
// line should change exactly one of the two.
class RecordingBox : public CommandLineCtrl {
public:
  struct Run {
    std::string path, parameters, folder;
  };
  std::vector<Run> runs;
  int notFound = 0;

protected:
  void RunFile(Result& out, const String& path, const wchar_t* parameters, const String& folder) override {
    // Null parameters are noted as "(none)", which keeps a line without parameters apart from one
    // that passes an empty string.
    runs.push_back({Narrow(path), parameters ? testsupport::Narrow(parameters) : "(none)", Narrow(folder)});
    out = Result::Success();
  }
  void ShowNotFound() override { ++notFound; }
};

// A start that fails as the shell fails it: with its reason, reported by the run itself or not.
class FailingBox : public CommandLineCtrl {
public:
  bool reportsItself = false;

protected:
  void RunFile(Result& out, const String& path, const wchar_t*, const String&) override {
    // The result leaves here failed in both modes. With reportsItself set, the reason has also
    // reached the report hook before RunLine sees the result, so a second report by RunLine would
    // show up as a duplicate.
    out.FromWin32Error(ERROR_NO_ASSOCIATION, path.Text());
    if (reportsItself) out.Report();
  }
};

// Filled by CaptureReport, a free function with no object to write to, hence a global. Each reason
// of each report adds one entry, so repeated reports stay visible as extra entries; the test
// clears it before each run.
std::vector<std::wstring> g_reports;
void CaptureReport(const Result& r) {
  for (int i = 0; i < r.reasons.Count_Get(); ++i) g_reports.push_back(r.reasons.Item_Get(i)->text.Text());
}

// Keeps two folders apart: docs is the folder shown by the box, start is the process's current
// directory. readme.txt is in both, only.txt and tool.exe just in start, so a lookup that falls
// back on the current directory gives itself away by a path under start or by a run where a miss
// is due.
class CommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = testsupport::FreshDir(L"cmdline");
    docs = root + L"\\docs";
    start = root + L"\\start";
    CreateDirectoryW(docs.c_str(), nullptr);
    CreateDirectoryW(start.c_str(), nullptr);
    testsupport::WriteFileBytes(docs + L"\\readme.txt", "docs");
    testsupport::WriteFileBytes(start + L"\\readme.txt", "start");
    testsupport::WriteFileBytes(start + L"\\only.txt", "start");
    testsupport::WriteFileBytes(start + L"\\tool.exe", "MZ");
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    // The current directory belongs to the whole process, so it is noted before it changes and put
    // back in TearDown. Windows also refuses to delete a folder while it is some process's current
    // directory.
    savedCwd = cwd;
    // The process's folder stands for wherever the program happened to start.
    SetCurrentDirectoryW(start.c_str());
    form = paneltest::ShowForm(500, 40);
    box.Attach(new RecordingBox());
    box->SetStyle(WS_CHILD | WS_VISIBLE);
    box->Parent_Set(form);
    box->SetBounds(0, 5, 500, 35);
    box->UpdateFolderText(Resolve(docs, keep));
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  void TearDown() override { SetCurrentDirectoryW(savedCwd.c_str()); }
  // Goes straight to RunLine, without the key hook. True means that the line was dealt with, even
  // if nothing was found for it; false is the answer to a blank line.
  bool Run(const wchar_t* line) {
    box->Combo_Get().SetText(line);
    return box->RunLine();
  }
  std::string Cwd() {
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    return testsupport::Narrow(cwd);
  }

  // Members are destroyed in reverse order: the box's reference goes first, then the form's, and
  // the kept folders after both.
  std::wstring root, docs, start, savedCwd;
  FolderPtrList keep;
  RefPtr<Form> form;
  RefPtr<RecordingBox> box;
};

}  // namespace

TEST_F(CommandLineTest, WhatALineRunsAndWhere) {
  std::string system = Narrow(FileSystem::Instance()->SystemFolder);
  std::string folder = Narrow(docs) + "\\";
  EXPECT_EQ(Narrow(box->FolderText_Get()), folder);
  struct Case {
    std::wstring line;
    std::string path;  // empty: "File not found!"
    std::string parameters;
  };
  const std::string notepad = system + "\\notepad.exe";
  // The order counts, since the history is checked by index afterwards. A bare name is found in
  // the system folder with .exe added, readme.txt in docs; only.txt and tool.exe are missed
  // because they lie in start, yet the full path to only.txt works. Parameters are passed as
  // typed: readme.txt after notepad is not expanded to its path in docs.
  const Case cases[] = {
      {L"  notepad \t", notepad, "(none)"},
      {L"notepad.EXE x.txt", system + "\\notepad.EXE", "x.txt"},
      {L"notepad readme.txt", notepad, "readme.txt"},
      {L".exe", "", ""},
      {L"readme.txt", folder + "readme.txt", "(none)"},
      {L"only.txt", "", ""},
      {L"tool", "", ""},
      {L"tool.exe -x", "", ""},
      {start + L"\\only.txt", Narrow(start) + "\\only.txt", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.line));
    // The box is shared by all the cases, so each is judged by the change in the counters and not
    // by their totals.
    size_t runs = box->runs.size();
    int missing = box->notFound;
    EXPECT_TRUE(Run(c.line.c_str()));
    EXPECT_TRUE(box->Combo_Get().GetText().IsEmpty()) << "the line is emptied";
    if (!c.path.empty()) {
      ASSERT_EQ(box->runs.size(), runs + 1);
      EXPECT_EQ(Lower(box->runs.back().path), Lower(c.path));
      EXPECT_EQ(box->runs.back().parameters, c.parameters);
      EXPECT_EQ(box->runs.back().folder, folder) << "the panel's folder is the working folder";
      EXPECT_EQ(box->notFound, missing);
    } else {
      EXPECT_EQ(box->runs.size(), runs) << "nothing from the process's folder";
      EXPECT_EQ(box->notFound, missing + 1);
    }
    EXPECT_EQ(Cwd(), Narrow(start)) << "the process's folder stays";
  }
  // The newest line is at index 0. Nine lines were run, so the last index, 8, holds the first of
  // them, "  notepad \t" without its blanks, and index 3 holds the sixth, only.txt.
  EXPECT_EQ(Narrow(box->History_Get()[box->History_Get().Count_Get() - 1]), "notepad") << "trimmed";
  EXPECT_EQ(Narrow(box->History_Get()[3]), "only.txt") << "a line that found nothing is kept";
  EXPECT_FALSE(Run(L" \t ")) << "a blank line leaves the key alone";
}

TEST_F(CommandLineTest, HistoryLimitCaseAndXml) {
  box->AddToHistory(String());
  EXPECT_EQ(box->History_Get().Count_Get(), 0) << "empty texts are not kept";
  // Thirty different texts go in. An insertion is still allowed when 24 are held, which makes 25
  // the largest count, and the combo's items follow the history.
  for (int i = 0; i < 30; ++i) box->AddToHistory(String(std::to_wstring(i).c_str()));
  EXPECT_EQ(box->History_Get().Count_Get(), 25) << "the limit of 24 is tested before the insertion";
  EXPECT_EQ(box->Combo_Get().Items.Count_Get(), 25);
  EXPECT_EQ(Narrow(box->Combo_Get().Items[0]->Text), "29") << "the most recent first";
  box->AddToHistory(String(L"a"));
  box->AddToHistory(String(L"A"));
  EXPECT_EQ(Narrow(box->History_Get()[0]), "A");
  EXPECT_EQ(Narrow(box->History_Get()[1]), "a") << "letter case counts";
  box->AddToHistory(String(L"a"));
  EXPECT_EQ(Narrow(box->History_Get()[0]), "a");
  EXPECT_EQ(Narrow(box->History_Get()[1]), "A");

  XmlNode element;
  box->WriteXml(&element);
  XmlNode* history = XmlNode::FindItem(element.children, L"History");
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->children.Count_Get(), box->History_Get().Count_Get());
  EXPECT_EQ(Narrow(XmlNode::FindItem(history->children[0]->attributes, L"Path")->value), "a");
  // Two items that reading must pass over: one whose element name differs just in letter case, and
  // one with an empty path. The copy therefore ends with the count of the original and not two
  // more.
  XmlNode::SetAttribute(XmlNode::AddNode(history->children, L"item")->attributes, L"Path", L"wrong case");
  XmlNode::SetAttribute(XmlNode::AddNode(history->children, L"Item")->attributes, L"Path", L"");
  RefPtr<RecordingBox> copy;
  copy.Attach(new RecordingBox());
  copy->ReadXml(&element);
  EXPECT_EQ(copy->History_Get().Count_Get(), box->History_Get().Count_Get()) << "wrong names and empty paths are skipped";
  EXPECT_EQ(Narrow(copy->History_Get()[1]), "A");
  // The element still holds the two items added by hand, so writing that appended, or left old
  // items in place, would give a higher count than the history's.
  box->WriteXml(&element);
  EXPECT_EQ(XmlNode::FindItem(element.children, L"History")->children.Count_Get(), box->History_Get().Count_Get())
      << "writing again replaces the items";
}

TEST_F(CommandLineTest, EnterThroughTheKeyHookAddTextAndTheFolderArea) {
  box->AddText(L"readme.txt");
  EXPECT_EQ(Narrow(box->Combo_Get().GetText()), " readme.txt") << "an empty line gets a blank first";
  HWND edit = box->EditWindow();
  ASSERT_NE(edit, nullptr);
  ::SetFocus(edit);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  Object* sender = nullptr;
  KeyArgs up;
  up.Key = VK_RETURN;
  up.HookCode = HC_ACTION;
  up.Down = false;
  box->OnHookKey(sender, up);
  EXPECT_TRUE(box->runs.empty()) << "the key going up does nothing";
  KeyArgs down;
  // Down is not set here: the default already stands for a key going down, as the handled Enter
  // below shows.
  down.Key = VK_RETURN;
  down.HookCode = HC_ACTION;
  box->OnHookKey(sender, down);
  EXPECT_TRUE(down.Handled);
  ASSERT_EQ(box->runs.size(), 1u);
  EXPECT_EQ(Lower(box->runs[0].path), Lower(Narrow(docs) + "\\readme.txt"));
  // The copy carries Handled as true from the first call, so it must be cleared to show what the
  // second call does. That first Enter ran the line and emptied it, leaving nothing to run.
  KeyArgs again = down;
  again.Handled = false;
  box->OnHookKey(sender, again);
  EXPECT_FALSE(again.Handled) << "an empty line lets Enter pass";

  // The folder area: never more than 45% of the width; no folder puts the combo at two margins.
  std::wstring deep = root;
  // CreateDirectoryW makes just the last part of a path, so every level is created in turn. Eight
  // levels add 208 characters, too many for 45% of a 500-pixel box, which is 225 pixels.
  for (int i = 0; i < 8; ++i) {
    deep += L"\\a-rather-long-folder-name";
    CreateDirectoryW(deep.c_str(), nullptr);
  }
  box->UpdateFolderText(Resolve(deep, keep));
  // Laid out directly, so that the rectangles read next belong to the new text without waiting for
  // messages.
  box->DoLayout();
  RECT area = box->FolderArea_Get();
  RECT client = box->GetClientRect();
  EXPECT_LE(area.right - area.left, static_cast<int>((client.right - client.left) * 0.45));
  EXPECT_LT(box->ShownFolderText_Get().Length_Get(), box->FolderText_Get().Length_Get()) << "shortened";
  EXPECT_NE(box->ShownFolderText_Get().Find(L"..."), -1);
  EXPECT_EQ(box->Combo_Get().GetBounds().left, area.right + box->Margin);
  EXPECT_TRUE(paneltest::ShootClient(box->Handle_Get(), L"panels-command-line.png"));

  box->UpdateFolderText(RootFolders::ThreadDesktop_Get()->MyComp_Get());
  box->DoLayout();
  EXPECT_TRUE(box->FolderText_Get().IsEmpty()) << "My Computer is no file-system folder";
  EXPECT_EQ(box->Combo_Get().GetBounds().left, 2 * box->Margin);
}

TEST_F(CommandLineTest, AFailedStartSaysWhyOnce) {
  RefPtr<FailingBox> failing;
  failing.Attach(new FailingBox());
  failing->SetStyle(WS_CHILD | WS_VISIBLE);
  failing->Parent_Set(form);
  failing->UpdateFolderText(Resolve(docs, keep));
  for (bool itself : {false, true}) {
    SCOPED_TRACE(itself ? "reported by the run" : "returned by the run");
    failing->reportsItself = itself;
    g_reports.clear();
    // The hook is shared by the whole program, so the previous one is kept and put back straight
    // after RunLine, before any check.
    Result::ReportHook previous = Result::ReportHook_Get();
    Result::ReportHook_Set(&CaptureReport);
    failing->Combo_Get().SetText(L"readme.txt");
    EXPECT_TRUE(failing->RunLine());
    Result::ReportHook_Set(previous);
    String expected;
    SystemMessageText(ERROR_NO_ASSOCIATION, (docs + L"\\readme.txt").c_str(), expected);
    // Comparing with a list of one text checks both things at once: the reason names the file, and
    // it arrives once whether the run reported it or merely returned it.
    EXPECT_EQ(g_reports, (std::vector<std::wstring>{expected.Text()}));
  }
  // Takes the box off the form while both exist; failing is a local and goes before the fixture's
  // form.
  failing->Parent_Set(nullptr);
}
