// The main status bar over a real panel list on a sandbox folder: the selection panel counts the
// active list's files and folders (the parent row not among them) with the files' sizes, the
// drive panel shows the free space of the shown folder's drive, and one pass runs per burst.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "gui/Form.h"
#include "panels/FolderBrowser.h"
#include "shell/KorvaneApp.h"
#include "shell/MainStatusBar.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

namespace {

std::wstring BarText(MainStatusBar& bar, int part) {
  wchar_t text[256] = {};
  SendMessageW(bar.Handle_Get(), SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return text;
}

// The program's services; a form with a folder panel and the status bar below it, the panel
// showing a folder of twelve files of 100 bytes and three folders, with the parent row.
class StatusBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
    dir = testsupport::FreshDir(L"statusbar");
    for (int i = 0; i < 12; ++i) testsupport::WriteFileBytes(dir + L"\\file" + std::to_wstring(i) + L".txt", std::string(100, 'x'));
    for (const wchar_t* name : {L"one", L"two", L"three"}) CreateDirectoryW((dir + L"\\" + name).c_str(), nullptr);
    form.Attach(new Form());
    form->SetStyle(WS_POPUP | WS_BORDER);
    // The strip between the panel and the bar is the form's own: it shows the face colour, as
    // the main window's docks do.
    form->BackgroundFill = true;
    form->EnsureHandle();
    SetWindowPos(form->Handle_Get(), HWND_TOP, 40, 40, 600, 360, SWP_SHOWWINDOW);
    SetForegroundWindow(form->Handle_Get());
    panel.Attach(new FolderBrowser());
    panel->SetStyle(panel->Style_Get() | WS_VISIBLE);
    panel->Parent_Set(form);
    panel->SetBounds(0, 0, 590, 300);
    bar.Attach(new MainStatusBar());
    bar->SetStyle(bar->Style_Get() | WS_VISIBLE);
    bar->Parent_Set(form);
    bar->SetBounds(0, 300, 590, 324);
    folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(dir.c_str());
    panel->List->ShowParentRow_Set(true);
    panel->Navigate(folder.As<FolderDirectory>());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return View()->Count_Get() == 16; }));
    View()->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  void TearDown() override {
    if (panel) panel->Parent_Set(nullptr);
    bar->Parent_Set(nullptr);
    panel.Release();
    bar.Release();
    folder = FolderPtr();
    form->DestroyHandle();
    form.Release();
    testsupport::PumpUntilIdle();
    app->Exit();
    app->ReleaseRef();
    testsupport::RemoveTree(dir);
  }
  FolderListView* View() { return panel->List->View_Get(); }
  FolderBase* Row(const wchar_t* name) {
    for (int i = 0; i < View()->Count_Get(); ++i)
      if (View()->FolderAt(i)->Name_Get().Equals(name)) return View()->FolderAt(i);
    return nullptr;
  }

  KorvaneApp* app = nullptr;
  std::wstring dir;
  RefPtr<Form> form;
  RefPtr<FolderBrowser> panel;
  RefPtr<MainStatusBar> bar;
  FolderPtr folder;
};

}  // namespace

TEST_F(StatusBarTest, TheSelectionPanelCountsTheActiveListWithoutItsParentRow) {
  EXPECT_EQ(testsupport::Narrow(bar->SelectionPanel_Get()->Text_Get().Text()),
            "Selected: 0 / 12 files, 0 B (0 bytes) / 1.1 KB (1,200 bytes), 0 / 3 folders");
  EXPECT_EQ(BarText(*bar, 1), bar->SelectionPanel_Get()->Text_Get().Text()) << "the window shows it";

  // The parent row selected with two files and a folder: it is not counted.
  int passes = bar->Passes_Get();
  ISelectedFolders& selected = View()->SelectedFolders_Get();
  selected.Select(View()->FolderAt(0));
  selected.Select(Row(L"file3.txt"));
  selected.Select(Row(L"file7.txt"));
  selected.Select(Row(L"two"));
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(testsupport::Narrow(bar->SelectionPanel_Get()->Text_Get().Text()),
            "Selected: 2 / 12 files, 200 B (200 bytes) / 1.1 KB (1,200 bytes), 1 / 3 folders");
  EXPECT_EQ(bar->Passes_Get(), passes + 1) << "one pass for the burst";

  // Rows that come with the folder are counted once they are listed.
  testsupport::WriteFileBytes(dir + L"\\late.txt", std::string(24, 'y'));
  panel->List->SyncList(true);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return View()->Count_Get() == 17; }));
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(testsupport::Narrow(bar->SelectionPanel_Get()->Text_Get().Text()),
            "Selected: 2 / 13 files, 200 B (200 bytes) / 1.1 KB (1,224 bytes), 1 / 3 folders");
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  RECT r;
  GetWindowRect(form->Handle_Get(), &r);
  EXPECT_TRUE(testsupport::SaveScreenArea(r, L"shell-status-bar.png"));
}

TEST_F(StatusBarTest, TheDrivePanelShowsTheActivePanelsDrive) {
  std::string drive = testsupport::Narrow(bar->DrivePanel_Get()->Text_Get().Text());
  std::string letter = testsupport::Narrow(dir.substr(0, 1).c_str());
  EXPECT_EQ(drive.rfind(letter + ": ", 0), 0u) << drive << ": one colon after the letter";
  EXPECT_NE(drive.find(" of "), std::string::npos) << drive;
  EXPECT_EQ(drive.substr(drive.size() - 5), " free") << drive;
  EXPECT_EQ(BarText(*bar, 0), bar->DrivePanel_Get()->Text_Get().Text());

  // Folders without a drive, and no folder: an empty text.
  EXPECT_TRUE(MainStatusBar::DriveText(RootFolders::ThreadDesktop_Get()).IsEmpty());
  EXPECT_TRUE(MainStatusBar::DriveText(nullptr).IsEmpty());
  EXPECT_TRUE(MainStatusBar::SelectionText(nullptr).IsEmpty());

  // The active panel moves to the Desktop, which is on no drive, and back.
  panel->Navigate(RootFolders::ThreadDesktop_Get());
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(bar->DrivePanel_Get()->Text_Get().IsEmpty()) << testsupport::Narrow(bar->DrivePanel_Get()->Text_Get().Text());
  panel->Navigate(folder.As<FolderDirectory>());
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  // Other programs write on the same disk: only the drive is compared.
  EXPECT_EQ(testsupport::Narrow(bar->DrivePanel_Get()->Text_Get().Text()).rfind(letter + ": ", 0), 0u);

  // The panel goes: no active panel or list, both texts empty.
  panel->Parent_Set(nullptr);
  panel.Release();
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  bar->UpdateText();
  EXPECT_TRUE(bar->SelectionPanel_Get()->Text_Get().IsEmpty());
  EXPECT_TRUE(bar->DrivePanel_Get()->Text_Get().IsEmpty());
}
