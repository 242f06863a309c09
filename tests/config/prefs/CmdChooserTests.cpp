// The command chooser run modally for real on the settings' command list: the filter's rows and
// their order, unlisted commands never shown, the selection kept across categories, a double click
// and OK that need a row.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "../../controls/ControlShots.h"
#include "config/prefs/CmdChooser.h"
#include "config/sections/GuiConfig.h"
#include "tests/config/prefs/ModalRun.h"
#include "tests/shell/MainFormFixture.h"

using prefstest::RunModal;

namespace {

class CmdChooserTest : public MainFormFixture {};

// Drops every ampersand and lowers the case, so captions compare without access key marks: "&Copy"
// gives "copy". A null Text() gives an empty string, because the loop tests the pointer before
// reading it.
std::wstring Plain(const String& caption) {
  std::wstring out;
  for (const wchar_t* p = caption.Text(); p && *p; ++p)
    if (*p != L'&') out += static_cast<wchar_t>(std::towlower(*p));
  return out;
}

// Reads the rows through the command each one holds, then checks that the painted text says the
// same. A row holding something else comes out as "?", which no plain caption is expected to
// equal, so it shows up as a mismatch.
std::vector<std::wstring> Rows(CmdChooser* chooser) {
  std::vector<std::wstring> rows;
  ListView* view = chooser->View_Get();
  for (int i = 0; i < view->Items.Count_Get(); ++i) {
    auto* command = dynamic_cast<Command*>(view->Items[i]->Data.Get());
    rows.push_back(command ? Plain(command->Caption_Get()) : L"?");
    // The row shows what it holds.
    wchar_t text[128] = {};
    ListView_GetItemText(view->Handle_Get(), i, 0, text, 128);
    EXPECT_EQ(rows.back(), Plain(String(text))) << "row " << i;
  }
  return rows;
}

// Pumps after the text is set, so that the rows are read only once the pending messages have run.
void SetFilter(CmdChooser* chooser, const wchar_t* text) {
  chooser->FilterBox_Get()->SetText(text);
  testsupport::PumpUntilIdle();
}

// Gives the row under the present filter and category, or -1 when the command has none. The number
// goes stale as soon as either changes, so callers look it up again.
int RowOf(CmdChooser* chooser, CmdType id) {
  ListView* view = chooser->View_Get();
  for (int i = 0; i < view->Items.Count_Get(); ++i) {
    auto* command = dynamic_cast<Command*>(view->Items[i]->Data.Get());
    if (command && command->Id_Get() == id) return i;
  }
  return -1;
}

TEST_F(CmdChooserTest, FilterShowsTheListedCommandsOfTheCategoryInOrder) {
  CmdList* list = GuiConfig::Instance()->CommandList.Get();
  struct Case {
    const wchar_t* filter;
    bool (*keeps)(const std::wstring& caption);
  };
  // The predicates get captions already lowered by Plain, so they test lower case even where the
  // filter has capitals. "copy" may stand anywhere, "Copy*" only at the start, blanks keep every
  // listed command, and "[ms]*" wants m or s as the first letter.
  const Case cases[] = {
      {L"copy", [](const std::wstring& c) { return c.find(L"copy") != std::wstring::npos; }},
      {L"Copy*", [](const std::wstring& c) { return c.rfind(L"copy", 0) == 0; }},
      {L"   ", [](const std::wstring&) { return true; }},
      {L"[ms]*", [](const std::wstring& c) { return !c.empty() && (c[0] == L'm' || c[0] == L's'); }},
  };
  int unlisted = 0;
  for (int i = 0; i < list->All.Count_Get(); ++i) unlisted += list->All.Item_Get(i)->Listed_Get() ? 0 : 1;
  // Without an unlisted command the loop further down would pass with nothing to check.
  ASSERT_GT(unlisted, 0) << "the list has commands that are never offered";

  RefPtr<CmdChooser> chooser;
  chooser.Attach(new CmdChooser());
  chooser->Commands = list;
  int result = RunModal(chooser, nullptr, [&] {
    EXPECT_EQ(list->Categories_Get().Count_Get(), chooser->Categories_Get()->Items.Count_Get());
    // The expected rows below are taken from the whole list with no regard to category, so the
    // first category has to be the one in force.
    EXPECT_EQ(0, chooser->Categories_Get()->SelectedIndex());
    for (const Case& c : cases) {
      SetFilter(chooser, c.filter);
      std::vector<std::wstring> expected;
      for (int i = 0; i < list->All.Count_Get(); ++i) {
        Command* command = list->All.Item_Get(i);
        std::wstring caption = Plain(command->Caption_Get());
        if (command->Listed_Get() && c.keeps(caption)) expected.push_back(caption);
      }
      // An empty expectation would also match a list that shows nothing, so each filter must keep
      // at least one command.
      EXPECT_FALSE(expected.empty()) << "filter '" << std::string(c.filter, c.filter + wcslen(c.filter)) << "'";
      EXPECT_EQ(expected, Rows(chooser)) << "filter '" << std::string(c.filter, c.filter + wcslen(c.filter)) << "'";
    }
    for (int i = 0; i < list->All.Count_Get(); ++i) {
      if (!list->All.Item_Get(i)->Listed_Get()) {
        EXPECT_LT(RowOf(chooser, list->All.Item_Get(i)->Id_Get()), 0);
      }
    }
    DibMemDc shot;
    // The last case left "[ms]*" in the box, which hides Copy. Clearing it gives RowOf a row to
    // select for the picture.
    SetFilter(chooser, L"");
    chooser->View_Get()->SelectedIndex_Set(RowOf(chooser, CmdType::Copy));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(controltest::ShootClient(chooser->Handle_Get(), shot, L"config-cmdchooser.png"));
    prefstest::Press(chooser->CancelButton->Handle_Get());
  });
  EXPECT_EQ(IDCANCEL, result);
  // Copy was selected when Cancel was pressed, so a null here shows that cancelling drops the
  // selection.
  EXPECT_EQ(nullptr, chooser->Chosen_Get());
}

TEST_F(CmdChooserTest, SelectionSurvivesACategoryAndOkNeedsARow) {
  CmdList* list = GuiConfig::Instance()->CommandList.Get();
  RefPtr<CmdChooser> chooser;
  chooser.Attach(new CmdChooser());
  chooser->Commands = list;
  int result = RunModal(chooser, nullptr, [&] {
    HWND ok = chooser->OkButton->Handle_Get();
    // No row is selected when the dialog opens, so OK starts out disabled.
    EXPECT_FALSE(IsWindowEnabled(ok));
    // Enter without a row ends nothing.
    SendMessageW(chooser->Handle_Get(), WM_COMMAND, IDOK, 0);
    testsupport::PumpUntilIdle();
    ASSERT_NE(nullptr, chooser->Handle_Get());

    chooser->View_Get()->SelectedIndex_Set(RowOf(chooser, CmdType::Copy));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(IsWindowEnabled(ok));
    chooser->Categories_Get()->SelectedIndex_Set(1);  // the file operations, Copy among them
    chooser->Categories_Get()->CheckSelection();
    testsupport::PumpUntilIdle();
    // Looked up afresh because Copy may sit on another row in the shorter list: the selection has
    // to follow the command, not the row number.
    int row = RowOf(chooser, CmdType::Copy);
    ASSERT_GE(row, 0);
    EXPECT_EQ(row, chooser->View_Get()->SelectedIndex());
    // Shows that the category really narrowed the list. Otherwise a kept selection would prove
    // nothing.
    EXPECT_LT(RowOf(chooser, CmdType::Refresh), 0);

    SetFilter(chooser, L"no command is called this");
    EXPECT_EQ(0, chooser->View_Get()->Items.Count_Get());
    // With no rows left there is nothing to choose, so OK goes back to disabled.
    EXPECT_FALSE(IsWindowEnabled(ok));
    // Brings the rows back, but category 1 is still in force, so Move must belong to it for the
    // lookup below to succeed.
    SetFilter(chooser, L"");

    // A double click on a row ends the dialog with that row's command.
    int move = RowOf(chooser, CmdType::Move);
    ASSERT_GE(move, 0);
    RECT r = chooser->View_Get()->Items[move]->GetRect();
    // The middle of the row, in the view's client coordinates, as mouse messages carry them.
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    HWND view = chooser->View_Get()->Handle_Get();
    // The four messages follow the order Windows uses for a double click: down, up, double click,
    // up. The pump between the two clicks lets the first one finish its work.
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(view, WM_LBUTTONUP, 0, at);
    testsupport::PumpUntilIdle();
    SendMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(view, WM_LBUTTONUP, 0, at);
  });
  // The body never presses OK, and the earlier IDOK was shown to end nothing, so this result comes
  // from the double click.
  EXPECT_EQ(IDOK, result);
  ASSERT_NE(nullptr, chooser->Chosen_Get());
  EXPECT_EQ(CmdType::Move, chooser->Chosen_Get()->Id_Get());
}

}  // namespace
