// Tool tabs on real windows: the strip kept in step with the tools, a container that never stays
// empty, the layout's XML form, moving and copying tabs to the other panel, tab drags by OLE and
// real input (into the other strip, within the own strip, onto an empty dock side's edge), and
// the screenshot of tool tabs beside docked panes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "controls/commands/ToolsCtrl.h"
#include "controls/commands/ToolsEnvironment.h"
#include "controls/docking/InnerDockContainer.h"
#include "folders/FolderBase.h"
#include "foundation/EnumExManager.h"
#include "gui/draw/DC.h"
#include "gui/window/DragTestSupport.h"
#include "gui/window/WindowTestSupport.h"
#include "support/Pump.h"
#include "support/Screenshot.h"
#include "tests/controls/InnerDockTestSupport.h"

using namespace wintest;
using namespace innerdock;

namespace {

// A tool of any type that paints its area and can stand for a folder browser.
class TestTool : public GuiTool, public IFolderBrowserTool {
public:
  // The type comes from the caller, so this one class serves for folder browsers, links, viewers
  // and the rest, and a test can cast whatever the factory made back to TestTool.
  explicit TestTool(uint32_t type) : GuiTool(type) {}
  FolderBase* CurrentFolder_Get() override { return folder.Get(); }
  void OpenFolder(FolderBase* f) override { folder.Assign(f); }
  void Paint(DC& dc, const RECT& updateRect) override {
    // The background is filled before the base class paints, which would otherwise be covered by
    // the white.
    dc.FillSolidRect(updateRect, RGB(255, 255, 255));
    GuiTool::Paint(dc, updateRect);
  }
  RefPtr<FolderBase> folder;
};

// What the layers above see of the tools: the factory's orders, the registries' calls, the menu.
struct Above : IGuiToolLists, IToolsCtrlList {
  // made lists the types in the order the factory was asked for them. A test clears it first when
  // it wants to see what a later layout creates by itself.
  std::vector<uint32_t> made;
  std::vector<ObjectId> removed;
  std::vector<std::pair<ObjectId, uint32_t>> sides;
  // Goes up and down with the containers that register and leave, so it is the number now
  // registered and not a total.
  int containers = 0;
  GuiTool* menuFor = nullptr;
  // Taken at the moment the menu is asked for, because visibility read after the click could come
  // from a later update.
  bool menuToolShown = false;
  void ToolSideChanged(GuiTool* tool) override { sides.push_back({tool->ObjectId_Get(), tool->StyleValue()}); }
  void RemoveTool(GuiTool* tool) override { removed.push_back(tool->ObjectId_Get()); }
  void AddToolsCtrl(ToolsCtrl*) override { ++containers; }
  void RemoveToolsCtrl(ToolsCtrl*) override { --containers; }
  // Compares ids and not pointers, so the question can still be asked after the tool itself is
  // gone.
  bool WasRemoved(const ObjectId& id) const {
    for (const ObjectId& r : removed)
      if (r == id) return true;
    return false;
  }
};
// The factory and menu hooks are plain functions without an object of their own, so they reach the
// running test's records through this pointer. It must be set before a tool is made by type.
Above* above = nullptr;

GuiTool* MakeTool(uint32_t type) {
  above->made.push_back(type);
  return new TestTool(type);
}
void TrackMenu(ToolsCtrl*, GuiTool* tool) {
  above->menuFor = tool;
  above->menuToolShown = tool->IsVisible();
}

// Two panels side by side, as the layout control holds them.
class TwoPanels : public GuiCtrl, public ToolLayoutBase, public IToolsLayout {
public:
  RefPtr<ToolsCtrl> left = Make<ToolsCtrl>(), right = Make<ToolsCtrl>();
  // Sides are 1 for left and 2 for right, the same numbers that the panels get in OnCreate and
  // that tools show as their StyleValue. Another side has no container and gives null.
  ToolsCtrl* CurrentToolsCtrl_Get(uint32_t side) override {
    return side == 1 ? left.Get() : side == 2 ? right.Get() : nullptr;
  }
  void OnCreate() override {
    GuiCtrl::OnCreate();
    left->Side_Set(1);
    right->Side_Set(2);
    for (ToolsCtrl* c : {left.Get(), right.Get()}) {
      c->Parent_Set(this);
      c->SetVisible(true);
    }
  }
  void OnLayout() override {
    RECT c = GetClientRect();
    // With the 700 wide client area of these tests the border is at 350, so each panel is 350
    // wide. That is where the expected tab and tool bounds come from.
    int middle = (c.left + c.right) / 2;
    left->SetBounds(c.left, c.top, middle, c.bottom);
    right->SetBounds(middle, c.top, c.right, c.bottom);
    GuiCtrl::OnLayout();
  }
};

// RECT has no comparison operator; as a vector it can be compared and printed by the test macros.
std::vector<LONG> R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Each character is cut to one byte, so this suits the plain ASCII captions and type names used
// here and would garble others.
std::string Narrow(const String& text) {
  std::string s;
  for (int i = 0; i < text.Length_Get(); ++i) s += static_cast<char>(text.Text()[i]);
  return s;
}

// Reads the strip and not the tools, so a result that is right also shows that the strip has
// caught up with them. Types below reads the tool list itself and needs no update first.
std::string TabTexts(ToolsCtrl* tools) {
  std::string all;
  UserTabCtrl* tabs = tools->Tabs_Get();
  for (int i = 0; i < tabs->Count_Get(); ++i) all += (i ? "|" : "") + Narrow(tabs->Item_Get(i)->Text_Get());
  return all;
}

std::string Types(ToolsCtrl* tools) {
  std::string all;
  for (int i = 0; i < tools->Tools_Get().Count_Get(); ++i)
    all += (i ? " " : "") + Narrow(ToolTypeToText(tools->Tools_Get().Item_Get(i)->ToolType_Get()));
  return all;
}

// Sets the test's factory, registries and menu, and takes them away again.
class ToolsTestBase : public ::testing::Test {
protected:
  void SetUp() override {
    enums = Make<EnumExManager>();
    // Set before the hooks are installed, since MakeTool and TrackMenu use it without asking
    // whether it is there.
    above = &registries;
    ToolsEnvironment::CreateToolByType = &MakeTool;
    ToolsEnvironment::TrackToolMenu = &TrackMenu;
    ToolsEnvironment::ToolLists = &registries;
    ToolsEnvironment::ToolsCtrls = &registries;
    form = Make<LogForm>();
    form->SetBounds(40, 40, 740, 440);
  }
  // The order matters: the windows and the derived fixture's references go first and the queue is
  // drained, while the hooks are still in place. Tools and containers report their removal to the
  // registries as they go, so clearing the hooks earlier would lose those calls.
  void TearDown() override {
    form->SetVisible(false);
    Release();
    form = RefPtr<LogForm>();
    testsupport::PumpUntilIdle();
    ToolsEnvironment::CreateToolByType = nullptr;
    ToolsEnvironment::TrackToolMenu = nullptr;
    ToolsEnvironment::ToolLists = nullptr;
    ToolsEnvironment::ToolsCtrls = nullptr;
    above = nullptr;
  }
  // A derived fixture drops its own references to controls here, after the form is hidden and
  // before the form's reference goes.
  virtual void Release() {}
  void Show() {
    form->SetVisible(true);
    // The drag and click tests send real mouse input, which goes to the window under the cursor,
    // so the form is brought to the front.
    SetForegroundWindow(form->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  // Sets the caption that belongs to the tool itself. The user's caption, CaptionFixed, is
  // separate and takes precedence on the tab, so tests that need it set it afterwards.
  GuiTool* Add(ToolsCtrl* tools, uint32_t type, const wchar_t* caption) {
    GuiTool* tool = tools->AddTool(type);
    tool->UserInfo->Caption_Set(caption);
    return tool;
  }

  // Declared first and therefore destroyed last, so the registries outlive the other members of
  // the fixture.
  Above registries;
  RefPtr<EnumExManager> enums;
  RefPtr<LogForm> form;
};

class ToolsCtrlTest : public ToolsTestBase {
protected:
  void SetUp() override {
    ToolsTestBase::SetUp();
    panels = Make<TwoPanels>();
    panels->Parent_Set(form);
    panels->SetBounds(0, 0, 700, 400);
    panels->SetVisible(true);
    Show();
    // Plain pointers into panels, which holds the references; they are valid until Release lets go
    // of it.
    left = panels->left;
    right = panels->right;
    // The first layout gave each empty panel a folder browser; the tests start from none, and add
    // their tools before the next layout.
    left->CloseAll();
    right->CloseAll();
  }
  void Release() override { panels = RefPtr<TwoPanels>(); }
  // Changes to the tools reach the strip by a posted update. The first pump runs it, the layout
  // then places the tools, and the second pump handles what the layout posted.
  void Settle() {
    testsupport::PumpUntilIdle();
    panels->DoLayout();
    testsupport::PumpUntilIdle();
  }

  RefPtr<TwoPanels> panels;
  ToolsCtrl* left = nullptr;
  ToolsCtrl* right = nullptr;
};

TEST_F(ToolsCtrlTest, TheStripFollowsTheTools) {
  EXPECT_EQ(registries.containers, 2);
  GuiTool* a = Add(left, ToolTypeFolderBrowser, L"C:\\");
  GuiTool* b = Add(left, ToolTypeLinks, L"Links");
  GuiTool* c = Add(left, ToolTypeHistory, L"History");
  Settle();
  EXPECT_EQ(TabTexts(left), "C:\\|Links|History");
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 0);
  EXPECT_EQ(left->ActiveTool_Get(), a);
  // The strip takes the top 28 pixels of the 350 wide panel and the active tool gets the rest,
  // from 28 down to 400.
  EXPECT_EQ(R(left->Tabs_Get()->GetBounds()), (std::vector<LONG>{0, 0, 350, 28}));
  EXPECT_EQ(R(a->GetBounds()), (std::vector<LONG>{0, 28, 350, 400}));
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_EQ(a->StyleValue(), 1u);
  bool filedLeft = false;
  // Searches the whole record, because the side may be reported more than once and for other tools
  // as well.
  for (const auto& side : registries.sides) filedLeft = filedLeft || (side.first == a->ObjectId_Get() && side.second == 1u);
  EXPECT_TRUE(filedLeft);

  // The user's caption wins on the tab; activating shows only that tool.
  b->UserInfo->CaptionFixed_Set(L"Mine");
  left->ActivateTool(c);
  Settle();
  EXPECT_EQ(TabTexts(left), "C:\\|Mine|History");
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 2);
  EXPECT_TRUE(c->IsVisible());
  EXPECT_FALSE(a->IsVisible());

