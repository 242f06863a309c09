// The shell's context menu of a folder item merged into our menus: its entries at the top with
// ids below 10000, carried out by the shell (the harmless "copy" verb puts the file on the
// clipboard), released after the menu loop, refused quietly for items the shell cannot name.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuController.h"
#include "controls/commands/MenuEnvironment.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/RootFolders.h"
#include "support/Pump.h"
#include "support/Clipboard.h"
#include "support/Sandbox.h"
#include "support/StoredZip.h"
#include "tests/controls/MenuTestSupport.h"

using commandtest::Own;
using testsupport::ClipboardDrop;
using testsupport::EmptyTheClipboard;

namespace {

FolderPtr FromText(const std::wstring& text) { return RootFolders::ThreadDesktop_Get()->FolderFromText(text.c_str()); }

// The ids of the entries the Win32 menu holds, separators left out.
std::vector<UINT> EntryIds(HMENU menu) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE;
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && !(info.fType & MFT_SEPARATOR)) ids.push_back(info.wID);
  }
  return ids;
}

// The id of the merged entry with that verb; 0 when none has it.
UINT VerbId(const ExplorerMenuController& shell, HMENU menu, const wchar_t* verb) {
  IContextMenu* context = shell.Menu_Get().Get();
  for (UINT id : EntryIds(menu)) {
    wchar_t text[64] = {};
    if (context && SUCCEEDED(context->GetCommandString(id - 1, GCS_VERBW, nullptr, reinterpret_cast<char*>(text), 64)) &&
        wcscmp(text, verb) == 0)
      return id;
  }
  return 0;
}

class ShellMenuTest : public menutest::ControllerTest {
protected:
  void SetUp() override {
    ControllerTest::SetUp();
    focused.reset(new menutest::ShownView<menutest::FolderView>(new menutest::FolderView()));
    ASSERT_TRUE(focused->Focus());
    customPopupMenu = Own(new ConfigItemBool(L"CustomPopupMenu"));
    MenuEnvironment::CustomPopupMenu = customPopupMenu;
    dir = testsupport::FreshDir(L"shell-menu");
    testsupport::WriteFileBytes(dir + L"\\note.txt", "a note");
    testsupport::WriteFileBytes(dir + L"\\other.txt", "another");
  }
  void TearDown() override {
    MenuEnvironment::CustomPopupMenu = nullptr;
  }

  RefPtr<ConfigItemBool> customPopupMenu;
  std::unique_ptr<menutest::ShownView<menutest::FolderView>> focused;
  std::wstring dir;
};

TEST_F(ShellMenuTest, WithTheSettingOffTheFolderPopupHoldsOnlyTheShellsEntries) {
  RefPtr<PopupMenuConfig> config = Own(new PopupMenuConfig());
  RefPtr<GuiPopupMenu> menu = Own(new GuiPopupMenu());
  menu->Controller.IsFolderPopupMenu = true;
  menu->Controller.Build(menu, config);
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 0);

  // Nothing focused: nothing to show.
  menutest::InitPopup(menu);
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 0);

  FolderPtr note = FromText(dir + L"\\note.txt");
  ASSERT_FALSE(note.IsEmpty());
  (*focused)->item = note.Folder_Get();
  menutest::InitPopup(menu);
  std::vector<UINT> ids = EntryIds(menu->Handle());
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(menu->Count_Get(), 0);
  for (UINT id : ids) {
    EXPECT_GE(id, 1u);
    EXPECT_LT(id, 10000u);
    EXPECT_EQ(MenuItem::FromId(id), nullptr);
  }
  EXPECT_TRUE(menu->Controller.ShellMenu.IsMerged());
  EXPECT_EQ(menu->Controller.ShellMenu.Item_Get(), note.Folder_Get());
  UINT copy = VerbId(menu->Controller.ShellMenu, menu->Handle(), L"copy");
  ASSERT_NE(copy, 0u);

  // The menu loop ends, then the shell entry's WM_COMMAND arrives: it is still carried out, and the
  // shell's menu goes at the next timer pass.
  EmptyTheClipboard();
  MenuItem::HandleMenuMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_TRUE(menu->Controller.ShellMenu.IsMerged());
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(copy, 0), 0);
  std::wstring copied = ClipboardDrop();
  EXPECT_EQ(copied.size() >= 8 ? copied.substr(copied.size() - 8) : copied, L"note.txt") << std::string(copied.begin(), copied.end());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !menu->Controller.ShellMenu.IsMerged(); }));
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 0);

  // A WM_COMMAND of an id in the shell's range with no shell menu merged reaches nobody.
  EmptyTheClipboard();
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(copy, 0), 0);
  EXPECT_EQ(ClipboardDrop(), L"");
  (*focused)->item = nullptr;
}

