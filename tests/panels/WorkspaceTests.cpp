// The workspace on real windows: tool groups, layouts and layout tabs with the tool and layout
// registries. Names of new groups and layouts, the selection after a group closes, the split
// ratio's rounding and clamps, the split turned horizontal and back, reading that reuses, adds and
// trims, and a group tab dragged by real input into the other side's strip.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "PanelFormSupport.h"
#include "controls/commands/ToolsEnvironment.h"
#include "foundation/EnumExManager.h"
#include "foundation/MemoryStream.h"
#include "foundation/TextStream.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlTextReader.h"
#include "gui/draw/DC.h"
#include "gui/window/DragTestSupport.h"
#include "panels/GuiToolManager.h"
#include "panels/LayoutCtrlManager.h"
#include "panels/LayoutListCtrl.h"
#include "support/Pump.h"
#include "support/Texts.h"
#include "tests/controls/InnerDockTestSupport.h"

using innerdock::Make;
using innerdock::MouseAt;

namespace {

class PaintedTool : public GuiTool {
public:
  explicit PaintedTool(uint32_t type) : GuiTool(type) {}
  void Paint(DC& dc, const RECT& updateRect) override {
    dc.FillSolidRect(updateRect, RGB(255, 255, 255));
    GuiTool::Paint(dc, updateRect);
  }
};

GuiTool* MakeTool(uint32_t type) { return new PaintedTool(type); }

std::string Narrow(const String& text) { return testsupport::Narrow(text.Text()); }

std::string GroupNames(ToolsGroupCtrl* groups) {
  std::string all;
  for (int i = 0; i < groups->Count_Get(); ++i)
    all += (i ? "|" : "") + Narrow(groups->Group_Get(i)->UserInfo->Caption_Get());
  return all;
}

std::string LayoutNames(LayoutListCtrl* layouts) {
  std::string all;
  for (int i = 0; i < layouts->Count_Get(); ++i)
    all += (i ? "|" : "") + Narrow(layouts->Layout_Get(i)->Info_Get()->Name_Get());
  return all;
}

// Parses a fragment of the settings file; its one top-level element.
XmlNode* Parse(XmlDocument& doc, const wchar_t* text) {
  std::string bytes;
  for (const wchar_t* p = text; *p; ++p) bytes += static_cast<char>(*p);
  RefPtr<MemoryStream> mem;
  mem.Attach(new MemoryStream());
  Result w;
  mem->Write(w, bytes.data(), static_cast<uint32_t>(bytes.size()));
  mem->Position_Set(0);
  RefPtr<TextStreamA> stream;
  stream.Attach(new TextStreamA(mem.Get()));
  XmlTextReader reader(stream.Get());
  Result r;
  doc.Read(r, reader);
  EXPECT_EQ(r.status, Result::StatusSuccess) << "parsing the fragment";
  XmlNodeList& top = doc.Root_Get()->children;
  return top.Count_Get() ? top[0] : nullptr;
}

class WorkspaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    enums = Make<EnumExManager>();
    tools = Make<GuiToolManager>();
    layouts = Make<LayoutCtrlManager>();
    ToolsEnvironment::CreateToolByType = &MakeTool;
    form = paneltest::ShowForm(760, 420);
  }
  void TearDown() override {
    form->SetVisible(false);
    shown.clear();
    form = RefPtr<Form>();
    testsupport::PumpUntilIdle();
    ToolsEnvironment::CreateToolByType = nullptr;
    layouts = RefPtr<LayoutCtrlManager>();
    tools = RefPtr<GuiToolManager>();
    enums = RefPtr<EnumExManager>();
  }
  // A control of the form, filling it, shown.
  template <class T> T* Show(uint32_t side = 0) {
    RefPtr<T> control = Make<T>();
    if (side) control->Side_Set(side);
    control->Parent_Set(form);
    control->SetBounds(0, 0, 760, 420);
    control->SetVisible(true);
    shown.push_back(RefPtr<Control>(control.Get()));
    Settle();
    return control;
  }
  void Settle() { EXPECT_TRUE(testsupport::PumpUntilIdle()); }

  RefPtr<EnumExManager> enums;
  RefPtr<GuiToolManager> tools;
  RefPtr<LayoutCtrlManager> layouts;
  RefPtr<Form> form;
  std::vector<RefPtr<Control>> shown;
};

}  // namespace

