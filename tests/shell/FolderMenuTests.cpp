// The folder items' context menu in the main window: a right click on a panel's row shows the
// configured popup menu or the shell's entries, by the setting; a site of the site book gets its
// own three entries. The menu is driven from a timer inside its own loop: its entries are read,
// pictured, and one is chosen with the keys a user would press.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DispatchTestSupport.h"
#include "ShownPanelsFixture.h"
#include "EditorTestSupport.h"
#include "config/editors/FtpEditor.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/MenuItem.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/FolderPopupMenu.h"
#include "shell/MainCtrl.h"
#include "support/Clipboard.h"
#include "support/Screenshot.h"

using namespace dispatchtest;

void SetCustomPopupMenu(bool on);

using testsupport::ClipboardDrop;
using testsupport::EmptyTheClipboard;

namespace {

// One entry of the open menu: its text (ours from the menu item, the shell's from the menu) and
// whether it is a separator.
struct Entry {
  std::wstring text;
  UINT id = 0;
  bool separator = false;
};

// What the step sees and does while the menu is open: it gets the entries and answers the
// position to choose (-1: none, the menu is closed with Escape).
struct MenuDriver {
  std::function<int(HMENU, const std::vector<Entry>&)> step;
  std::wstring shot;
  std::vector<Entry> entries;
  bool opened = false;
};
MenuDriver* driver = nullptr;

std::vector<Entry> EntriesOf(HMENU menu) {
  std::vector<Entry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    Entry entry;
    entry.id = info.wID;
    entry.separator = (info.fType & MFT_SEPARATOR) != 0;
    if (MenuItem* ours = MenuItem::FromId(info.wID)) {
      entry.text = ours->Text_Get().Text();
    } else {
      wchar_t text[256] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
      entry.text = text;
    }
    entries.push_back(entry);
  }
  return entries;
}

void CALLBACK DriveTick(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!driver || !popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, id);
  driver->opened = true;
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW);
  if (!driver->shot.empty()) {
    RECT r;
    GetWindowRect(popup, &r);
    testsupport::SaveScreenArea(r, driver->shot);
  }
  driver->entries = EntriesOf(menu);
  int chosen = driver->step ? driver->step(menu, driver->entries) : -1;
  if (chosen < 0) {
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  // Down walks the entries that are not separators, from none selected to the first.
  for (int i = 0; i <= chosen; ++i)
    if (!driver->entries[static_cast<size_t>(i)].separator) PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// Runs show with the driver ticking inside the menu's loop.
void Drive(MenuDriver& d, const std::function<void()>& show) {
  driver = &d;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, DriveTick);
  show();
  KillTimer(nullptr, timer);
  driver = nullptr;
  testsupport::PumpUntilIdle();
}

// The commands raised while it lives.
struct Raised : Object {
  Raised() { CmdList::Instance()->CommandInvoked.Bind(this, &Raised::On); }
  ~Raised() override { CmdList::Instance()->CommandInvoked.Unbind(this); }
  void On(Object*&, CommandArgs& args) {
    if (args.Command) ids.push_back(args.Command->Id_Get());
  }
  std::vector<CmdType> ids;
};

// The position of the shell's entry with that verb in the open menu; -1 when none has it.
int VerbPosition(HMENU menu, const wchar_t* verb) {
  IContextMenu* context = FolderPopupMenu::MainInstance()->Controller.ShellMenu.Menu_Get().Get();
  for (int i = 0; context && i < GetMenuItemCount(menu); ++i) {
    UINT id = GetMenuItemID(menu, i);
    wchar_t text[64] = {};
    if (id != 0xFFFFFFFF && id >= 1 && id < 10000 &&
        SUCCEEDED(context->GetCommandString(id - 1, GCS_VERBW, nullptr, reinterpret_cast<char*>(text), 64)) &&
        wcscmp(text, verb) == 0)
      return i;
  }
  return -1;
}