TEST_F(ShellMenuTest, TheExplorerSubMenuAndASecondItemReleasingTheFirst) {
  customPopupMenu->Value_Set(true);
  RefPtr<PopupMenuConfig> config = Own(new PopupMenuConfig());
  RefPtr<GuiPopupMenu> menu = Own(new GuiPopupMenu());
  menu->Controller.IsFolderPopupMenu = true;
  menu->Controller.Build(menu, config);
  menu->Controller.Localize(menu);
  ASSERT_EQ(menu->Count_Get(), 5);
  SubMenu* explorer = dynamic_cast<SubMenu*>(menu->Item_Get(0));
  ASSERT_TRUE(explorer);

  FolderPtr note = FromText(dir + L"\\note.txt"), other = FromText(dir + L"\\other.txt");
  (*focused)->item = note.Folder_Get();
  menutest::InitPopup(menu);  // the configured menu: nothing of the shell at the top
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 5);
  menutest::InitPopup(explorer);
  size_t first = EntryIds(explorer->Handle()).size();
  EXPECT_GT(first, 0u);

  // The second item's menu goes elsewhere; the first one's target is emptied before.
  RefPtr<PopupMenu> second = Own(new PopupMenu());
  menu->Controller.ShellMenu.QueryMenu(second, other.Folder_Get());
  EXPECT_EQ(GetMenuItemCount(explorer->Handle()), 0);
  EXPECT_EQ(EntryIds(second->Handle()).size(), first);
  EXPECT_EQ(menu->Controller.ShellMenu.Item_Get(), other.Folder_Get());
  // A target destroyed before the reset is left alone.
  second.Release();
  menu->Controller.ShellMenu.Reset(true);
  EXPECT_FALSE(menu->Controller.ShellMenu.IsMerged());
  (*focused)->item = nullptr;
}

TEST_F(ShellMenuTest, ADriveIsNamedInTheDesktopAndAnArchiveEntryGetsNoEntries) {
  RefPtr<PopupMenu> target = Own(new PopupMenu());
  ExplorerMenuController shell;
  std::wstring drive = dir.substr(0, 3);  // the sandbox drive, "S:\"
  FolderPtr driveItem = FromText(drive);
  ASSERT_FALSE(driveItem.IsEmpty());
  shell.QueryMenu(target, driveItem.Folder_Get());
  EXPECT_GT(EntryIds(target->Handle()).size(), 0u) << "the drive under My Computer";

  testsupport::WriteFileBytes(dir + L"\\a.zip", testsupport::StoredZip("inner.txt", "inside"));
  FolderPtr archive = FromText(dir + L"\\a.zip");
  ASSERT_FALSE(archive.IsEmpty());
  FolderDirectory* zip = dynamic_cast<FolderDirectory*>(archive.Folder_Get());
  ASSERT_NE(zip, nullptr);
  zip->Refresh(true);
  FolderBase* entry = zip->Children.First_Get();
  ASSERT_NE(entry, nullptr);
  shell.QueryMenu(target, entry);
  EXPECT_EQ(GetMenuItemCount(target->Handle()), 0);
  EXPECT_FALSE(shell.IsMerged());
}

}  // namespace