TEST_F(WorkspaceTest, NewGroupsAndLayoutsTakeTheFirstFreeName) {
  ToolsGroupCtrl* groups = Show<ToolsGroupCtrl>(1);
  EXPECT_EQ(GroupNames(groups), "Group");
  groups->AddGroup(groups->Count_Get());
  groups->AddGroup(groups->Count_Get());
  EXPECT_EQ(GroupNames(groups), "Group|Group1|Group2");
  // Names compare without regard to case: "group" takes the place of "Group".
  groups->RemoveGroup(2);
  groups->Group_Get(0)->UserInfo->Caption_Set(L"group");
  groups->AddGroup(groups->Count_Get());
  EXPECT_EQ(GroupNames(groups), "group|Group1|Group2");
  Settle();
  EXPECT_EQ(groups->Tabs_Get()->Count_Get(), 3);
  EXPECT_EQ(Narrow(groups->Tabs_Get()->Item_Get(0)->Text_Get()), "group");

  LayoutListCtrl* list = Show<LayoutListCtrl>();
  EXPECT_EQ(LayoutNames(list), "Layout1");
  EXPECT_EQ(list->Tabs_Get()->SelIndex_Get(), 0);
  list->AddLayout(list->Count_Get());
  list->AddLayout(list->Count_Get());
  list->RemoveLayout(1);
  list->AddLayout(list->Count_Get());
  EXPECT_EQ(LayoutNames(list), "Layout1|Layout3|Layout2");
  // Layout names compare with case: "layout1" leaves "Layout1" free.
  while (list->Count_Get() > 1) list->RemoveLayout(list->Count_Get() - 1);
  list->Layout_Get(0)->Info_Get()->Name_Set(L"layout1");
  list->AddLayout(list->Count_Get());
  EXPECT_EQ(LayoutNames(list), "layout1|Layout1");
  Settle();
  EXPECT_EQ(Narrow(list->Tabs_Get()->Item_Get(1)->Text_Get()), "Layout1");
}

TEST_F(WorkspaceTest, ClosingAGroupSelectsTheNextOrElseThePrevious) {
  ToolsGroupCtrl* groups = Show<ToolsGroupCtrl>(2);
  groups->AddGroup(groups->Count_Get());
  groups->AddGroup(groups->Count_Get());
  groups->SelectGroup(1);
  ToolsCtrl* third = groups->Group_Get(2);
  groups->RemoveGroup(1);
  EXPECT_EQ(groups->SelectedGroup_Get(), third);
  ToolsCtrl* first = groups->Group_Get(0);
  groups->RemoveGroup(1);
  EXPECT_EQ(groups->SelectedGroup_Get(), first);
  Settle();
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(groups->Tabs_Get()->Count_Get(), 1);
  EXPECT_EQ(groups->Tabs_Get()->SelIndex_Get(), 0);
  // The strip of the right side stands at the right edge, the group left of it.
  EXPECT_EQ(groups->Tabs_Get()->GetBounds().right, 760);
  EXPECT_EQ(groups->ContentRect_Get().right, groups->Tabs_Get()->GetBounds().left);
  // Closing the only group leaves the control empty until its next layout makes one.
  groups->RemoveGroup(0);
  EXPECT_EQ(groups->SelectedGroup_Get(), nullptr);
  groups->DoLayout();
  EXPECT_EQ(GroupNames(groups), "Group");
}