class FolderMenu : public ShownPanelsFixture {
protected:
  void SetUp() override {
    ShownPanelsFixture::SetUp();
    ASSERT_NE(nullptr, FolderPopupMenu::MainInstance());
    left = Panel(1);
    ASSERT_NE(nullptr, left);
  }
  void TearDown() override {
    SetCustomPopupMenu(true);
    ShownPanelsFixture::TearDown();
  }
  FolderListView* View() { return left->List->View_Get(); }
  // The panel shows dir with the named row focused and the keyboard focus.
  void FocusRow(FolderDirectory* dir, const wchar_t* name) {
    left->Navigate(dir);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Row(name) != nullptr; })) << Rows(*View());
    View()->FocusedFolder_Set(Row(name));
    SetFocus(View()->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  FolderBase* Row(const wchar_t* name) {
    for (int i = 0; i < View()->Count_Get(); ++i)
      if (FolderBase* row = View()->FolderAt(i))
        if (row->Name_Get().Equals(name)) return row;
    return nullptr;
  }
  // A right click on the focused row, as the mouse gives it.
  void RightClickFocused() {
    int index = -1;
    for (int i = 0; i < View()->Count_Get(); ++i)
      if (View()->FolderAt(i) == View()->FocusedFolder_Get()) index = i;
    ASSERT_GE(index, 0);
    RECT r = View()->GetItemRect(index);
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(View()->Handle_Get(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    SendMessageW(View()->Handle_Get(), WM_RBUTTONUP, 0, at);
  }
  FolderBrowser* left = nullptr;
};

}  // namespace

// With the setting on, the configured entries; the chosen one raises its command. With it off,
// the shell's entries of the file, and its "copy" puts the file on the clipboard.
TEST_F(FolderMenu, ARightClickShowsTheConfiguredOrTheShellsEntries) {
  Box box(L"folder-menu");
  box.File(L"note.txt");
  FocusRow(Local(box.dir).As<FolderDirectory>(), L"note.txt");

  Raised raised;
  MenuDriver configured;
  configured.shot = L"folder-menu-configured.png";
  configured.step = [](HMENU, const std::vector<Entry>& entries) { return static_cast<int>(entries.size()) - 1; };
  // The last entry opens the popup menu's editor, which is cancelled.
  dlgtest::Script editor({[] {
    HWND dialog = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770");
    if (dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return dialog != nullptr;
  }});
  Drive(configured, [&] { RightClickFocused(); });
  EXPECT_TRUE(editor.Done() && !editor.GaveUp());
  ASSERT_TRUE(configured.opened);
  std::vector<std::wstring> texts;
  for (const Entry& e : configured.entries) texts.push_back(e.separator ? L"-" : e.text);
  EXPECT_EQ(5u, texts.size());
  EXPECT_EQ(L"-", texts[3]);
  EXPECT_EQ(Cmd(CmdType::EditPopupMenu)->Caption_Get().Text(), texts[4]);
  EXPECT_NE(std::find(raised.ids.begin(), raised.ids.end(), CmdType::EditPopupMenu), raised.ids.end());
  EXPECT_EQ(0, FolderPopupMenu::MainInstance()->Count_Get()) << "cleared after the menu";

  SetCustomPopupMenu(false);
  EmptyTheClipboard();
  MenuDriver shell;
  shell.shot = L"folder-menu-shell.png";
  shell.step = [](HMENU menu, const std::vector<Entry>&) { return VerbPosition(menu, L"copy"); };
  Drive(shell, [&] { RightClickFocused(); });
  ASSERT_TRUE(shell.opened);
  EXPECT_GE(shell.entries.size(), 3u);
  for (const Entry& e : shell.entries) {
    if (!e.separator) {
      EXPECT_LT(e.id, 10000u) << testsupport::Narrow(e.text);
    }
  }
  EXPECT_EQ(box.At(L"note.txt"), ClipboardDrop());
}

// No focused row: no menu. A file deleted while its menu is open: the menu still ends well.
TEST_F(FolderMenu, NoFocusedRowShowsNothingAndADeletedFileEndsWell) {
  Box box(L"folder-menu-gone");
  box.File(L"gone.txt");
  FolderPtr dir = Local(box.dir);
  FocusRow(dir.As<FolderDirectory>(), L"gone.txt");
  View()->FocusedFolder_Set(nullptr);
  MenuDriver none;
  Drive(none, [&] { FolderPopupMenu::MainInstance()->ShowForItem(View()); });
  EXPECT_FALSE(none.opened);

  SetCustomPopupMenu(false);
  View()->FocusedFolder_Set(Row(L"gone.txt"));
  MenuDriver gone;
  gone.step = [&](HMENU, const std::vector<Entry>&) {
    DeleteFileW(box.At(L"gone.txt").c_str());
    dir.As<FolderDirectory>()->Refresh(true);
    return -1;
  };
  Drive(gone, [&] { FolderPopupMenu::MainInstance()->ShowForItem(View()); });
  EXPECT_TRUE(gone.opened);
  EXPECT_EQ(nullptr, Row(L"gone.txt")) << "the list let the file go";
  FolderBase* kept = FolderPopupMenu::MainInstance()->Item_Get();
  ASSERT_NE(nullptr, kept) << "the menu still holds the item it was shown for";
  EXPECT_TRUE(kept->Name_Get().Equals(L"gone.txt"));
  EXPECT_FALSE(kept->Exists_Get());
}

// A site of the site book: "New Site", "New Folder" and the FTP sites dialog's hint; the first
// starts the editor on the site's group, making a site.
TEST_F(FolderMenu, ASiteGetsTheSiteBooksOwnMenu) {
  FtpSite* site = FtpManager::Instance()->Root_Get()->AddSite(String(L"MenuSite"));
  site->Host_Set(String(L"127.0.0.1"));
  FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
  ASSERT_NE(nullptr, ftp);
  ftp->Refresh(true);
  FocusRow(ftp, L"MenuSite");
  FtpEditor* editor = nullptr;
  std::wstring made;
  dlgtest::Script script({editortest::Find(editor), [&] {
                            FtpItem* item = editor->SelectedItem();
                            if (item && item->ParentGroup_Get() == editor->Copy.Get()) made = item->Name_Get().Text();
                            editortest::End(editor, IDCANCEL);
                            return true;
                          }},
                         editortest::CancelAny);
  MenuDriver sites;
  sites.shot = L"folder-menu-ftp.png";
  sites.step = [](HMENU, const std::vector<Entry>&) { return 0; };
  Drive(sites, [&] { RightClickFocused(); });
  ASSERT_TRUE(sites.opened);
  ASSERT_EQ(3u, sites.entries.size());
  EXPECT_EQ(L"New &Site", sites.entries[0].text);
  EXPECT_EQ(L"New &Folder", sites.entries[1].text);
  EXPECT_EQ(Cmd(CmdType::ConfigureFtp)->Hint_Get().Text(), sites.entries[2].text);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(L"NewSite", made) << "the editor made a site in the site's group";
  FtpItemList& items = FtpManager::Instance()->Root_Get()->Items;
  items.RemoveAt(items.Count_Get() - 1);
}
