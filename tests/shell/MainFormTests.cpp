// The main window in the test program: it takes its class and caption, saves "Default.cfg" when
// it is destroyed, and a second window on that file comes back where the first one was with the
// panes the file names; its toolbars follow their settings.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>
#include <sstream>
#include <string>

#include "folders/images/FileImageLoader.h"
#include "config/sections/GuiConfig.h"
#include "foundation/ConfigStorage.h"
#include "controls/SystemTrayIcon.h"
#include "shell/MainStatusBar.h"
#include "shell/MainMenu.h"
#include "shell/ResultManager.h"
#include "panels/DrivesBar.h"
#include "controls/commands/Toolbar.h"
#include "controls/commands/ToolItem.h"
#include "shell/MainCtrl.h"
#include "panels/LayoutListCtrl.h"
#include "panels/LayoutCtrl.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/commands/ToolsEnvironment.h"
#include "controls/docking/UserTabCtrl.h"
#include "controls/commands/MenuItemConfig.h"
#include "shell/SingleInstance.h"
#include "controls/Separator.h"
#include "controls/commands/CmdList.h"
#include <commctrl.h>
#include "shell/KorvaneApp.h"
#include "shell/KorvaneForm.h"
#include "controls/commands/GuiToolbar.h"
#include "controls/docking/FrameDockContainer.h"
#include "controls/docking/InnerDockContainer.h"
#include "controls/commands/GuiTool.h"
#include "foundation/XmlDocument.h"
#include "gui/WindowMap.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"
#include "tests/shell/MainFormFixture.h"

