// The toolbar editor over the real main window: opened from a toolbar's menu command with that bar
// chosen, worked through its buttons, lists and boxes; OK changes the bars at once and writes the
// settings file when it would not be written at exit; Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "ShownFormFixture.h"
#include "config/editors/ToolbarsEditor.h"
#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/GuiToolbar.h"

using dlgtest::Script;

namespace {

Command* ChooseAbout(Window*) { return CmdList::Instance()->FindById(CmdType::About); }

class ToolbarsEditorTest : public ShownFormFixture {
protected:
  void SetUp() override {
    ShownFormFixture::SetUp();
    chooser = ToolbarsEditor::ChooseCommand;
    ToolbarsEditor::ChooseCommand = ChooseAbout;
  }
  void TearDown() override {
    ToolbarsEditor::ChooseCommand = chooser;
    ShownFormFixture::TearDown();
  }
  ToolbarsConfig* Bars() { return GuiConfig::Instance()->Toolbars.Get(); }
  // Raises the command as the bar's own context menu does.
  void CustomizeFrom(GuiToolbar* bar) {
    CommandArgs args;
    if (bar) args.Sender = RefPtr<HeapedObjectBase>(bar);
    CmdList::ExecuteById(CmdType::CustomizeToolbars, &args);
    testsupport::PumpUntilIdle();
  }

  Command* (*chooser)(Window*) = nullptr;
};

// The settings entries that a bar's buttons show, in order.
std::vector<ToolItemConfig*> Entries(GuiToolbar* bar) {
  std::vector<ToolItemConfig*> out;
  for (int i = 0; bar && i < bar->Count_Get(); ++i) out.push_back(dynamic_cast<ToolItemConfig*>(bar->Item_Get(i)->Tag.Get()));
  return out;
}

std::vector<ToolItemConfig*> VisibleEntries(ToolbarConfig* config) {
  std::vector<ToolItemConfig*> out;
  for (int i = 0; i < config->Count_Get(); ++i)
    if (config->Item_Get(i)->IsVisible_Get()) out.push_back(config->Item_Get(i));
  return out;
}

ToolItemConfig* EntryOfRow(CheckBoxList& list, int row) {
  return row >= 0 && row < list.Items.Count_Get() ? dynamic_cast<ToolItemConfig*>(list.Items[row]->Tag.Get()) : nullptr;
}

}  // namespace

