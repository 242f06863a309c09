// Delete, Shift+Delete, rename and new folder as the commands start them, inside the program's own
// services, on a shown file panel over a sandbox folder: the sources are the list's selection
// without its parent row, the delete dialog and the "New directory:" question are answered on the
// screen, and folders that cannot change are left alone without a word.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "controls/DialogTestSupport.h"
#include "controls/InputDlg.h"
#include "controls/commands/CmdList.h"
#include "folders/FolderMyComp.h"
#include "gui/WindowMap.h"
#include "operations/OperAskDlgDelete.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "shell/CmdManager.h"

namespace {

using listtest::Local;
using listtest::RowNames;
using ShownPanel = listtest::ShownCtrl<FolderBrowser>;

template <class T> BOOL CALLBACK FindShown(HWND h, LPARAM out) {
  auto* dialog = dynamic_cast<T*>(WindowMap::Find(h));
  if (dialog && IsWindowVisible(h)) *reinterpret_cast<T**>(out) = dialog;
  return dialog ? FALSE : TRUE;
}

// A shown dialog of class T of this thread, or null.
template <class T> T* ShownDialog() {
  T* found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShown<T>, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Counts the tasks that finished and keeps the last one's record.
struct Finished : Object {
  Finished() { OperTaskManager::Instance()->TaskFinished.Bind(this, &Finished::On); }
  ~Finished() override { OperTaskManager::Instance()->TaskFinished.Unbind(this); }
  void On(Object*&, OperTaskArgs& args) {
    ++count;
    code = args.Task->Code_Get();
    toBin = args.Task->Request.ToRecycleBin;
  }
  int count = 0;
  int32_t code = 0;
  bool toBin = false;
};

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A sandbox folder shown in a file panel: a.txt, b.txt, keep.txt and sub\c.txt.
struct Panel {
  explicit Panel(const wchar_t* name) : dir(testsupport::FreshDir(name)) {
    for (const wchar_t* file : {L"a.txt", L"b.txt", L"keep.txt"}) testsupport::WriteFileBytes(At(file), "data");
    CreateDirectoryW(At(L"sub").c_str(), nullptr);
    testsupport::WriteFileBytes(At(L"sub\\c.txt"), "data");
    folder = Local(dir);
    panel.ctrl->List->ShowParentRow_Set(true);
    panel.ctrl->Navigate(folder.As<FolderDirectory>());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return View()->Count_Get() == 5; })) << RowNames(*View());
    // The keyboard focus makes the list the active one, which the commands act on.
    SetForegroundWindow(panel.form->Handle_Get());
    SetFocus(View()->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  std::wstring At(const std::wstring& name) const { return dir + L"\\" + name; }
  FolderListView* View() { return panel.ctrl->List->View_Get(); }
  // Selects the rows of these names ("" for the parent row) and nothing else.
  void Select(const std::vector<std::wstring>& names) {
    FolderListBase::SelectedFolderList& selected = View()->SelectedFolders_Get();
    selected.Clear();
    for (int i = 0; i < View()->Count_Get(); ++i) {
      FolderBase* row = View()->FolderAt(i);
      bool parent = i == 0 && View()->ParentRow_Get();
      for (const std::wstring& name : names)
        if (parent ? name.empty() : row->Name_Get().Equals(name.c_str())) selected.Select(row);
    }
  }
  std::wstring dir;
  FolderPtr folder;
  ShownPanel panel;
};

// Delete and Shift+Delete on a selection that holds the parent row: the dialog asks about the two
// items alone, and only Yes deletes them; the shown folder and the rest stay.
TEST(FileCommands, DeleteActsOnTheSelectionWithoutTheParentRow) {
  struct Case {
    const char* name;
    bool toBin;
    int answer;
  } cases[] = {{"Delete, Yes", true, IDYES}, {"Shift+Delete, Yes", false, IDYES}, {"Delete, No", true, IDNO}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel((L"cmd-delete" + std::to_wstring(n++)).c_str());
    panel.Select({L"", L"a.txt", L"sub"});
    Finished finished;
    std::wstring question;
    bool boxChecked = !c.toBin;
    dlgtest::Script script({[&] {
                              auto* dialog = ShownDialog<OperAskDlgDelete>();
                              if (!dialog) return false;
                              question = dialog->Question->GetText().Text();
                              boxChecked = dialog->RecycleBox->Checked;
                              SendMessageW(dialog->Handle_Get(), WM_COMMAND, c.answer, 0);
                              return true;
                            }});
    CmdList::ExecuteById(c.toBin ? CmdType::DelToBin : CmdType::DelDirectly);
    ASSERT_TRUE(script.Done());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return finished.count == 1; }));
    EXPECT_EQ(question, L"Are you sure you want to delete 2 selected files/folders?");
    EXPECT_EQ(boxChecked, c.toBin);
    EXPECT_EQ(finished.code, OperCodeDelete);
    EXPECT_EQ(finished.toBin, c.toBin);
    bool deleted = c.answer == IDYES;
    EXPECT_EQ(Exists(panel.At(L"a.txt")), !deleted);
    EXPECT_EQ(Exists(panel.At(L"sub\\c.txt")), !deleted);
    EXPECT_TRUE(Exists(panel.At(L"b.txt")));
    EXPECT_TRUE(Exists(panel.At(L"keep.txt")));
  }
}

