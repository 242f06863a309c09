// The registries of active controls on real windows: the active control follows the focus and the
// visibility, the list order, the sides through the side holders, and the two registries built on
// the template (sortable lists, list views).
#include <gtest/gtest.h>

#include <string>

#include "FolderTestSupport.h"
#include "PanelFormSupport.h"
#include "controls/FolderSelectionManager.h"
#include "controls/GuiCtrl.h"
#include "folders/FolderFileLocal.h"
#include "controls/views/ListViewableManager.h"
#include "panels/FolderListBase.h"
#include "panels/FolderSortSettings.h"
#include "panels/FolderSortableManager.h"

namespace {

// A focusable list that can be sorted and switch its view mode.
class Sortable : public Control, public IFolderSortable, public IListViewable {
public:
  explicit Sortable(const char* n) : name(n) {
    SetStyle(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // SortSettings_Get hands this object out, so it is made together with the list.
    FolderSortSettings::Create(settings);
    ViewChanged.Owner_Set(this);
  }
  FolderSortSettings* SortSettings_Get() override { return settings.Get(); }
  int ViewType_Get() override { return view; }
  void ViewType_Set(int type) override {
    // Setting the current mode again posts nothing, so a repeated value cannot raise the counts in
    // the tests.
    if (type == view) return;
    view = type;
    // Posted rather than raised at once: listeners hear of it when the queue is pumped.
    ViewChanged.Post();
  }
  RefPtr<FolderSortSettings> settings;
  std::string name;
  int view = 1;
};

// A bare holder. The number given to Side_Set, 1 for left and 2 for right, decides the side of the
// list placed inside it.
class Side : public GuiCtrl {
public:
  Side() { SetStyle(WS_CHILD | WS_VISIBLE); }
};

// Ignores the sender and the arguments, so one counter type fits the immediate and the posted
// events alike.
class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

// Passes itself as the template's second argument. The fixture owns one, so each test starts with
// an empty registry that only AddControl fills, apart from the shared instances tested further
// down.
class SideCtrls : public SideCtrlsManager<IFolderSortable, SideCtrls> {};

std::string Order(SideCtrls& registry) {
  std::string out;
  // The cast result is used unchecked, because the tests put only Sortable objects into this
  // registry.
  for (int i = 0; i < registry.Count_Get(); ++i) out += (i ? " " : "") + dynamic_cast<Sortable*>(registry.Item_Get(i))->name;
  return out;
}

const char* NameOf(IFolderSortable* control) {
  // A null control gives a null cast and so "none". Otherwise the text belongs to the control and
  // is valid only while that control lives.
  Sortable* s = dynamic_cast<Sortable*>(control);
  return s ? s->name.c_str() : "none";
}

// Two sides of a form, left (1) and right (2), each holding one list; a third list with no side.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = paneltest::ShowForm(400, 200);
    for (int i = 0; i < 2; ++i) {
      sides[i].Attach(new Side());
      sides[i]->Side_Set(i + 1);
      sides[i]->Parent_Set(form);
      // The holders span x 0 to 140 and 150 to 290, which leaves 300 to 380 free for the list
      // without a side.
      sides[i]->SetBounds(i * 150, 0, i * 150 + 140, 100);
    }
    left.Attach(new Sortable("L"));
    right.Attach(new Sortable("R"));
    loose.Attach(new Sortable("X"));
    left->Parent_Set(sides[0]);
    right->Parent_Set(sides[1]);
    loose->Parent_Set(form);
    left->SetBounds(0, 0, 100, 50);
    right->SetBounds(0, 0, 100, 50);
    loose->SetBounds(300, 0, 380, 50);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  void Focus(Sortable* s) {
    // The posted change events arrive during the pump, so callers may read the counters right
    // after this helper.
    s->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }

  // Declared before the controls and therefore destroyed after them, since members go in reverse
  // order.
  SideCtrls registry;
  RefPtr<Form> form;
  RefPtr<Side> sides[2];
  RefPtr<Sortable> left, right, loose;
};

}  // namespace