  // A move keeps the tool; moving the last tool past the end changes nothing and tells nobody.
  ObjectId aId = a->ObjectId_Get();
  // Index 7 lies past the end of the three tools and means the last place. The same object moves,
  // so its id is still found afterwards and its tab follows it.
  EXPECT_EQ(left->InsertTool(a, 7), a);
  Settle();
  ASSERT_TRUE(ObjectIndex::Find(aId));
  EXPECT_EQ(TabTexts(left), "Mine|History|C:\\");
  // The selection belongs to the tool and not to the place: History was at 2 and stays selected at
  // 1 once the tab before it has moved to the end.
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 1);
  // The tool is already last, so no update may be left pending. This is checked before any
  // pumping, which would run such an update and hide it.
  EXPECT_EQ(left->InsertTool(a, 9), a);
  EXPECT_FALSE(panels->ToolsChangedPending());
  EXPECT_EQ(left->InsertTool(nullptr, 0), nullptr);

  // Closing the active tool makes its neighbour active, the one after it; the closed tool goes and
  // leaves the registry.
  ObjectId cId = c->ObjectId_Get();
  left->CloseActive();
  Settle();
  EXPECT_FALSE(ObjectIndex::Find(cId));
  EXPECT_TRUE(registries.WasRemoved(cId));
  EXPECT_EQ(TabTexts(left), "Mine|C:\\");
  EXPECT_EQ(left->ActiveTool_Get(), a);
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 1);

  // The panel's one folder tab is not closed.
  left->CloseActive();
  Settle();
  EXPECT_EQ(TabTexts(left), "Mine|C:\\");
  EXPECT_EQ(left->ActiveTool_Get(), a);

  // The last tab closed: the one before it.
  GuiTool* d = Add(left, ToolTypeHistory, L"History");
  left->ActivateTool(d);
  Settle();
  left->CloseActive();
  Settle();
  EXPECT_EQ(TabTexts(left), "Mine|C:\\");
  EXPECT_EQ(left->ActiveTool_Get(), a);
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 1);
}

