/*
 * Builds preference pages whose controls each stand for one item of the working copy. Constructors
 * register check rows together with functions that find the item in a given configuration, and the
 * layout and update code later addresses those rows by index, so the order of the AddCheck calls
 * matters. Controls beyond the check rows join the page in OnCreate, are loaded from the copy in
 * OnUpdate, and write back to it from their change handlers. Both directions do nothing for these
 * extra controls when there is no copy.
 */
#include "config/prefs/PrefPages.h"

namespace {

// The colour items of the Fonts and Colors page, in the order of their editors.
typedef ConfigItemColor* (*ColorItemOf)(GuiConfig* config);
// The item is reached through a function and not a stored pointer, so the table can be constant
// and serve whichever configuration is passed in.
struct ColorRow {
  PrefPageBase::PrefText text;
  ColorItemOf item;
};
// A row's index is also the index in ColorEditors, for captions, loading and storing alike. A new
// colour needs a row here and a higher ColorCount together, or the last entry would hold null
// pointers.
const ColorRow ColorRows[PrefPageFontsColors::ColorCount] = {
    {&LangPref::Text, [](GuiConfig* c) { return c->FileView->TextColor.Get(); }},
    {&LangPref::ActiveSelectedText, [](GuiConfig* c) { return c->FileView->ActiveSelTextColor.Get(); }},
    {&LangPref::InactiveSelectedText, [](GuiConfig* c) { return c->FileView->InactiveSelTextColor.Get(); }},
    {&LangPref::Background, [](GuiConfig* c) { return c->FileView->BkColor.Get(); }},
    {&LangPref::ActiveSelectedBackground, [](GuiConfig* c) { return c->FileView->ActiveSelBkColor.Get(); }},
    {&LangPref::InactiveSelectedBackground, [](GuiConfig* c) { return c->FileView->InactiveSelBkColor.Get(); }},
};

// A group box across width from top whose rows start 16 + 8 below its top, inset 4 + 8 from
// its sides.
RECT GroupInner(int left, int top, int right) { return RECT{left + 4 + 8, top + 16 + 8, right - 8 - 4, 0}; }

}  // namespace

// The range comes from Checks itself, so a derived page only has to add its rows in its
// constructor. Margin serves both as the border and as the gap between rows.
void PrefCheckRowsPage::OnLayout() {
  RECT c = GetClientRect();
  InflateRect(&c, -Margin, -Margin);
  StackChecks(0, Checks.Count_Get() - 1, c.left, c.top, c.right, Margin);
  PrefPageBase::OnLayout();
}

PrefPageGeneral::PrefPageGeneral() {
  AddCheck(&LangPref::AllowOnlyOneInstance, [](GuiConfig* c) { return c->General->AllowOnlyOneInstance.Get(); });
  AddCheck(&LangPref::MinimizeToSystemTray, [](GuiConfig* c) { return c->General->MinimizeToSystemTray.Get(); });
  // PreferencesDlg::OnOk reads this item from the live settings to decide whether to save at once.
  AddCheck(&LangPref::SaveSettingsOnExit, [](GuiConfig* c) { return c->General->SaveSettingsOnExit.Get(); });
}

PrefPageDisplay::PrefPageDisplay() {
  AddCheck(&LangPref::FlatToolbar, [](GuiConfig* c) { return c->Display->FlatToolbar.Get(); });
  AddCheck(&LangPref::ShowDrivesBar, [](GuiConfig* c) { return c->Display->ShowDriveBar.Get(); });
  AddCheck(&LangPref::FlatDriveButtons, [](GuiConfig* c) { return c->Display->FlatDriveButtons.Get(); });
  AddCheck(&LangPref::ShowStatusBar, [](GuiConfig* c) { return c->Display->ShowStatusBar.Get(); });
}

PrefPageArchives::PrefPageArchives() {
  AddCheck(&LangPref::ConfirmRunningPacked, [](GuiConfig* c) { return c->Archives->ConfirmToRunPackedFile.Get(); });
}