TEST_F(RegistryTest, TheActiveControlFollowsTheFocusAndTheSides) {
  auto now = Make<Counter>();
  auto posted = Make<Counter>();
  registry.ActiveChangedNow.Bind(now.Get(), &Counter::On);
  // ActiveChangedNow is bound directly and ActiveChanged through its Listeners, the posted form;
  // both counters must agree after each pump.
  registry.ActiveChanged.Listeners.Bind(posted.Get(), &Counter::On);
  registry.AddControl(left);
  registry.AddControl(right);
  registry.AddControl(loose);
  EXPECT_EQ(registry.Count_Get(), 0) << "announced controls wait for the next dispatch";
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Order(registry), "L R X");
  EXPECT_EQ(registry.Active_Get(), nullptr) << "nothing holds the focus";

  struct Step {
    const char* name;
    Sortable* focus;
    const char* active;
    const char* order;
    const char* left;
    const char* right;
    const char* other;
  };
  // The newly active control moves to the end of the list: "L R X" becomes "L X R", then "X R L",
  // then "R L X". Left and right keep their answers throughout, and the other side is the one
  // opposite the active control, so a list without a side has none.
  const Step steps[] = {
      {"focus right", right.Get(), "R", "L X R", "L", "R", "L"},
      {"focus left", left.Get(), "L", "X R L", "L", "R", "R"},
      {"focus the list without a side", loose.Get(), "X", "R L X", "L", "R", "none"},
  };
  int changes = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Focus(s.focus);
    ++changes;
    EXPECT_STREQ(NameOf(registry.Active_Get()), s.active);
    EXPECT_EQ(Order(registry), s.order);
    EXPECT_STREQ(NameOf(registry.Left_Get()), s.left);
    EXPECT_STREQ(NameOf(registry.Right_Get()), s.right);
    EXPECT_STREQ(NameOf(registry.OtherSide_Get()), s.other);
    EXPECT_EQ(now->count, changes);
    EXPECT_EQ(posted->count, changes);
  }

  // Hiding the active control: no shown control holds the focus, the hidden one goes to the front.
  Focus(right);
  loose->SetVisible(false);
  // Hides the holder and not the list itself, so a list counts as hidden when its parent is.
  sides[1]->SetVisible(false);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  // From "L X R", the two hidden lists stand ahead of the shown one and keep their order between
  // themselves.
  EXPECT_EQ(Order(registry), "X R L");
  EXPECT_EQ(registry.Right_Get(), nullptr) << "the right side is hidden";
  EXPECT_STREQ(NameOf(registry.Left_Get()), "L");
  Focus(left);
  EXPECT_STREQ(NameOf(registry.Active_Get()), "L");
  EXPECT_STREQ(NameOf(registry.OtherSide_Get()), "none") << "nothing is shown on the right";

  // A control destroyed while active reads as no active control at once.
  registry.RemoveControl(left);
  left.Release();
  // Checked before the pump, so the answer may not wait for a dispatch.
  EXPECT_EQ(registry.Active_Get(), nullptr);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Order(registry), "X R");
}

TEST_F(RegistryTest, AControlGoneBeforeTheDispatchIsNeverListed) {
  RefPtr<Sortable> brief;
  brief.Attach(new Sortable("B"));
  registry.AddControl(brief);
  // A null control is accepted and adds no entry.
  registry.AddControl(nullptr);
  // Dropped between the announcement and the dispatch, so the pump finds nothing left to list.
  brief.Release();
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(registry.Count_Get(), 0);
}

TEST_F(RegistryTest, TwoOnOneSideTheShownOneAnswersForIt) {
  RefPtr<Sortable> hidden;
  hidden.Attach(new Sortable("H"));
  hidden->Parent_Set(sides[0]);
  hidden->SetBounds(0, 50, 100, 90);
  registry.AddControl(left);
  registry.AddControl(hidden);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  Focus(left);
  // Makes the second list the latest active one on the left, so hiding it has to hand the side
  // back to the first.
  Focus(hidden);
  hidden->SetVisible(false);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Order(registry), "H L");
  EXPECT_STREQ(NameOf(registry.Left_Get()), "L");
  // The registry belongs to the fixture and outlives this local list, so the list is taken out
  // first.
  registry.RemoveControl(hidden);
}

