// The quick filter bar on a real form: which items pass for the box, the text and the two choices,
// one change notice per changed snapshot, the XML form, and a picture of the bar.
#include <gtest/gtest.h>

#include <string>

#include "FolderTestSupport.h"
#include "PanelFormSupport.h"
#include "folders/FolderArchiveKinds.h"
#include "folders/FolderArchiveLocal.h"
#include "folders/FolderArchiveZip.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderShell.h"
#include "foundation/XmlNode.h"
#include "panels/FolderFilterCtrl.h"
#include "support/MoveCounter.h"
#include "support/Texts.h"

namespace {

// Drives a filter bar through its own controls on a shown form and checks which of six fixed items
// pass. The helpers that type, check or click pump the message queue before they return, since the
// bar takes its snapshot and sends its notice in an update. The fixture zeroes the counter after
// the first update, so later counts hold only what a test caused. The expected strings follow the
// order of the item list.
template <class T> RefPtr<FolderBase> Item(const wchar_t* name) {
  auto item = Make<T>();
  item->Name_Set(name);
  return RefPtr<FolderBase>(item.Get());
}

class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

class QuickFilterTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = paneltest::ShowForm(320, 60);
    bar.Attach(new FolderFilterCtrl());
    bar->SetStyle(WS_CHILD | WS_VISIBLE);
    bar->Parent_Set(form);
    bar->SetBounds(0, 10, 320, 40);
    changes = Make<Counter>();
    bar->Changed.Listeners.Bind(changes.Get(), &Counter::On);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    // The first update takes the snapshot of the unchecked bar (both choices on).
    changes->count = 0;
  }
  // The names of the items that pass, separated by spaces.
  std::string Passing() {
    std::string out;
    for (auto& item : items)
      if (bar->Passes(item.Get())) out += (out.empty() ? "" : " ") + testsupport::Narrow(item->Name_Get().Text());
    return out;
  }
  void Type(const wchar_t* text) {
    bar->TextBox_Get().SetText(text);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  void Check(bool on) {
    bar->EnableBox_Get().SetChecked(on);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  // Raises the button's Click event directly, so no mouse input or cursor position is involved.
  void Click(GlyphToolButton& button) {
    button.Click.Invoke();
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }

  RefPtr<Form> form;
  RefPtr<FolderFilterCtrl> bar;
  RefPtr<Counter> changes;
  // The names are picked to tell the rules apart: notes.txt ends in txt while txt.doc only starts
  // with it, so "txt" and "*.txt" differ, and old.txt is a folder with a file-like name, which
  // still passes once folders are filtered too.
  std::vector<RefPtr<FolderBase>> items = {Item<FolderFileLocal>(L"notes.txt"), Item<FolderFileLocal>(L"txt.doc"),
                                           Item<FolderDirLocal>(L"docs"), Item<FolderDirLocal>(L"old.txt"),
                                           Item<FolderArchiveLocal<FolderArchiveZip>>(L"box.zip"),
                                           Item<FolderShell>(L"Printers")};
};

}  // namespace

TEST_F(QuickFilterTest, WhatPassesForTheBoxTheTextAndTheChoices) {
  // A null item fails even while the bar is unchecked and lets all six items through.
  EXPECT_FALSE(bar->Passes(nullptr));
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* passing;
    // Notices this step adds, not the total so far.
    int changes;
  };
  // The steps build on one another on the same bar, so their order matters. The zip step makes two
  // calls that each pump, hence its 2 notices.
  const Step steps[] = {
      {"off: everything", [] {}, "notes.txt txt.doc docs old.txt box.zip Printers", 0},
      {"typed while off: still everything", [&] { Type(L"txt"); }, "notes.txt txt.doc docs old.txt box.zip Printers", 0},
      {"on: txt anywhere in file names, every folder, shell items by name", [&] { Check(true); },
       "notes.txt txt.doc docs old.txt", 1},
      {"*.txt: names that end in .txt", [&] { Type(L"*.txt"); }, "notes.txt docs old.txt", 1},
      {"the folder button while on filters folders too", [&] { Click(bar->FolderButton_Get()); }, "notes.txt old.txt", 1},
      {"files off: files and archives always show", [&] { Click(bar->FileButton_Get()); },
       "notes.txt txt.doc old.txt box.zip", 1},
      {"zip: the archive by name when files count", [&] { Click(bar->FileButton_Get()), Type(L"zip"); }, "box.zip", 2},
      {"empty text: every item", [&] { Type(L""); }, "notes.txt txt.doc docs old.txt box.zip Printers", 1},
      {"unchecked: every item, and the same snapshot", [&] { Check(false); },
       "notes.txt txt.doc docs old.txt box.zip Printers", 0},
  };
  // Running total, which reads 0, 0, 1, 2, 3, 4, 6, 7, 7 after the nine steps; a surplus notice
  // also fails the steps that follow it.
  int count = 0;
  for (const Step& s : steps) {
    s.act();
    count += s.changes;
    EXPECT_EQ(Passing(), s.passing) << s.name;
    EXPECT_EQ(changes->count, count) << s.name;
  }
}

