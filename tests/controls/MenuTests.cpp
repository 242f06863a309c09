// Menus over Win32 menus: ids, entries on bars and popups, captions, widths, the letter rule,
// clearing foreign entries, the router and the painting of entries.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuItem.h"
#include "gui/draw/DC.h"
#include "gui/resources/GuiResourceManager.h"
#include "support/Pump.h"
#include "tests/controls/MenuTestSupport.h"

using commandtest::Counter;
using commandtest::Own;

namespace {

TEST(MenuIds, FromTheSourceAboveTheShellsRangeAndReusedLastInFirstOut) {
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  for (int i = 0; i < 5; ++i) menu->AddItem(i, L"x");
  std::vector<unsigned> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(menu->Item_Get(i)->Id_Get());
  // Ids below 10000 are left to entries that the shell merges into a menu, so the two cannot be
  // mixed up in WM_COMMAND.
  for (unsigned id : ids) EXPECT_GE(id, 10000u);
  EXPECT_EQ(MenuItem::FromId(ids[2]), menu->Item_Get(2));
  // The higher place goes first, so that index 1 still means the second entry afterwards. Freed
  // ids are then ids[3] and ids[1], in that order.
  menu->RemoveAt(3);
  menu->RemoveAt(1);
  // A freed id must no longer lead to the removed entry.
  EXPECT_EQ(MenuItem::FromId(ids[3]), nullptr);
  // The id freed last is handed out first: ids[1] returns before ids[3].
  EXPECT_EQ(menu->AddItem(3, L"y")->Id_Get(), ids[1]);
  EXPECT_EQ(menu->AddItem(4, L"z")->Id_Get(), ids[3]);
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 5);
  EXPECT_EQ(menu->Item_Get(3)->Position_Get(), 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MenuItem::FromId(menu->Item_Get(i)->Id_Get()), menu->Item_Get(i));
}

// A fresh source starts at 10000: shown in a program of its own, where no entry was made before.
TEST(MenuIds, AFreshProgramStartsAt10000) {
  // Ids are counted for the whole program and other tests use them up, so the first value can be
  // checked only in a process that runs this test alone. The environment variable marks that run.
  if (!getenv("KORV_MENU_ID_RUN")) GTEST_SKIP() << "checked by the test's second run";
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  // A menu takes an id for itself, so its first entry gets the next one.
  EXPECT_EQ(menu->Id_Get(), 10000u);
  EXPECT_EQ(menu->AddItem(0, L"x")->Id_Get(), 10001u);
}

