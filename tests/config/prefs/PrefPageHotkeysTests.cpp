// The Hotkeys page over the real main window: the selected command's hotkey edited and stored by
// the page's own Apply into the copy, a key held by another command moved only when the user
// agrees, a key Windows keeps refused, and after OK the new key runs its command in the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../controls/ControlShots.h"
#include "config/prefs/PrefPageHotkeys.h"
#include "controls/commands/MenuItemConfig.h"
#include "shell/MainMenu.h"
#include "tests/config/prefs/PrefsFixture.h"

namespace {

// Zero-based index handed to ShowPage. It depends on the order of the dialog's pages.
constexpr int HotkeysPage = 5;

class PrefPageHotkeysTest : public PrefsFixture {
protected:
  // Null when the page at that index is of another type, so each test asserts the result before
  // using it.
  static PrefPageHotkeys* ShowHotkeys(PreferencesDlg* dialog) {
    return dynamic_cast<PrefPageHotkeys*>(ShowPage(dialog, HotkeysPage));
  }
  // Picks the entry the way a user's choice in the drop-down does.
  static void Pick(ComboBox* combo, int index) {
    HWND box = combo->Handle_Get();
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would
    // cause is sent by hand.
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    testsupport::PumpUntilIdle();
  }
  // The drop-down holds listed commands only, so the entry is the number of listed commands before
  // the wanted one, not its index in the list. With a listed, an unlisted and then the wanted
  // command, the list index is 2 but the entry is 1.
  static void PickCommand(PrefPageHotkeys* page, CmdType id) {
    CmdList* list = page->Commands->CmdList_Get();
    int entry = -1, at = 0;
    for (int i = 0; i < list->Count_Get(); ++i) {
      auto* command = dynamic_cast<Command*>(list->Item_Get(i));
      if (!command->Listed_Get()) continue;
      if (command->Id_Get() == id) entry = at;
      ++at;
    }
    ASSERT_GE(entry, 0);
    Pick(page->Commands->Box->Combo.Get(), entry);
    // Reads the choice back, so a drop-down in another order than the list fails here instead of
    // the test editing the wrong command.
    ASSERT_EQ(id, page->Commands->SelectedCommand()->Id_Get());
  }
  // Finds the entry by the virtual key stored with it, not by its text. Key 0 is looked up in the
  // same way, so "no key" needs an entry of its own.
  static void PickKey(PrefPageHotkeys* page, uint32_t key) {
    ComboBox* combo = page->Keys->Key->Box.Get();
    for (int i = 0; i < combo->Items.Count_Get(); ++i) {
      auto* info = dynamic_cast<KeyList::KeyInfo*>(combo->Items[i]->Data_Get());
      if (info && info->VirtualKey == static_cast<int>(key)) return Pick(combo, i);
    }
    ADD_FAILURE() << "no key " << key;
  }
  // Sets only what the page shows; nothing is stored until the page's Apply is clicked. A click
  // toggles a box, so just the boxes that differ are clicked: going from Ctrl+R to Ctrl+Shift+R
  // clicks Shift alone.
  static void ShowHotkey(PrefPageHotkeys* page, const Hotkey& key) {
    PickKey(page, key.Key);
    HotkeySelector* keys = page->Keys.Get();
    for (auto [box, on] : {std::pair<CheckBox*, bool>{keys->CtrlBox.Get(), key.Ctrl}, {keys->AltBox.Get(), key.Alt},
                           {keys->ShiftBox.Get(), key.Shift}}) {
      if (Checked(box->Handle_Get()) != on) Click(box->Handle_Get());
    }
  }
  // This is the page's own button, which stores the shown key into the copy. ApplyEnabled asks
  // about the dialog's button, which reacts to a changed copy, and the tests tell the two apart.
  static bool PageApplyEnabled(PrefPageHotkeys* page) { return IsWindowEnabled(page->Apply->Handle_Get()) != 0; }
  // Takes the configuration as an argument so that the same command can be compared in the copy
  // and in the live settings.
  static Command* CommandOf(GuiConfig* config, CmdType id) { return config->CommandList->FindById(id); }
};

TEST_F(PrefPageHotkeysTest, ThePageStoresTheShownHotkeyInTheCopyOnlyOnItsApply) {
  GuiConfig* live = GuiConfig::Instance();
  WithPrefs([&](PreferencesDlg* dialog) {
    PrefPageHotkeys* page = ShowHotkeys(dialog);
    ASSERT_NE(nullptr, page);
    GuiConfig* copy = dialog->Copy_Get();
    Command* first = page->Commands->SelectedCommand();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(copy->CommandList.Get(), page->Commands->CmdList_Get());
    EXPECT_EQ(copy->CommandList->FindById(first->Id_Get()), first) << "the box holds the copy's commands";
    EXPECT_TRUE(page->Keys->Hotkey_Get() == first->Hotkey_Get());
    EXPECT_FALSE(PageApplyEnabled(page));
    // Listed commands only, in the list's order.
    std::vector<std::wstring> expected, entries;
    for (int i = 0; i < copy->CommandList->Count_Get(); ++i) {
      auto* command = dynamic_cast<Command*>(copy->CommandList->Item_Get(i));
      String caption = command->Caption_Get();
      caption.RemoveAll(L'&');
      if (command->Listed_Get()) expected.push_back(caption.Text() ? caption.Text() : L"");
    }
    for (int e = 0; e < page->Commands->Box->Items.Count_Get(); ++e)
      entries.push_back(page->Commands->Box->Items[e]->Text.Text() ? page->Commands->Box->Items[e]->Text.Text() : L"");
    EXPECT_EQ(expected, entries);
    // Fewer entries than commands proves that the list had unlisted ones to leave out.
    EXPECT_LT(expected.size(), static_cast<size_t>(copy->CommandList->Count_Get()));

    // A modifier alone enables the page's Apply; another command drops the edit.
    PickCommand(page, CmdType::Refresh);
    // The arguments are key, Ctrl, Alt, Shift, so this is Ctrl+R.
    EXPECT_TRUE(page->Keys->Hotkey_Get() == Hotkey('R', true, false, false));
    Click(page->Keys->ShiftBox->Handle_Get());
    EXPECT_TRUE(PageApplyEnabled(page));
    PickCommand(page, CmdType::Copy);
    // Choosing Copy loads its own F5 in place of the shown key, so the Shift tick is gone and
    // there is nothing to store.
    EXPECT_FALSE(PageApplyEnabled(page));
    EXPECT_TRUE(page->Keys->Hotkey_Get() == Hotkey(VK_F5, false, false, false));

    // The same key again stores nothing.
    PickCommand(page, CmdType::Refresh);
    Click(page->Keys->ShiftBox->Handle_Get());
    Click(page->Keys->ShiftBox->Handle_Get());
    // Two clicks on Shift end at Ctrl+R again. The test does not fix whether the page's Apply is
    // enabled at this point, only that pressing it must leave the dialog's Apply disabled.
    if (PageApplyEnabled(page)) Click(page->Apply->Handle_Get());
    EXPECT_FALSE(ApplyEnabled(dialog));

    // Shift was off after the pair of clicks, so this one makes it Ctrl+Shift+R, a real change.
    Click(page->Keys->ShiftBox->Handle_Get());
    Click(page->Apply->Handle_Get());
    EXPECT_FALSE(PageApplyEnabled(page));
    EXPECT_TRUE(CommandOf(copy, CmdType::Refresh)->Hotkey_Get() == Hotkey('R', true, false, true));
    EXPECT_TRUE(ApplyEnabled(dialog));
    // Checked while the dialog is still open: the page's Apply reaches the copy and leaves the
    // live settings alone.
    EXPECT_TRUE(CommandOf(live, CmdType::Refresh)->Hotkey_Get() == Hotkey('R', true, false, false));

    // No key with a modifier is stored as it is.
    PickCommand(page, CmdType::About);
    // Key 0 with Alt set, a hotkey that has a modifier but no key.
    ShowHotkey(page, Hotkey(0, false, true, false));
    Click(page->Apply->Handle_Get());
    EXPECT_TRUE(CommandOf(copy, CmdType::About)->Hotkey_Get() == Hotkey(0, false, true, false));
  });
  EXPECT_TRUE(CommandOf(live, CmdType::Refresh)->Hotkey_Get() == Hotkey('R', true, false, false)) << "cancelled";
}

TEST_F(PrefPageHotkeysTest, AKeyOfAnotherCommandMovesOnlyWhenTheUserAgrees) {
  struct Case {
    const wchar_t* answer;
    bool moved;
  } const cases[] = {{L"&No", false}, {L"&Yes", true}};
  for (const Case& c : cases) {
    // Each answer gets a dialog and a copy of its own, so a move made for one case stays out of
    // the next and F5 belongs to Copy at the start.
    WithPrefs([&](PreferencesDlg* dialog) {
      PrefPageHotkeys* page = ShowHotkeys(dialog);
      ASSERT_NE(nullptr, page);
      GuiConfig* copy = dialog->Copy_Get();
      PickCommand(page, CmdType::Search);
      ShowHotkey(page, Hotkey(VK_F5, false, false, false));
      prefstest::BoxSeen seen;
      bool shot = false;
      // Armed before the click, because the click on Apply does not come back until the box is
      // closed. The answer runs from a timer inside the box's own loop and fills the locals
      // captured here.
      prefstest::AnswerNextBox(dialog->Handle_Get(), &seen, [&](HWND box) {
        DibMemDc picture;
        shot = controltest::ShootClient(box, picture, L"config-prefs-hotkey-conflict.png");
        HWND button = prefstest::FindByCaption(box, c.answer);
        // Posted rather than sent, so the callback returns before the box starts to close. If the
        // button is not found, the box is told to cancel instead of being left waiting.
        if (button) PostMessageW(button, BM_CLICK, 0, 0);
        else PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      });
      Click(page->Apply->Handle_Get());
      // Without a box the checks below would say nothing about the user's answer, so the case
      // stops here.
      ASSERT_TRUE(seen.shown);
      EXPECT_TRUE(shot);
      EXPECT_TRUE(seen.Holds(L"F5 is the hotkey of \"Copy\". Move it to \"Search\"?"));
      Hotkey f5(VK_F5, false, false, false);
      // Exactly one of the two commands holds F5 afterwards: Copy after No, Search after Yes.
      EXPECT_EQ(c.moved, CommandOf(copy, CmdType::Search)->Hotkey_Get() == f5);
      EXPECT_EQ(!c.moved, CommandOf(copy, CmdType::Copy)->Hotkey_Get() == f5);
      if (c.moved) {
        // Copy ends up with no hotkey at all; it does not get Search's former key in exchange.
        EXPECT_TRUE(CommandOf(copy, CmdType::Copy)->Hotkey_Get().IsEmpty());
      }
      // After No the edit is still waiting to be stored, so Apply stays enabled. After Yes it has
      // been stored and Apply goes off.
      EXPECT_EQ(!c.moved, PageApplyEnabled(page));
      EXPECT_TRUE(page->Keys->Hotkey_Get() == f5) << "the key stays shown";
    });
  }
}

TEST_F(PrefPageHotkeysTest, KeysWindowsKeepsAreRefused) {
  // The last three rows mark the edges of the rule. Ctrl+Tab and Ctrl+Delete lack the Alt of their
  // kept forms and plain Escape lacks a modifier, so all three remain free to use.
  struct Case {
    Hotkey key;
    bool kept;
  } const cases[] = {
      {{VK_TAB, false, true, false}, true},   {{VK_TAB, true, true, false}, true},   {{VK_TAB, false, true, true}, true},
      {{VK_ESCAPE, false, true, false}, true}, {{VK_DELETE, true, true, false}, true}, {{VK_DELETE, true, true, true}, true},
      {{VK_ESCAPE, true, false, false}, true}, {{VK_ESCAPE, true, false, true}, true}, {{VK_TAB, true, false, false}, false},
      {{VK_DELETE, true, false, false}, false}, {{VK_ESCAPE, false, false, false}, false},
  };
  for (const Case& c : cases) {
    String text = c.key.ToText();
    EXPECT_EQ(c.kept, PrefPageHotkeys::IsKeptByWindows(c.key)) << std::string(text.Text(), text.Text() + text.Length_Get());
  }

  WithPrefs([&](PreferencesDlg* dialog) {
    PrefPageHotkeys* page = ShowHotkeys(dialog);
    ASSERT_NE(nullptr, page);
    PickCommand(page, CmdType::Refresh);
    ShowHotkey(page, Hotkey(VK_TAB, false, true, false));
    prefstest::BoxSeen seen;
    // The dialog's own window is passed as the exception. Otherwise the search for a shown dialog
    // could find the preferences dialog and answer that.
    prefstest::AnswerNextBoxWith(dialog->Handle_Get(), &seen, L"OK");
    Click(page->Apply->Handle_Get());
    EXPECT_TRUE(seen.Holds(L"ALT+Tab is kept by Windows and cannot be a hotkey."));
    // The program's plain message box, with the system's one OK button.
    EXPECT_NE(seen.texts.end(), std::find(seen.texts.begin(), seen.texts.end(), std::wstring(L"OK")));
    // The box's own caption is recorded before the texts of its children, so it is the first
    // entry. The empty test avoids indexing into nothing when no box came up.
    EXPECT_EQ(std::wstring(ProgramName().Text()), seen.texts.empty() ? std::wstring() : seen.texts[0]);
    // The refused key leaves Ctrl+R in the copy, and with the copy unchanged the dialog's Apply
    // stays off.
    EXPECT_TRUE(CommandOf(dialog->Copy_Get(), CmdType::Refresh)->Hotkey_Get() == Hotkey('R', true, false, false));
    EXPECT_FALSE(ApplyEnabled(dialog));
  });
}

// After OK the program's key handler and menu know the new key: Ctrl+Shift+R raises Refresh.
TEST_F(PrefPageHotkeysTest, AfterOkTheNewKeyRunsItsCommandAndTheMenuShowsIt) {
  GuiConfig* live = GuiConfig::Instance();
  live->General->SaveSettingsOnExit->Value_Set(true);
  testsupport::PumpUntilIdle();
  WithPrefs([&](PreferencesDlg* dialog) {
    PrefPageHotkeys* page = ShowHotkeys(dialog);
    ASSERT_NE(nullptr, page);
    PickCommand(page, CmdType::Refresh);
    ShowHotkey(page, Hotkey('R', true, false, true));
    Click(page->Apply->Handle_Get());
    Click(dialog->OkButton->Handle_Get());
  });
  Hotkey wanted('R', true, false, true);
  // Asserted because the menu and the key press below can only work once OK has carried the key
  // into the live settings.
  ASSERT_TRUE(CommandOf(live, CmdType::Refresh)->Hotkey_Get() == wanted);

  bool shown = false;
  // Walks the whole menu tree with a stack of submenus still to visit instead of recursion. The
  // order does not matter, since one match anywhere is enough.
  std::vector<SubMenu*> menus{form->MainMenu_Get()};
  while (!menus.empty()) {
    SubMenu* menu = menus.back();
    menus.pop_back();
    for (int i = 0; i < menu->Count_Get(); ++i) {
      auto* node = dynamic_cast<MenuItemConfig*>(menu->Item_Get(i)->Tag.Get());
      // An item is tied to its command through its Tag. Both the command and the shown key must
      // match, so another item with the same key does not count.
      if (node && node->CmdType_Get() == CmdType::Refresh && menu->Item_Get(i)->Hotkey_Get() == wanted) shown = true;
      if (auto* sub = dynamic_cast<SubMenu*>(menu->Item_Get(i))) menus.push_back(sub);
    }
  }
  EXPECT_TRUE(shown) << "the menu shows CTRL+SHIFT+R beside Refresh";

  struct Recorder : public Object {
    std::vector<CmdType> ids;
    void On(Object*&, CommandArgs& args) {
      // The event may arrive without a command, and those are passed over.
      if (args.Command) ids.push_back(args.Command->Id_Get());
    }
  };
  RefPtr<Recorder> recorder;
  recorder.Attach(new Recorder());
  CmdList::Instance()->CommandInvoked.Bind(recorder.Get(), &Recorder::On);
  // SendInput feeds the system's input queue, which goes to the foreground window, so the main
  // window has to be in front first.
  SetForegroundWindow(form->Handle_Get());
  testsupport::PumpUntilIdle();
  INPUT keys[6] = {};
  // The first three entries are presses and the last three releases in reverse order, so both
  // modifiers are down while R is pressed. Index 3 is the release of R, which is why the key-up
  // flag starts there.
  WORD sequence[6] = {VK_CONTROL, VK_SHIFT, 'R', 'R', VK_SHIFT, VK_CONTROL};
  for (int i = 0; i < 6; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = sequence[i];
    keys[i].ki.dwFlags = i >= 3 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(6, keys, sizeof(INPUT));
  testsupport::PumpUntilIdle();
  // The command list outlives this test, so the handler is taken off before the recorder goes
  // away.
  CmdList::Instance()->CommandInvoked.Unbind(recorder.Get());
  // Looks for Refresh among the recorded commands, so another command raised meanwhile does not
  // fail the test.
  EXPECT_NE(recorder->ids.end(), std::find(recorder->ids.begin(), recorder->ids.end(), CmdType::Refresh));
}

}  // namespace
