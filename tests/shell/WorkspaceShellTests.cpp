// The workspace in the real main window: the registries of tool containers and tools with a
// container on each side, the tab menu's entries for panels and panes and what its choices do, and
// the main control's part of "Default.cfg".
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "controls/docking/InnerDockContainer.h"
#include "foundation/ConfigStorage.h"
#include "panels/GuiToolManager.h"
#include "panels/CommandLineCtrl.h"
#include "panels/DrivesBar.h"
#include "panels/LayoutCtrl.h"
#include "panels/LayoutCtrlManager.h"
#include "panels/LayoutListCtrl.h"
#include "panels/ToolsGroupCtrl.h"
#include "shell/KorvaneApp.h"
#include "shell/KorvaneForm.h"
#include "shell/MainCtrl.h"
#include "shell/ToolPopupMenu.h"
#include "shell/ToolsCtrlManager.h"
#include "support/MoveCounter.h"
#include "support/PumpUntilIdle.h"
#include "support/Texts.h"
#include "tests/shell/MainFormFixture.h"

namespace {

// A tool that can be locked, as a folder browser can.
class LockableTool : public GuiTool {
public:
  LockableTool() : GuiTool(ToolTypeLinks) {}
  bool SupportsNavigationLock() override { return true; }
};

std::string Narrow(const String& text) { return testsupport::Narrow(text.Text()); }

// The entries of a menu: "#id" for a command, "-" for a separator, else the text; "*" marks a
// checked entry, ">" a sub-menu.
std::string Entries(SubMenu* menu) {
  std::string all;
  for (int i = 0; i < menu->Count_Get(); ++i) {
    MenuItem* item = menu->Item_Get(i);
    CmdType id = MenuItem::CommandIdOf(item);
    std::string e = dynamic_cast<SubMenu*>(item) ? ">" : "";
    if (id != CmdType::None) e += "#" + std::to_string(static_cast<int>(id));
    else e += item->Text_Get().IsEmpty() ? "-" : Narrow(item->Text_Get());
    if (item->Checked_Get()) e += "*";
    all += (i ? "|" : "") + e;
  }
  return all;
}

class WorkspaceShell : public MainFormFixture {
protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form = NewForm();
    SetForegroundWindow(form->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    if (form && form->Handle_Get()) form->DestroyHandle();
    MainFormFixture::TearDown();
  }
  LayoutCtrl* Layout(int index = 0) { return form->MainCtrl_Get()->Layouts_Get()->Layout_Get(index); }
  ToolsCtrl* Side(uint32_t side, int layout = 0) { return Layout(layout)->CurrentToolsCtrl_Get(side); }
  void Focus(Widget* widget) {
    widget->SetFocus(true);
    testsupport::PumpUntilIdle();
  }

  KorvaneForm* form = nullptr;
};

}  // namespace

TEST_F(WorkspaceShell, ContainersAndToolsAreKnownBySideAndActivation) {
  ToolsCtrlManager* containers = ToolsCtrlManager::Instance();
  GuiToolManager* tools = GuiToolManager::Instance();
  ToolsCtrl* left = Side(1);
  ToolsCtrl* right = Side(2);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(containers->Count_Get(), 2);
  EXPECT_EQ(LayoutCtrlManager::Instance()->Count_Get(), 1);
  // Each container starts with a folder browser; the tools of the test go in front of them.
  GuiTool* a = left->AddTool(ToolTypeFavorites);
  GuiTool* b = right->AddTool(ToolTypeHistory);
  left->ActivateTool(a);
  right->ActivateTool(b);
  testsupport::PumpUntilIdle();

  Focus(a);
  EXPECT_EQ(containers->Active_Get(), left);
  EXPECT_EQ(containers->LastActive(), left);
  EXPECT_EQ(containers->PreviousActive(), right);
  EXPECT_EQ(tools->Active_Get(), a);
  EXPECT_EQ(tools->OtherSide_Get(), b);
  EXPECT_EQ(LayoutCtrlManager::Instance()->Active_Get(), Layout());
  Focus(b);
  EXPECT_EQ(containers->LastActive(), right);
  EXPECT_EQ(containers->PreviousActive(), left);
  EXPECT_EQ(containers->FindBySide(1), left);
  EXPECT_EQ(containers->FindBySide(2), right);
  EXPECT_EQ(tools->Left_Get(), a);  // the left tool, though the right one is active
  EXPECT_EQ(tools->OtherSide_Get(), a);

  // A tool taken into the right container leaves the left list and ends the activation order.
  GuiTool* c = left->AddTool(ToolTypeFavorites);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(tools->LeftTools_Get().Count(), 3);
  right->InsertTool(c, -1);
  right->ActivateTool(c);  // as a dropped tab is
  testsupport::PumpUntilIdle();
  EXPECT_EQ(tools->LeftTools_Get().Count(), 2);
  EXPECT_EQ(tools->RightTools_Get().Item(tools->RightTools_Get().Count() - 1), c);
  Focus(c);
  EXPECT_EQ(tools->Active_Get(), c);
  EXPECT_EQ(tools->Item_Get(tools->Count_Get() - 1), c);
  EXPECT_EQ(tools->Right_Get(), c);

  // The tool types' commands, and showing a tool of a type in the active container.
  EXPECT_EQ(tools->CmdToToolType(static_cast<CmdType>(96)), 64u);
  EXPECT_EQ(tools->CmdToToolType(static_cast<CmdType>(82)), 16u);
  EXPECT_EQ(tools->CmdToToolType(static_cast<CmdType>(18)), 0u);
  Focus(b);
  tools->ShowToolOfType(ToolTypeFavorites);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(right->ActiveTool_Get(), c);
  tools->ShowToolOfType(ToolTypeHistory);
  tools->ShowToolOfType(ToolTypeHistory);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(right->Tools_Get().Count_Get(), 3);
  EXPECT_EQ(right->ActiveTool_Get(), b);

  // A second layout's right container, active last, is the right side's; hidden, it is not.
  LayoutListCtrl* layouts = form->MainCtrl_Get()->Layouts_Get();
  layouts->Tabs_Get()->SelIndex_Set(layouts->IndexOf(layouts->AddLayout(1)));
  testsupport::PumpUntilIdle();
  ToolsCtrl* second = Side(2, 1);
  GuiTool* third = second->AddTool(ToolTypeHistory);
  second->ActivateTool(third);
  testsupport::PumpUntilIdle();
  Focus(third);
  EXPECT_EQ(containers->FindBySide(2), second);
  EXPECT_EQ(LayoutCtrlManager::Instance()->Active_Get(), Layout(1));
  layouts->Tabs_Get()->SelIndex_Set(0);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(containers->FindBySide(2), right);
  EXPECT_NE(LayoutCtrlManager::Instance()->Active_Get(), Layout(1));
  // Hiding the left panel leaves no previous container.
  Focus(b);
  Layout()->LeftGroup_Get()->SetVisible(false);
  EXPECT_EQ(containers->PreviousActive(), nullptr);
}