TEST_F(QuickFilterTest, TheCheckBoxStandsAtItsCaptionsWidthInOneMove) {
  RefPtr<FolderFilterCtrl> other;
  other.Attach(new FolderFilterCtrl());
  other->SetStyle(WS_CHILD | WS_VISIBLE);
  other->Parent_Set(form);
  CheckBox& box = other->EnableBox_Get();
  ASSERT_TRUE(box.Handle_Get());
  RefPtr<testsupport::MoveCounter> moves;
  // Attached after the box has its window and parent, so only moves made by the two calls below
  // are counted.
  moves.Attach(new testsupport::MoveCounter(&box));
  // The caption comes before the first layout, as in the main window's start.
  other->ApplyTexts();
  other->SetBounds(0, 0, 320, 30);
  // Placing the box first at a width without the caption and then correcting it would count 2.
  EXPECT_EQ(moves->moves, 1);
  RECT b = box.GetBounds();
  EXPECT_EQ(b.right - b.left, box.AutoWidth_Get());
  // Shows that the caption added to the width; the comparison with AutoWidth_Get alone would also
  // hold for a box without text.
  EXPECT_GT(b.right - b.left, box.BoxWidth);
  moves.Release();
  // The form belongs to the fixture and outlives this local bar, so the bar is taken off it here.
  other->Parent_Set(nullptr);
}

TEST_F(QuickFilterTest, AButtonClickedWhileOffSwitchesTheFilterOn) {
  Type(L"o");
  EXPECT_FALSE(bar->IsEnabled());
  Click(bar->FolderButton_Get());
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_TRUE(bar->FilterFiles_Get());
  EXPECT_TRUE(bar->FilterFolders_Get());
  // Text without a wildcard is wrapped in stars, "o" to "*o*", while "*.txt" stays as typed.
  EXPECT_STREQ(bar->Mask_Get().Text(), L"*o*");
  // The click both enables the bar and sets a choice, yet it makes one snapshot and so one notice.
  EXPECT_EQ(changes->count, 1);
  // With files and folders both filtered, only Printers has no "o". With "e" below, only notes.txt
  // and Printers remain.
  EXPECT_EQ(Passing(), "notes.txt txt.doc docs old.txt box.zip");
  Type(L"e");
  EXPECT_EQ(Passing(), "notes.txt Printers");
}

TEST_F(QuickFilterTest, XmlRoundTripAndAPicture) {
  Type(L"*.txt");
  // The bar is still off here, so this click also switches it on; that is where Enabled=True comes
  // from.
  Click(bar->FolderButton_Get());
  XmlNode element;
  bar->WriteXml(&element);
  std::string attributes;
  for (int i = 0; i < element.attributes.Count_Get(); ++i)
    attributes += testsupport::Narrow(element.attributes[i]->name.Text()) + "=" +
                  testsupport::Narrow(element.attributes[i]->value.Text()) + ";";
  EXPECT_EQ(attributes, "Enabled=True;Text=*.txt;FilterFiles=True;FilterFolders=True;");

  RefPtr<FolderFilterCtrl> copy;
  copy.Attach(new FolderFilterCtrl());
  // Read before the copy has a parent, so the values have to survive until the bar is set up on
  // the form.
  copy->ReadXml(&element);
  copy->SetStyle(WS_CHILD | WS_VISIBLE);
  copy->Parent_Set(form);
  // Asks for a height of 10, which the bar replaces with its own BarHeight.
  copy->SetBounds(0, 0, 320, 10);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(copy->IsEnabled());
  EXPECT_STREQ(copy->Mask_Get().Text(), L"*.txt");
  EXPECT_TRUE(copy->FilterFolders_Get());
  EXPECT_EQ(copy->GetBounds().bottom - copy->GetBounds().top, copy->BarHeight) << "the bar keeps its height";
  EXPECT_STREQ(copy->EnableBox_Get().GetText().Text(), L"filter:");
  EXPECT_STREQ(copy->FolderButton_Get().ToolTip_Get().Text(), L"Filter folders");

  XmlNode partial;
  XmlNode::SetAttribute(partial.attributes, L"Enabled", L"yes");
  copy->ReadXml(&partial);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(copy->IsEnabled()) << "only True switches it on";
  EXPECT_STREQ(copy->TextBox_Get().GetText().Text(), L"*.txt") << "what is missing stays";
  // The copy overlaps the bar at the top of the same form, so it is let go before the picture is
  // taken.
  copy.Release();
  EXPECT_TRUE(paneltest::ShootClient(bar->Handle_Get(), L"panels-quick-filter.png"));
}
