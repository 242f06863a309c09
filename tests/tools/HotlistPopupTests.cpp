// The hotlist popup on the program's services: the current folder's entry ticked, the entry that
// adds or removes it, the editor's command last, and the picture of the menu.
#include <gtest/gtest.h>
#include <windows.h>

#include "ListTestSupport.h"
#include "controls/commands/MenuItem.h"
#include "folders/FolderDirectory.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "tools/FolderHotlistPopup.h"
#include "services/FolderHotlistManager.h"

namespace {

std::string Entries(PopupMenu& menu) {
  std::string out;
  for (int i = 0; i < menu.Count_Get(); ++i) {
    MenuItem* item = menu.Item_Get(i);
    out += (i ? "|" : "") + testsupport::Narrow(item->Text_Get().Text()) + (item->Checked_Get() ? "*" : "");
  }
  return out;
}

bool shot = false;

// Takes a picture of the shown popup menu, then closes it without a pick.
void CALLBACK ShootMenuAndClose(HWND window, UINT, UINT_PTR, DWORD) {
  KillTimer(window, 1);
  if (HWND shown = FindWindowW(L"#32768", nullptr)) {
    RECT area;
    GetWindowRect(shown, &area);
    shot = testsupport::SaveScreenArea(area, L"tools-hotlist-popup.png");
  }
  EndMenu();
}

TEST(HotlistPopup, TicksTheCurrentFolderAndAddsOrRemovesIt) {
  FolderHotlistManager* manager = FolderHotlistManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->List_Get().Clear();
  std::wstring root = testsupport::FreshDir(L"hotlist-popup");
  CreateDirectoryW((root + L"\\work").c_str(), nullptr);
  CreateDirectoryW((root + L"\\games").c_str(), nullptr);
  FolderPtr work = listtest::Local(root + L"\\work"), games = listtest::Local(root + L"\\games");
  auto* current = dynamic_cast<FolderDirectory*>(work.Folder_Get());
  ASSERT_NE(current, nullptr);
  manager->AddFolder(games.Folder_Get());
  manager->AddFolder(current);

  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  hotlistpopup::Build(*menu, *manager, current);
  EXPECT_EQ(Entries(*menu), "games|work*||&Remove current folder|Edit folder hotlist");
  EXPECT_EQ(hotlistpopup::ChoiceAt(*manager, 1), 1);
  EXPECT_EQ(hotlistpopup::ChoiceAt(*manager, 3), hotlistpopup::ChoiceAddOrRemove);
  EXPECT_EQ(hotlistpopup::ChoiceAt(*manager, 4), hotlistpopup::ChoiceEdit);

  // A picture of it as it shows, then closed without a pick.
  Form* owner = new Form();
  owner->SetStyle(WS_POPUP | WS_VISIBLE);
  owner->EnsureHandle();
  SetTimer(owner->Handle_Get(), 1, 100, &ShootMenuAndClose);
  MenuItem* chosen = menu->Track(nullptr, 60, 60, owner->Handle_Get());
  EXPECT_EQ(chosen, nullptr);
  EXPECT_TRUE(shot);
  owner->DestroyHandle();
  owner->ReleaseRef();

  hotlistpopup::Act(*manager, current, hotlistpopup::ChoiceAddOrRemove);
  ASSERT_EQ(manager->List_Get().Count_Get(), 1);
  RefPtr<PopupMenu> again;
  again.Attach(new PopupMenu());
  hotlistpopup::Build(*again, *manager, current);
  EXPECT_EQ(Entries(*again), "games||&Add current folder|Edit folder hotlist");
  hotlistpopup::Act(*manager, current, hotlistpopup::ChoiceAddOrRemove);
  EXPECT_EQ(manager->List_Get().Count_Get(), 2);
  manager->List_Get().Clear();
}

}  // namespace
