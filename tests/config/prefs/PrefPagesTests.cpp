// The pages of the preferences dialog over the real main window: every check box flips exactly
// its item of the copy, the dependent boxes and editors follow, the tab title length is clamped
// and written back, and the colour and font editors through the system's own dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../controls/ControlShots.h"
#include "config/prefs/PrefPages.h"
#include "support/Sandbox.h"
#include "tests/config/prefs/PanelAccess.h"
#include "tests/config/prefs/PrefsFixture.h"

using prefstest::FindByCaption;

namespace {

class PrefPagesTest : public PrefsFixture {};

// Collects the bool items depth first, a parent before its children. The order is the same for the
// same tree, so position i in two snapshots taken from one collected list means the same item.
void BoolItems(ConfigItem* item, std::vector<ConfigItemBool*>& out) {
  if (auto* leaf = dynamic_cast<ConfigItemBool*>(item)) out.push_back(leaf);
  for (int i = 0; i < item->Count_Get(); ++i) BoolItems(item->Item_Get(i), out);
}

std::vector<bool> Values(const std::vector<ConfigItemBool*>& items) {
  std::vector<bool> values;
  for (ConfigItemBool* item : items) values.push_back(item->Value_Get());
  return values;
}

// A function of the configuration rather than a pointer to an item, so the table can exist before
// any dialog and be resolved against whichever copy is open. Lambdas without captures convert to
// it.
typedef ConfigItemBool* (*ItemOf)(GuiConfig*);
struct CheckCase {
  int page;
  // Written with its ampersand, since the window text keeps it and FindByCaption compares the
  // whole caption exactly.
  const wchar_t* caption;
  ItemOf item;
};
// Page 5, the hotkeys, has no row here. Neither have the two tool tip boxes that "&Always"
// disables: DependentControlsFollowTheirBoxes looks at those.
const CheckCase CheckCases[] = {
    {0, L"&Allow only one instance at a time", [](GuiConfig* c) { return c->General->AllowOnlyOneInstance.Get(); }},
    {0, L"Minimize to system tray", [](GuiConfig* c) { return c->General->MinimizeToSystemTray.Get(); }},
    {0, L"Save settings on exit", [](GuiConfig* c) { return c->General->SaveSettingsOnExit.Get(); }},
    {1, L"Flat toolbar", [](GuiConfig* c) { return c->Display->FlatToolbar.Get(); }},
    {1, L"Show &Drives Bar", [](GuiConfig* c) { return c->Display->ShowDriveBar.Get(); }},
    {1, L"&Flat drive buttons", [](GuiConfig* c) { return c->Display->FlatDriveButtons.Get(); }},
    {1, L"Show &Status Bar", [](GuiConfig* c) { return c->Display->ShowStatusBar.Get(); }},
    {2, L"Show &system files", [](GuiConfig* c) { return c->FileView->ShowSysFiles.Get(); }},
    {2, L"Show &hidden files", [](GuiConfig* c) { return c->FileView->ShowHidFiles.Get(); }},
    {2, L"Select with &right mouse button (NC mode)", [](GuiConfig* c) { return c->FileView->SelectWithRightButton.Get(); }},
    {2, L"Customizable &popup menu", [](GuiConfig* c) { return c->FileView->CustomPopupMenu.Get(); }},
    {2, L"Refresh On Activate", [](GuiConfig* c) { return c->FileView->RefreshOnActivate.Get(); }},
    {2, L"&Always", [](GuiConfig* c) { return c->FileView->ShowToolTipsAlways.Get(); }},
    {3, L"&Use Defaults", [](GuiConfig* c) { return c->FileView->UseDefaultsColors.Get(); }},
    {4, L"Overwriting files", [](GuiConfig* c) { return c->Confirmation->ConfirmOverwriteFiles.Get(); }},
    {4, L"Overwriting/deleting read-only files", [](GuiConfig* c) { return c->Confirmation->ConfirmOverwriteDelReadOnly.Get(); }},
    {4, L"Overwriting/deleting system or hidden files",
     [](GuiConfig* c) { return c->Confirmation->ConfirmOverwriteDelSystemHidden.Get(); }},
    {4, L"Deleting non-empty directories", [](GuiConfig* c) { return c->Confirmation->ConfirmDelNonEmptyDir.Get(); }},
    {6, L"Close tab on &double click", [](GuiConfig* c) { return c->ToolTabs->CloseTabOnDblClick.Get(); }},
    {6, L"Allow tabs on &multiple lines", [](GuiConfig* c) { return c->ToolTabs->TabsMultiLine.Get(); }},
    {6, L"Maximum &length of tab title:", [](GuiConfig* c) { return c->ToolTabs->LimitTabTitle.Get(); }},
    {7, L"Get confirmation before &running packed file", [](GuiConfig* c) { return c->Archives->ConfirmToRunPackedFile.Get(); }},
};

TEST_F(PrefPagesTest, EachBoxFlipsExactlyItsItemOfTheCopy) {
  // Indexed by page number when the pictures are taken, so the names must stay in the order of the
  // dialog's pages.
  const wchar_t* const shots[] = {L"general", L"display", L"fileview", L"fontscolors", L"confirmation", L"hotkeys",
                                  L"tooltabs", L"archives"};
  WithPrefs([&](PreferencesDlg* dialog) {
    GuiConfig* copy = dialog->Copy_Get();
    std::vector<ConfigItemBool*> items;
    // Collected once for the dialog, so the items keep their positions through all the cases.
    BoolItems(copy, items);
    for (const CheckCase& c : CheckCases) {
      std::string name(c.caption, c.caption + wcslen(c.caption));
      PrefPageBase* page = ShowPage(dialog, c.page);
      HWND box = FindByCaption(page->Handle_Get(), c.caption);
      ASSERT_NE(nullptr, box) << name;
      // Taken afresh for each case, because the flips of the earlier cases stay in the same copy.
      // The test compares with the state just before the click and needs no known defaults.
      std::vector<bool> before = Values(items);
      ConfigItemBool* item = c.item(copy);
      EXPECT_EQ(item->Value_Get(), Checked(box)) << name;
      Click(box);
      std::vector<bool> after = Values(items);
      // The clicked box's item must be inverted and every other one left alone, which also catches
      // a box wired to a neighbour's item.
      for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i] == item ? !before[i] : before[i], after[i]) << name << " / " << items[i]->Name_Get().Text();
      // The box and its item must agree after the click as they did before it.
      EXPECT_EQ(item->Value_Get(), Checked(box)) << name;
    }
    for (int i = 0; i < 8; ++i) {
      PrefPageBase* page = ShowPage(dialog, i);
      DibMemDc shot;
      EXPECT_TRUE(controltest::ShootClient(dialog->Handle_Get(), shot,
                                           std::wstring(L"config-prefs-") + shots[i] + L".png")) << i;
      (void)page;
    }
  });
}

