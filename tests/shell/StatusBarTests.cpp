// The main status bar over a real panel list on a sandbox folder: the selection panel counts the
// active list's files and folders (the parent row not among them) with the files' sizes, the
// drive panel shows the free space of the shown folder's drive, and one pass runs per burst.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "foundation/SpecFolderList.h"
#include "gui/Form.h"
#include "panels/FolderBrowser.h"
#include "shell/KorvaneApp.h"
#include "shell/MainStatusBar.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"
#include "support/Trash.h"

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

// A selected file that grows (a refresh reads its new size into the row it keeps): the totals
// follow the row, for the selection and for the whole list.
TEST_F(StatusBarTest, TheTotalsFollowARowWhoseSizeChanged) {
  FolderBase* grown = Row(L"file3.txt");
  ASSERT_NE(nullptr, grown);
  View()->SelectedFolders_Get().Select(grown);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  testsupport::WriteFileBytes(dir + L"\\file3.txt", std::string(350, 'z'));
  panel->List->SyncList(true);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return grown->Fd_Get()->InfoData_Get().Size.Value == 350; }));
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Row(L"file3.txt"), grown) << "the row is kept";
  std::string text = testsupport::Narrow(bar->SelectionPanel_Get()->Text_Get().Text());
  EXPECT_NE(text.find("Selected: 1 / 12 files, 350 B (350 bytes) / "), std::string::npos) << text;
  EXPECT_NE(text.find("(1,450 bytes), 0 / 3 folders"), std::string::npos) << text;
}

// The Trash's items are shell items without a size (Wine names them by their bare file name): a
// list of such files tells no size rather than "0 B". Wine gives a folder sent to the bin the
// same attributes as a file (no folder bit), so it stands as a file here.
TEST_F(StatusBarTest, FilesWithoutASizeAreNotSaidToWeighNothing) {
  wchar_t name[64];
  swprintf(name, 64, L"statusbar-%lu-%llu.txt", GetCurrentProcessId(), static_cast<unsigned long long>(GetTickCount64()));
  testsupport::WriteFileBytes(dir + L"\\" + name, "fifteen bytes!!");
  ASSERT_TRUE(testsupport::TrashFile(dir + L"\\" + name));
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  desktop->Refresh(true);
  SpecFolder* bin = SpecFolderList::Instance()->FindByCsidl(CSIDL_BITBUCKET);
  ASSERT_NE(bin, nullptr);
  auto* trash = dynamic_cast<FolderDirectory*>(desktop->FindChildByParsingName(bin->ParsingName_Get()));
  ASSERT_NE(trash, nullptr);
  panel->Navigate(trash);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return Row(name) != nullptr; }));
  FolderBase* trashed = Row(name);
  ASSERT_NE(trashed, nullptr);
  View()->SelectedFolders_Get().Select(trashed);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  std::string text = testsupport::Narrow(bar->SelectionPanel_Get()->Text_Get().Text());
  EXPECT_EQ(text.rfind("Selected: 1 / ", 0), 0u) << text;
  EXPECT_EQ(text.find(" B"), std::string::npos) << text;
  EXPECT_NE(text.find(" folders"), std::string::npos) << text;
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  RECT r;
  GetWindowRect(form->Handle_Get(), &r);
  EXPECT_TRUE(testsupport::SaveScreenArea(r, L"shell-status-bar-trash.png"));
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
