// The drives bar: buttons in letter order from fixed drive records, the pressed button, the clicks
// with the panel on the other side, and a picture of the bar over the real drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderTestSupport.h"
#include "PanelTestSupport.h"
#include "PanelFormSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDrive.h"
#include "folders/RootFolders.h"
#include "foundation/Strings.h"
#include "panels/DrivesBar.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using paneltest::Narrow;
using paneltest::Resolve;

namespace {

// Stands in for a panel and records what the bar asks of it. RequestOpen does not change the
// current folder, so a test that needs the panel to have moved must call Show itself.
class Panel : public Object, public IDrivesBarOwner {
public:
  explicit Panel(uint32_t s) : side(s), changed(this) {}
  FolderDirectory* CurrentFolder_Get() override { return current.As<FolderDirectory>(); }
  uint32_t PanelSide_Get() override { return side; }
  MultiMessenger& FolderChanged_Get() override { return changed; }
  void RequestOpen(FolderBase* folder) override { opened.push_back(folder); }
  void PostPanelState() override { ++states; }
  void Show(FolderBase* folder) {
    // The folder is in place before the post, so a listener that asks for the current folder on
    // the message gets the new one.
    current.Assign(folder);
    changed.Post();
  }
  FolderPtr current;
  uint32_t side;
  MultiMessenger changed;
  std::vector<FolderBase*> opened;
  int states = 0;
};

// A bar whose drives are fixed records in the order given.
class FixedBar : public DrivesBar {
public:
  std::vector<RefPtr<FolderBase>> drives;

protected:
  // Hands the records over as they stand in the vector, so letter order among the buttons is the
  // bar's own work.
  void CollectDrives(FolderPtrList& out) override {
    for (auto& d : drives) out.Add(d.Get());
  }
};

RefPtr<FolderBase> DriveRecord(wchar_t letter) {
  auto drive = Make<FolderDrive>();
  drive->Letter_Set(letter);
  return RefPtr<FolderBase>(drive.Get());
}

// The buttons' letters, the pressed one marked with *.
std::string Buttons(DrivesBar& bar) {
  // Letters follow each other without a separator, so C pressed and S not reads "C*S". Each item
  // of the bar must be a ToolButton, since the cast is used without a check.
  std::string out;
  for (int i = 0; i < bar.Bar_Get().Count_Get(); ++i) {
    ToolButton* button = dynamic_cast<ToolButton*>(bar.Bar_Get().Item_Get(i));
    out += testsupport::Narrow(button->GetText().Text()) + (button->Checked_Get() ? "*" : "");
  }
  return out;
}

RefPtr<Panel> NewPanel(uint32_t side) {
  RefPtr<Panel> panel;
  panel.Attach(new Panel(side));
  return panel;
}

// Indexed by side number. Slot 0 stays null because side 0 means a panel on no side, and SideOf
// gives null for numbers past the end.
IDrivesBarOwner* sides[3] = {nullptr, nullptr, nullptr};
IDrivesBarOwner* SideOf(uint32_t side) { return side < 3 ? sides[side] : nullptr; }

class DrivesBarTest : public ::testing::Test {
protected:
  void SetUp() override { form = paneltest::ShowForm(400, 60); }
  // The hook and the table outlive a single test, while the panels they lead to are locals of the
  // test body and are gone by now.
  void TearDown() override {
    DrivesBar::SidePanel = nullptr;
    sides[1] = sides[2] = nullptr;
  }
  template <class Bar> RefPtr<Bar> Show(Bar* made, IDrivesBarOwner* owner) {
    RefPtr<Bar> bar;
    // The pointer's Attach takes over the reference that new created; the bar's own Attach further
    // down connects it to its panel.
    bar.Attach(made);
    bar->SetStyle(WS_CHILD | WS_VISIBLE);
    bar->Parent_Set(form);
    bar->SetBounds(0, 0, 400, 30);
    bar->Attach(owner);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    return bar;
  }
  RefPtr<Form> form;
  FolderPtrList keep;
};

}  // namespace