TEST_F(PrefPagesTest, DependentControlsFollowTheirBoxes) {
  GuiConfig* live = GuiConfig::Instance();
  live->FileView->ShowToolTipsAlways->Value_Set(false);
  // One dependent box starts ticked and the other clear, so that a wrong change of the ticks shows
  // in either direction when both are disabled.
  live->FileView->ShowToolTipsIfTruncated->Value_Set(true);
  live->FileView->ShowToolTipsIfNotDetails->Value_Set(false);
  live->FileView->UseDefaultsColors->Value_Set(false);
  testsupport::PumpUntilIdle();
  WithPrefs([&](PreferencesDlg* dialog) {
    GuiConfig* copy = dialog->Copy_Get();
    PrefPageBase* fileView = ShowPage(dialog, 2);
    HWND always = FindByCaption(fileView->Handle_Get(), L"&Always");
    HWND truncated = FindByCaption(fileView->Handle_Get(), L"If text is &truncated");
    HWND details = FindByCaption(fileView->Handle_Get(), L"If view is not &details");
    EXPECT_TRUE(IsWindowEnabled(truncated));
    Click(always);
    EXPECT_FALSE(IsWindowEnabled(truncated));
    EXPECT_FALSE(IsWindowEnabled(details));
    // Disabling only greys the boxes out: the ticks stay, and so does the stored value, which lets
    // the second click on "&Always" bring back the earlier state.
    EXPECT_TRUE(Checked(truncated));
    EXPECT_FALSE(Checked(details));
    EXPECT_TRUE(copy->FileView->ShowToolTipsIfTruncated->Value_Get());
    Click(always);
    EXPECT_TRUE(IsWindowEnabled(truncated));
    EXPECT_TRUE(Checked(truncated));

    auto* colors = dynamic_cast<PrefPageFontsColors*>(ShowPage(dialog, 3));
    ASSERT_NE(nullptr, colors);
    // Remembered before "Use Defaults" is ticked, to show afterwards that neither the editor nor
    // the copy loses the user's own colour.
    COLORREF text = copy->FileView->TextColor->Value_Get();
    for (auto& editor : colors->ColorEditors) EXPECT_TRUE(IsWindowEnabled(editor->Handle_Get()));
    Click(FindByCaption(colors->Handle_Get(), L"&Use Defaults"));
    for (auto& editor : colors->ColorEditors) EXPECT_FALSE(IsWindowEnabled(editor->Handle_Get()));
    // "Use Defaults" governs the colours only, so the font editor stays enabled.
    EXPECT_TRUE(IsWindowEnabled(colors->FontBox->Handle_Get()));
    EXPECT_EQ(text, colors->ColorEditors[0]->Color_Get());
    EXPECT_EQ(text, copy->FileView->TextColor->Value_Get());
  });
}