// The sortable and list-view registries are instances of the template: their controls enter from
// the interfaces' constructors, the focus chooses the active one, and a change of the active
// one's settings or mode is reported as an active change (posted once), another's is not.
TEST_F(RegistryTest, SortableAndViewableRegistriesFollowTheActiveListsChanges) {
  FolderSortableManager* sortables = FolderSortableManager::Instance();
  ListViewableManager* viewables = ListViewableManager::Instance();
  ASSERT_TRUE(sortables && viewables);
  // No test code added these lists; the fixture's pump was enough to enter them.
  EXPECT_TRUE(sortables->IsListed(left) && viewables->IsListed(right));
  auto sorts = Make<Counter>();
  auto views = Make<Counter>();
  sortables->ActiveChanged.Listeners.Bind(sorts.Get(), &Counter::On);
  viewables->ActiveChanged.Listeners.Bind(views.Get(), &Counter::On);
  Focus(left);
  // The list has several bases, so the expected pointer is converted to the interface that the
  // registry returns.
  EXPECT_EQ(sortables->Active_Get(), static_cast<IFolderSortable*>(left.Get()));
  EXPECT_EQ(viewables->Active_Get(), static_cast<IListViewable*>(left.Get()));
  EXPECT_EQ(sorts->count, 1);
  EXPECT_EQ(views->count, 1);

  right->settings->Type_Set(FolderSortType::Size);
  right->ViewType_Set(3);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(sorts->count, 1) << "an inactive list's settings are not reported";
  EXPECT_EQ(views->count, 1);
  // Type, direction and view mode change before a single pump: the two sort changes merge into one
  // delivery, and the view registry gets its own.
  left->settings->Type_Set(FolderSortType::Time);
  left->settings->Direction_Set(SortDirection::Descend);
  left->ViewType_Set(3);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(sorts->count, 2) << "one delivery per burst";
  EXPECT_EQ(views->count, 2);

  Focus(right);
  // The mode was set to 3 while this list was inactive; that change went unreported but is read
  // once the list is active.
  EXPECT_EQ(viewables->Active_Get()->ViewType_Get(), 3);
  right.Release();
  EXPECT_EQ(sortables->Active_Get(), nullptr) << "the active list went";
  EXPECT_EQ(viewables->Active_Get(), nullptr);
  // The registries are shared instances that outlast this test, so its counters are unbound before
  // they go.
  sortables->ActiveChanged.Listeners.Unbind(sorts.Get());
  viewables->ActiveChanged.Listeners.Unbind(views.Get());
}

namespace {

// Two file lists of three in-memory files each, left and right.
class SelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = paneltest::ShowForm(400, 200);
    for (int i = 0; i < 2; ++i) {
      sides[i].Attach(new Side());
      sides[i]->Side_Set(i + 1);
      sides[i]->Parent_Set(form);
      sides[i]->SetBounds(i * 200, 0, i * 200 + 190, 150);
      lists[i].Attach(new FolderListBase());
      // Adds to the style the list already has instead of replacing it.
      lists[i]->SetStyle(lists[i]->Style_Get() | WS_VISIBLE | WS_TABSTOP);
      lists[i]->Parent_Set(sides[i]);
      lists[i]->SetBounds(0, 0, 180, 140);
      for (int k = 0; k < 3; ++k) {
        files[i][k] = RefPtr<FolderBase>(Make<FolderFileLocal>().Get());
        // Gives l0.txt to l2.txt on the left and r0.txt to r2.txt on the right.
        files[i][k]->Name_Set((std::wstring(i ? L"r" : L"l") + std::to_wstring(k) + L".txt").c_str());
        lists[i]->Folders_Get().Add(files[i][k].Get());
      }
    }
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  void TearDown() override {
    // A test may have released a list itself, so empty slots are skipped. The lists leave their
    // holders before the window is destroyed, and the last pump runs while the fixture's members
    // still exist.
    for (auto& list : lists)
      if (list) list->Parent_Set(nullptr);
    form->DestroyHandle();
    testsupport::PumpUntilIdle();
  }
  void Focus(int side) {
    lists[side]->SetFocus(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }

  RefPtr<Form> form;
  RefPtr<Side> sides[2];
  RefPtr<FolderListBase> lists[2];
  RefPtr<FolderBase> files[2][3];
};

}  // namespace