TEST_F(ToolsTestBase, ALayoutAheadOfThePostedUpdateShowsAndPlacesTheActiveTool) {
  // As at the start: the window's one layout before it shows runs ahead of every posted update.
  RefPtr<ToolsCtrl> tools = Make<ToolsCtrl>();
  GuiTool* a = Add(tools, ToolTypeFolderBrowser, L"C:\\");
  GuiTool* b = Add(tools, ToolTypeLinks, L"Links");
  tools->Parent_Set(form);
  tools->SetBounds(0, 0, 300, 200);
  tools->SetVisible(true);
  tools->EnsureHandle();
  // Nothing is pumped before this call, so the layout itself has to carry out the waiting update.
  // The checks that follow would pass for the wrong reason if a pump came first.
  tools->DoLayout();
  EXPECT_FALSE(tools->UpdatePending_Get());
  EXPECT_EQ(TabTexts(tools), "C:\\|Links");
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  // Read from the strip instead of written as a number: the point here is that the tool starts
  // where the strip ends, whatever its height.
  LONG strip = tools->Tabs_Get()->GetBounds().bottom;
  EXPECT_GT(strip, 0);
  EXPECT_EQ(R(a->GetBounds()), (std::vector<LONG>{0, strip, 300, 200}));
  // The container is emptied and taken off the form here because it belongs to this test and not
  // to the fixture, whose Release does not know it.
  tools->CloseAll();
  tools->Parent_Set(nullptr);
}