TEST_F(WorkspaceShell, TheTabMenuOffersWhatTheTabAllows) {
  ToolsCtrl* left = Side(1);
  RefPtr<LockableTool> only;
  only.Attach(new LockableTool());
  left->CloseAll();
  left->InsertTool(only, -1);
  testsupport::PumpUntilIdle();
  RefPtr<ToolPopupMenu> menu;
  menu.Attach(new ToolPopupMenu());
  // A panel's only tab: no close entries; the other panel can take it.
  ASSERT_TRUE(menu->Build(only));
  EXPECT_EQ(Entries(menu), ">Add &Tab|#21|Rename tab|#26|#25|-|Lock tab - no navigation|Lock tab - allow navigation|"
                           "Lock tab - navigation to subfolders");
  // A lock chosen twice is set, then cleared.
  menu->Run(menu->LockItem_Get(NavigationLockNoNavigate));
  EXPECT_EQ(only->NavigationLock_Get(), NavigationLockNoNavigate);
  menu->Build(only);
  EXPECT_EQ(Narrow(menu->LockItem_Get(NavigationLockNoNavigate)->Text_Get()), "Lock tab - no navigation");
  EXPECT_TRUE(menu->LockItem_Get(NavigationLockNoNavigate)->Checked_Get());
  menu->Run(menu->LockItem_Get(NavigationLockNoNavigate));
  EXPECT_EQ(only->NavigationLock_Get(), NavigationLockNone);

  // Two tabs: the three close entries. Fixed names of 24 characters show whole, longer ones cut.
  GuiTool* second = left->AddTool(ToolTypeFavorites);
  const struct {
    const wchar_t* fixed;
    const char* shown;
  } names[] = {{L"abcdefghijklmnopqrstuvwx", "Fixed name: abcdefghijklmnopqrstuvwx*"},
               {L"abcdefghijklmnopqrstuvwxy", "Fixed name: abcdefghijklmnopqrstuvwx...*"}};
  for (const auto& n : names) {
    second->UserInfo->CaptionFixed_Set(n.fixed);
    menu->Build(second);
    EXPECT_EQ(Entries(menu), std::string(">Add &Tab|#21|Rename tab|#22|#23|#24|#26|#25|-|") + n.shown);
  }
  // The fixed name's entry gives the automatic caption back.
  menu->Run(menu->FixedNameItem_Get());
  EXPECT_TRUE(second->UserInfo->CaptionFixed_Get().IsEmpty());

  // A new tab from the sub-menu: its command names the type; the new tab becomes the active one.
  menu->Build(second);
  MenuEventArgs opening;
  opening.Menu = menu->AddTabMenu_Get();
  Object* sender = menu.Get();
  menu->Controller.OnSubMenuPopup(sender, opening);
  MenuItem* history = nullptr;
  for (int i = 0; i < opening.Menu->Count_Get(); ++i)
    if (MenuItem::CommandIdOf(opening.Menu->Item_Get(i)) == CmdType::History) history = opening.Menu->Item_Get(i);
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(opening.Menu->Count_Get(), 7);
  menu->Run(history);
  testsupport::PumpUntilIdle();
  ASSERT_EQ(left->Tools_Get().Count_Get(), 3);
  EXPECT_EQ(left->Tools_Get().Item_Get(2)->ToolType_Get(), static_cast<uint32_t>(ToolTypeHistory));
  EXPECT_EQ(left->ActiveTool_Get(), left->Tools_Get().Item_Get(2));

  // A pane's only tab can close; the close takes it out of the pane.
  InnerDocker* pane = form->InnerDock_Get()->SideDocker(DockSideLeft)->Pane_Get();
  ASSERT_EQ(pane->Count_Get(), 1);
  GuiTool* favorites = dynamic_cast<GuiTool*>(pane->Ctrl_Get(0));
  ASSERT_NE(favorites, nullptr);
  ASSERT_TRUE(menu->Build(favorites));
  EXPECT_EQ(Entries(menu), ">Add &Tab|#21|Rename tab|#22");
  menu->Run(menu->Item_Get(3));
  EXPECT_EQ(pane->Count_Get(), 0);
  // A tool in neither a container nor a pane has no menu.
  RefPtr<LockableTool> loose;
  loose.Attach(new LockableTool());
  EXPECT_FALSE(menu->Build(loose));
  EXPECT_EQ(menu->Count_Get(), 0);
}