// Both selection registries follow the focused list; their SelectedFolders forwards to its
// selection, and their posted events come once per burst for a new active list or a new
// selection in it, never for a selection in another list.
TEST_F(SelectionTest, SelectionRegistriesForwardToTheFocusedListAndReportItsChanges) {
  FolderSelectionManager* selection = FolderSelectionManager::Instance();
  FolderSelectableManager* selectable = FolderSelectableManager::Instance();
  ASSERT_TRUE(selection && selectable);
  for (auto& list : lists) EXPECT_TRUE(selection->IsListed(list) && selectable->IsListed(list));

  // Nothing focused inside a list: every forwarded operation answers nothing and changes nothing.
  EXPECT_EQ(selectable->Active_Get(), nullptr);
  // One reference serves the whole test: it reaches whichever list is active at the time of the
  // call, so after the focus moves the same object works on the right list.
  ISelectedFolders& forwarded = selectable->SelectedFolders;
  forwarded.Select(files[0][0].Get());
  EXPECT_EQ(forwarded.Count_Get(), 0);
  EXPECT_EQ(forwarded.Item_Get(0), nullptr);
  EXPECT_FALSE(forwarded.IsSelected(files[0][0].Get()));
  // Asks the list directly, since the forwarder would answer false without an active list in any
  // case.
  EXPECT_FALSE(lists[0]->SelectedFolders_Get().IsSelected(files[0][0].Get()));
  EXPECT_EQ(selection->FocusedFolder_Get(), nullptr);

  auto activeChanged = Make<Counter>();
  auto listChanged = Make<Counter>();
  auto selectionChanged = Make<Counter>();
  selectable->ActiveChanged.Listeners.Bind(activeChanged.Get(), &Counter::On);
  selectable->SelectedFolders.Changed.Listeners.Bind(listChanged.Get(), &Counter::On);
  selection->SelectedFolders.Changed.Listeners.Bind(selectionChanged.Get(), &Counter::On);

  Focus(1);
  EXPECT_EQ(selectable->Active_Get(), static_cast<IFolderSelectable*>(lists[1].Get()));
  EXPECT_EQ(selection->Active_Get(), static_cast<IFolderSelection*>(lists[1].Get()));
  EXPECT_EQ(selectable->OtherSide_Get(), static_cast<IFolderSelectable*>(lists[0].Get()));
  // Focusing may bring more than one delivery, so only a minimum is checked here; exact counts are
  // measured from the snapshot taken below.
  EXPECT_GE(activeChanged->count, 1);
  EXPECT_GE(listChanged->count, 1);
  EXPECT_GE(selectionChanged->count, 1);

  struct Counts {
    int active, list, selection;
  };
  auto now = [&] { return Counts{activeChanged->count, listChanged->count, selectionChanged->count}; };
  Counts before = now();
  // Goes through the list's own selection, because the forwarder would reach the active list
  // instead.
  lists[0]->SelectedFolders_Get().Select(files[0][1].Get());
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(now().active, before.active) << "a selection in the inactive list";
  EXPECT_EQ(now().list, before.list);
  EXPECT_EQ(now().selection, before.selection);

  forwarded.Select(files[1][0].Get());
  forwarded.Select(files[1][2].Get());
  EXPECT_TRUE(lists[1]->SelectedFolders_Get().IsSelected(files[1][2].Get()));
  EXPECT_EQ(forwarded.Count_Get(), 2);
  // Items keep the order in which they were selected, so index 1 is the second one, r2.txt.
  EXPECT_EQ(forwarded.Item_Get(1), files[1][2].Get());
  EXPECT_TRUE(forwarded.IsSelected(files[1][0].Get()));
  EXPECT_FALSE(forwarded.IsSelected(files[0][1].Get())) << "the other list's selection";
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(now().active, before.active + 1) << "two selections in the active list, one delivery";
  EXPECT_EQ(now().list, before.list + 1);
  EXPECT_EQ(now().selection, before.selection + 1);

  lists[1]->FocusedFolder_Set(files[1][1].Get());
  EXPECT_EQ(selection->FocusedFolder_Get(), files[1][1].Get());
  EXPECT_EQ(selectable->FocusedFolder_Get(), files[1][1].Get());
  forwarded.Clear();
  EXPECT_FALSE(lists[1]->SelectedFolders_Get().IsSelected(files[1][0].Get()));

  // The active list goes: no active list at once, before any update ran.
  lists[1]->Parent_Set(nullptr);
  // The list has already left its holder. The slot is now empty, which TearDown allows for.
  lists[1].Release();
  EXPECT_EQ(selectable->Active_Get(), nullptr);
  EXPECT_EQ(forwarded.Count_Get(), 0);
  // These events belong to shared instances, so the local counters must be unbound before the test
  // returns.
  selectable->ActiveChanged.Listeners.Unbind(activeChanged.Get());
  selectable->SelectedFolders.Changed.Listeners.Unbind(listChanged.Get());
  selection->SelectedFolders.Changed.Listeners.Unbind(selectionChanged.Get());
}