TEST_F(WorkspaceTest, TheSplitRatioIsClampedAndWrittenInHundredths) {
  LayoutCtrl* layout = Show<LayoutCtrl>();
  EXPECT_DOUBLE_EQ(layout->SplitRatio_Get(), 0.5);
  const struct {
    double set;
    double stored;
    const char* written;
  } cases[] = {{0.5, 0.5, "0.5"},   {0.333333, 0.333333, "0.33"}, {0.335, 0.335, "0.34"}, {0.999, 0.98, "0.98"},
               {0.001, 0.02, "0.02"}, {-3, 0.02, "0.02"},         {0.7, 0.7, "0.7"},     {0.125, 0.125, "0.13"}};
  for (const auto& c : cases) {
    layout->SplitRatio_Set(c.set);
    EXPECT_NEAR(layout->SplitRatio_Get(), c.stored, 1e-9) << c.set;
    XmlDocument doc;
    XmlNode* element = Parse(doc, L"<Layout></Layout>");
    layout->WriteXml(element);
    XmlAttribute* ratio = XmlNode::FindItem(element->attributes, L"SplitRatio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(Narrow(ratio->value), c.written) << c.set;
  }
  // Without "SplitRatio" the ratio stays; text that is no number reads as 0, clamped.
  layout->SplitRatio_Set(0.6);
  XmlDocument without, bad;
  layout->ReadXml(Parse(without, L"<Layout Name=\"Mine\"></Layout>"));
  EXPECT_NEAR(layout->SplitRatio_Get(), 0.6, 1e-9);
  EXPECT_EQ(Narrow(layout->Info_Get()->Name_Get()), "Mine");
  layout->ReadXml(Parse(bad, L"<Layout SplitRatio=\"half\"></Layout>"));
  EXPECT_NEAR(layout->SplitRatio_Get(), 0.02, 1e-9);
}

TEST_F(WorkspaceTest, TheSplitTurnsHorizontalAndBackKeepingSidesAndShare) {
  LayoutCtrl* layout = Show<LayoutCtrl>();
  ToolsGroupCtrl* left = layout->LeftGroup_Get();
  ToolsGroupCtrl* right = layout->RightGroup_Get();
  layout->SplitRatio_Set(0.3);
  layout->SetSplitHorizontal(true);
  Settle();
  CtrlsLayout* a = layout->Arrangement_Get();
  ASSERT_EQ(a->Rows.Count_Get(), 2);
  EXPECT_EQ(a->Rows[0]->Count_Get(), 1);
  EXPECT_EQ(a->Rows[0]->Column_Get(0)->Control_Get(), left);
  EXPECT_EQ(a->Rows[1]->Column_Get(0)->Control_Get(), right);
  EXPECT_EQ(a->RowSplitters.Count_Get(), 1);
  EXPECT_NEAR(layout->SplitRatio_Get(), 0.3, 1e-9);
  EXPECT_EQ(right->GetParent(), layout);
  EXPECT_LT(left->GetBounds().bottom, right->GetBounds().top);
  EXPECT_EQ(left->Side_Get(), 1u);
  EXPECT_EQ(right->Side_Get(), 2u);
  EXPECT_TRUE(right->IsShown());

  layout->SplitRatio_Set(0.999);
  layout->SetSplitHorizontal(false);
  Settle();
  ASSERT_EQ(a->Rows.Count_Get(), 1);
  EXPECT_EQ(a->RowSplitters.Count_Get(), 0);
  EXPECT_EQ(a->Rows[0]->Count_Get(), 2);
  EXPECT_EQ(a->Rows[0]->Splitters.Count_Get(), 1);
  EXPECT_EQ(a->Rows[0]->Column_Get(1)->Control_Get(), right);
  EXPECT_NEAR(layout->SplitRatio_Get(), 0.98, 1e-9);
  EXPECT_LT(left->GetBounds().right, right->GetBounds().left);
  EXPECT_TRUE(right->IsShown());
  // The layout hands the panels of each side to the tool tabs.
  EXPECT_EQ(layout->CurrentToolsCtrl_Get(1), left->SelectedGroup_Get());
  EXPECT_EQ(left->SelectedGroup_Get()->OtherPanel(), right->SelectedGroup_Get());
}

TEST_F(WorkspaceTest, ReadingReusesAddsAndTrims) {
  LayoutListCtrl* list = Show<LayoutListCtrl>();
  LayoutCtrl* first = list->Layout_Get(0);
  XmlDocument three;
  list->ReadXml(Parse(three,
                      L"<Layouts SelIndex=\"2\"><Layout Name=\"A\"></Layout><Other></Other><Layout Name=\"B\"></Layout>"
                      L"<Layout Name=\"C\" SplitRatio=\"0.25\"><RightToolLayout><Groups SelIndex=\"1\">"
                      L"<Group Caption=\"One\"></Group><Group Caption=\"Two\"></Group><Group Caption=\"Three\"></Group></Groups>"
                      L"</RightToolLayout></Layout></Layouts>"));
  Settle();
  EXPECT_EQ(LayoutNames(list), "A|B|C");
  EXPECT_EQ(list->Layout_Get(0), first);
  EXPECT_EQ(list->SelectedLayout_Get(), list->Layout_Get(2));
  EXPECT_TRUE(list->Layout_Get(2)->IsVisible());
  EXPECT_FALSE(first->IsVisible());
  ToolsGroupCtrl* right = list->Layout_Get(2)->RightGroup_Get();
  EXPECT_EQ(GroupNames(right), "One|Two|Three");
  EXPECT_EQ(right->SelIndex_Get(), 1);
  EXPECT_NEAR(list->Layout_Get(2)->SplitRatio_Get(), 0.25, 1e-9);

  // The saved form reads back the same.
  XmlDocument saved;
  XmlNode* out = Parse(saved, L"<Layouts></Layouts>");
  list->WriteXml(out);
  ASSERT_EQ(out->children.Count_Get(), 3);
  XmlNode* groups = XmlNode::FindItem(XmlNode::FindItem(out->children[2]->children, L"RightToolLayout")->children, L"Groups");
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->children.Count_Get(), 3);
  EXPECT_EQ(Narrow(XmlNode::FindItem(groups->attributes, L"SelIndex")->value), "1");
  EXPECT_EQ(Narrow(XmlNode::FindItem(out->attributes, L"SelIndex")->value), "2");

  // One group read into three trims to one; a side without "Groups" keeps exactly one.
  ToolsCtrl* kept = right->Group_Get(0);
  XmlDocument one, none;
  right->ReadXml(Parse(one, L"<RightToolLayout><Groups><Group Caption=\"Solo\"></Group></Groups></RightToolLayout>"));
  EXPECT_EQ(GroupNames(right), "Solo");
  EXPECT_EQ(right->Group_Get(0), kept);
  right->ReadXml(Parse(none, L"<RightToolLayout></RightToolLayout>"));
  EXPECT_EQ(right->Count_Get(), 1);

  // No "Layout" child keeps exactly one layout, the first.
  XmlDocument empty;
  list->ReadXml(Parse(empty, L"<Layouts></Layouts>"));
  Settle();
  EXPECT_EQ(LayoutNames(list), "A");
  EXPECT_EQ(list->Tabs_Get()->SelIndex_Get(), 0);
  EXPECT_TRUE(first->IsVisible());
}