// Rows 0 to 4 stand free and rows 5 to 7 go into the group box. OnLayout and OnUpdate use these
// numbers, so a row added or moved here must be followed there.
PrefPageFileView::PrefPageFileView() {
  AddCheck(&LangPref::ShowSystemFiles, [](GuiConfig* c) { return c->FileView->ShowSysFiles.Get(); });
  AddCheck(&LangPref::ShowHiddenFiles, [](GuiConfig* c) { return c->FileView->ShowHidFiles.Get(); });
  AddCheck(&LangPref::SelectWithRightButton, [](GuiConfig* c) { return c->FileView->SelectWithRightButton.Get(); });
  AddCheck(&LangPref::CustomizablePopupMenu, [](GuiConfig* c) { return c->FileView->CustomPopupMenu.Get(); });
  AddCheck(&LangPref::RefreshOnActivate, [](GuiConfig* c) { return c->FileView->RefreshOnActivate.Get(); });
  AddCheck(&LangPref::Always, [](GuiConfig* c) { return c->FileView->ShowToolTipsAlways.Get(); });
  AddCheck(&LangPref::IfTextTruncated, [](GuiConfig* c) { return c->FileView->ShowToolTipsIfTruncated.Get(); });
  AddCheck(&LangPref::IfViewNotDetails, [](GuiConfig* c) { return c->FileView->ShowToolTipsIfNotDetails.Get(); });
  GroupText = &LangPref::ShowTooltips;
}

void PrefPageFileView::OnLayout() {
  RECT c = GetClientRect();
  InflateRect(&c, -Margin, -Margin);
  // StackChecks gives back the bottom of its last row, from which the group is placed. With rows
  // 16 high, a Margin of 8 and a client top of 0, five rows end at 120, the group starts at 128
  // and its first row at 152.
  int bottom = StackChecks(0, 4, c.left, c.top, c.right, Margin);
  int groupTop = bottom + Margin;
  RECT inner = GroupInner(c.left, groupTop, c.right);
  int last = StackChecks(5, 7, inner.left, inner.top, inner.right, Margin);
  // The group can be sized only after its rows are stacked. It ends 12 below the last one: in the
  // example above the three rows end at 216 and the group at 228.
  Group->SetBounds(c.left, groupTop, c.right, last + 4 + 8);
  PrefPageBase::OnLayout();
}

void PrefPageFileView::OnUpdate(uint32_t flags) {
  PrefPageBase::OnUpdate(flags);
  // Row 5 makes the two conditions below it pointless, so they are disabled while it is ticked but
  // keep their own ticks. The base update runs first, and the state is then read from the box and
  // not from the copy.
  bool always = (Checks[5]->Box->SendMessage(BM_GETCHECK, 0, 0) & 1) != 0;
  Checks[6]->Box->SetEnabled(!always);
  Checks[7]->Box->SetEnabled(!always);
}

PrefPageConfirm::PrefPageConfirm() {
  AddCheck(&LangPref::OverwritingFiles, [](GuiConfig* c) { return c->Confirmation->ConfirmOverwriteFiles.Get(); });
  AddCheck(&LangPref::OverwritingDeletingReadOnly,
           [](GuiConfig* c) { return c->Confirmation->ConfirmOverwriteDelReadOnly.Get(); });
  AddCheck(&LangPref::OverwritingDeletingSystemHidden,
           [](GuiConfig* c) { return c->Confirmation->ConfirmOverwriteDelSystemHidden.Get(); });
  AddCheck(&LangPref::DeletingNonEmptyDirectories, [](GuiConfig* c) { return c->Confirmation->ConfirmDelNonEmptyDir.Get(); });
  GroupText = &LangPref::GetConfirmationBefore;
}

