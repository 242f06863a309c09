// The bases of the tool tabs: one tools-changed delivery per nest for many changes, the tool a
// widget belongs to, and a tool's lock, captions and XML form.
#include <windows.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "controls/GuiCtrl.h"
#include "controls/ToolLayoutBase.h"
#include "controls/commands/GuiTool.h"
#include "foundation/EnumExManager.h"
#include "gui/window/WindowTestSupport.h"
#include "tests/controls/InnerDockTestSupport.h"

using namespace wintest;
using namespace innerdock;

namespace {

class Layout : public GuiCtrl, public ToolLayoutBase {
public:
  int delivered = 0;
  void OnToolsChanged() override { ++delivered; }
};

class LockTool : public GuiTool {
public:
  LockTool() : GuiTool(ToolTypeFolderBrowser) {}
  int lockChanges = 0;
  void OnNavigationLockChanged() override { ++lockChanges; }
};

TEST(ToolLayoutBaseTest, ManyChangesInANestGiveOneDeliveryToEveryLayout) {
  RefPtr<LogForm> form = Make<LogForm>();
  RefPtr<Layout> outer = Make<Layout>(), first = Make<Layout>(), second = Make<Layout>();
  RefPtr<Control> between = Make<Control>();
  outer->Parent_Set(form);
  between->Parent_Set(outer);
  first->Parent_Set(between);
  second->Parent_Set(outer);
  RefPtr<Layout> alone = Make<Layout>();  // no widget parent: delivers to itself only
  ToolLayoutBase::NotifyToolsChanged(first);
  ToolLayoutBase::NotifyToolsChanged(second);
  ToolLayoutBase::NotifyToolsChanged(first);
  EXPECT_TRUE(outer->ToolsChangedPending());
  EXPECT_FALSE(first->ToolsChangedPending());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(outer->delivered, 1);
  EXPECT_EQ(first->delivered, 1);
  EXPECT_EQ(second->delivered, 1);
  EXPECT_EQ(alone->delivered, 0);
  ToolLayoutBase::NotifyToolsChanged(alone);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(alone->delivered, 1);
  EXPECT_EQ(outer->delivered, 1);
}

TEST(GuiToolTest, FromWidgetFindsTheNearestTool) {
  RefPtr<LockTool> tool = Make<LockTool>();
  RefPtr<Control> child = Make<Control>(), grandchild = Make<Control>(), stranger = Make<Control>();
  child->Parent_Set(tool);
  grandchild->Parent_Set(child);
  EXPECT_EQ(GuiTool::FromWidget(grandchild), tool.Get());
  EXPECT_EQ(GuiTool::FromWidget(tool), tool.Get());
  EXPECT_EQ(GuiTool::FromWidget(stranger), nullptr);
  EXPECT_EQ(GuiTool::FromWidget(nullptr), nullptr);
}

// The shell's folder manager hears every open request on the process-wide event and acts only on
// those whose sender is a tool: the sender must come back as that tool.
struct OpenRequests : Object {
  std::vector<IFolderProcessable*> senders;
  void On(Object*&, FolderProcessableArgs& args) { senders.push_back(args.Sender); }
};

TEST(GuiToolTest, OpenRequestsLeaveWithTheToolAsSender) {
  RefPtr<LockTool> tool = Make<LockTool>();
  RefPtr<OpenRequests> own = Make<OpenRequests>(), all = Make<OpenRequests>();
  tool->Process.Bind(own.Get(), &OpenRequests::On);
  IFolderProcessable::ProcessAll().Bind(all.Get(), &OpenRequests::On);
  // The toolkit only passes the folder along: any address stands for one here.
  static int marker;
  tool->RaiseProcess(reinterpret_cast<FolderBase*>(&marker));
  tool->RaiseProcess(nullptr);
  IFolderProcessable::ProcessAll().Unbind(all.Get());
  ASSERT_EQ(own->senders.size(), 1u);
  ASSERT_EQ(all->senders.size(), 1u);
  EXPECT_EQ(dynamic_cast<GuiTool*>(all->senders[0]), tool.Get());
}

TEST(GuiToolTest, AssignFromCopiesTheUsersCaptionAndTheLock) {
  RefPtr<LockTool> from = Make<LockTool>(), to = Make<LockTool>();
  from->UserInfo->Caption_Set(L"C:\\");
  from->UserInfo->CaptionFixed_Set(L"Mine");
  from->NavigationLock_Set(NavigationLockSubNavigate);
  to->AssignFrom(from);
  EXPECT_STREQ(to->UserInfo->CaptionFixed_Get().Text(), L"Mine");
  EXPECT_STREQ(to->UserInfo->Caption_Get().Text(), L"");
  EXPECT_EQ(to->NavigationLock_Get(), NavigationLockSubNavigate);
  EXPECT_EQ(to->lockChanges, 1);
  to->AssignFrom(from);
  EXPECT_EQ(to->lockChanges, 1);
}

TEST(GuiToolTest, XmlFormRoundTripsAndSkipsWhatIsUnset) {
  RefPtr<EnumExManager> enums = Make<EnumExManager>();
  struct Case {
    const char* name;
    NavigationLock lock;
    const wchar_t* caption;
    const wchar_t* fixed;
    bool lockWritten, fixedWritten;
  };
  const Case cases[] = {
    {"everything", NavigationLockNoNavigate, L"Docs", L"Mine", true, true},
    {"no lock, no user caption", NavigationLockNone, L"C:\\", L"", false, false},
  };
  // One element written over in order, as a saved layout's element is reused: a lock or fixed
  // caption cleared since the last save leaves no attribute behind.
  RefPtr<XmlNode> element = Make<XmlNode>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<LockTool> tool = Make<LockTool>(), back = Make<LockTool>();
    tool->NavigationLock_Set(c.lock);
    tool->UserInfo->Caption_Set(c.caption);
    tool->UserInfo->CaptionFixed_Set(c.fixed);
    tool->WriteXml(element);
    EXPECT_EQ(XmlNode::FindItem(element->attributes, L"NavigationLock") != nullptr, c.lockWritten);
    EXPECT_EQ(XmlNode::FindItem(element->attributes, L"CaptionFixed") != nullptr, c.fixedWritten);
    ASSERT_NE(XmlNode::FindItem(element->attributes, L"Caption"), nullptr);
    back->ReadXml(element);
    EXPECT_EQ(back->NavigationLock_Get(), c.lock);
    EXPECT_STREQ(back->UserInfo->Caption_Get().Text(), c.caption);
    EXPECT_STREQ(back->UserInfo->CaptionFixed_Get().Text(), c.fixed);
  }
  // An unknown lock name or a number reads as None.
  for (const wchar_t* text : {L"Sideways", L"2"}) {
    RefPtr<LockTool> tool = Make<LockTool>();
    tool->NavigationLock_Set(NavigationLockNavigate);
    RefPtr<XmlNode> element = Make<XmlNode>();
    XmlNode::SetAttribute(element->attributes, L"NavigationLock", text);
    tool->ReadXml(element);
    EXPECT_EQ(tool->NavigationLock_Get(), NavigationLockNone);
  }
  EXPECT_STREQ(NavigationLockToText(NavigationLockSubNavigate).Text(), L"SubNavigate");
  EXPECT_STREQ(ToolTypeToText(ToolTypeMultiRename).Text(), L"MultiRename");
  EXPECT_EQ(ToolTypeFromText(L"Viewer"), static_cast<uint32_t>(ToolTypeViewer));
  EXPECT_EQ(ToolTypeFromText(L"Bogus"), 0u);
  EXPECT_EQ(ToolTypeFromText(L""), 0u);
}

}  // namespace