TEST_F(ToolbarsEditorTest, EditsFollowOnOkAtOnceAndAreSaved) {
  GuiConfig::Instance()->General->SaveSettingsOnExit->Value_Set(false);
  testsupport::PumpUntilIdle();
  ToolbarConfig* file1 = Bars()->Toolbar_Get(0);
  ToolbarConfig* file2 = Bars()->Toolbar_Get(1);
  ToolbarConfig* quick = Bars()->Toolbar_Get(2);
  ASSERT_NE(nullptr, form->ToolbarOf(quick));
  ToolbarsEditor* e = nullptr;
  editortest::Checks check;
  Script script(
      {editortest::Find(e),
       [&] {
         // Opened from File2's menu: its row is focused and its 23 entries are listed.
         check(e->ToolbarList->FocusedIndex() == 1, "preselected bar focused");
         check(e->ItemList->Items.Count_Get() == 23, "File2's rows");
         e->ToolbarList->FocusedIndex_Set(0);
         e->UpdateNow(0);
         CheckBoxList& items = *e->ItemList;
         check(items.Items.Count_Get() == 14, "File1's rows");
         check(items.Items[1]->Text.Equals(L"---------------"), "a separator's row");
         String copy = CmdList::Instance()->FindById(CmdType::Copy)->Caption_Get();
         copy.RemoveAll(L'&');
         check(items.Items[2]->Text.Equals(copy.Text()), "a command's caption");
         check(!items.Items[2]->Image.IsEmpty() && items.Items[1]->Image.IsEmpty(), "images of command and separator");

         // The first row focused: Up off, and a new entry goes to the end.
         items.FocusedIndex_Set(0);
         e->UpdateNow(0);
         check(!e->UpButton->IsEnabledSelf() && e->DownButton->IsEnabledSelf(), "Up off on the first row");
         check(!e->ParametersBox->IsEnabledSelf() && e->TooltipBox->IsEnabledSelf(), "boxes of a command");
         e->AddCommand();
         check(items.FocusedIndex() == 14 && EntryOfRow(items, 14)->CmdType_Get() == CmdType::About,
               "command appended and focused");
         check(!e->DownButton->IsEnabledSelf() && e->UpButton->IsEnabledSelf(), "Down off on the last row");
         // The third row focused: the separator becomes the fourth.
         items.FocusedIndex_Set(2);
         e->UpdateNow(0);
         e->AddSeparator();
         check(items.FocusedIndex() == 3 && EntryOfRow(items, 3)->IsSeparator_Get(), "separator fourth");
         check(!e->TooltipBox->IsEnabledSelf(), "no tip for a separator");
         e->MoveItem(-1);
         check(items.FocusedIndex() == 2 && EntryOfRow(items, 2)->IsSeparator_Get(), "Up moves it");
         e->MoveItem(1);
         check(items.FocusedIndex() == 3 && EntryOfRow(items, 3)->IsSeparator_Get(), "Down moves it back");

         // Refresh unchecked; Copy gets a tip typed into its box.
         items.Items[0]->Checked_Set(false);
         items.FocusedIndex_Set(2);
         e->UpdateNow(0);
         e->TooltipBox->SetText(L"Copy them");
         // The last row removed: the new last row is focused.
         return true;
       },
       [&] {
         check(EntryOfRow(*e->ItemList, 2)->Tooltip_Get().Equals(L"Copy them"), "tip typed");
         CheckBoxList& items = *e->ItemList;
         items.FocusedIndex_Set(items.Items.Count_Get() - 1);
         e->UpdateNow(0);
         e->RemoveItem();
         check(items.Items.Count_Get() == 15 && items.FocusedIndex() == 14, "last removed, new last focused");
         check(EntryOfRow(items, 14)->CmdType_Get() == CmdType::GotoNextDir, "About removed");
         e->AddCommand();

         // QuickLaunch: Execute's boxes show its program; unchecked, the bar goes.
         e->ToolbarList->FocusedIndex_Set(2);
         e->UpdateNow(0);
         items.FocusedIndex_Set(0);
         e->UpdateNow(0);
         check(e->ParametersBox->IsEnabledSelf() && e->ParametersBox->GetText().Equals(L"Notepad.exe"), "Execute's program");
         // Its rows read as their programs, and follow the program typed into the box.
         check(items.Items[0]->Text.Equals(L"Notepad.exe") && items.Items[1]->Text.Equals(L"cmd.exe") &&
                   items.Items[2]->Text.Equals(L"regedit.exe"),
               "program rows named by their programs");
         e->ParametersBox->SetText(L"\"C:\\Tools\\korv-tool.exe\" /x");
         return true;
       },
       [&] {
         CheckBoxList& items = *e->ItemList;
         e->UpdateNow(0);
         check(items.Items[0]->Text.Equals(L"korv-tool.exe"), "the row follows the parameters");
         e->ToolbarList->Items[2]->Checked_Set(false);
         e->ToolbarList->FocusedIndex_Set(0);
         e->UpdateNow(0);
         e->ItemList->FocusedIndex_Set(2);
         e->ItemList->EnsureVisible(2);
         e->UpdateNow(0);
         check(dlgtest::ShootWindow(e->Handle_Get(), L"toolbars-editor.png"), "screenshot");
         // Nothing reaches the main settings before OK.
         check(quick->IsVisible_Get() && file1->Count_Get() == 14, "main settings untouched");
         editortest::End(e, IDOK);
         return true;
       }},
      editortest::CancelAny);

  CustomizeFrom(form->ToolbarOf(file2));
  EXPECT_TRUE(script.Done() && !script.GaveUp());
  check.Report();

  // The bars follow at once: File1's buttons in number and order, QuickLaunch gone, the tip.
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(quick->IsVisible_Get());
  EXPECT_EQ(nullptr, form->ToolbarOf(quick));
  ASSERT_EQ(16, file1->Count_Get());
  EXPECT_FALSE(file1->Item_Get(0)->IsVisible_Get());
  GuiToolbar* bar1 = form->ToolbarOf(file1);
  ASSERT_NE(nullptr, bar1);
  EXPECT_EQ(VisibleEntries(file1), Entries(bar1));
  EXPECT_EQ(15, bar1->Count_Get());
  EXPECT_EQ(CmdType::About, file1->Item_Get(15)->CmdType_Get());
  EXPECT_STREQ(L"Copy them", bar1->TipFor(bar1->Item_Get(1)).Text());

  // Saved at once, as nothing would save it at exit.
  std::string saved = ReadAll(file);
  EXPECT_NE(std::string::npos, saved.find("CmdType=\"About\""));
  size_t quickAt = saved.find("Description=\"QuickLaunch\"");
  ASSERT_NE(std::string::npos, quickAt);
  size_t tagStart = saved.rfind('<', quickAt);
  std::string tag = saved.substr(tagStart, saved.find('>', quickAt) - tagStart);
  EXPECT_NE(std::string::npos, tag.find("IsVisible=\"False\"")) << tag;
}

