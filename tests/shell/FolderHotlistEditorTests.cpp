// The folder hotlist editor over the real main window: opened by its command, worked through its
// buttons and cells; OK gives the hotlist the copy and writes the settings file when it would not
// be written at exit; Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../operations/OperDialogTestSupport.h"
#include "EditorTestSupport.h"
#include "ShownFormFixture.h"
#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "support/Sandbox.h"
#include "tools/FolderHotlistEditor.h"

using dlgtest::Script;

namespace {

std::wstring chosenFolder;
String ChooseSet(Window*) { return String(chosenFolder.c_str()); }

class FolderHotlistEditorTest : public ShownFormFixture {
protected:
  void SetUp() override {
    ShownFormFixture::SetUp();
    chooser = FolderHotlistEditor::ChooseFolder;
    FolderHotlistEditor::ChooseFolder = ChooseSet;
    root = testsupport::FreshDir(L"hotlist-editor");
    manager = FolderHotlistManager::Instance();
    ASSERT_NE(nullptr, manager);
    manager->List_Get().Clear();
    for (const wchar_t* name : {L"alpha", L"beta", L"gone"}) {
      std::wstring path = root + L"\\" + name;
      CreateDirectoryW(path.c_str(), nullptr);
      FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
      manager->AddFolder(folder.Folder_Get());
    }
    // The last one's folder goes: its row still names it and its parent.
    RemoveDirectoryW((root + L"\\gone").c_str());
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    FolderHotlistEditor::ChooseFolder = chooser;
    ShownFormFixture::TearDown();
  }
  // Opens the editor, whose script ends it, and reports what the script found wrong.
  void Run(const Script& script, const editortest::Checks& check) {
    CmdList::ExecuteById(CmdType::EditFolderHotlist);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(script.Done() && !script.GaveUp());
    check.Report();
    testsupport::PumpUntilIdle();
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> out;
    FolderHotitemList& list = manager->List_Get();
    for (int i = 0; i < list.Count_Get(); ++i) out.push_back(list[i]->Name_Get().Text());
    return out;
  }

  FolderHotlistManager* manager = nullptr;
  std::wstring root;
  String (*chooser)(Window*) = nullptr;
};

std::wstring Cell(FolderHotlistEditor* e, int row, int column) {
  if (row >= e->List->Items.Count_Get()) return L"<no row>";
  const String& text = e->List->Items[row]->SubItems[column]->Text_Get();
  return text.Text() ? text.Text() : L"";
}

void Select(FolderHotlistEditor* e, int row) {
  e->List->SelectedIndex_Set(row);
  e->UpdateNow(0);
}

}  // namespace

TEST_F(FolderHotlistEditorTest, EditsReachTheHotlistOnOkAndAreSaved) {
  GuiConfig::Instance()->General->SaveSettingsOnExit->Value_Set(false);
  testsupport::PumpUntilIdle();
  FolderHotlistEditor* e = nullptr;
  editortest::Checks check;
  Script script(
      {editortest::Find(e),
       [&] {
         e->UpdateNow(0);
         ListView& list = *e->List;
         check(e->GetText().Equals(L"Folder hotlist"), "caption");
         check(list.Columns.Count_Get() == 3 && list.Columns[0]->Text_Get().Equals(L"Name") &&
                   list.Columns[1]->Text_Get().Equals(L"Folder name") && list.Columns[2]->Text_Get().Equals(L"In Folder"),
               "columns");
         check(list.Items.Count_Get() == 3, "one row per entry");
         const wchar_t* names[] = {L"alpha", L"beta", L"gone"};
         for (int i = 0; i < 3; ++i) {
           check(Cell(e, i, e->NameColumn) == names[i] && Cell(e, i, e->FolderNameColumn) == names[i], "names of a row");
           check(Cell(e, i, e->InFolderColumn) == root, "the folder that holds it");
         }
         check(e->AddButton->IsEnabledSelf() && !e->RemoveButton->IsEnabledSelf() && !e->RenameButton->IsEnabledSelf() &&
                   !e->UpButton->IsEnabledSelf() && !e->DownButton->IsEnabledSelf(),
               "buttons without a selection");

         // Up off on the first row, Down on the last; a moved entry stays selected.
         Select(e, 0);
         check(!e->UpButton->IsEnabledSelf() && e->DownButton->IsEnabledSelf() && e->RemoveButton->IsEnabledSelf(),
               "first row");
         e->MoveItem(1);
         check(Cell(e, 1, e->NameColumn) == L"alpha" && list.SelectedIndex() == 1, "moved down, still selected");
         Select(e, 2);
         check(e->UpButton->IsEnabledSelf() && !e->DownButton->IsEnabledSelf(), "last row");

         return true;
       },
       // An edit in place needs the keyboard focus, which the dialog takes back unless it is in front.
       [&] {
         if (GetForegroundWindow() == e->Handle_Get()) return true;
         SetForegroundWindow(e->Handle_Get());
         return false;
       },
       [&] {
         ListView& list = *e->List;
         // Only the name is edited in place, and never to an empty name.
         Select(e, 0);
         e->Rename();
         check(list.IsEditing() && list.EditColumn == e->NameColumn, "Rename edits the name");
         list.OnLabelEditEnded(String(L""), false);
         check(e->Copy[0]->Name_Get().Equals(L"beta") && Cell(e, 0, e->NameColumn) == L"beta", "an empty name refused");
         list.OnLabelEditEnded(String(L"Work"), false);
         list.EndLabelEdit(true);
         list.BeginEdit(0, e->InFolderColumn);
         check(!list.IsEditing(), "In Folder is not edited");
         list.BeginEdit(0, e->FolderNameColumn);
         check(!list.IsEditing(), "Folder name is not edited");

         // Add: a folder appended and selected under its own name; a path that is no folder adds nothing.
         std::wstring delta = root + L"\\delta";
         CreateDirectoryW(delta.c_str(), nullptr);
         chosenFolder = delta;
         e->Add();
         check(list.Items.Count_Get() == 4 && Cell(e, 3, e->NameColumn) == L"delta" && list.SelectedIndex() == 3,
               "added and selected");
         chosenFolder = root + L"\\missing";
         e->Add();
         chosenFolder.clear();
         e->Add();
         check(list.Items.Count_Get() == 4, "nothing added for no folder");

         // Remove: no question, nothing selected afterwards.
         Select(e, 2);
         e->Remove();
         check(list.Items.Count_Get() == 3 && list.SelectedIndex() == -1 && !e->RemoveButton->IsEnabledSelf(), "removed");
         check(Names() == std::vector<std::wstring>({L"alpha", L"beta", L"gone"}), "the hotlist untouched before OK");
         return true;
       },
       [&] {
         e->UpdateNow(0);
         check(Cell(e, 0, e->NameColumn) == L"Work", "renamed");
         Select(e, 2);
         check(dlgtest::ShootWindow(e->Handle_Get(), L"folder-hotlist-editor.png"), "screenshot");
         editortest::End(e, IDOK);
         return true;
       }},
      editortest::CancelAny);
  Run(script, check);
  EXPECT_EQ(std::vector<std::wstring>({L"Work", L"alpha", L"delta"}), Names());
  std::string saved = ReadAll(file);
  EXPECT_NE(std::string::npos, saved.find("Name=\"Work\""));
  EXPECT_NE(std::string::npos, saved.find("Name=\"delta\""));
}