TEST_F(PrefPagesTest, TabTitleLengthIsClampedAndWrittenBackOnFirstShow) {
  // The range is 5 to 256: 300 comes down to 256, 0 goes up to 5, and 40 lies inside and stays.
  struct Case {
    int stored;
    int shown;
    bool applyEnabled;
  } const cases[] = {{300, 256, true}, {0, 5, true}, {40, 40, false}};
  GuiConfig* live = GuiConfig::Instance();
  for (const Case& c : cases) {
    // Stored in the live settings as it is, out of range or not, so that the correction seen below
    // happens in the dialog.
    live->ToolTabs->MaxTabTitleLength->Value_Set(c.stored);
    testsupport::PumpUntilIdle();
    WithPrefs([&](PreferencesDlg* dialog) {
      auto* tabs = dynamic_cast<PrefPageToolTabs*>(ShowPage(dialog, 6));
      ASSERT_NE(nullptr, tabs);
      testsupport::PumpUntilIdle();
      EXPECT_EQ(c.shown, tabs->TitleLength->Value_Get()) << c.stored;
      EXPECT_EQ(std::to_wstring(c.shown), prefstest::TextOf(tabs->TitleLength->Edit->Handle_Get())) << c.stored;
      // The correction must reach the copy and not just the number box, otherwise OK would keep
      // the value out of range.
      EXPECT_EQ(c.shown, dialog->Copy_Get()->ToolTabs->MaxTabTitleLength->Value_Get()) << c.stored;
      // For 300 the copy now holds 256 while the live settings still hold 300, so Apply is enabled
      // before the user has touched anything. For 40 the two agree and it stays off.
      EXPECT_EQ(c.applyEnabled, ApplyEnabled(dialog)) << c.stored;
      // The limit's box leaves the number box as it is.
      Click(FindByCaption(tabs->Handle_Get(), L"Maximum &length of tab title:"));
      EXPECT_TRUE(IsWindowEnabled(tabs->TitleLength->Handle_Get()));
      EXPECT_EQ(c.shown, dialog->Copy_Get()->ToolTabs->MaxTabTitleLength->Value_Get()) << c.stored;
    });
  }
}