TEST_F(ToolsCtrlTest, DuplicatingClosingOthersAndClosingTheLastTab) {
  GuiTool* a = Add(left, ToolTypeFolderBrowser, L"C:\\");
  a->UserInfo->CaptionFixed_Set(L"Mine");
  a->NavigationLock_Set(NavigationLockSubNavigate);
  Add(left, ToolTypeLinks, L"Links");
  Settle();
  // The copy goes to the end, index 2 after the two tools, and becomes active. It takes over the
  // user's caption and the lock.
  left->DuplicateActive();
  Settle();
  ASSERT_EQ(left->Tools_Get().Count_Get(), 3);
  GuiTool* copy = left->Tools_Get().Item_Get(2);
  EXPECT_EQ(left->ActiveTool_Get(), copy);
  EXPECT_EQ(copy->ToolType_Get(), static_cast<uint32_t>(ToolTypeFolderBrowser));
  EXPECT_STREQ(copy->UserInfo->CaptionFixed_Get().Text(), L"Mine");
  EXPECT_STREQ(copy->UserInfo->Caption_Get().Text(), L"");  // the tool's own caption is its own
  EXPECT_EQ(copy->NavigationLock_Get(), NavigationLockSubNavigate);

  left->CloseAllButActive();
  Settle();
  ASSERT_EQ(left->Tools_Get().Count_Get(), 1);
  EXPECT_EQ(left->Tools_Get().Item_Get(0), copy);

  // The one folder tab stays through CloseActive; closed all the same, the next layout brings a
  // new folder browser.
  left->CloseActive();
  Settle();
  ASSERT_EQ(left->Tools_Get().Count_Get(), 1);
  EXPECT_EQ(left->Tools_Get().Item_Get(0), copy);
  ObjectId copyId = copy->ObjectId_Get();
  // Cleared so that the check below sees just the tool the layout makes to fill the empty panel.
  registries.made.clear();
  // Unlike CloseActive, CloseTool does not hold back the last folder tab, so the panel is empty
  // until the next layout.
  left->CloseTool(copy);
  Settle();
  EXPECT_FALSE(ObjectIndex::Find(copyId));
  EXPECT_EQ(registries.made, (std::vector<uint32_t>{ToolTypeFolderBrowser}));
  ASSERT_EQ(left->Tools_Get().Count_Get(), 1);
  EXPECT_EQ(left->Tabs_Get()->Count_Get(), 1);
  EXPECT_TRUE(left->Tools_Get().Item_Get(0)->IsVisible());
}