TEST(MenuEntries, BarEntriesAreStringsTheirMenusOwnerDrawn) {
  RefPtr<FormMenu> bar = Own(new FormMenu());
  SubMenu* file = bar->AddSubMenu(0, L"&File");
  MenuItem* open = file->AddItem(0, L"&Open");
  MenuItem* blank = file->AddItem(1, L"");
  file->AddSeparator(2);
  // The bar and the entries directly on it are drawn by Windows; ownership of the drawing starts
  // one level below.
  EXPECT_FALSE(bar->IsOwnerDrawn());
  EXPECT_FALSE(file->IsOwnerDrawn());
  EXPECT_TRUE(open->IsOwnerDrawn());

  // Reads an entry back from Win32 by its position, so the checks see what Windows has stored and
  // not what the classes believe.
  auto info = [](HMENU menu, int position) {
    MENUITEMINFOW i{};
    i.cbSize = sizeof(i);
    i.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &i));
    return i;
  };
  wchar_t text[32] = {};
  MENUITEMINFOW onBar = info(bar->Handle(), 0);
  EXPECT_EQ(onBar.fType & MFT_OWNERDRAW, 0u);
  EXPECT_EQ(onBar.hSubMenu, file->Handle());
  EXPECT_EQ(onBar.wID, file->Id_Get());
  EXPECT_EQ(GetMenuStringW(bar->Handle(), 0, text, 32, MF_BYPOSITION), 5);
  EXPECT_STREQ(text, L"&File");

  // Below the bar: owner-drawn, with the entry as item data and no menu string of its own, so the
  // letters typed reach the router.
  MENUITEMINFOW drawn = info(file->Handle(), 0);
  EXPECT_NE(drawn.fType & MFT_OWNERDRAW, 0u);
  EXPECT_EQ(drawn.dwItemData, reinterpret_cast<ULONG_PTR>(open));
  // A length of 0 means that Windows has no text for the entry. With one, it would match typed
  // letters itself and WM_MENUCHAR would not be sent.
  EXPECT_EQ(GetMenuStringW(file->Handle(), 0, text, 32, MF_BYPOSITION), 0);
  // An entry whose text stays empty stays as it was inserted.
  EXPECT_EQ(info(file->Handle(), 1).fType & MFT_OWNERDRAW, 0u);
  EXPECT_NE(info(file->Handle(), 2).fType & MFT_SEPARATOR, 0u);
  // The first text that is not empty turns the plain entry into an owner-drawn one.
  blank->Text_Set(L"&Blank");
  EXPECT_NE(info(file->Handle(), 1).fType & MFT_OWNERDRAW, 0u);

  // A caption change of a sub-menu entry keeps its sub-menu, id and item data.
  RefPtr<PopupMenu> popup = Own(new PopupMenu());
  SubMenu* sub = popup->AddSubMenu(0, L"&Sub");
  sub->AddItem(0, L"Inner");
  // Remembered before the caption changes, because the same Win32 menu must still be attached
  // afterwards, alive and with its one entry.
  HMENU subHandle = sub->Handle();
  sub->Text_Set(L"&Renamed");
  MENUITEMINFOW kept = info(popup->Handle(), 0);
  EXPECT_EQ(kept.hSubMenu, subHandle);
  EXPECT_TRUE(IsMenu(subHandle));
  EXPECT_EQ(GetMenuItemCount(subHandle), 1);
  EXPECT_EQ(kept.wID, sub->Id_Get());
  EXPECT_EQ(kept.dwItemData, reinterpret_cast<ULONG_PTR>(sub));
  // The way back from handle to object, which the router needs for messages that carry a menu
  // handle, must survive the change as well.
  EXPECT_EQ(SubMenu::FromHandle(subHandle), sub);

  // Enabled greys the Win32 entry.
  open->Enabled_Set(false);
  EXPECT_NE(GetMenuState(file->Handle(), 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  open->Enabled_Set(true);
  EXPECT_EQ(GetMenuState(file->Handle(), 0, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST(MenuEntries, TenCaptionChangesOnABarGiveOneBarChanged) {
  RefPtr<FormMenu> bar = Own(new FormMenu());
  std::vector<SubMenu*> menus;
  for (int i = 0; i < 10; ++i) menus.push_back(bar->AddSubMenu(i, L"m"));
  RefPtr<Counter> counter = Own(new Counter());
  bar->BarChanged.Listeners.Bind(counter.Get(), &Counter::On);
  // Adding the ten menus may have announced changes too. They are let through and the count is set
  // back, so that only the caption changes are measured.
  testsupport::PumpWaiting();
  counter->count = 0;
  for (int i = 0; i < 10; ++i) menus[i]->Text_Set(String(L"&Menu ").Concat(IntToString(i)));
  // Nothing is announced during the loop itself; the notice waits for the message queue, which
  // lets ten changes share one.
  EXPECT_EQ(counter->count, 0);
  // Waits for the first notice; the pump after it gives a surplus second one the chance to show up
  // before the count is compared.
  testsupport::PumpUntil([&] { return counter->count > 0; });
  testsupport::PumpWaiting();
  EXPECT_EQ(counter->count, 1);
  // An equal caption changes nothing.
  menus[0]->Text_Set(L"&Menu 0");
  // Menu 0 already has this caption from the loop, so the count must stay at 1.
  testsupport::PumpWaiting();
  EXPECT_EQ(counter->count, 1);
}

// Measures in the way the menu is expected to: with the default GUI font, on one line, with the &
// taken as a mark and not as a character. DT_CALCRECT only computes and draws nothing.
int TextWidthOf(const wchar_t* text) {
  HDC dc = ScreenMeasureDc();
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  DrawTextExW(dc, const_cast<wchar_t*>(text), -1, &r, DT_CALCRECT | DT_SINGLELINE, nullptr);
  // The device context is not released here, so its former font is put back for the next user.
  SelectObject(dc, old);
  return r.right;
}

TEST(MenuMeasure, EveryEntryTheWidestCaptionPlusBoxAndHotkey) {
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  MenuItem* a = menu->AddItem(0, L"&Open");
  MenuItem* b = menu->AddItem(1, L"A much longer caption");
  // The widths are computed when the menu opens, so this must come before WM_MEASUREITEM is sent
  // for its entries.
  menutest::InitPopup(menu);
  int widest = TextWidthOf(L"A much longer caption");
  EXPECT_EQ(menu->TextWidth, widest);
  EXPECT_EQ(menu->HotkeyWidth, 0);
  // Both entries report the same width, although "&Open" is much shorter: the menu is as wide as
  // its widest caption plus 37 pixels.
  for (MenuItem* item : {a, b}) {
    MEASUREITEMSTRUCT m = menutest::Measured(item);
    EXPECT_EQ(static_cast<int>(m.itemWidth), widest + 37);
    EXPECT_EQ(m.itemHeight, 21u);
  }

  a->Hotkey_Set(Hotkey(VK_DELETE, false, false, true));
  menutest::InitPopup(menu);
  // The last flag of Hotkey is Shift, as the expected text shows. The menu must be opened again
  // after the change for the new width to count.
  EXPECT_EQ(menu->HotkeyWidth, TextWidthOf(L"SHIFT+Delete"));
  // The hotkey column widens every entry, also the one without a hotkey, and the fixed part grows
  // from 37 to 47.
  for (MenuItem* item : {a, b})
    EXPECT_EQ(static_cast<int>(menutest::Measured(item).itemWidth), widest + menu->HotkeyWidth + 47);
}

TEST(MenuChar, TheFirstEntryMarkingTheLetterInEitherCase) {
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  menu->AddItem(0, L"Plain entry");
  menu->AddItem(1, L"&File");
  // A disabled entry is still found by its letter, but only selected (MNC_SELECT), not executed.
  menu->AddItem(2, L"&Edit")->Enabled_Set(false);
  menu->AddItem(3, L"S&ave as");
  // The marked letter need not come first: here it is the a, and a typed A finds it at place 3.
  menu->AddItem(4, L"&file again");
  // Also marks f, but place 1 comes earlier and wins.
  struct Case {
    wchar_t typed;
    LRESULT expected;
  } cases[] = {
      {L'f', MAKELRESULT(1, MNC_EXECUTE)}, {L'F', MAKELRESULT(1, MNC_EXECUTE)}, {L'e', MAKELRESULT(2, MNC_SELECT)},
      {L'A', MAKELRESULT(3, MNC_EXECUTE)}, {L'p', 0},                            {L'x', 0},
  };
  // 'p' gives 0 although "Plain entry" starts with it, because only a letter marked with & counts;
  // 'x' is marked nowhere.
  for (const Case& c : cases) EXPECT_EQ(menutest::MenuChar(menu, c.typed), c.expected) << static_cast<char>(c.typed);
  // A menu the router does not know is not answered.
  HMENU foreign = CreatePopupMenu();
  // The handle belongs to no menu object, so 0 is returned and Windows applies its own handling.
  EXPECT_EQ(MenuItem::HandleMenuMessage(WM_MENUCHAR, L'f', reinterpret_cast<LPARAM>(foreign)), 0);
  DestroyMenu(foreign);
}

// Records choices reaching a menu, in order.
class Clicks : public Object {
public:
  void On(Object*& sender, MenuEventArgs& args) {
    // Sender and entry are kept together, since the same choice reaches several menus and only the
    // sender differs.
    log.push_back({static_cast<SubMenu*>(sender), args.Item});
  }
  std::vector<std::pair<SubMenu*, MenuItem*>> log;
};

TEST(MenuRouter, ACommandReachesEveryMenuUpToTheRootNearestFirst) {
  RefPtr<PopupMenu> root = Own(new PopupMenu());
  SubMenu* sub = root->AddSubMenu(0, L"&Sub");
  MenuItem* leaf = sub->AddItem(0, L"&Leaf");
  RefPtr<Clicks> clicks = Own(new Clicks());
  root->ItemClicked.Bind(clicks.Get(), &Clicks::On);
  sub->ItemClicked.Bind(clicks.Get(), &Clicks::On);
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(leaf->Id_Get(), 0), 0);
  // One choice, two notices: first the menu that holds the entry, then the root above it, both
  // naming the same leaf.
  ASSERT_EQ(clicks->log.size(), 2u);
  EXPECT_EQ(clicks->log[0].first, sub);
  EXPECT_EQ(clicks->log[1].first, root.Get());
  EXPECT_EQ(clicks->log[1].second, leaf);
  // An entry without a tag has no command; null is accepted too and gives the same answer.
  EXPECT_EQ(MenuItem::CommandIdOf(leaf), CmdType::None);
  EXPECT_EQ(MenuItem::CommandIdOf(nullptr), CmdType::None);
}

// Records the menu messages that reach one entry.
class Listening : public PopupMenu {
public:
  void OnMenuMessage(UINT message, WPARAM, LPARAM) override { messages.push_back(message); }
  void OnSubMenuPopup(SubMenu* menu) override {
    opened.push_back(menu);
    // The base class is still called, so recording does not replace the normal handling of an
    // opening menu.
    PopupMenu::OnSubMenuPopup(menu);
  }
  void OnSelect() override { ++selected; }
  std::vector<UINT> messages;
  std::vector<SubMenu*> opened;
  int selected = 0;
};

TEST(MenuRouter, WhatFindsNoEntryGoesToEveryEntryAndClosingIsAnnounced) {
  RefPtr<Listening> menu = Own(new Listening());
  SubMenu* sub = menu->AddSubMenu(0, L"&Sub");
  RefPtr<Counter> closed = Own(new Counter());
  // This event belongs to the whole program and not to one menu, so the counter must be unbound at
  // the end of the test.
  MenuItem::MenusClosed().Bind(closed.Get(), &Counter::On);

  // The root is told of every sub-menu of its tree that opens.
  menutest::InitPopup(sub);
  // Opening the root itself is reported to it as well, as the second of the two notices.
  menutest::InitPopup(menu);
  ASSERT_EQ(menu->opened.size(), 2u);
  EXPECT_EQ(menu->opened[0], sub);
  EXPECT_EQ(menu->opened[1], menu.Get());

  // No entry has this id, so the message goes to OnMenuMessage of the entries and becomes the
  // first one recorded.
  MenuItem::HandleMenuMessage(WM_COMMAND, MAKEWPARAM(42, 0), 0);  // a shell entry's id
  HMENU foreign = CreatePopupMenu();
  MenuItem::HandleMenuMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(foreign), 0);
  DestroyMenu(foreign);
  // Flags of 0xFFFF with no menu handle are how Windows says that a menu has closed. It raises the
  // event but is not passed on to the entries.
  MenuItem::HandleMenuMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the loop ended
  EXPECT_EQ(closed->count, 1);
  // The menu is known and only the letter is not, so this message does not reach the entries
  // either.
  MenuItem::HandleMenuMessage(WM_MENUCHAR, L'q', reinterpret_cast<LPARAM>(menu->Handle()));
  // A selection names an entry by id, or a sub-menu entry by its place in its menu.
  MenuItem::HandleMenuMessage(WM_MENUSELECT, MAKEWPARAM(menu->Id_Get(), MF_HILITE), 0);
  EXPECT_EQ(menu->selected, 1);
  // With MF_POPUP the low word is a place and not an id: 0 is the entry at the top, here the
  // sub-menu.
  MenuItem::HandleMenuMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(menu->Handle()));
  EXPECT_EQ(menu->messages.size(), 2u) << "the sub-menu entry at place 0 took the selection";
  MenuItem::HandleMenuMessage(WM_MENUSELECT, MAKEWPARAM(77, MF_HILITE), 0);  // a shell entry's
  // Only three messages found no target: the strange command, the strange menu and the strange
  // selection. The closing, the letter and the two matched selections are not among them.
  ASSERT_EQ(menu->messages.size(), 3u);
  EXPECT_EQ(menu->messages[0], static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(menu->messages[1], static_cast<UINT>(WM_INITMENUPOPUP));
  EXPECT_EQ(menu->messages[2], static_cast<UINT>(WM_MENUSELECT));
  MenuItem::MenusClosed().Unbind(closed.Get());
}

TEST(MenuClear, RemovesForeignEntriesAndSubMenusButDeletesNoBitmap) {
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  SubMenu* own = menu->AddSubMenu(0, L"&Own");
  HMENU ownHandle = own->Handle();
  menu->AddItem(1, L"Entry");
  // What the shell merges: entries at the top, a bitmap on one, a sub-menu of its own.
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  // Made outside the menu classes, so no menu object knows it; Clear can find it only through
  // Win32.
  HMENU shellSub = CreatePopupMenu();
  AppendMenuW(shellSub, MF_STRING, 7, L"Deep");
  MENUITEMINFOW withBitmap{};
  withBitmap.cbSize = sizeof(withBitmap);
  withBitmap.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP;
  withBitmap.wID = 5;
  withBitmap.dwTypeData = const_cast<wchar_t*>(L"Shell entry");
  withBitmap.hbmpItem = picture;
  // The three foreign entries go to places 0, 1 and 2, which pushes the two own ones to 3 and 4. A
  // place counted from the list of own entries alone would be wrong from here on.
  InsertMenuItemW(menu->Handle(), 0, TRUE, &withBitmap);
  InsertMenuW(menu->Handle(), 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(shellSub), L"Shell sub");
  InsertMenuW(menu->Handle(), 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu->Handle()), 5);
  // The own entries still find their places behind the foreign ones.
  EXPECT_EQ(own->Position_Get(), 3);

  // Clearing has to empty the Win32 menu as well as the list of entries, or the foreign ones would
  // still be there at the next opening.
  menu->Clear();
  EXPECT_EQ(menu->Count_Get(), 0);
  EXPECT_EQ(GetMenuItemCount(menu->Handle()), 0);
  // Taking an entry out does not by itself destroy the menu attached to it; this one would be left
  // over if Clear only removed the entries.
  EXPECT_FALSE(IsMenu(shellSub));
  EXPECT_FALSE(IsMenu(ownHandle));  // destroyed with its entry
  BITMAP b{};
  // GetObjectW returns the size of the structure for a live bitmap and 0 for a deleted one, so
  // this shows that Clear left the picture alone.
  EXPECT_EQ(GetObjectW(picture, sizeof(b), &b), static_cast<int>(sizeof(b)));  // still ours to delete
  DeleteObject(picture);
}

TEST(MenuPaint, DrawItemIntoAMemoryDc) {
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  MenuItem* item = menu->AddItem(0, L"&Copy");
  item->Image_Set(LoadGuiImage(130));
  item->Hotkey_Set(Hotkey(VK_F5, false, false, false));
  // Opening computes the column widths that the measuring relies on, and the measured size is then
  // used for the bitmap drawn into.
  menutest::InitPopup(menu);
  MEASUREITEMSTRUCT m = menutest::Measured(item);
  int w = static_cast<int>(m.itemWidth), h = static_cast<int>(m.itemHeight);

  DC screen(ScreenMeasureDc());
  // The same entry is drawn plain and selected, each time into a new bitmap, so nothing is left
  // from the first round.
  for (bool selected : {false, true}) {
    DibMemDc target;
    ASSERT_TRUE(target.Create(&screen, w, h));
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_MENU;
    d.itemID = item->Id_Get();
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = selected ? ODS_SELECTED : 0;
    d.hDC = target.Handle_Get();
    d.rcItem = RECT{0, 0, w, h};
    MenuItem::HandleMenuMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    COLORREF background = selected ? RGB(10, 36, 106) : GetSysColor(COLOR_MENU);
    // A point near the upper right corner, clear of any text, shows that the background fills the
    // entry.
    EXPECT_EQ(target.GetPixel(w - 3, 1), background);
    EXPECT_EQ(target.GetPixel(23, h / 2), background);  // between the image box and the caption
    // The picture sits in the image box; something of the caption and the hotkey text is drawn.
    int inked = 0, hotkeyInk = 0;
    // Pixels differing from the background count as ink. Those in the last 40 columns belong to
    // the hotkey text and the rest to the caption, so neither can make up for the other if it is
    // missing.
    for (int x = 27; x < w - 10; ++x)
      for (int y = 3; y < h; ++y)
        if (target.GetPixel(x, y) != background) (x > w - 40 ? hotkeyInk : inked)++;
    EXPECT_GT(inked, 10);
    EXPECT_GT(hotkeyInk, 5);
    int picture = 0;
    // Columns 4 to 19 cover the image box; more than 20 differing pixels mean that a picture was
    // drawn there.
    for (int x = 4; x < 20; ++x)
      for (int y = 2; y < h - 2; ++y)
        if (target.GetPixel(x, y) != background) ++picture;
    EXPECT_GT(picture, 20);
  }
}

TEST(MenuPaint, ATrackedPopupWithImagesHotkeysACheckedAndADisabledEntry) {
  RefPtr<CmdList> commands = commandtest::NewList();
  RefPtr<Form> owner = menutest::ShownForm();
  RefPtr<PopupMenu> menu = Own(new PopupMenu());
  for (CmdType id : {CmdType::Copy, CmdType::Move, CmdType::Rename, CmdType::DelToBin, CmdType::FileViewList,
                     CmdType::FileViewDetails}) {
    Command* command = commands->FindById(id);
    // The current count as the position puts each entry at the end.
    MenuItem* item = menu->AddItem(menu->Count_Get(), command->Caption_Get());
    item->Image_Set(&command->Image_Get());
    item->Hotkey_Set(command->Hotkey_Get());
    // The tag is what CommandIdOf reads, as the check on the first entry confirms.
    item->Tag.Assign(command);
  }
  menu->AddSeparator(menu->Count_Get());
  SubMenu* sub = menu->AddSubMenu(menu->Count_Get(), L"&Select");
  sub->AddItem(0, L"Select &all");
  menu->AddItem(menu->Count_Get(), L"&Status Bar")->Checked_Set(true);
  // Index 2 is the third command of the list above; the entries added later come behind and do not
  // move it.
  menu->Item_Get(2)->Enabled_Set(false);   // Rename
  menu->Item_Get(4)->Checked_Set(true);    // List, with its picture
  EXPECT_EQ(MenuItem::CommandIdOf(menu->Item_Get(0)), CmdType::Copy);

  SIZE size{};
  // The menu really opens on the screen here, and the call returns once the capture has closed it.
  ASSERT_TRUE(menutest::TrackAndCapture(menu, owner->Handle_Get(), L"controls-popup-menu", &size));
  // Nine entries of 21 pixels and a separator, plus the frame.
  EXPECT_GE(size.cy, 8 * 21);
  // The window must be at least as wide as an entry with a hotkey: the caption column, the hotkey
  // column and the 47 fixed pixels.
  EXPECT_GT(size.cx, menu->TextWidth + menu->HotkeyWidth + 47 - 1);
  owner.Release();
  testsupport::PumpWaiting();
}

}  // namespace