TEST_F(DrivesBarTest, LetterOrderAndThePressedDrive) {
  auto panel = NewPanel(1);
  RefPtr<FixedBar> bar = Show(new FixedBar(), panel.Get());
  // The bar was shown while this list was still empty, so the buttons appear only after an update
  // is posted and the messages are pumped.
  bar->drives = {DriveRecord(L'C'), DriveRecord(L'A'), DriveRecord(L'D')};
  bar->PostUpdate(0);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Buttons(*bar), "ACD");
  // Kept to check identity: when B comes in, C must move from index 1 to 2 as the same object, not
  // as a new button.
  ToolItem* c = bar->Bar_Get().Item_Get(1);

  bar->drives.push_back(DriveRecord(L'B'));
  bar->PostUpdate(0);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Buttons(*bar), "ABCD") << "a new drive slides into letter order";
  EXPECT_EQ(bar->Bar_Get().Item_Get(2), c) << "the other buttons stay";
  // The first entry in the vector is C, since the vector keeps the order of adding (C, A, D, B)
  // and not that of the buttons.
  bar->drives.erase(bar->drives.begin());
  bar->PostUpdate(0);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Buttons(*bar), "ABD") << "a drive that went loses its button";

  // The real drives: the one holding the panel's folder is pressed, none at the Desktop.
  RefPtr<DrivesBar> real = Show(new DrivesBar(), panel.Get());
  panel->Show(Resolve(L"C:\\windows", keep));
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  // Needs a machine whose first two drives are C and S. Only three characters are compared, so
  // further drives do not matter.
  EXPECT_EQ(Buttons(*real).substr(0, 3), "C*S") << Buttons(*real);
  std::string tip = Narrow(real->Bar_Get().TipFor(real->Bar_Get().Item_Get(0)));
  // A search backwards that may only start at 0 is a test for a prefix: the tip must open with the
  // drive's caption on a line of its own.
  EXPECT_EQ(tip.rfind(Narrow(DrivesBar::DriveOf(real->Bar_Get().Item_Get(0))->Caption_Get()) + "\r\n", 0), 0u) << tip;
  EXPECT_NE(tip.find("\r\nFree disk space: "), std::string::npos) << "the drive's information lines: " << tip;
  panel->Show(RootFolders::ThreadDesktop_Get());
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Buttons(*real).find('*'), std::string::npos) << Buttons(*real);
  std::wstring dir = testsupport::FreshDir(L"drivesbar");
  panel->Show(Resolve(dir, keep));
  // Both bars were given the same bounds on the form, so the fixed one is taken off before the
  // picture. The fresh directory lies on S, which moves the mark there.
  bar->Parent_Set(nullptr);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(Buttons(*real).substr(0, 3), "CS*") << Buttons(*real);
  EXPECT_TRUE(paneltest::ShootClient(real->Handle_Get(), L"panels-drives-bar.png"));
}

TEST_F(DrivesBarTest, ClicksFollowTheOtherSidesFolderOnTheSameDrive) {
  std::wstring dir = testsupport::FreshDir(L"drivesdata");
  FolderBase* data = Resolve(dir, keep);
  FolderBase* windows = Resolve(L"C:\\windows", keep);
  FolderDrive* sandbox = dynamic_cast<FolderDrive*>(data->Drive_Get());
  FolderDrive* system = dynamic_cast<FolderDrive*>(windows->Drive_Get());
  // The two must also be different drives, or the other side could not be elsewhere in the second
  // click below.
  ASSERT_TRUE(sandbox && system);
  auto left = NewPanel(1);
  auto right = NewPanel(2);
  sides[1] = left.Get();
  sides[2] = right.Get();
  // The bar reaches panels through this function and a side number, so the table must be filled
  // before the first click.
  DrivesBar::SidePanel = SideOf;
  RefPtr<DrivesBar> bar = Show(new DrivesBar(), left.Get());
  left->Show(windows);

  right->Show(data);
  bar->OpenDrive(sandbox);
  ASSERT_EQ(left->opened.size(), 1u);
  EXPECT_EQ(left->opened[0], data) << "the other side's folder on that drive";
  right->Show(windows);
  bar->OpenDrive(sandbox);
  ASSERT_EQ(left->opened.size(), 2u);
  EXPECT_EQ(left->opened[1], sandbox) << "the other side is elsewhere: the drive itself";
  // The stub did not move when asked to open, so the test puts the panel on the drive by hand. The
  // third click then opens nothing but still updates the state, which makes three.
  left->Show(sandbox);
  bar->OpenDrive(sandbox);
  EXPECT_EQ(left->opened.size(), 2u) << "the drive the panel already shows";
  EXPECT_EQ(left->states, 3) << "each click updates the panel's state";
  EXPECT_TRUE(right->opened.empty());

  // A panel on no side asks for itself; without a panel on its side nothing happens.
  auto loose = NewPanel(0);
  bar->Attach(loose.Get());
  bar->OpenDrive(system);
  EXPECT_EQ(loose->opened.size(), 1u);
  // The bar is attached to the left panel again, but the lookup for side 1 now finds nothing, so
  // the count of opened folders stays at 2.
  sides[1] = nullptr;
  bar->Attach(left.Get());
  bar->OpenDrive(system);
  EXPECT_EQ(left->opened.size(), 2u);
}