// All four rows lie in the group, which reaches the client edges without the outer Margin. Rows
// are Spacing apart, and the group ends 8 below the last.
void PrefPageConfirm::OnLayout() {
  RECT c = GetClientRect();
  RECT inner = GroupInner(c.left, c.top, c.right);
  int last = StackChecks(0, 3, inner.left, inner.top, inner.right, Spacing);
  Group->SetBounds(c.left, c.top, c.right, last + 4 + 4);
  PrefPageBase::OnLayout();
}

PrefPageFontsColors::PrefPageFontsColors() {
  AddCheck(&LangPref::UseDefaults, [](GuiConfig* c) { return c->FileView->UseDefaultsColors.Get(); });
  GroupText = &LangPref::Colors;
  // The editors share one handler, which tells them apart by the sender.
  for (auto& editor : ColorEditors) editor->Changed.Bind(this, &PrefPageFontsColors::OnColorChanged);
  FontBox->Changed.Bind(this, &PrefPageFontsColors::OnFontChanged);
}

PrefPageFontsColors::~PrefPageFontsColors() { DisposeOnce(); }

void PrefPageFontsColors::OnCreate() {
  ObjectId self = ObjectId_Get();
  PrefPageBase::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  for (auto& editor : ColorEditors) {
    editor->Parent_Set(this);
    editor->SetVisible(true);
  }
  FontBox->Parent_Set(this);
  FontBox->SetVisible(true);
  ApplyTexts();
}

void PrefPageFontsColors::ApplyTexts() {
  PrefPageBase::ApplyTexts();
  // Captions come from the same rows as the items, so a label can't drift away from the colour it
  // edits.
  for (int i = 0; i < ColorCount; ++i) ColorEditors[i]->Caption_Set(TextOf(ColorRows[i].text).Text());
  FontBox->Caption_Set(TextOf(&LangPref::Font).Text());
}

void PrefPageFontsColors::OnLayout() {
  RECT c = GetClientRect();
  RECT inner = GroupInner(c.left, c.top, c.right);
  int y = StackChecks(0, 0, inner.left, inner.top, inner.right, 0);
  // Each editor moves y on by Spacing + EditHeight, so after the loop y is the bottom of the last
  // one; the group and the font editor below are both placed from it.
  for (auto& editor : ColorEditors) {
    y += Spacing;
    editor->SetBounds(inner.left, y, inner.right, y + EditHeight);
    y += EditHeight;
  }
  Group->SetBounds(c.left, c.top, c.right, y + 4 + 4);
  int fontTop = y + 4 + 4 + Margin;
  FontBox->SetBounds(c.left, fontTop, c.right, fontTop + EditHeight);
  PrefPageBase::OnLayout();
}

void PrefPageFontsColors::OnUpdate(uint32_t flags) {
  PrefPageBase::OnUpdate(flags);
  GuiConfig* copy = Copy();
  if (!copy) return;
  // With defaults on, the colour editors are disabled but still show the stored colours, and the
  // items are left untouched, so turning defaults off brings the same colours back. The font does
  // not depend on this setting.
  bool defaults = copy->FileView->UseDefaultsColors->Value_Get();
  for (int i = 0; i < ColorCount; ++i) {
    ColorEditors[i]->Box->Color_Set(ColorRows[i].item(copy)->Value_Get());
    ColorEditors[i]->SetEnabled(!defaults);
  }
  FontBox->Font_Set(copy->FileView->FileListFont->Value_Get().LogFont_Get());
}

void PrefPageFontsColors::OnColorChanged(Object*& sender, EventArgs&) {
  GuiConfig* copy = Copy();
  if (!copy) return;
  // The sender is compared with the editor objects themselves; the index of the match picks the
  // item through ColorRows, and a sender that is none of them stores nothing.
  for (int i = 0; i < ColorCount; ++i)
    if (ColorEditors[i].Get() == sender) ColorRows[i].item(copy)->Value_Set(ColorEditors[i]->Color_Get());
}