namespace {

// A control that does one thing once its popup has shown it.
class PopupContent : public GuiCtrl {
public:
  explicit PopupContent(std::function<void(PopupContent*)> act) : _act(std::move(act)) {}
  void OnCreate() override {
    GuiCtrl::OnCreate();
    PostMessageW(Handle_Get(), WM_USER + 61, 0, 0);
  }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_USER + 61) return GuiCtrl::WndProc(msg, wParam, lParam);
    GetWindowRect(GetAncestor(Handle_Get(), GA_ROOT), &shownAt);
    _act(this);
    return 0;
  }
  RECT shownAt{};

private:
  std::function<void(PopupContent*)> _act;
};

}  // namespace

TEST(GuiCtrlPopupTest, ClosePopupEndsItWithItsCodeAndTheRectangleStaysOnTheWorkArea) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RefPtr<PopupContent> content;
  content.Attach(new PopupContent([](PopupContent* c) { c->ClosePopup(5); }));
  EXPECT_EQ(content->ShowPopup(work.right - 50, work.bottom - 40, 200, 120), 5);
  EXPECT_EQ(content->shownAt.right, work.right);
  EXPECT_EQ(content->shownAt.bottom, work.bottom);
  EXPECT_EQ(content->shownAt.left, work.right - 200);

  // Shown again after it closed, and closed by a key this time.
  RefPtr<PopupContent> again;
  again.Attach(new PopupContent([](PopupContent* c) { PostMessageW(c->Handle_Get(), WM_KEYDOWN, VK_ESCAPE, 0); }));
  EXPECT_EQ(again->ShowPopup(10, 10, 100, 80), 2);
  again->ClosePopup(7);  // no popup now: nothing happens
  EXPECT_EQ(again->ShowPopup(10, 10, 100, 80), 2);
}
