// The commands that open dialogs, editors, tools, the help file and the home page, in the real
// main window: each dialog command reaches its dialog with the main window as owner and the
// arguments of its branch; the tool commands activate or add their tab; the navigator commands
// toggle the panel's pane and show it as checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DispatchTestSupport.h"
#include "ShownPanelsFixture.h"
#include "config/dialogs/AboutDlg.h"
#include "controls/DialogTestSupport.h"
#include "controls/commands/GuiToolbar.h"
#include "controls/commands/ToolsCtrl.h"
#include "foundation/ConfigStorage.h"
#include "foundation/ProgramInfo.h"
#include "gui/WindowMap.h"
#include "gui/resources/GuiResourceManager.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/CmdManager.h"
#include "shell/MainCtrl.h"
#include "shell/ResultManager.h"
#include "controls/commands/ToolsEnvironment.h"
#include "panels/GuiToolManager.h"
#include "tools/MultiRenameTool.h"
#include "tools/ViewerTool.h"

using namespace dispatchtest;

ToolbarConfig* FirstToolbarConfig();

namespace {

std::vector<std::wstring> shownBoxes;
int WINAPI RecordBox(HWND, const wchar_t* text, const wchar_t*, UINT) {
  shownBoxes.push_back(text);
  return IDOK;
}

std::vector<std::wstring> links;
void RecordLink(Result& out, const String& link) {
  links.push_back(link.Text());
  out = Result::Success();
}

class CommandDialogs : public ShownPanelsFixture {
protected:
  void SetUp() override {
    ShownPanelsFixture::SetUp();
    ResultManager::ShowBox = RecordBox;
    shownBoxes.clear();
    links.clear();
  }
  void TearDown() override {
    ResultManager::ShowBox = MessageBoxW;
    ShownPanelsFixture::TearDown();
  }
  // The left panel's list takes the keyboard focus: its panel, container and layout are active.
  FolderBrowser* ActivateLeft() {
    auto* panel = dynamic_cast<FolderBrowser*>(Side(1)->ActiveTool_Get());
    if (!panel) return nullptr;
    SetFocus(panel->List->View_Get()->Handle_Get());
    testsupport::PumpUntilIdle();
    return panel;
  }
};

}  // namespace