TEST_F(ToolbarsEditorTest, CancelAfterChangesLeavesTheBarsAndSetDefaultsRestores) {
  std::vector<ToolbarConfig*> before;
  for (int i = 0; i < Bars()->Count_Get(); ++i) before.push_back(Bars()->Toolbar_Get(i));
  std::vector<ToolItemConfig*> shown = Entries(form->ToolbarOf(before[0]));
  ToolbarsEditor* e = nullptr;
  editortest::Checks check;
  Script script(
      {editortest::Find(e),
       [&] {
         // From the menu: the first bar is focused.
         check(e->ToolbarList->FocusedIndex() == 0, "first bar focused");
         // QuickLaunch emptied: nothing focused, the item buttons and boxes off.
         e->ToolbarList->FocusedIndex_Set(2);
         e->UpdateNow(0);
         e->ItemList->FocusedIndex_Set(0);
         for (int i = 0; i < 3; ++i) e->RemoveItem();
         check(e->ItemList->Items.Count_Get() == 0 && e->ItemList->FocusedIndex() == -1, "emptied bar");
         check(!e->RemoveItemButton->IsEnabledSelf() && !e->UpButton->IsEnabledSelf() && !e->DownButton->IsEnabledSelf() &&
                   !e->ParametersBox->IsEnabledSelf() && !e->TooltipBox->IsEnabledSelf(),
               "item controls off");
         e->AddToolbar();
         check(e->ToolbarList->FocusedIndex() == 3 && e->ToolbarList->Items[3]->Text.Equals(L"New Toolbar"), "new bar");
         check(e->ItemList->Items.Count_Get() == e->Copy->Toolbar_Get(3)->Count_Get(), "a new bar's default entries");
         // Every bar removed: both lists empty.
         while (e->CurrentToolbar()) {
           e->RemoveToolbar();
           e->UpdateNow(0);
         }
         check(e->ToolbarList->Items.Count_Get() == 0 && e->ItemList->Items.Count_Get() == 0, "no bars left");
         check(!e->RemoveToolbarButton->IsEnabledSelf(), "remove off");
         e->SetDefaults();
         return true;
       },
       [&] {
         // Set Defaults' change notification refreshed the lists.
         check(e->ToolbarList->Items.Count_Get() == 3, "three default bars");
         int counts[] = {14, 23, 3};
         for (int i = 0; i < 3; ++i) check(e->Copy->Toolbar_Get(i)->Count_Get() == counts[i], "default entries");
         check(e->ItemList->Items.Count_Get() == 14, "first default bar listed");
         e->ToolbarList->Items[0]->Checked_Set(false);
         editortest::End(e, IDCANCEL);
         return true;
       }},
      editortest::CancelAny);
  CustomizeFrom(nullptr);
  EXPECT_TRUE(script.Done() && !script.GaveUp());
  check.Report();

  testsupport::PumpUntilIdle();
  ASSERT_EQ(3, Bars()->Count_Get());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(before[i], Bars()->Toolbar_Get(i));
    EXPECT_TRUE(before[i]->IsVisible_Get());
    EXPECT_NE(nullptr, form->ToolbarOf(before[i]));
  }
  EXPECT_EQ(3, before[2]->Count_Get());
  EXPECT_EQ(shown, Entries(form->ToolbarOf(before[0])));
}