// F2 edits the selected row's name in place, and the accepted text renames it through the task;
// with two rows selected it does nothing, as its disabled command says; the same for a name raised
// with its folder (letter case alone too); a folder that cannot change starts nothing.
TEST(FileCommands, RenameEditsInPlaceAndRenamesTheAcceptedText) {
  Panel panel(L"cmd-rename");
  Finished finished;
  panel.Select({L"keep.txt", L"b.txt"});
  CmdList::ExecuteById(CmdType::Rename);
  EXPECT_FALSE(panel.View()->IsEditing()) << "two rows selected";
  panel.Select({L"b.txt"});
  CmdList::ExecuteById(CmdType::Rename);
  ASSERT_TRUE(panel.View()->IsEditing());
  EXPECT_EQ(testsupport::Narrow(panel.View()->LabelEditor->GetText().Text()), "b.txt");
  panel.View()->LabelEditor->SetText(L"edited.txt");
  panel.View()->EndLabelEdit(false);
  EXPECT_TRUE(Exists(panel.At(L"edited.txt")));
  EXPECT_FALSE(Exists(panel.At(L"b.txt")));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return finished.count == 1; }));

  struct Case {
    const wchar_t *from, *to;
  } cases[] = {{L"a.txt", L"renamed.txt"}, {L"edited.txt", L"EDITED.TXT"}, {L"sub", L"folder"}};
  for (const Case& c : cases) {
    CommandArgs args;
    args.Source = Local(panel.At(c.from));
    args.Params.Assign(c.to);
    CmdList::ExecuteById(CmdType::Rename, &args);
    std::wstring listed;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(panel.At(c.to).c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      listed = fd.cFileName;
      FindClose(h);
    }
    EXPECT_EQ(listed, c.to) << testsupport::Narrow(c.from);
  }
  EXPECT_TRUE(testsupport::PumpUntil([&] { return finished.count == 4; }));
  EXPECT_EQ(finished.code, OperCodeRename);

  // My Computer cannot be renamed: no task, no question.
  CommandArgs myComp;
  myComp.Source.Assign(RootFolders::ThreadDesktop_Get()->MyComp_Get());
  myComp.Params.Assign(L"Mine");
  CmdList::ExecuteById(CmdType::Rename, &myComp);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(finished.count, 4);
  EXPECT_EQ(OperTaskManager::Instance()->RunningCount_Get(), 0);
}

// F7 asks "New directory:" under the program's name; OK with a name creates it, OK with nothing
// and Cancel create nothing, and a folder that holds no folders asks nothing.
TEST(FileCommands, NewDirectoryAsksForTheName) {
  Panel panel(L"cmd-newdir");
  struct Case {
    const char* name;
    const wchar_t* typed;
    int button;
    const wchar_t* made;
  } cases[] = {{"a name, OK", L"made", IDOK, L"made"}, {"a name, Cancel", L"other", IDCANCEL, nullptr},
               {"nothing, OK", L"", IDOK, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finished finished;
    std::wstring label, caption;
    dlgtest::Script script({[&] {
                              auto* dialog = ShownDialog<InputDlg>();
                              if (!dialog || dialog->Rows.Count_Get() != 1) return false;
                              testsupport::PumpUntilIdle(0);
                              label = dialog->Rows[0]->CaptionLabel->GetText().Text();
                              caption = dialog->GetText().Text();
                              if (c.button == IDOK && c.typed[0]) {
                                RECT area;
                                GetWindowRect(dialog->Handle_Get(), &area);
                                testsupport::SaveScreenArea(area, L"filecmds-new-directory.png");
                              }
                              dialog->Rows[0]->Box->SetText(c.typed);
                              SendMessageW(dialog->Handle_Get(), WM_COMMAND, c.button, 0);
                              return true;
                            }});
    CmdList::ExecuteById(CmdType::NewDirectory);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(label, L"New directory:");
    EXPECT_EQ(caption, L"Korvane");
    testsupport::PumpUntilIdle();
    if (c.made) {
      EXPECT_TRUE(Exists(panel.At(c.made)));
      EXPECT_EQ(finished.count, 1);
    }
    EXPECT_FALSE(Exists(panel.At(L"other")));
  }
  FolderMyComp* myComp = RootFolders::ThreadDesktop_Get()->MyComp_Get();
  ASSERT_FALSE(myComp->CanCreateDir());
  panel.panel.ctrl->Navigate(myComp);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return panel.panel.ctrl->CurrentFolder_Get() == myComp; }));
  dlgtest::Script none({[] { return ShownDialog<InputDlg>() != nullptr; }});
  CmdList::ExecuteById(CmdType::NewDirectory);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(none.Done()) << "no question for a folder that holds no folders";
}

}  // namespace
