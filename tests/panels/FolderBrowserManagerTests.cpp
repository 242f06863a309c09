// The folder browser registry with real panels: two sides of a form, each a side holder with one
// panel, and a panel outside both. The order of its events as the focus moves and panels navigate,
// the panels of the sides and of the other side, and a panel that goes while active.
#include <gtest/gtest.h>

#include <functional>

#include "BrowserTestSupport.h"
#include "controls/GuiCtrl.h"
#include "panels/FolderBrowserManager.h"

using browsertest::Box;
using browsertest::Recorder;

namespace {

// A bare child window that serves as a side holder; the fixture gives it its side number, and
// panels belong to a side by being placed inside it.
class Side : public GuiCtrl {
public:
  Side() { SetStyle(WS_CHILD | WS_VISIBLE); }
};

// Builds three panels and lets them settle before listening, so a test's log starts without events
// from the setup. The left and right panels show the same folder and the loose one another, which
// lets the tests tell a change of panel from a change of folder.
class FolderBrowserManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    registry = FolderBrowserManager::Instance();
    ASSERT_NE(registry, nullptr);
    form = paneltest::ShowForm(900, 300);
    for (int i = 0; i < 2; ++i) {
      sides[i].Attach(new Side());
      // Side 1 is the left and side 2 the right, matching what Left_Get and Right_Get are expected
      // to return.
      sides[i]->Side_Set(i + 1);
      sides[i]->Parent_Set(form);
      // The holders span 0 to 310 and 320 to 630, which leaves the form free from 640 on for the
      // loose panel.
      sides[i]->SetBounds(i * 320, 0, i * 320 + 310, 300);
    }
    left = Panel(sides[0], 0);
    right = Panel(sides[1], 0);
    // Its parent is the form itself, so no side holder stands above it.
    loose = Panel(form, 640);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    a = box.Folder(box.Make(L"a"));
    b = box.Folder(box.Make(L"b"));
    for (FolderBrowser* p : {left.Get(), right.Get()}) p->Navigate(a);
    loose->Navigate(b);
    // Folder changes reach the registry on a later dispatch. Without this pump, those of the setup
    // could arrive after the recorders are bound and spoil the first expected log.
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    registry->ActiveFolderChanged.Bind(folder.Get(), &Recorder::On);
    registry->ActiveChangedNow.Bind(now.Get(), &Recorder::On);
    registry->ActiveChanged.Listeners.Bind(posted.Get(), &Recorder::On);
  }
  void TearDown() override {
    // The registry is not owned by the fixture, so the bindings are removed by hand, and before
    // the panels close, to keep the closing out of the log.
    registry->ActiveFolderChanged.Unbind(folder.Get());
    registry->ActiveChangedNow.Unbind(now.Get());
    registry->ActiveChanged.Listeners.Unbind(posted.Get());
    browsertest::ClosePanels(form, {&left, &right, &loose});
  }
  static RefPtr<FolderBrowser> Panel(Widget* parent, int left) { return browsertest::ShowPanel(parent, left, 0, left + 250, 280); }
  // The focus goes to the list's inner view, the window a user would click, and the registry has
  // to work out the panel from it.
  static void Focus(FolderBrowser* panel) { panel->List->View_Get()->SetFocus(true); }
  const char* Name(FolderBrowser* panel) {
    return panel == left.Get() ? "left" : panel == right.Get() ? "right" : panel == loose.Get() ? "loose" : "none";
  }

  FolderBrowserManager* registry = nullptr;
  RefPtr<Form> form;
  RefPtr<Side> sides[2];
  RefPtr<FolderBrowser> left, right, loose;
  Box box{L"browser-registry"};
  FolderDirectory* a = nullptr;
  FolderDirectory* b = nullptr;
  // Declared before the recorders that receive its address: members are destroyed in reverse
  // order, so the log outlives the fixture's references to them.
  std::string log;
  RefPtr<Recorder> folder = browsertest::NewRecorder(&log, "folder");
  RefPtr<Recorder> now = browsertest::NewRecorder(&log, "now");
  RefPtr<Recorder> posted = browsertest::NewRecorder(&log, "posted");
};

}  // namespace

TEST_F(FolderBrowserManagerTest, EventsFollowTheFocusAndTheActivePanelsFolder) {
  struct Step {
    const char* name;
    std::function<void()> act;
    // The recorders' names in the order they fired, separated by spaces; an empty string means
    // that none did.
    const char* events;
    const char* active;
    const char* other;
  };
  // The rows build on each other and cannot be reordered. Moving from left to right gives no
  // "folder" event because both show a; once the right panel has gone to b, moving back to the
  // left does give one.
  const Step steps[] = {
      {"into the left panel", [&] { Focus(left); }, "folder now posted", "left", "right"},
      {"into the right panel on the same folder", [&] { Focus(right); }, "now posted", "right", "left"},
      {"the active panel navigates", [&] { right->Navigate(b); }, "folder", "right", "left"},
      {"into the left panel on another folder", [&] { Focus(left); }, "folder now posted", "left", "right"},
      {"the inactive panel navigates", [&] { right->Navigate(a); }, "", "left", "right"},
      {"into the panel without a side", [&] { Focus(loose); }, "folder now posted", "loose", "none"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    log.clear();
    s.act();
    EXPECT_EQ(log, "") << "the registry hears of focus and folder changes on the next dispatch";
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(log, s.events);
    EXPECT_STREQ(Name(registry->Active_Get()), s.active);
    EXPECT_STREQ(Name(registry->OtherSide_Get()), s.other);
    EXPECT_STREQ(Name(registry->Left_Get()), "left") << "the panel without a side is never a side's";
    EXPECT_STREQ(Name(registry->Right_Get()), "right");
  }
}

TEST_F(FolderBrowserManagerTest, NothingShownOnTheOtherSideGivesNoOtherPanel) {
  Focus(left);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_STREQ(Name(registry->OtherSide_Get()), "right");
  // Hides the holder, not the panel, which still exists inside it. A panel under a hidden side
  // must count as absent, while the active panel on the left stays as it was.
  sides[1]->SetVisible(false);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_STREQ(Name(registry->Active_Get()), "left");
  EXPECT_EQ(registry->OtherSide_Get(), nullptr);
  EXPECT_EQ(registry->Right_Get(), nullptr);
}

TEST_F(FolderBrowserManagerTest, AnActivePanelThatGoesReportsTheFolderChangeAlone) {
  Focus(left);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  log.clear();
  // Takes the panel off the form, then drops the fixture's reference. The registry must stop
  // returning it at once, before messages are pumped.
  left->Parent_Set(nullptr);
  left.Release();
  EXPECT_EQ(registry->Active_Get(), nullptr);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(log, "folder") << "no other panel became active";
  EXPECT_EQ(registry->Left_Get(), nullptr);
  // The toolbars' history menus ask the registry for the active panel.
  ASSERT_NE(FolderBrowserHistory::Active, nullptr);
  EXPECT_EQ(FolderBrowserHistory::Active(), nullptr);
  Focus(right);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  // The cast gives both sides the same pointer type and applies any base offset, so the comparison
  // is between interface pointers.
  EXPECT_EQ(FolderBrowserHistory::Active(), static_cast<IFolderBrowserHistory*>(right.Get()));
}