TEST_F(FolderHotlistEditorTest, CancelAfterAddingAndRemovingLeavesTheHotlist) {
  std::vector<FolderHotitem*> before;
  for (int i = 0; i < manager->List_Get().Count_Get(); ++i) before.push_back(manager->List_Get()[i]);
  FolderHotlistEditor* e = nullptr;
  editortest::Checks check;
  Script script(
      {editortest::Find(e),
       [&] {
         e->UpdateNow(0);
         chosenFolder = root + L"\\alpha";
         e->Add();
         check(e->List->Items.Count_Get() == 4, "a duplicate is allowed");
         Select(e, 0);
         e->Remove();
         Select(e, 0);
         e->MoveItem(1);
         editortest::End(e, IDCANCEL);
         return true;
       }},
      editortest::CancelAny);
  Run(script, check);
  ASSERT_EQ(before.size(), static_cast<size_t>(manager->List_Get().Count_Get()));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], manager->List_Get()[static_cast<int>(i)]);
  EXPECT_EQ(std::vector<std::wstring>({L"alpha", L"beta", L"gone"}), Names());
}

// "Add" through the shell's own folder browser: a driver thread picks a folder in it and presses OK.
// The browser works on a drive of its own: Wine's dialog lists every folder on its way down.
TEST_F(FolderHotlistEditorTest, AddTakesTheFolderChosenInTheShellBrowser) {
  std::wstring drive = testsupport::OwnDriveRoot();
  ASSERT_FALSE(drive.empty());
  std::wstring tree = opdlgtest::MakeTreeOn(drive, L"hotlist-browse");
  std::wstring wanted = tree + L"\\Out";
  FolderHotlistEditor::ChooseFolder = chooser;
  FolderHotlistEditor* e = nullptr;
  editortest::Checks check;
  std::wstring selected;
  bool driven = false;
  Script script(
      {editortest::Find(e),
       [&] {
         opdlgtest::Driver driver(
             [&](HWND browser) {
               // Wine's dialog may still be filling its tree and drop the request: it is asked again
               // until the folder shows selected.
               DWORD start = GetTickCount();
               while (selected != L"Out" && GetTickCount() - start < testsupport::kPatienceMs) {
                 SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(wanted.c_str()));
                 for (int i = 0; i < 50 && selected != L"Out"; ++i) {
                   Sleep(20);
                   selected = opdlgtest::TreeSelectionText(browser);
                 }
               }
               PostMessageW(browser, WM_COMMAND, selected == L"Out" ? IDOK : IDCANCEL, 0);
             },
             e->Handle_Get());
         e->Add();
         driver.Join();
         driven = driver.found;
         if (selected == L"Out") {
           int last = e->List->Items.Count_Get() - 1;
           check(last == 3 && Cell(e, last, e->NameColumn) == L"Out" && Cell(e, last, e->InFolderColumn) == tree,
                 "the chosen folder appended");
         }
         editortest::End(e, IDOK);
         return true;
       }},
      editortest::CancelAny);
  Run(script, check);
  EXPECT_TRUE(driven);
  testsupport::RemoveTree(tree);
  // Now and then Wine's dialog stays on a drive or the desktop instead of going down to the folder
  // it was told to select: the dialog's fault, not the editor's.
  if (selected != L"Out") GTEST_SKIP() << "the browser stayed on \"" << testsupport::Narrow(selected.c_str()) << "\"";
  EXPECT_EQ(std::vector<std::wstring>({L"alpha", L"beta", L"gone", L"Out"}), Names());
}