TEST_F(ToolsCtrlTest, WritingSkipsPassingToolsAndCountsTheSelectionAmongTheWritten) {
  struct Case {
    const char* name;
    std::vector<uint32_t> types;
    int active;
    std::string written;
    int selIndex;
  };
  // Search, viewer and multi-rename tools are not written, and SelIndex counts among those that
  // are. In the last case Links is tool 2, but multi-rename before it is skipped, so 1 is written.
  // An active tool that is left out gives -1.
  const Case cases[] = {
    {"search and viewer left out", {ToolTypeSearch, ToolTypeFolderBrowser, ToolTypeViewer}, 1, "FolderBrowser", 0},
    {"an active tool not written", {ToolTypeSearch, ToolTypeFolderBrowser}, 0, "FolderBrowser", -1},
    {"a selection behind a skipped tool",
     {ToolTypeFolderBrowser, ToolTypeMultiRename, ToolTypeLinks, ToolTypeHistory},
     2,
     "FolderBrowser Links History",
     1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    left->CloseAll();
    for (uint32_t type : c.types) Add(left, type, L"x");
    left->SelIndex_Set(c.active);
    left->UserInfo->Caption_Set(L"Left");
    RefPtr<XmlNode> element = Make<XmlNode>();
    // The element already holds a Tools node with a child of another name. Writing must replace
    // the old content, or the loop below would meet a child that is not called Tool.
    XmlNode::AddNode(XmlNode::AddNode(element->children, L"Tools")->children, L"Stale");
    left->WriteXml(element);
    XmlNode* tools = XmlNode::FindItem(element->children, L"Tools");
    ASSERT_NE(tools, nullptr);
    std::string written;
    for (int i = 0; i < tools->children.Count_Get(); ++i) {
      EXPECT_TRUE(tools->children[i]->name.Equals(L"Tool"));
      written += (i ? " " : "") + Narrow(XmlNode::FindItem(tools->children[i]->attributes, L"Type")->value);
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(XmlNode::FindItem(tools->attributes, L"SelIndex")->IntValue_Get(), c.selIndex);
    EXPECT_STREQ(XmlNode::FindItem(element->attributes, L"Caption")->value.Text(), L"Left");
  }

  // A round trip into the other panel selects the same tab and keeps the captions and the lock.
  left->CloseAll();
  Add(left, ToolTypeSearch, L"Find");
  GuiTool* browser = Add(left, ToolTypeFolderBrowser, L"C:\\");
  browser->UserInfo->CaptionFixed_Set(L"Mine");
  browser->NavigationLock_Set(NavigationLockNoNavigate);
  Add(left, ToolTypeLinks, L"Links");
  // Links is tool 2 here and comes second among the written ones because Search is left out, so
  // the other panel reads index 1.
  left->SelIndex_Set(2);
  RefPtr<XmlNode> element = Make<XmlNode>();
  left->WriteXml(element);
  right->ReadXml(element);
  Settle();
  EXPECT_EQ(Types(right), "FolderBrowser Links");
  EXPECT_EQ(TabTexts(right), "Mine|Links");
  EXPECT_EQ(right->SelIndex_Get(), 1);
  EXPECT_EQ(right->Tools_Get().Item_Get(0)->NavigationLock_Get(), NavigationLockNoNavigate);
  EXPECT_STREQ(right->UserInfo->Caption_Get().Text(), L"Left");
}

TEST_F(ToolsCtrlTest, ReadingReusesToolsOfTheSameTypeOnly) {
  struct Case {
    const char* name;
    std::vector<uint32_t> before;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> elements;  // name, Type (null: none)
    std::string after;
    int reusedFrom, reusedAt;  // a tool that stays the same object, -1 for none
  };
  // In the first case the folder browser goes in at 0, which moves the old Favorites to 1, where
  // the second element matches it. In the second case the unknown type matches the old folder
  // browser at 0, so the later FolderBrowser element gets a new tool.
  const Case cases[] = {
    {"another type goes in before the old tool, which is matched later",
     {ToolTypeFavorites},
     {{L"Tool", L"FolderBrowser"}, {L"Tool", L"Favorites"}, {L"Tool", L"History"}},
     "FolderBrowser Favorites History",
     0,
     1},
    {"an unknown type keeps its place as a folder tab; None, a missing type and other names are skipped",
     {ToolTypeFolderBrowser},
     {{L"Tool", L"Bogus"}, {L"Tool", L"None"}, {L"Tool", nullptr}, {L"Tol", L"Links"}, {L"Tool", L"Links"},
      {L"Tool", L"FolderBrowser"}},
     "FolderBrowser Links FolderBrowser",
     0,
     0},
    {"a type that matches is reused in place", {ToolTypeLinks, ToolTypeHistory}, {{L"Tool", L"Links"}}, "Links", 0, 0},
    {"no element closes every tool", {ToolTypeFolderBrowser, ToolTypeLinks}, {}, "", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    left->CloseAll();
    for (uint32_t type : c.before) Add(left, type, L"old");
    // The id is taken before reading, while the old order still holds; reusedFrom counts in before
    // and reusedAt in after.
    ObjectId reused = c.reusedFrom >= 0 ? left->Tools_Get().Item_Get(c.reusedFrom)->ObjectId_Get() : ObjectId();
    RefPtr<XmlNode> element = Make<XmlNode>();
    XmlNode* tools = XmlNode::AddNode(element->children, L"Tools");
    for (const auto& e : c.elements) {
      XmlNode* node = XmlNode::AddNode(tools->children, e.first);
      if (e.second) XmlNode::SetAttribute(node->attributes, L"Type", e.second);
    }
    left->ReadXml(element);
    // Checked without a layout in between. A layout would put a folder browser into the emptied
    // container and spoil the case that expects no tools.
    EXPECT_EQ(Types(left), c.after);
    if (c.reusedAt >= 0) {
      EXPECT_EQ(left->Tools_Get().Item_Get(c.reusedAt)->ObjectId_Get(), reused);
    }
  }
}

TEST_F(ToolsCtrlTest, MovingAndCopyingToTheOtherPanel) {
  RefPtr<FolderBase> folder = Make<FolderBase>();
  GuiTool* a = Add(left, ToolTypeFolderBrowser, L"C:\\");
  a->UserInfo->CaptionFixed_Set(L"Mine");
  static_cast<TestTool*>(a)->folder.Assign(folder);
  GuiTool* b = Add(left, ToolTypeLinks, L"Links");
  Add(right, ToolTypeHistory, L"History");
  Settle();
  EXPECT_EQ(left->OtherPanel(), right);
  EXPECT_EQ(right->OtherPanel(), left);

  // The first tool is the active one, so the folder tab is copied. The copy goes behind History,
  // becomes active and opens the same folder object, while the original stays in its panel.
  left->CopyToOtherPanel();
  Settle();
  ASSERT_EQ(right->Tools_Get().Count_Get(), 2);
  GuiTool* copy = right->Tools_Get().Item_Get(1);
  EXPECT_EQ(right->ActiveTool_Get(), copy);
  EXPECT_STREQ(copy->UserInfo->CaptionFixed_Get().Text(), L"Mine");
  EXPECT_EQ(static_cast<TestTool*>(copy)->folder.Get(), folder.Get());
  EXPECT_EQ(copy->StyleValue(), 2u);
  EXPECT_EQ(left->Tools_Get().Count_Get(), 2);

  // The panel's only folder tab stays; a second one moves.
  left->MoveToOtherPanel();
  Settle();
  EXPECT_EQ(a->GetParent(), left);
  EXPECT_EQ(right->Tools_Get().Count_Get(), 2);
  // With a second folder tab in the left panel the first is free to leave. It is activated again
  // because the move takes the active tool.
  Add(left, ToolTypeFolderBrowser, L"D:\\");
  left->ActivateTool(a);
  left->MoveToOtherPanel();
  Settle();
  EXPECT_EQ(Types(right), "History FolderBrowser FolderBrowser");
  EXPECT_EQ(right->Tools_Get().Item_Get(2), a);
  EXPECT_EQ(right->ActiveTool_Get(), a);
  EXPECT_EQ(a->GetParent(), right);
  EXPECT_EQ(a->StyleValue(), 2u);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_EQ(TabTexts(left), "Links|D:\\");
  EXPECT_EQ(left->ActiveTool_Get(), b);
  // The first Mine is the earlier copy and the second the moved tool itself, both under the user's
  // caption.
  EXPECT_EQ(TabTexts(right), "History|Mine|Mine");
  EXPECT_EQ(right->Tabs_Get()->SelIndex_Get(), 2);

  // A container outside a layout has no other panel: nothing moves.
  RefPtr<ToolsCtrl> alone = Make<ToolsCtrl>();
  alone->Parent_Set(form);
  GuiTool* lone = Add(alone, ToolTypeLinks, L"Lone");
  alone->SelIndex_Set(0);
  alone->MoveToOtherPanel();
  EXPECT_EQ(alone->OtherPanel(), nullptr);
  EXPECT_EQ(alone->Tools_Get().Item_Get(0), lone);
}

// A panel keeps a folder tab: each close command and the move, by the tabs and the active one,
// what it may do (its Can... answer) and what stays after it.
TEST_F(ToolsCtrlTest, ThePanelsOnlyFolderTabIsNeverClosedOrMovedAway) {
  enum Command { CloseActive, CloseAllTabs, CloseAllButActive, Move };
  struct Case {
    const char* name;
    std::vector<uint32_t> types;
    int active;
    Command command;
    bool can;
    std::string after;
  };
  const uint32_t F = ToolTypeFolderBrowser, V = ToolTypeViewer, S = ToolTypeSearch;
  const Case cases[] = {
      {"close the only folder tab", {F, V}, 0, CloseActive, false, "FolderBrowser Viewer"},
      {"close the viewer", {F, V}, 1, CloseActive, true, "FolderBrowser"},
      {"close one of two folder tabs", {F, F}, 1, CloseActive, true, "FolderBrowser"},
      {"close all keeps the active folder tab", {V, F, F, S}, 2, CloseAllTabs, true, "FolderBrowser"},
      {"close all from a viewer keeps the first folder tab", {V, F, S, F}, 0, CloseAllTabs, true, "FolderBrowser"},
      {"close all with the one folder tab alone", {F}, 0, CloseAllTabs, false, "FolderBrowser"},
      {"all but a viewer keeps the first folder tab", {F, V, F, S}, 1, CloseAllButActive, true, "FolderBrowser Viewer"},
      {"all but a viewer beside the one folder tab", {F, V}, 1, CloseAllButActive, false, "FolderBrowser Viewer"},
      {"all but a folder tab", {F, V, F}, 2, CloseAllButActive, true, "FolderBrowser"},
      {"move the only folder tab", {F, V}, 0, Move, false, "FolderBrowser Viewer"},
      {"move the viewer", {F, V}, 1, Move, true, "FolderBrowser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    left->CloseAll();
    right->CloseAll();
    // The right panel gets a folder tab of its own, so no layout adds one and its count is 1, or 2
    // after a move that was allowed.
    Add(right, ToolTypeFolderBrowser, L"R");
    for (uint32_t type : c.types) Add(left, type, L"x");
    left->SelIndex_Set(c.active);
    GuiTool* active = left->ActiveTool_Get();
    ObjectId activeId = active->ObjectId_Get();
    bool can = false;
    // The answer is taken before the command runs, since the command changes the tabs it depends
    // on. The command is then given even where the answer is no, to show that it keeps to the same
    // rule by itself.
    switch (c.command) {
      case CloseActive: can = left->CanCloseActive(), left->CloseActive(); break;
      case CloseAllTabs: can = left->CanCloseAllTabs(), left->CloseAllTabs(); break;
      case CloseAllButActive: can = left->CanCloseAllButActive(), left->CloseAllButActive(); break;
      case Move: can = left->CanMoveToOtherPanel(), left->MoveToOtherPanel(); break;
    }
    Settle();
    EXPECT_EQ(can, c.can);
    EXPECT_EQ(Types(left), c.after);
    EXPECT_EQ(right->Tools_Get().Count_Get(), c.command == Move && c.can ? 2 : 1);
    // An active folder tab is the one that stays when the others close.
    if (c.types[c.active] == F && (c.command == CloseAllTabs || c.command == CloseAllButActive)) {
      EXPECT_TRUE(ObjectIndex::Find(activeId));
    }
  }
}

// Signals the input thread at a drag's first drop-target event and records the order of a
// container's tools at each event.
struct DragWatch : Object {
  // A manual-reset event: once set it stays set, so the input thread does not miss a first event
  // that came before its wait began, and setting it again does no harm.
  HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ToolsCtrl* watched = nullptr;
  std::vector<std::string> orders;
  ~DragWatch() override {
    Window::GlobalDragDrop.Unbind(this);
    CloseHandle(started);
  }
  void On(Object*&, DragDropArgs&) {
    SetEvent(started);
    // Without a watched container the object serves just to signal the start.
    if (!watched) return;
    std::string tools;
    for (int i = 0; i < watched->Tools_Get().Count_Get(); ++i)
      tools += (i ? "|" : "") + Narrow(watched->Tools_Get().Item_Get(i)->UserInfo->Caption_Get());
    // Stores an order when it differs from the one before, so resting adds nothing while a tab
    // that jumps back and forth leaves an entry for each jump.
    if (orders.empty() || orders.back() != tools) orders.push_back(tools);
  }
};

// Presses on a tab and moves past the drag distance, so the strip itself starts the OLE drag;
// another thread then moves the cursor through path, resting steps at each point, and releases.
void DragTab(UserTabCtrl* tabs, int index, const std::vector<POINT>& path, DragWatch* watch, int steps = 1) {
  RECT r = tabs->Item_Get(index)->ItemRect;
  POINT press = tabs->ClientToScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Bound before the press, so that the drag's first event already reaches the watch.
  Window::GlobalDragDrop.Bind(watch, &DragWatch::On);
  MouseAt(press, MOUSEEVENTF_LEFTDOWN);
  // The GUI thread is busy inside the drag loop until the button is released, so another thread
  // has to move the mouse. It uses the caller's variables by reference and is joined before they
  // go.
  std::thread input([&] {
    // The wait has a limit and its result does not matter: the path is run and the button released
    // in either case, so a drag that reports late cannot leave the button down.
    WaitForSingleObject(watch->started, testsupport::kPatienceMs);
    for (POINT p : path)
      for (int i = 0; i < steps; ++i) {
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, p.x, p.y);
        Sleep(30);  // the drag loop on the GUI thread reads each position
      }
    SendMouse(MOUSEEVENTF_LEFTUP);
  });
  MouseAt(POINT{press.x + 8, press.y});  // the drag runs inside this pump
  input.join();
  testsupport::PumpUntilIdle();
  Window::GlobalDragDrop.Unbind(watch);
}

TEST_F(ToolsCtrlTest, ARightClickSelectsTheTabAndShowsItsMenu) {
  Add(left, ToolTypeFolderBrowser, L"C:\\");
  GuiTool* b = Add(left, ToolTypeLinks, L"Links");
  Settle();
  // The press goes to the second tab while the first is active, so the menu can name the right
  // tool only if the click selects it first.
  RECT r = left->Tabs_Get()->Item_Get(1)->ItemRect;
  POINT p = left->Tabs_Get()->ClientToScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  MouseAt(p, MOUSEEVENTF_RIGHTDOWN);
  MouseAt(p, MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(registries.menuFor, b);
  EXPECT_TRUE(registries.menuToolShown);  // the synchronisation ran before the menu
  EXPECT_EQ(left->ActiveTool_Get(), b);
}

TEST_F(ToolsCtrlTest, ATabDraggedIntoTheOtherStripMovesThere) {
  Add(left, ToolTypeFolderBrowser, L"C:\\");
  GuiTool* b = Add(left, ToolTypeLinks, L"Links");
  Add(right, ToolTypeHistory, L"History");
  Settle();
  UserTabCtrl* target = right->Tabs_Get();
  // The right panel is 350 wide, so 250 is still inside its strip, and 14 is half of the strip's
  // height of 28.
  POINT over = target->ClientToScreen(250, 14);  // the strip past its one tab
  // An object id that no drag of this process carries is not believed.
  SetCursorPos(over.x, over.y);
  DragDropArgs forged;
  forged.Format = DragDropArgs::FormatObject;
  forged.Kind = DragDropArgs::Drop;
  forged.Id = b->ObjectId_Get();
  // Called directly with no drag running. The drop is refused: the effect stays 0 and the tool
  // keeps its parent, although the id belongs to a real tool.
  target->ItemDragDrop.Invoke(forged);
  EXPECT_EQ(forged.Effect, 0);
  EXPECT_EQ(b->GetParent(), left);
  RefPtr<DragWatch> watch = Make<DragWatch>();
  DragTab(left->Tabs_Get(), 1, {POINT{over.x - 100, over.y}, over}, watch, 3);
  Settle();
  EXPECT_EQ(b->GetParent(), right);
  EXPECT_EQ(TabTexts(right), "History|Links");
  EXPECT_EQ(right->ActiveTool_Get(), b);
  EXPECT_EQ(TabTexts(left), "C:\\");
}

TEST_F(ToolsCtrlTest, ATabRestingOverAWiderNeighbourDoesNotSwapBack) {
  Add(left, ToolTypeFolderBrowser, L"A");
  Add(left, ToolTypeLinks, L"A much longer caption here");
  Settle();
  UserTabCtrl* tabs = left->Tabs_Get();
  RECT wide = tabs->Item_Get(1)->ItemRect;
  // Swapped here, the wide tab would start at the strip's left end and still lie under the cursor,
  // so the next event would swap it back. Near its far end the dragged tab itself comes to lie
  // under the cursor, and the order holds.
  POINT nearStart = tabs->ClientToScreen(wide.left + 4, 14);
  POINT nearEnd = tabs->ClientToScreen(wide.right - 4, 14);
  RefPtr<DragWatch> watch = Make<DragWatch>();
  watch->watched = left;
  // Five steps at each point give the drag loop repeated events over one place, which is what
  // would bring out a swap back.
  DragTab(tabs, 0, {nearStart, nearEnd}, watch, 5);
  Settle();
  // Over the wider tab's start nothing moves; near its end the tab moves once and stays.
  EXPECT_EQ(watch->orders,
            (std::vector<std::string>{"A|A much longer caption here", "A much longer caption here|A"}));
  EXPECT_EQ(TabTexts(left), "A much longer caption here|A");
  EXPECT_EQ(left->Tabs_Get()->SelIndex_Get(), 1);
}

// Tool tabs as the main control of the inner dock container.
class ToolsInDockTest : public ToolsTestBase {
protected:
  void SetUp() override {
    ToolsTestBase::SetUp();
    container = Make<InnerDockContainer>();
    container->Parent_Set(form);
    container->SetBounds(0, 0, 700, 400);
    container->SetVisible(true);
    tools = Make<ToolsCtrl>();
    tools->Side_Set(1);
    container->SetClientCtrl(tools);
    Show();
    // The layout in Show gave the empty container a folder browser; it is closed so that the tests
    // begin with their own tools.
    tools->CloseAll();
  }
  void Release() override {
    docked.clear();
    tools = RefPtr<ToolsCtrl>();
    container = RefPtr<InnerDockContainer>();
  }
  void Settle() {
    testsupport::PumpUntilIdle();
    container->DoLayout();
    testsupport::PumpUntilIdle();
  }
  void Dock(const wchar_t* caption, DockSide side) {
    RefPtr<TestTool> t = Make<TestTool>(ToolTypeFavorites);
    t->UserInfo->Caption_Set(caption);
    // Docked directly and not through the factory, so these tools do not appear in
    // registries.made.
    container->DockCtrl(t, side);
    docked.push_back(t);
  }

  RefPtr<InnerDockContainer> container;
  RefPtr<ToolsCtrl> tools;
  std::vector<RefPtr<TestTool>> docked;
};

TEST_F(ToolsInDockTest, AToolTabDraggedToAnEmptySidesEdgeDocksThere) {
  Add(tools, ToolTypeFolderBrowser, L"C:\\");
  GuiTool* b = Add(tools, ToolTypeLinks, L"Links");
  Settle();
  // The container is 700 wide, so 698 is two pixels from its right edge, at half its height. The
  // path first stops 100 pixels further in.
  POINT edge = container->ClientToScreen(698, 200);
  RefPtr<DragWatch> watch = Make<DragWatch>();
  DragTab(tools->Tabs_Get(), 1, {POINT{edge.x - 100, edge.y}, edge}, watch, 3);
  Settle();
  InnerSideDocker* right = container->SideDocker(DockSideRight);
  // The tool is now a child of the pane in the right docker, not of the tool container, and the
  // docker has opened from nothing to a usable width.
  EXPECT_EQ(b->GetParent(), right->Pane_Get());
  EXPECT_EQ(right->Pane_Get()->Count_Get(), 1);
  EXPECT_EQ(TabTexts(tools), "C:\\");
  EXPECT_GT(right->GetBounds().right - right->GetBounds().left, 100);
}

TEST_F(ToolsInDockTest, Screenshot) {
  const wchar_t* captions[] = {L"C:\\", L"D:\\Projects", L"Links", L"History", L"C:\\Windows\\System32",
                               L"Downloads", L"Music", L"Pictures", L"Videos", L"E:\\Backups\\2026",
                               L"Documents", L"Program Files"};
  // Twelve tabs, more than fit into the strip beside the left docker, so that the scroll button
  // has to appear.
  for (const wchar_t* caption : captions) Add(tools, ToolTypeFolderBrowser, caption);
  tools->SelIndex_Set(1);
  Dock(L"Favorites", DockSideLeft);
  Dock(L"History", DockSideLeft);
  Dock(L"Output", DockSideBottom);
  // Both positions are set straight on the panes and take effect with the layout in Settle below.
  container->SideDocker(DockSideBottom)->Pane_Get()->Pos.Minimized = true;
  container->SideDocker(DockSideLeft)->Pane_Get()->Pos.Size = 180;
  Settle();
  UserTabCtrl* strip = tools->Tabs_Get();
  EXPECT_TRUE(strip->ForwardButton_Get()->IsVisible());  // the tool tabs overflow
  EXPECT_EQ(container->SideDocker(DockSideLeft)->Tabs_Get()->Count_Get(), 2);
  // A minimised side keeps a bar 26 high, while the right side, where nothing is docked, takes no
  // width at all.
  EXPECT_EQ(container->SideDocker(DockSideBottom)->GetBounds().bottom - container->SideDocker(DockSideBottom)->GetBounds().top, 26);
  EXPECT_EQ(container->SideDocker(DockSideRight)->GetBounds().right - container->SideDocker(DockSideRight)->GetBounds().left, 0);
  // Paints the form and its children at once, so the picture is taken of finished windows and not
  // of areas still waiting for a paint message.
  RedrawWindow(form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(testsupport::SaveScreenArea(form->GetScreenBounds(), L"tool_tabs.png"));
}

}  // namespace