namespace {

// The program's services without a saved file, and the main window made as the program makes it.
class MainForm : public MainFormFixture {};

TEST_F(MainForm, SavesOnDestroyAndComesBackInPlace) {
  KorvaneForm* form = NewForm();
  HWND h = form->Handle_Get();
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(h, FindWindowW(L"Quellmark_KorvaneForm", L"Korvane"));
  SetWindowPos(h, nullptr, 31, 47, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  testsupport::PumpUntilIdle();
  form->DestroyHandle();
  std::string saved = ReadAll(file.c_str());
  EXPECT_NE(std::string::npos, saved.find("<MainForm>")) << saved;
  EXPECT_NE(std::string::npos, saved.find("<Configuration>")) << saved;
  EXPECT_EQ(std::string::npos, saved.find("<AllowOnlyOneInstance Value=\"True\">")) << saved;
  EXPECT_NE(std::string::npos, saved.find("<NormalPos Left=\"31\" Top=\"47\" Right=\"671\" Bottom=\"527\"")) << saved;

  // A file that docks only the favourites pane, on the left: it comes back there alone.
  size_t from = saved.find("<Docking>"), to = saved.find("</Docking>");
  ASSERT_NE(std::string::npos, to) << saved;
  EXPECT_NE(std::string::npos, saved.find("<Tool Type=\"History\"", from)) << saved;
  saved.replace(from, to - from, "<Docking><Side Position=\"Left\"><Tools><Tool Type=\"Favorites\"></Tool></Tools></Side>");
  {
    std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
    out << saved;
  }
  form = NewForm();
  h = form->Handle_Get();
  // The setting saved on is written in the one form the start of the program looks for.
  GuiConfig::Instance()->General->AllowOnlyOneInstance->Value_Set(true);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(31, r.left);
  EXPECT_EQ(47, r.top);
  form->DestroyHandle();
  saved = ReadAll(file.c_str());
  EXPECT_NE(std::string::npos, saved.find("<Tool Type=\"Favorites\"")) << saved;
  EXPECT_EQ(std::string::npos, saved.find("<Tool Type=\"History\"")) << saved;
  EXPECT_TRUE(SingleInstance::FileAllowsOnlyOne(file.c_str()));
}

// What a start does with its windows, seen by a hook on the thread: how many were made while the
// main window already showed, and the types of the tools whose windows went again.
struct StartWatch {
  static StartWatch* current;
  HWND main = nullptr;
  int madeWhileShown = 0;
  std::vector<uint32_t> toolsDestroyed;
  HHOOK hook = nullptr;

  StartWatch() {
    current = this;
    hook = SetWindowsHookExW(WH_CBT, Proc, nullptr, GetCurrentThreadId());
  }
  ~StartWatch() {
    UnhookWindowsHookEx(hook);
    current = nullptr;
  }
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    StartWatch* w = current;
    if (w && code == HCBT_CREATEWND) {
      if (!w->main) w->main = FindWindowW(KorvaneForm::WindowClassName, nullptr);
      if (w->main && IsWindowVisible(w->main)) ++w->madeWhileShown;
    } else if (w && code == HCBT_DESTROYWND) {
      if (GuiTool* tool = dynamic_cast<GuiTool*>(WindowMap::Find(reinterpret_cast<HWND>(wParam))))
        w->toolsDestroyed.push_back(tool->ToolType_Get());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
};
StartWatch* StartWatch::current = nullptr;

// A start on a saved file builds its panels and panes into the hidden window, which shows once,
// built, where the file says; the default panes are not made when the file names its own.
TEST_F(MainForm, AStartOnASavedFileBuildsHiddenAndMakesOnlyTheSavedPanes) {
  KorvaneForm* form = NewForm();
  SetWindowPos(form->Handle_Get(), nullptr, 40, 30, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  form->DestroyHandle();
  std::string saved = ReadAll(file.c_str());
  ASSERT_NE(std::string::npos, saved.find("ShowCmd=\"1\"")) << saved;
  size_t from = saved.find("<Docking>"), to = saved.find("</Docking>");
  ASSERT_NE(std::string::npos, to) << saved;
  saved.replace(from, to - from, "<Docking><Side Position=\"Left\"><Tools><Tool Type=\"Favorites\"></Tool></Tools></Side>");
  {
    std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
    out << saved;
  }
  {
    StartWatch watch;
    form = NewForm();
    EXPECT_EQ(0, watch.madeWhileShown);
    // A tool taken out of its pane goes with the pane's posted updates.
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(watch.toolsDestroyed.empty()) << watch.toolsDestroyed.size() << " tools made and thrown away";
  }
  HWND h = form->Handle_Get();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_FALSE(IsIconic(h));
  EXPECT_FALSE(IsZoomed(h));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(40, r.left);
  EXPECT_EQ(30, r.top);
  EXPECT_EQ(740, r.right);
  EXPECT_EQ(530, r.bottom);
  InnerDocker* left = form->InnerDock_Get()->SideDocker(DockSideLeft)->Pane_Get();
  InnerDocker* right = form->InnerDock_Get()->SideDocker(DockSideRight)->Pane_Get();
  ASSERT_EQ(1, left->Count_Get());
  EXPECT_EQ(ToolTypeFavorites, dynamic_cast<GuiTool*>(left->Ctrl_Get(0))->ToolType_Get());
  EXPECT_EQ(0, right->Count_Get());
  // The side the file leaves unnamed keeps the default panes' minimised state.
  EXPECT_TRUE(right->Pos.Minimized);
  form->DestroyHandle();
}

BOOL CALLBACK AddWindow(HWND h, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
  return TRUE;
}

// The windows of the main window become drop targets only once the start has painted: until the
// start timer's tick, none is registered and the icon thread is held; afterwards every one that
// accepts drops is, and the icon thread runs.
TEST_F(MainForm, DropTargetsAreRegisteredAfterTheStart) {
  KorvaneForm* form = NewForm();
  auto walk = [form](int& accepting, int& registered) {
    accepting = registered = 0;
    std::vector<HWND> all{form->Handle_Get()};
    EnumChildWindows(form->Handle_Get(), AddWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) {
      Window* w = WindowMap::Find(h);
      // An adopted handle (a combo box's own text box) is not the toolkit's to register.
      if (!w || !w->AllowDrop_Get() || w->AttachOnly) continue;
      ++accepting;
      if (w->DropRegistered_Get()) ++registered;
    }
  };
  int accepting = 0, registered = 0;
  walk(accepting, registered);
  EXPECT_GT(accepting, 10);
  EXPECT_EQ(registered, 0);
  FileImageLoader* icons = FileImageLoader::Instance();
  ASSERT_TRUE(icons);
  EXPECT_TRUE(icons->Held_Get()) << "the icon thread waits for the start too";
  ASSERT_TRUE(testsupport::PumpUntil([form] { return !form->StartPending_Get(); }));
  walk(accepting, registered);
  EXPECT_GT(accepting, 10);
  EXPECT_EQ(registered, accepting);
  EXPECT_FALSE(icons->Held_Get());
  form->DestroyHandle();
}

// The menu bar from the configured main menu, and the status bar with its separator only while
// the Display setting shows it.
// A saved layout is read into the docked tools while their types match, and from the first
// mismatch on its tools replace the docked ones.
TEST_F(MainForm, ASavedLayoutReadsIntoTheDockedToolsOfItsTypes) {
  KorvaneForm* form = NewForm();
  InnerDocker* left = form->InnerDock_Get()->SideDocker(DockSideLeft)->Pane_Get();
  InnerDocker* right = form->InnerDock_Get()->SideDocker(DockSideRight)->Pane_Get();
  ASSERT_EQ(left->Count_Get(), 1);
  ASSERT_EQ(right->Count_Get(), 1);
  ObjectId favorites = left->Ctrl_Get(0)->ObjectId_Get();
  ObjectId history = right->Ctrl_Get(0)->ObjectId_Get();

  XmlDocument doc;
  XmlNode* element = XmlNode::AddNode(doc.Root_Get()->children, L"MainForm");
  XmlNode* docking = XmlNode::AddNode(element->children, L"Docking");
  auto addSide = [docking](const wchar_t* position, std::vector<const wchar_t*> types) {
    XmlNode* side = XmlNode::AddNode(docking->children, L"Side");
    XmlNode::SetAttribute(side->attributes, L"Position", position);
    XmlNode* tools = XmlNode::AddNode(side->children, L"Tools");
    for (const wchar_t* type : types) {
      XmlNode* tool = XmlNode::AddNode(tools->children, L"Tool");
      XmlNode::SetAttribute(tool->attributes, L"Type", type);
      XmlNode::SetAttribute(tool->attributes, L"Caption", (std::wstring(L"Saved ") + type).c_str());
    }
  };
  addSide(L"Left", {L"Favorites"});
  addSide(L"Right", {L"Favorites", L"History"});
  form->ReadXml(element);
  // The window was laid out when made: a tool taken out of its pane goes once the pane's posted
  // updates have run.
  testsupport::PumpUntilIdle();

  ASSERT_EQ(left->Count_Get(), 1);
  EXPECT_EQ(ObjectIndex::Find(favorites), static_cast<IndexedObject*>(left->Ctrl_Get(0)));
  EXPECT_EQ(ObjectIndex::Find(history), nullptr);
  ASSERT_EQ(right->Count_Get(), 2);
  const uint32_t types[] = {ToolTypeFavorites, ToolTypeHistory};
  for (int i = 0; i < 2; ++i) {
    GuiTool* tool = dynamic_cast<GuiTool*>(right->Ctrl_Get(i));
    ASSERT_NE(tool, nullptr) << i;
    EXPECT_EQ(tool->ToolType_Get(), types[i]) << i;
  }
  // Read alike, made anew or not: the file's captions go back into it.
  XmlDocument out;
  XmlNode* written = XmlNode::AddNode(out.Root_Get()->children, L"MainForm");
  form->WriteXml(written);
  std::wstring captions;
  XmlNode* sides = XmlNode::FindItem(written->children, L"Docking");
  ASSERT_NE(sides, nullptr);
  for (int i = 0; i < sides->children.Count_Get(); ++i) {
    XmlNode* tools = XmlNode::FindItem(sides->children[i]->children, L"Tools");
    for (int k = 0; tools && k < tools->children.Count_Get(); ++k)
      captions += std::wstring(XmlNode::FindItem(tools->children[k]->attributes, L"Caption")->value.Text()) + L";";
  }
  EXPECT_EQ(captions, L"Saved Favorites;Saved Favorites;Saved History;");
  form->DestroyHandle();
}

TEST_F(MainForm, MenuBarAndStatusBarFollowTheSettings) {
  KorvaneForm* form = NewForm();
  HWND h = form->Handle_Get();
  testsupport::PumpUntilIdle();
  HMENU bar = GetMenu(h);
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ(7, GetMenuItemCount(bar));
  wchar_t text[32] = {};
  GetMenuStringW(bar, 0, text, 32, MF_BYPOSITION);
  EXPECT_STREQ(L"&File", text);
  HWND status = form->StatusBar_Get()->Handle_Get();
  ASSERT_NE(nullptr, status);
  EXPECT_TRUE(IsWindowVisible(status));
  EXPECT_EQ(2, static_cast<int>(SendMessageW(status, SB_GETPARTS, 0, 0)));
  EXPECT_TRUE(form->Separator_Get()->IsVisible());
  RECT client, sb;
  GetClientRect(h, &client);
  GetWindowRect(status, &sb);
  MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&sb), 2);
  EXPECT_EQ(client.bottom, sb.bottom);

  form->SetStatusBar(nullptr);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(status));
  EXPECT_FALSE(form->Separator_Get()->IsVisible());
  form->DestroyHandle();
}

// The menu bar follows the settings: a changed hotkey shows beside its entry, an entry added to
// the main menu's configuration appears, and a disabled command greys its entries.
TEST_F(MainForm, MenuBarFollowsHotkeysEditsAndCommandStates) {
  KorvaneForm* form = NewForm();
  testsupport::PumpUntilIdle();
  GuiConfig* config = GuiConfig::Instance();
  ASSERT_NE(nullptr, config);
  Command* refresh = config->CommandList->FindById(CmdType::Refresh);
  ASSERT_NE(nullptr, refresh);
  auto entryOf = [form](CmdType id) {
    std::vector<SubMenu*> menus{form->MainMenu_Get()};
    while (!menus.empty()) {
      SubMenu* menu = menus.back();
      menus.pop_back();
      for (int i = 0; i < menu->Count_Get(); ++i) {
        MenuItem* item = menu->Item_Get(i);
        auto* node = dynamic_cast<MenuItemConfig*>(item->Tag.Get());
        if (node && node->CmdType_Get() == id && !dynamic_cast<SubMenu*>(item)) return item;
        if (auto* sub = dynamic_cast<SubMenu*>(item)) menus.push_back(sub);
      }
    }
    return static_cast<MenuItem*>(nullptr);
  };
  ASSERT_NE(nullptr, entryOf(CmdType::Refresh));

  Hotkey key(L'R', true, false, true);
  refresh->Hotkey_Set(key);
  refresh->Enabled_Set(false);
  int barCount = GetMenuItemCount(GetMenu(form->Handle_Get()));
  MainMenuConfig::Instance()->AddCommand(CmdType::About);
  testsupport::PumpUntilIdle();

  MenuItem* entry = entryOf(CmdType::Refresh);
  ASSERT_NE(nullptr, entry);
  EXPECT_TRUE(entry->Hotkey_Get() == key);
  EXPECT_EQ(L"CTRL+SHIFT+R", std::wstring(entry->Hotkey_Get().ToText().Text()));
  EXPECT_FALSE(entry->Enabled_Get());
  EXPECT_TRUE(GetMenuState(entry->Parent_Get()->Handle(), entry->Position_Get(), MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(barCount + 1, GetMenuItemCount(GetMenu(form->Handle_Get())));

  refresh->Enabled_Set(true);
  testsupport::PumpUntilIdle();
  entry = entryOf(CmdType::Refresh);
  EXPECT_TRUE(entry->Enabled_Get());
  EXPECT_FALSE(GetMenuState(entry->Parent_Get()->Handle(), entry->Position_Get(), MF_BYPOSITION) & MF_GRAYED);
  form->DestroyHandle();
}

// The tool tabs follow the Tool Tabs settings: a title longer than the limit is cut and ends with
// "...", and a double click on a tab closes its tool only while the setting says so.
TEST_F(MainForm, ToolTabsFollowTheirSettings) {
  KorvaneForm* form = NewShownForm();
  GuiConfig* config = GuiConfig::Instance();
  ToolsCtrl* left = form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(1);
  ASSERT_NE(nullptr, left);
  UserTabCtrl* strip = left->Tabs_Get();
  ASSERT_GE(strip->Count_Get(), 1);
  std::wstring full = strip->Item_Get(0)->Text_Get().Text();
  ASSERT_GT(full.size(), 2u);
  config->ToolTabs->MaxTabTitleLength->Value_Set(2);
  config->ToolTabs->LimitTabTitle->Value_Set(true);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(full.substr(0, 2) + L"...", std::wstring(strip->Item_Get(0)->Text_Get().Text()));
  config->ToolTabs->LimitTabTitle->Value_Set(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(full, std::wstring(strip->Item_Get(0)->Text_Get().Text()));

  GuiTool* second = ToolsEnvironment::CreateToolByType(ToolTypeFolderBrowser);
  ASSERT_NE(nullptr, second);
  left->InsertTool(second, -1);
  second->ReleaseRef();
  testsupport::PumpUntilIdle();
  int tabs = left->Tools_Get().Count_Get();
  ASSERT_GE(tabs, 2);
  auto doubleClick = [&] {
    RECT r = strip->Item_Get(tabs - 1)->ItemRect;
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    HWND h = strip->Handle_Get();
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(h, WM_LBUTTONUP, 0, at);
    SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(h, WM_LBUTTONUP, 0, at);
    testsupport::PumpUntilIdle();
  };
  config->ToolTabs->CloseTabOnDblClick->Value_Set(false);
  testsupport::PumpUntilIdle();
  doubleClick();
  EXPECT_EQ(tabs, left->Tools_Get().Count_Get());
  config->ToolTabs->CloseTabOnDblClick->Value_Set(true);
  testsupport::PumpUntilIdle();
  doubleClick();
  EXPECT_EQ(tabs - 1, left->Tools_Get().Count_Get());

  // Tabs that overflow the strip wrap onto a second row while multi-line tabs are on, and the
  // shown tool starts below the deeper strip.
  auto overflowing = [&] {
    int last = strip->Count_Get() - 1;
    return strip->BackButton_Get()->IsVisible() || strip->Item_Get(last)->ItemRect.right > strip->GetClientRect().right;
  };
  for (int i = 0; i < 40 && !overflowing(); ++i) {
    GuiTool* more = ToolsEnvironment::CreateToolByType(ToolTypeFolderBrowser);
    ASSERT_NE(nullptr, more);
    left->InsertTool(more, -1);
    more->ReleaseRef();
    testsupport::PumpUntilIdle();
  }
  ASSERT_TRUE(overflowing());
  config->ToolTabs->TabsMultiLine->Value_Set(true);
  testsupport::PumpUntilIdle();
  EXPECT_GE(strip->Rows_Get(), 2);
  EXPECT_FALSE(strip->BackButton_Get()->IsVisible());
  EXPECT_EQ(UserTabCtrl::Thickness + UserTabCtrl::TabHeight * (strip->Rows_Get() - 1),
            strip->GetBounds().bottom - strip->GetBounds().top);
  EXPECT_EQ(strip->GetBounds().bottom, left->ActiveTool_Get()->GetBounds().top);
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(testsupport::SaveScreenArea(left->GetScreenBounds(), L"shell-tabs-multiline.png"));
  config->ToolTabs->TabsMultiLine->Value_Set(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(1, strip->Rows_Get());
  EXPECT_EQ(UserTabCtrl::Thickness, strip->GetBounds().bottom - strip->GetBounds().top);
  form->DestroyHandle();
}

// Flat toolbars and flat drive buttons show no frame at rest; turned off, the buttons stand raised.
TEST_F(MainForm, FlatSettingsDecideWhetherButtonsStandRaised) {
  KorvaneForm* form = NewShownForm();
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  GuiConfig* config = GuiConfig::Instance();
  GuiTool* panel = form->MainCtrl_Get()->Layouts_Get()->Layout_Get(0)->CurrentToolsCtrl_Get(1)->ActiveTool_Get();
  ASSERT_NE(nullptr, panel);
  DrivesBar* bar = nullptr;
  for (int i = 0; i < panel->Children_Get().Count_Get() && !bar; ++i) bar = dynamic_cast<DrivesBar*>(panel->Children_Get()[i]);
  ASSERT_NE(nullptr, bar);
  Toolbar* drives = &bar->Bar_Get();
  Toolbar* tools = form->ToolbarOf(config->Toolbars->Toolbar_Get(0));
  ASSERT_NE(nullptr, tools);
  // The left edge of the first button with a picture, a few pixels down.
  auto edge = [](Toolbar* bar) {
    for (int i = 0; i < bar->Count_Get(); ++i) {
      auto* button = dynamic_cast<ToolButton*>(bar->Item_Get(i));
      if (!button || !button->IsEnabled()) continue;
      RECT r = button->GetBounds();
      RedrawWindow(bar->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      testsupport::PumpUntilIdle();
      HDC dc = GetDC(bar->Handle_Get());
      COLORREF c = GetPixel(dc, r.left, r.top + 3);
      ReleaseDC(bar->Handle_Get(), dc);
      return c;
    }
    return static_cast<COLORREF>(CLR_INVALID);
  };
  COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_TRUE(tools->Flat_Get());
  EXPECT_TRUE(drives->Flat_Get());
  COLORREF flatTools = edge(tools), flatDrives = edge(drives);
  EXPECT_NE(highlight, flatTools);
  EXPECT_NE(highlight, flatDrives);
  config->Display->FlatToolbar->Value_Set(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(highlight, edge(tools));
  EXPECT_EQ(flatDrives, edge(drives)) << "the drive buttons have their own setting";
  config->Display->FlatDriveButtons->Value_Set(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(highlight, edge(drives));
  form->DestroyHandle();
}

// Commands through the command list: the status bar command hides bar and separator once the
// change is applied; a key runs the command of exactly its modifiers; Exit waits for tasks.
TEST_F(MainForm, CommandsReachTheWindow) {
  KorvaneForm* form = NewForm();
  HWND h = form->Handle_Get();
  testsupport::PumpUntilIdle();
  HWND status = form->StatusBar_Get()->Handle_Get();
  ASSERT_TRUE(IsWindowVisible(status));

  CmdList::ExecuteById(CmdType::StatusBar);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(GuiConfig::Instance()->Display->ShowStatusBar->Value_Get());
  EXPECT_FALSE(IsWindowVisible(status));
  EXPECT_FALSE(form->Separator_Get()->IsVisible());

  std::vector<CmdType> raised;
  struct Listener : Object {
    std::vector<CmdType>* raised;
    void On(Object*&, CommandArgs& args) { raised->push_back(args.Command->Id_Get()); }
  };
  RefPtr<Listener> listener;
  listener.Attach(new Listener());
  listener->raised = &raised;
  CmdList::Instance()->CommandInvoked.Bind(listener.Get(), &Listener::On);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  KeyArgs args;
  args.Key = 'W';
  form->OnKeyDown(args);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  KeyArgs plain;
  plain.Key = 'W';
  form->OnKeyDown(plain);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(args.Handled);
  EXPECT_EQ((std::vector<CmdType>{CmdType::CloseAllTabsButActive, CmdType::CloseTab}), raised);
  CmdList::Instance()->CommandInvoked.Unbind(listener.Get());

  KorvaneForm::HasRunningTasks = [] { return true; };
  CmdList::ExecuteById(CmdType::Exit);
  EXPECT_TRUE(IsWindow(h));
  KorvaneForm::HasRunningTasks = [] { return false; };
  CmdList::ExecuteById(CmdType::Exit);
  EXPECT_FALSE(IsWindow(h));
}

// Coming back to the program refreshes the panels, as a refresh the user did not ask for, only
// when the FileView setting says so; leaving the program does nothing.
TEST_F(MainForm, ActivationRefreshesWhenTheSettingSaysSo) {
  KorvaneForm* form = NewForm();
  testsupport::PumpUntilIdle();
  struct Listener : Object {
    std::vector<std::pair<CmdType, bool>> raised;
    void On(Object*&, CommandArgs& args) { raised.emplace_back(args.Command->Id_Get(), args.Explicit); }
  };
  RefPtr<Listener> listener;
  listener.Attach(new Listener());
  CmdList::Instance()->CommandInvoked.Bind(listener.Get(), &Listener::On);
  struct Case {
    bool setting;
    bool active;
    bool refreshes;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  ConfigItemBool* setting = GuiConfig::Instance()->FileView->RefreshOnActivate.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("setting ") + (c.setting ? "on" : "off") + (c.active ? ", activated" : ", left"));
    listener->raised.clear();
    setting->Value_Set(c.setting);
    SendMessageW(form->Handle_Get(), WM_ACTIVATEAPP, c.active ? TRUE : FALSE, 0);
    if (!c.refreshes) {
      EXPECT_TRUE(listener->raised.empty());
      continue;
    }
    ASSERT_EQ(listener->raised.size(), 1u);
    EXPECT_EQ(listener->raised[0].first, CmdType::Refresh);
    EXPECT_FALSE(listener->raised[0].second) << "not the user's own refresh";
  }
  CmdList::Instance()->CommandInvoked.Unbind(listener.Get());
  form->DestroyHandle();
}

// The toolbars stand where their settings say, in the settings' order; a hidden one goes, and a
// bar the user moves to another side or place takes its settings along.
TEST_F(MainForm, ToolbarsFollowTheirSettingsAndTheUsersMoves) {
  KorvaneForm* form = NewForm();
  testsupport::PumpUntilIdle();
  ToolbarsConfig* bars = GuiConfig::Instance()->Toolbars.Get();
  FrameDockContainer* dock = form->DockContainer_Get();
  FrameSideDocker* top = dock->Docker_Get(DockSideTop);
  FrameSideDocker* left = dock->Docker_Get(DockSideLeft);
  ASSERT_EQ(3, top->Count_Get());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form->ToolbarOf(bars->Toolbar_Get(i)), top->Bar_Get(i)) << i;

  ToolbarConfig* file1 = bars->Toolbar_Get(0);
  ToolbarConfig* file2 = bars->Toolbar_Get(1);
  ToolbarConfig* quick = bars->Toolbar_Get(2);
  file2->Side_Set(DockSideLeft);
  quick->IsVisible_Set(false);
  testsupport::PumpUntilIdle();
  ASSERT_EQ(1, top->Count_Get());
  EXPECT_EQ(form->ToolbarOf(file1), top->Bar_Get(0));
  ASSERT_EQ(1, left->Count_Get());
  EXPECT_EQ(form->ToolbarOf(file2), left->Bar_Get(0));
  EXPECT_EQ(nullptr, form->ToolbarOf(quick));
  EXPECT_TRUE(IsWindowVisible(left->Bar_Get(0)->Handle_Get()));

  // The user drags File1 from the top to the left, behind File2: the settings follow the screen.
  left->InsertCtrl(1, form->ToolbarOf(file1));
  testsupport::PumpUntilIdle();
  EXPECT_EQ(DockSideLeft, file1->Side_Get());
  EXPECT_EQ(0, top->Count_Get());
  EXPECT_EQ(0, bars->IndexOf(file2));
  EXPECT_EQ(1, bars->IndexOf(file1));
  ASSERT_EQ(2, left->Count_Get());
  EXPECT_EQ(form->ToolbarOf(file1), left->Bar_Get(1));
  form->DestroyHandle();
}

// The window made again on the same object after it was destroyed (a second Create, as the
// toolkit remakes a window tree) comes back whole, its toolbars shown in their dockers.
TEST_F(MainForm, MadeAgainAfterItsWindowWasDestroyed) {
  KorvaneForm* form = NewForm();
  testsupport::PumpUntilIdle();
  FrameSideDocker* top = form->DockContainer_Get()->Docker_Get(DockSideTop);
  ASSERT_EQ(3, top->Count_Get());
  form->DestroyHandle();
  ASSERT_EQ(nullptr, top->Handle_Get());
  ASSERT_NO_THROW(form->Create());
  testsupport::PumpUntilIdle();
  ASSERT_NE(nullptr, form->Handle_Get());
  EXPECT_TRUE(IsWindowVisible(form->Handle_Get()));
  ASSERT_EQ(3, top->Count_Get());
  for (int i = 0; i < 3; ++i) {
    HWND bar = top->Bar_Get(i)->Handle_Get();
    ASSERT_NE(nullptr, bar) << i;
    EXPECT_EQ(top->Handle_Get(), GetParent(bar)) << i;
    EXPECT_TRUE(IsWindowVisible(bar)) << i;
  }
  form->DestroyHandle();
}

// A failure reported while the window is there is a box over it. The settings, saved on the way
// out, may fail to be written: a close (the window's or Exit's) saves while the window is still
// there, so the user sees the failure in a box over it and the window goes after OK; an end that
// bypasses the close (the session's) saves as the window goes and shows no box that would stand
// alone and hold the program's end.
std::vector<HWND> reportOwners;
std::vector<bool> ownerAlive;
int WINAPI RecordReport(HWND owner, const wchar_t*, const wchar_t*, UINT) {
  reportOwners.push_back(owner);
  ownerAlive.push_back(owner && IsWindow(owner));
  return IDOK;
}

TEST_F(MainForm, ASettingsFileThatCannotBeWrittenAtExitIsReportedOverTheWindowOnlyOnAClose) {
  // Put back also when an assertion ends the test early.
  struct Recorder {
    decltype(ResultManager::ShowBox) saved = ResultManager::ShowBox;
    std::wstring taken;
    ~Recorder() {
      ResultManager::ShowBox = saved;
      RemoveDirectoryW(taken.c_str());
    }
  } recorder;
  ResultManager::ShowBox = RecordReport;
  recorder.taken = file;
  ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr)) << "the settings file's place is taken";
  struct Ending {
    const char* name;
    std::function<void(KorvaneForm*)> end;
    bool boxShown;
  };
  const Ending endings[] = {
      {"the window's close", [](KorvaneForm* form) { SendMessageW(form->Handle_Get(), WM_CLOSE, 0, 0); }, true},
      {"the Exit command", [](KorvaneForm* form) { form->ExitCommand(); }, true},
      {"the session's end", [](KorvaneForm* form) { SendMessageW(form->Handle_Get(), WM_QUERYENDSESSION, 0, 0); }, false},
  };
  for (const Ending& ending : endings) {
    KorvaneForm* form = NewForm();
    testsupport::PumpUntilIdle();
    HWND h = form->Handle_Get();
    reportOwners.clear();
    ownerAlive.clear();
    Result(L"Failed while open").Report();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(1u, reportOwners.size()) << ending.name;
    EXPECT_EQ(h, reportOwners[0]) << ending.name;

    GuiConfig::Instance()->General->SaveSettingsOnExit->Value_Set(true);
    ending.end(form);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(h)) << ending.name;
    if (ending.boxShown) {
      ASSERT_EQ(2u, reportOwners.size()) << ending.name;
      EXPECT_EQ(h, reportOwners[1]) << ending.name;
      EXPECT_TRUE(ownerAlive[1]) << ending.name << ": the box stood alone";
    } else {
      EXPECT_EQ(1u, reportOwners.size()) << ending.name << ": a box with owner "
                                         << (reportOwners.size() > 1 ? reportOwners[1] : nullptr);
    }
  }
}

// Minimise-to-tray on: minimising hides the window behind the tray icon; the wake-up message of a
// second start brings it back and takes the icon away.
TEST_F(MainForm, MinimisedToTheTrayAndBackOnTheWakeUpMessage) {
  KorvaneForm* form = NewForm();
  HWND h = form->Handle_Get();
  GuiConfig::Instance()->General->MinimizeToSystemTray->Value_Set(true);
  SendMessageW(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_TRUE(form->HiddenToTray_Get());
  EXPECT_TRUE(form->TrayIcon_Get()->Added_Get());
  // Moving the window does not show it.
  SetWindowPos(h, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_FALSE(IsWindowVisible(h));

  SendMessageW(h, KorvaneForm::WM_ACTIVATEINSTANCE, 0, 0);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_FALSE(IsIconic(h));
  EXPECT_FALSE(form->TrayIcon_Get()->Added_Get());

  // Off: a plain minimise, and the message restores it.
  GuiConfig::Instance()->General->MinimizeToSystemTray->Value_Set(false);
  SendMessageW(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_FALSE(form->TrayIcon_Get()->Added_Get());
  SendMessageW(h, KorvaneForm::WM_ACTIVATEINSTANCE, 0, 0);
  EXPECT_FALSE(IsIconic(h));
  form->DestroyHandle();
}

// Log-off: without tasks the window saves and goes; while a task runs it answers FALSE and
// stays, and the file is not touched, so the system never ends the process mid-copy.
TEST_F(MainForm, LogOffWaitsForRunningTasks) {
  KorvaneForm* form = NewForm();
  HWND h = form->Handle_Get();

  KorvaneForm::HasRunningTasks = [] { return true; };
  EXPECT_EQ(FALSE, SendMessageW(h, WM_QUERYENDSESSION, 0, 0));
  EXPECT_TRUE(IsWindow(h));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.c_str()));
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(h));

  KorvaneForm::HasRunningTasks = [] { return false; };
  EXPECT_EQ(TRUE, SendMessageW(h, WM_QUERYENDSESSION, 0, 0));
  EXPECT_FALSE(IsWindow(h));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.c_str()));
}

}  // namespace