// Signals the input thread at the drag's first drop-target event.
struct DragStarted : Object {
  HANDLE event = nullptr;
  void On(Object*&, DragDropArgs&) { SetEvent(event); }
};

// Presses on a group tab and moves past the drag distance, so the strip starts the OLE drag;
// another thread then walks the cursor to target, resting there, and releases.
void DragGroupTab(UserTabCtrl* tabs, int index, POINT target) {
  RECT r = tabs->Item_Get(index)->ItemRect;
  POINT press = tabs->ClientToScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  RefPtr<DragStarted> watch = Make<DragStarted>();
  watch->event = started;
  Window::GlobalDragDrop.Bind(watch.Get(), &DragStarted::On);
  MouseAt(press, MOUSEEVENTF_LEFTDOWN);
  std::thread input([&] {
    WaitForSingleObject(started, testsupport::kPatienceMs);
    for (int step = 1; step <= 6; ++step) {
      int x = press.x + (target.x - press.x) * step / 6, y = press.y + (target.y - press.y) * step / 6;
      wintest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
      Sleep(30);  // the drag loop on the GUI thread reads each position
    }
    wintest::SendMouse(MOUSEEVENTF_LEFTUP);
  });
  MouseAt(POINT{press.x, press.y + 8});  // the drag runs inside this pump
  input.join();
  testsupport::PumpUntilIdle();
  Window::GlobalDragDrop.Unbind(watch.Get());
  CloseHandle(started);
}

TEST_F(WorkspaceTest, AGroupTabDraggedIntoTheOtherSidesStripMovesThere) {
  LayoutCtrl* layout = Show<LayoutCtrl>();
  ToolsGroupCtrl* left = layout->LeftGroup_Get();
  ToolsGroupCtrl* right = layout->RightGroup_Get();
  ToolsCtrl* moved = left->AddGroup(left->Count_Get());
  GuiTool* tool = moved->AddTool(ToolTypeLinks);
  left->SelectGroup(1);
  Settle();
  layout->DoLayout();
  Settle();
  ASSERT_EQ(tools->LeftTools_Get().Count(), 2);  // the first group's folder browser and the links tool
  UserTabCtrl* target = right->Tabs_Get();
  RECT over = target->Item_Get(0)->ItemRect;
  DragGroupTab(left->Tabs_Get(), 1, target->ClientToScreen((over.left + over.right) / 2, (over.top + over.bottom) / 2));
  Settle();
  EXPECT_EQ(GroupNames(left), "Group");
  EXPECT_EQ(GroupNames(right), "Group1|Group");
  EXPECT_EQ(moved->GetParent(), right);
  EXPECT_EQ(moved->Side_Get(), 2u);
  EXPECT_EQ(right->SelectedGroup_Get(), moved);
  EXPECT_EQ(left->SelIndex_Get(), 0);
  EXPECT_TRUE(moved->IsShown());
  // The tools went with their group: the side lists of the registry follow.
  EXPECT_EQ(tool->StyleValue(), 2u);
  EXPECT_EQ(tools->FirstShownTool(tools->RightTools_Get()), tool);
  EXPECT_EQ(tools->LeftTools_Get().Count(), 1);
  EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), L"workspace-group-dragged.png"));
}