// About opens over the main window with the command's picture as its small icon; its OK ends it.
TEST_F(CommandDialogs, AboutOpensOverTheMainWindowWithTheCommandsIcon) {
  HWND owner = nullptr;
  HICON small = nullptr;
  std::wstring caption;
  dlgtest::Script script({[&] {
                           HWND shown = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770");
                           auto* dialog = dynamic_cast<AboutDlg*>(WindowMap::Find(shown));
                           if (!dialog) return false;
                           testsupport::PumpUntilIdle(0);
                           owner = GetWindow(shown, GW_OWNER);
                           small = reinterpret_cast<HICON>(SendMessageW(shown, WM_GETICON, ICON_SMALL, 0));
                           caption = dialog->GetText().Text();
                           SendMessageW(dialog->Ok->Handle_Get(), BM_CLICK, 0, 0);
                           return true;
                         }},
                         [] {
                           if (HWND shown = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770"))
                             PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
                         });
  RunCommand(CmdType::About);
  ASSERT_TRUE(script.Done());
  EXPECT_FALSE(script.GaveUp());
  EXPECT_EQ(owner, form->Handle_Get());
  EXPECT_EQ(caption, L"About " + std::wstring(ProgramInfo::MainInstance()->productName.Text()));
  ASSERT_NE(small, nullptr);
  EXPECT_NE(small, GuiResourceManager::Instance()->AppIconSmall.Handle_Get()) << "the command's picture";
  EXPECT_TRUE(shownBoxes.empty());
}

// No help file ships: one box names the file looked for. A home page, when set, goes to the browser.
TEST_F(CommandDialogs, HelpWithoutAFileSaysSoOnceAndTheHomePageOpensOnlyWhenSet) {
  RunCommand(CmdType::Help);
  ASSERT_EQ(1u, shownBoxes.size());
  std::wstring help = std::wstring(GetProgramFolder().Text()) + L"\\" + ProgramInfo::MainInstance()->shortName.Text() + L".chm";
  EXPECT_EQ(L"File or folder does not exist: " + help, shownBoxes[0]);

  // No home page is published: the command stands disabled and opens nothing until one is set.
  ProgramInfo* info = ProgramInfo::MainInstance();
  EXPECT_TRUE(info->homePage.IsEmpty());
  auto openLink = CmdManager::OpenLink;
  CmdManager::OpenLink = RecordLink;
  CmdManager::Instance()->UpdateStates();
  EXPECT_FALSE(Cmd(CmdType::Homepage)->Enabled_Get());
  RunCommand(CmdType::Homepage);
  EXPECT_TRUE(links.empty());
  info->homePage = L"https://home.test/";
  CmdManager::Instance()->UpdateStates();
  EXPECT_TRUE(Cmd(CmdType::Homepage)->Enabled_Get());
  RunCommand(CmdType::Homepage);
  info->homePage = L"";
  CmdManager::OpenLink = openLink;
  ASSERT_EQ(1u, links.size());
  EXPECT_EQ(L"https://home.test/", links[0]);
}

// Favourites, History, Search and Links activate their tab, adding it the first time. The
// navigator commands toggle the active panel's panes and marks.
TEST_F(CommandDialogs, ToolCommandsShowTheirTabAndNavigatorsToggle) {
  FolderBrowser* panel = ActivateLeft();
  ASSERT_NE(nullptr, panel);
  ToolsCtrl* left = Side(1);
  for (CmdType id : {CmdType::Favorites, CmdType::History, CmdType::Search}) {
    int tabs = left->Tools_Get().Count_Get();
    RunCommand(id);
    EXPECT_EQ(tabs + 1, left->Tools_Get().Count_Get()) << static_cast<int>(id);
    GuiTool* shown = left->ActiveTool_Get();
    ASSERT_NE(nullptr, shown);
    EXPECT_NE(static_cast<GuiTool*>(panel), shown);
    ActivateLeft();
    RunCommand(id);
    EXPECT_EQ(tabs + 1, left->Tools_Get().Count_Get()) << "the tab is reused";
    EXPECT_EQ(shown, left->ActiveTool_Get());
    left->ActivateTool(panel);
    ActivateLeft();
  }
  struct Case {
    CmdType id;
    bool FolderBrowser::*flag;
  } const toggles[] = {{CmdType::FolderNavigator, &FolderBrowser::ShowFolderNavigator},
                       {CmdType::FavoritesNavigator, &FolderBrowser::ShowFavoritesNavigator}};
  for (const Case& c : toggles) {
    bool was = panel->*c.flag;
    RunCommand(c.id);
    EXPECT_EQ(!was, panel->*c.flag) << static_cast<int>(c.id);
    EXPECT_TRUE(Cmd(c.id)->Enabled_Get());
    EXPECT_EQ(!was, Cmd(c.id)->Checked_Get());
    RunCommand(c.id);
    EXPECT_EQ(was, panel->*c.flag);
    EXPECT_EQ(was, Cmd(c.id)->Checked_Get());
  }

  // Links makes its tab as well.
  int tabs = left->Tools_Get().Count_Get();
  RunCommand(CmdType::Links);
  EXPECT_EQ(tabs + 1, left->Tools_Get().Count_Get());
}

namespace {

// The program's factory, with the viewer and multi-rename tabs that it does not make yet.
GuiTool* (*programFactory)(uint32_t) = nullptr;
GuiTool* MakeWithStandIns(uint32_t type) {
  if (type == ToolTypeViewer) return new ViewerTool();
  if (type == ToolTypeMultiRename) return new MultiRenameTool();
  return programFactory ? programFactory(type) : nullptr;
}

}  // namespace

// View shows the focused file in one locked viewer tab of the other panel, reused the second
// time; the viewer commands set its mode. MultiRename adds a tab each time, with the files of
// the selection only.
TEST_F(CommandDialogs, ViewReusesOneViewerAndMultiRenameAddsTabsOfFiles) {
  programFactory = ToolsEnvironment::CreateToolByType;
  ToolsEnvironment::CreateToolByType = MakeWithStandIns;
  Box box(L"cmd-viewer");
  box.File(L"a.txt");
  box.File(L"b.txt");
  box.Dir(L"sub");
  FolderBrowser* panel = ActivateLeft();
  ASSERT_NE(nullptr, panel);
  panel->Navigate(Local(box.dir).As<FolderDirectory>());
  FolderListView* view = panel->List->View_Get();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return view->Count_Get() >= 3; }));
  auto row = [&](const wchar_t* name) -> FolderBase* {
    for (int i = 0; i < view->Count_Get(); ++i)
      if (view->FolderAt(i) && view->FolderAt(i)->Name_Get().Equals(name)) return view->FolderAt(i);
    return nullptr;
  };
  ToolsCtrl* right = Side(2);
  auto* rightPanel = dynamic_cast<FolderBrowser*>(right->ActiveTool_Get());
  ASSERT_NE(nullptr, rightPanel);
  // The right panel's container is the one active before the left one; a.txt is focused.
  auto focusLeftAfterRight = [&] {
    right->ActivateTool(rightPanel);
    SetFocus(rightPanel->List->View_Get()->Handle_Get());
    testsupport::PumpUntilIdle();
    ActivateLeft();
    view->FocusedFolder_Set(row(L"a.txt"));
    testsupport::PumpUntilIdle();
  };
  focusLeftAfterRight();
  int tabs = right->Tools_Get().Count_Get();
  RunCommand(CmdType::View);
  auto* viewer = dynamic_cast<ViewerTool*>(right->ActiveTool_Get());
  ASSERT_NE(nullptr, viewer);
  EXPECT_EQ(tabs + 1, right->Tools_Get().Count_Get());
  EXPECT_EQ(row(L"a.txt"), viewer->File_Get());
  EXPECT_TRUE(viewer->Locked_Get());
  focusLeftAfterRight();
  RunCommand(CmdType::View);
  EXPECT_EQ(tabs + 1, right->Tools_Get().Count_Get()) << "the viewer of the file is reused";
  EXPECT_EQ(static_cast<GuiTool*>(viewer), right->ActiveTool_Get());

  // The viewer commands act on the active viewer.
  SetFocus(viewer->Handle_Get());
  testsupport::PumpUntilIdle();
  struct Mode {
    CmdType id;
    int mode;
  } const modes[] = {{CmdType::ViewerText, ViewerTool::ModeText},
                     {CmdType::ViewerHex, ViewerTool::ModeHex},
                     {CmdType::ViewerImage, ViewerTool::ModeImage},
                     {CmdType::ViewerAuto, ViewerTool::ModeAutomatic}};
  if (GuiToolManager::Instance()->Active_Get() == viewer) {
    for (const Mode& m : modes) {
      RunCommand(m.id);
      EXPECT_EQ(m.mode, viewer->ViewMode_Get()) << static_cast<int>(m.id);
    }
  } else {
    ADD_FAILURE() << "the viewer did not become the active tool";
  }

  // Twice: two tabs on the other side, each with the selected files and not the folder.
  ActivateLeft();
  view->SelectedFolders_Get().Select(row(L"a.txt"));
  view->SelectedFolders_Get().Select(row(L"sub"));
  view->FocusedFolder_Set(row(L"a.txt"));
  testsupport::PumpUntilIdle();
  tabs = right->Tools_Get().Count_Get();
  std::vector<MultiRenameTool*> made;
  for (int i = 0; i < 2; ++i) {
    RunCommand(CmdType::MultiRename);
    auto* tool = dynamic_cast<MultiRenameTool*>(right->ActiveTool_Get());
    ASSERT_NE(nullptr, tool);
    made.push_back(tool);
    ASSERT_EQ(1, tool->List->Folders_Get().Count_Get());
    EXPECT_EQ(row(L"a.txt"), tool->List->Folders_Get().Item_Get(0));
    testsupport::PumpUntilIdle();
    EXPECT_STREQ(L"a.txt", row(L"a.txt")->NewName.Text());
    ActivateLeft();
  }
  EXPECT_EQ(tabs + 2, right->Tools_Get().Count_Get());
  EXPECT_NE(made[0], made[1]);
  ToolsEnvironment::CreateToolByType = programFactory;
}