void PrefPageFontsColors::OnFontChanged(Object*&, EventArgs&) {
  GuiConfig* copy = Copy();
  if (!copy) return;
  copy->FileView->FileListFont->Value_Set(Font(FontBox->Font_Get()));
}

PrefPageToolTabs::PrefPageToolTabs() {
  AddCheck(&LangPref::CloseTabOnDoubleClick, [](GuiConfig* c) { return c->ToolTabs->CloseTabOnDblClick.Get(); });
  AddCheck(&LangPref::AllowTabsOnMultipleLines, [](GuiConfig* c) { return c->ToolTabs->TabsMultiLine.Get(); });
  AddCheck(&LangPref::MaximumTabTitleLength, [](GuiConfig* c) { return c->ToolTabs->LimitTabTitle.Get(); });
  // The number box stands to the right of this row, so the check box has to report the width of
  // its own text for OnLayout.
  Checks[2]->Box->AutoSize = true;
  TitleLength->ValueChanged.Bind(this, &PrefPageToolTabs::OnLengthChanged);
}

PrefPageToolTabs::~PrefPageToolTabs() { DisposeOnce(); }

void PrefPageToolTabs::OnCreate() {
  ObjectId self = ObjectId_Get();
  PrefPageBase::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  TitleLength->Parent_Set(this);
  TitleLength->SetVisible(true);
  // OnUpdate limits the stored length by the spinner's bounds, so the range has to be set before
  // the first load.
  TitleLength->Spinner->SetRange(MinTitle, MaxTitle);
}

void PrefPageToolTabs::OnLayout() {
  RECT c = GetClientRect();
  InflateRect(&c, -Margin, -Margin);
  int bottom = StackChecks(0, 2, c.left, c.top, c.right, Margin);
  CheckBox* limit = Checks[2]->Box.Get();
  // Row 2 is the last one stacked, so its top is found by going back one row height from the
  // returned bottom.
  int top = bottom - CheckBoxHeight;
  int width = limit->AutoWidth_Get();
  // The row is narrowed from the full width to its text to make room for the number box. With
  // c.left 8, a width of 120 and a Margin of 8, the check box ends at 128 and the number box spans
  // 136 to 200.
  if (width > 0) limit->SetBounds(c.left, top, c.left + width, bottom);
  int left = limit->GetBounds().right + Margin;
  TitleLength->SetBounds(left, top, left + 64, top + EditHeight);
  PrefPageBase::OnLayout();
}

void PrefPageToolTabs::OnUpdate(uint32_t flags) {
  PrefPageBase::OnUpdate(flags);
  GuiConfig* copy = Copy();
  if (!copy) return;
  int length = copy->ToolTabs->MaxTabTitleLength->Value_Get();
  SpinButton* spin = TitleLength->Spinner.Get();
  // The length is brought into the spinner's range of 5 to 256: a stored 300 becomes 256 and a
  // stored 2 becomes 5.
  if (length > spin->Maximum) length = spin->Maximum;
  if (length < spin->Minimum) length = spin->Minimum;
  // An equal value is not set again, which spares the box a needless change.
  if (length != TitleLength->Value_Get()) TitleLength->Value_Set(length);
  // A stored length outside the box's range is written back as the box shows it.
  copy->ToolTabs->MaxTabTitleLength->Value_Set(length);
  // From here on the box holds the stored length, so later changes of its value may be written to
  // the copy.
  _loaded = true;
}

void PrefPageToolTabs::OnLengthChanged(Object*&, EventArgs&) {
  // The range set at creation moves the box's value before the page has loaded the stored one.
  GuiConfig* copy = Copy();
  // Without the _loaded test, a stored length of 40 could be replaced by the box's starting value
  // before OnUpdate had read it.
  if (copy && _loaded) copy->ToolTabs->MaxTabTitleLength->Value_Set(TitleLength->Value_Get());
}