TEST_F(WorkspaceShell, TheMainControlSavesItsLayoutsAndCommandLine) {
  MainCtrl* main = form->MainCtrl_Get();
  RECT client = main->GetClientRect();
  RECT line = main->CommandLine_Get()->GetBounds();
  EXPECT_TRUE(main->CommandLine_Get()->IsVisible());
  EXPECT_EQ(line.bottom, client.bottom);
  EXPECT_EQ(main->Layouts_Get()->GetBounds().bottom, line.top);
  // Without the command line the layouts fill the control.
  GuiConfig::Instance()->Display->ShowCommandLine->Value_Set(false);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(main->CommandLine_Get()->IsVisible());
  EXPECT_EQ(main->Layouts_Get()->GetBounds().bottom, client.bottom);

  Layout()->Info_Get()->Name_Set(L"Work");
  Layout()->RightGroup_Get()->AddGroup(1);
  main->CommandLine_Get()->AddToHistory(String(L"notepad readme.txt"));
  form->DestroyHandle();
  std::string saved = ReadAll(file);
  size_t at = saved.find("<MainCtrl>");
  ASSERT_NE(at, std::string::npos) << saved;
  EXPECT_LT(at, saved.find("<Layouts SelIndex=\"0\">")) << saved;
  EXPECT_NE(saved.find("<Layout Name=\"Work\" SplitRatio=\"0.5\">"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<CmdLine"), std::string::npos) << saved;
  EXPECT_LT(saved.find("</MainCtrl>"), saved.find("<Docking>")) << saved;

  form = NewForm();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Narrow(Layout()->Info_Get()->Name_Get()), "Work");
  EXPECT_EQ(Layout()->RightGroup_Get()->Count_Get(), 2);
  EXPECT_EQ(form->MainCtrl_Get()->Layouts_Get()->Count_Get(), 1);
}

namespace {

DrivesBar* FindDrivesBar(Widget* widget) {
  if (!widget) return nullptr;
  if (DrivesBar* bar = dynamic_cast<DrivesBar*>(widget)) return bar;
  for (int i = 0; i < widget->Children_Get().Count_Get(); ++i)
    if (DrivesBar* bar = FindDrivesBar(widget->Children_Get()[i])) return bar;
  return nullptr;
}

}  // namespace

TEST_F(WorkspaceShell, AResizedWindowMovesTheCommandBoxEachTabStripAndTheDrivesBarOnce) {
  // Boxes and strips that fix their own thickness are given it at once: a start lays out some
  // seventy windows, and each second move of one costs a round of messages and repaints.
  MainCtrl* main = form->MainCtrl_Get();
  ToolsGroupCtrl* group = Layout()->LeftGroup_Get();
  DrivesBar* drives = FindDrivesBar(group->SelectedGroup_Get()->ActiveTool_Get());
  ASSERT_TRUE(drives && drives->IsVisible());
  Window* watched[] = {main->CommandLine_Get(), main->Layouts_Get()->Tabs_Get(), group->Tabs_Get(),
                       group->SelectedGroup_Get()->Tabs_Get(), drives};
  const char* names[] = {"command box", "layout strip", "group strip", "tool strip", "drives bar"};
  std::vector<RefPtr<testsupport::MoveCounter>> counters;
  for (Window* w : watched) {
    ASSERT_TRUE(w && w->Handle_Get());
    counters.push_back(RefPtr<testsupport::MoveCounter>());
    counters.back().Attach(new testsupport::MoveCounter(w));
  }
  RECT b = form->GetBounds();
  form->SetBounds(b.left, b.top, b.right + 40, b.bottom + 30);
  testsupport::PumpUntilIdle();
  for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->moves, 1) << names[i];
  counters.clear();
}