// The system colour dialog answered by typing red, green and blue into its edits.
void AnswerColorDialog(HWND except, COLORREF color) {
  // Must be called before the click that opens the colour dialog, since that click waits until the
  // dialog is closed. Nothing is recorded, so the record is null.
  prefstest::AnswerNextBox(except, nullptr, [color](HWND box) {
    // 706, 707 and 708 are the control ids of the red, green and blue edits in the system's colour
    // dialog.
    SetDlgItemInt(box, 706, GetRValue(color), FALSE);
    SetDlgItemInt(box, 707, GetGValue(color), FALSE);
    SetDlgItemInt(box, 708, GetBValue(color), FALSE);
    // Posted so that the timer callback has returned before the dialog handles OK.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
}

TEST_F(PrefPagesTest, ColourEditorChangesOnlyForAnotherColour) {
  GuiConfig* live = GuiConfig::Instance();
  live->FileView->UseDefaultsColors->Value_Set(false);
  live->FileView->BkColor->Value_Set(RGB(10, 20, 30));
  testsupport::PumpUntilIdle();
  WithPrefs([&](PreferencesDlg* dialog) {
    auto* colors = dynamic_cast<PrefPageFontsColors*>(ShowPage(dialog, 3));
    ASSERT_NE(nullptr, colors);
    // Entry 3 is the background colour's editor, as the check against BkColor just below confirms.
    ColorBox* box = colors->ColorEditors[3]->Box.Get();
    EXPECT_EQ(RGB(10, 20, 30), box->Color_Get());
    int changes = 0;
    // Counts through a pointer into the body's own variable, so it must be unbound while that
    // variable still exists.
    struct Count : public Object {
      int* n;
      void On(Object*&, EventArgs&) { ++*n; }
    };
    RefPtr<Count> count;
    count.Attach(new Count());
    count->n = &changes;
    colors->ColorEditors[3]->Changed.Bind(count.Get(), &Count::On);

    // The dialog is closed with OK but with the colour it already had. That must raise no Changed
    // event and leave the copy as it was.
    AnswerColorDialog(dialog->Handle_Get(), RGB(10, 20, 30));
    Click(box->Browse->Handle_Get());
    EXPECT_EQ(0, changes);
    EXPECT_FALSE(ApplyEnabled(dialog));

    // The same steps with another colour give exactly one event, and the copy takes the new value.
    AnswerColorDialog(dialog->Handle_Get(), RGB(200, 100, 50));
    Click(box->Browse->Handle_Get());
    EXPECT_EQ(1, changes);
    EXPECT_EQ(RGB(200, 100, 50), dialog->Copy_Get()->FileView->BkColor->Value_Get());
    EXPECT_TRUE(ApplyEnabled(dialog));
    // The counter writes to a local of this body, so it comes off the editor before the dialog is
    // closed and the body ends.
    colors->ColorEditors[3]->Changed.Unbind(count.Get());
    Click(dialog->OkButton->Handle_Get());
  });
  // The copy reaches the live settings through OK, so this is read after the dialog has gone.
  EXPECT_EQ(RGB(200, 100, 50), live->FileView->BkColor->Value_Get());
}

TEST_F(PrefPagesTest, FontEditorIgnoresAFaceDifferingInCase) {
  WithPrefs([&](PreferencesDlg* dialog) {
    auto* colors = dynamic_cast<PrefPageFontsColors*>(ShowPage(dialog, 3));
    ASSERT_NE(nullptr, colors);
    FontEditor* editor = colors->FontBox.Get();
    LogFont font = editor->Font_Get();
    std::wstring sample = prefstest::TextOf(editor->Sample->Handle_Get());
    EXPECT_NE(std::wstring::npos, sample.find(font.lf.lfFaceName)) << "the sample names its face";
    LogFont upper = font;
    // Changes the case of the face name and nothing else: "Tahoma" would become "TAHOMA". Windows
    // does not tell such names apart.
    for (wchar_t* p = upper.lf.lfFaceName; *p; ++p) *p = static_cast<wchar_t>(towupper(*p));
    editor->Font_Set(upper);
    // The comparison is exact, so it fails if the editor took over the upper-case spelling. The
    // font counts as the same and the first spelling stays.
    EXPECT_EQ(std::wstring(font.lf.lfFaceName), std::wstring(editor->Font_Get().lf.lfFaceName));
  });
}

// The editors' rows when the caption leaves less room than their fixed widths: the editing part
// starts beside the caption and never covers it.
TEST_F(PrefPagesTest, NarrowEditorRowsNeverCoverTheirCaption) {
  WithPrefs([&](PreferencesDlg* dialog) {
    auto* colors = dynamic_cast<PrefPageFontsColors*>(ShowPage(dialog, 3));
    ASSERT_NE(nullptr, colors);
    ColorEditor* color = colors->ColorEditors[4].Get();
    FontEditor* font = colors->FontBox.Get();
    // A row only 190 wide, so that the caption and the fixed width of the editing part cannot both
    // fit.
    color->SetBounds(0, 0, 190, 22);
    font->SetBounds(0, 30, 190, 52);
    testsupport::PumpUntilIdle();
    int captionRight = color->CaptionLabel->GetBounds().right;
    // 190 less 80 for the box and 2 for the gap is 108. A caption ending past that leaves the box
    // less than its full width, which is the situation under test.
    ASSERT_GT(captionRight, 190 - 80 - 2) << "the caption must leave less than 80";
    // The box gives up width instead of moving over the caption. With a caption ending at 120 it
    // would run from 122 to 190, 68 wide.
    EXPECT_EQ(captionRight + 2, color->Box->GetBounds().left);
    EXPECT_EQ(190, color->Box->GetBounds().right);
    int fontCaption = font->CaptionLabel->GetBounds().right;
    // The button keeps its 16 at the right end, from 174 to 190. The sample gets what is left
    // between 8 past the caption and the button's left edge.
    EXPECT_EQ(190 - 16, font->Browse->GetBounds().left);
    EXPECT_EQ(fontCaption + 8, font->Sample->GetBounds().left);
    EXPECT_EQ(190 - 16, font->Sample->GetBounds().right);
  });
}

// What the pages change shows in the program at once after OK: a hidden file listed, the list's
// background in its own colour and the list in the chosen font.
TEST_F(PrefPagesTest, AfterOkTheListFollowsTheFileViewAndColourPages) {
  GuiConfig* live = GuiConfig::Instance();
  // Both settings start opposite to what the dialog will choose, so that the effects seen after OK
  // come from the dialog.
  live->FileView->ShowHidFiles->Value_Set(false);
  live->FileView->UseDefaultsColors->Value_Set(true);
  testsupport::PumpUntilIdle();
  std::wstring dir = testsupport::FreshDir(L"prefs-effects");
  testsupport::WriteFileBytes(dir + L"\\shown.txt", "data");
  testsupport::WriteFileBytes(dir + L"\\secret.txt", "data");
  // Hidden before the folder is shown, so the first listing already meets the attribute.
  SetFileAttributesW((dir + L"\\secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(prefstest::ShowFolderLeft(form, dir));
  // Establishes that the file is missing from the list beforehand. Without this, finding it later
  // would prove nothing.
  ASSERT_EQ(std::string::npos, prefstest::LeftRows(form).find("secret.txt")) << prefstest::LeftRows(form);
  LOGFONTW font = prefstest::LeftListFont(form);
  // A negative height measures the characters and a positive one the whole cell, so the size grows
  // away from zero with its sign kept: -11 becomes -17, and 13 becomes 19.
  int wantedHeight = font.lfHeight < 0 ? font.lfHeight - 6 : font.lfHeight + 6;

  const COLORREF back = RGB(200, 100, 50);
  WithPrefs([&](PreferencesDlg* dialog) {
    Click(FindByCaption(ShowPage(dialog, 2)->Handle_Get(), L"Show &hidden files"));
    auto* colors = dynamic_cast<PrefPageFontsColors*>(ShowPage(dialog, 3));
    ASSERT_NE(nullptr, colors);
    // "Use Defaults" was set to true above, so this click turns it off. The colour editors are
    // disabled until then.
    Click(FindByCaption(colors->Handle_Get(), L"&Use Defaults"));
    AnswerColorDialog(dialog->Handle_Get(), back);
    Click(colors->ColorEditors[3]->Box->Browse->Handle_Get());
    LogFont bigger = colors->FontBox->Font_Get();
    // Only the height changes. It is derived from the list's present font, so the list is sure to
    // need a new one.
    bigger.lf.lfHeight = wantedHeight;
    colors->FontBox->Font_Set(bigger);
    // The font is set from code here, without the font dialog, and the test raises the editor's
    // Changed event itself.
    colors->FontBox->Changed.Invoke();
    testsupport::PumpUntilIdle();
    Click(dialog->OkButton->Handle_Get());
  });
  EXPECT_NE(std::string::npos, prefstest::LeftRows(form).find("secret.txt")) << prefstest::LeftRows(form);
  EXPECT_EQ(wantedHeight, prefstest::LeftListFont(form).lfHeight);
  HWND h = prefstest::LeftList(form);
  // RDW_UPDATENOW paints before the call returns, so the pixel read below comes from a freshly
  // drawn list.
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  RECT client;
  GetClientRect(h, &client);
  HDC dc = GetDC(h);
  // Below the last of the few rows.
  COLORREF pixel = GetPixel(dc, client.right / 2, client.bottom - 4);
  ReleaseDC(h, dc);
  EXPECT_EQ(back, pixel);
  DibMemDc shot;
  EXPECT_TRUE(controltest::ShootClient(form->Handle_Get(), shot, L"config-prefs-effects.png"));
}

}  // namespace
