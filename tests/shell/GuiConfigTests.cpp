// The settings tree on the program's own services: the fourteen sections in the file's order,
// the column sets, the display filter, one apply per burst of changes and working copies that
// post nothing.
#include <gtest/gtest.h>

#include <string>

#include "config/sections/GuiConfig.h"
#include "foundation/Configurable.h"
#include "foundation/Holder.h"
#include "shell/KorvaneApp.h"
#include "support/Pump.h"

namespace {

// The tests run on an application object that is created and initialised afresh for each of them,
// and reach its settings through the GuiConfig singleton. They move settings three ways: out into
// XML trees held in memory, in from small trees built by hand, and across from one configuration
// to another with Assign. Changes to the live configuration are announced by posted messages, so a
// test that counts applies must pump the queue before it looks at the count.
class Services : public ::testing::Test {
protected:
  void SetUp() override {
    app = new KorvaneApp();
    app->Init();
    // Fetched only after Init. When the assertion below fails, the test body is skipped, so tests
    // use config without a null check; TearDown still runs, and it needs only app.
    config = GuiConfig::Instance();
    ASSERT_NE(nullptr, config);
  }
  void TearDown() override {
    // Delivers what the test's changes have posted while the application still exists; Exit and
    // the release of the fixture's reference come after.
    testsupport::PumpWaiting();
    app->Exit();
    app->ReleaseRef();
  }
  KorvaneApp* app = nullptr;
  GuiConfig* config = nullptr;
};

// A null node and a missing attribute both give "(none)", so a wrong path shows up as a failed
// comparison instead of a crash, and a missing attribute differs from an empty one.
std::wstring Attr(XmlNode* node, const wchar_t* name) {
  XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  return a ? a->value.Text() : L"(none)";
}

// Goes down one child name per step. Once a name isn't found, node stays null through the
// remaining names, so the result is null whichever level is missing.
XmlNode* Path(XmlNode* node, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* n : names) node = node ? XmlNode::FindItem(node->children, n) : nullptr;
  return node;
}

TEST_F(Services, AFreshTreeWritesTheFourteenSectionsInOrder) {
  RefPtr<XmlNode> e;
  e.Attach(new XmlNode());
  config->WriteXml(e.Get());
  XmlNode* items = XmlNode::FindItem(e->children, L"Items");
  ASSERT_NE(nullptr, items);
  const wchar_t* order[] = {L"General", L"FileView", L"FileColumnsBrowser", L"FileColumnsSearch",
                            L"FileColumnsHistory", L"FileColumnsLinks", L"MainMenu", L"PopupMenu", L"Toolbars",
                            L"Confirmation", L"CommandList", L"Display", L"ToolTabs", L"Archives"};
  // Fatal on a mismatch, because the loop below indexes all fourteen children.
  ASSERT_EQ(14, items->children.Count_Get());
  for (int i = 0; i < 14; ++i) EXPECT_STREQ(order[i], items->children[i]->name.Text()) << i;
  EXPECT_EQ(L"24", Attr(Path(items, {L"ToolTabs", L"Items", L"MaxTabTitleLength"}), L"Value"));
  EXPECT_EQ(L"#", Attr(Path(items, {L"ToolTabs", L"Items", L"TabLockMarker"}), L"Value"));
  EXPECT_EQ(L"True", Attr(Path(items, {L"General", L"Items", L"SaveSettingsOnExit"}), L"Value"));
  EXPECT_EQ(L"Details", Attr(Path(items, {L"FileView", L"Items", L"DefaultListViewType"}), L"Value"));
  EXPECT_EQ(700, config->FileView->FileListFont->Value_Get().LogFont_Get().lf.lfWeight);
  // Column sections keep their entries under "Columns" directly in the section, and the check for
  // a null "Items" below holds them to that.
  XmlNode* history = Path(items, {L"FileColumnsHistory", L"Columns"});
  ASSERT_NE(nullptr, history);
  ASSERT_EQ(6, history->children.Count_Get());
  EXPECT_EQ(L"LastUsedTime", Attr(history->children[2], L"Type"));
  EXPECT_EQ(L"100", Attr(history->children[2], L"Width"));
  EXPECT_EQ(nullptr, Path(items, {L"FileColumnsHistory", L"Items"}));

  // Read back without "Items": every default stays.
  config->General->AllowOnlyOneInstance->Value_Set(true);
  RefPtr<XmlNode> empty;
  empty.Attach(new XmlNode());
  // The option set just before must survive this call: an element without "Items" leaves the
  // current values alone.
  config->ReadXml(empty.Get());
  EXPECT_TRUE(config->General->AllowOnlyOneInstance->Value_Get());
}

TEST_F(Services, ColumnSetsReadByPositionAndClampWidths) {
  ConfigFileColumnsBrowser* browser = config->FileColumnsBrowser.Get();
  EXPECT_EQ(nullptr, browser->Find(FileColumnType::Directory));
  struct Case {
    const wchar_t* type;
    const wchar_t* width;
  };
  // Builds a "Columns" element with one "Column" per case; a null type or width leaves that
  // attribute out altogether. Every call reads into the same browser set, so the second read
  // starts from what the first one left.
  auto read = [&](std::initializer_list<Case> cases) {
    RefPtr<XmlNode> e;
    e.Attach(new XmlNode());
    XmlNode* columns = XmlNode::AddNode(e->children, L"Columns");
    for (const Case& c : cases) {
      XmlNode* col = XmlNode::AddNode(columns->children, L"Column");
      if (c.type) XmlNode::SetAttribute(col->attributes, L"Type", c.type);
      if (c.width) XmlNode::SetAttribute(col->attributes, L"Width", c.width);
    }
    browser->ReadXml(e.Get());
  };
  // Widths are held between 5 and 4096: 2 becomes 5, 10000 becomes 4096, and 90 passes unchanged.
  read({{L"Name", L"2"}, {L"Size", L"10000"}, {L"Ext", nullptr}, {L"Time", L"90"}});
  auto column = [&](int i) { return static_cast<ConfigFileColumn*>(browser->Item_Get(i)); };
  EXPECT_EQ(5, column(0)->Width_Get());
  EXPECT_EQ(FileColumnType::Size, column(1)->Type_Get());
  EXPECT_EQ(4096, column(1)->Width_Get());
  EXPECT_EQ(FileColumnType::Ext, column(2)->Type_Get());
  EXPECT_EQ(80, column(2)->Width_Get());  // no "Width": the width of that place stays
  EXPECT_EQ(90, column(3)->Width_Get());
  // Seven entries leave four columns: the unknown type and the repeated names add none. The order
  // follows the file, so place 1, which held Size after the first read, now holds Ext, and its
  // title changes with it.
  read({{L"Name", L"100"}, {L"Ext", L"100"}, {L"Size", L"100"}, {L"Time", L"100"}, {L"Bogus", L"100"},
        {L"Name", L"100"}, {L"Name", L"100"}});
  EXPECT_EQ(4, browser->Count_Get());
  EXPECT_EQ(FileColumnType::Ext, column(1)->Type_Get());
  EXPECT_STREQ(L"Name", column(0)->Title_Get().Text());
  EXPECT_STREQ(L"Ext", column(1)->Title_Get().Text());
  // A column that was never given a type has an empty title, not a null one; EXPECT_STREQ tells
  // the two apart.
  ConfigFileColumn none;
  EXPECT_STREQ(L"", none.Title_Get().Text());
}

TEST_F(Services, HiddenAndSystemFilesFollowTheirOptions) {
  struct Case {
    DWORD attributes;
    bool showSys, showHid, visible;
  } cases[] = {
      {FILE_ATTRIBUTE_NORMAL, false, false, true},
      {FILE_ATTRIBUTE_HIDDEN, false, false, false},
      {FILE_ATTRIBUTE_HIDDEN, false, true, true},
      {FILE_ATTRIBUTE_SYSTEM, false, true, false},
      {FILE_ATTRIBUTE_SYSTEM, true, false, true},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true, false, false},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, false, true, false},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true, true, true},
  };
  // Each attribute needs its own option, so a file that is both hidden and system shows only with
  // both on; system files on and hidden files off still hides it.
  for (const Case& c : cases) {
    config->FileView->ShowSysFiles->Value_Set(c.showSys);
    config->FileView->ShowHidFiles->Value_Set(c.showHid);
    EXPECT_EQ(c.visible, GuiConfig::AttributesVisible(c.attributes, config))
        << c.attributes << " sys " << c.showSys << " hid " << c.showHid;
  }
  EXPECT_TRUE(GuiConfig::IsItemVisible(nullptr, config));
}

class CountingConfigurable : public Object, public Configurable {
public:
  // Runs here, while the object is still a CountingConfigurable; in a base destructor, virtual
  // calls would no longer reach this ApplyConfig.
  ~CountingConfigurable() override { DisposeOnce(); }
  void ApplyConfig() override { ++applied; }
  int applied = 0;
};

TEST_F(Services, OneApplyPerBurstAndWorkingCopiesPostNothing) {
  RefPtr<CountingConfigurable> listener;
  listener.Attach(new CountingConfigurable());
  // Start-up may have posted applies of its own. They are delivered first, and the count is then
  // taken as a baseline instead of being assumed to be zero.
  testsupport::PumpWaiting();
  int before = listener->applied;

  Holder<GuiConfig> copy;
  EXPECT_NE(copy.Get(), GuiConfig::Instance());
  copy->Assign(*config);
  copy->Display->ShowStatusBar->Value_Set(false);
  copy->ToolTabs->MaxTabTitleLength->Value_Set(40);
  copy->General->MinimizeToSystemTray->Value_Set(true);
  testsupport::PumpWaiting();
  EXPECT_EQ(before, listener->applied);

  // Carries over three differences from three sections. The values can be read at once, but the
  // listener hears of them only after the pump, and then once, not three times.
  config->Assign(*copy);
  EXPECT_FALSE(config->Display->ShowStatusBar->Value_Get());
  EXPECT_EQ(40, config->ToolTabs->MaxTabTitleLength->Value_Get());
  testsupport::PumpWaiting();
  EXPECT_EQ(before + 1, listener->applied);

  // Nothing differs: nothing changes, nothing is applied.
  config->Assign(*copy);
  testsupport::PumpWaiting();
  EXPECT_EQ(before + 1, listener->applied);
}

// The toolbar section: the three default bars, the stored forms of other versions, and Assign
// reshaping the list to the copy's length.
TEST_F(Services, ToolbarSectionDefaultsVersionsAndAssign) {
  ToolbarsConfig* bars = config->Toolbars.Get();
  RefPtr<XmlNode> out;
  out.Attach(new XmlNode());
  bars->WriteXml(out.Get());
  EXPECT_EQ(L"7", Attr(out.Get(), L"Version"));
  EXPECT_EQ(nullptr, XmlNode::FindItem(out->children, L"Items"));
  ASSERT_EQ(3, out->children.Count_Get());
  const wchar_t* names[] = {L"File1", L"File2", L"QuickLaunch"};
  const int counts[] = {14, 23, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(names[i], Attr(out->children[i], L"Description")) << i;
    EXPECT_EQ(L"3", Attr(out->children[i], L"Version")) << i;
    EXPECT_EQ(counts[i], bars->Toolbar_Get(i)->Count_Get()) << i;
  }
  EXPECT_EQ(L"cmd.exe", std::wstring(bars->Toolbar_Get(2)->Item_Get(1)->Params_Get().Text()));

  struct Case {
    const wchar_t* version;
    const wchar_t* barVersion;  // null: no "Toolbar" element
    int expected;
  } const cases[] = {{L"7", nullptr, 0}, {L"6", L"3", 3}, {L"7", L"2", 1}, {L"7", L"3", 1}};
  for (const Case& c : cases) {
    // Every case starts from the three default bars, so a count of 0 proves that the read emptied
    // the list, and 3 that it left the defaults in place.
    bars->SetDefaultToolbars();
    RefPtr<XmlNode> e;
    e.Attach(new XmlNode());
    XmlNode::SetAttribute(e->attributes, L"Version", c.version);
    if (c.barVersion) {
      XmlNode* bar = XmlNode::AddNode(e->children, L"Toolbar");
      XmlNode::SetAttribute(bar->attributes, L"Version", c.barVersion);
      XmlNode::SetAttribute(bar->attributes, L"Side", L"Left");
      XmlNode::SetAttribute(bar->attributes, L"Description", L"Mine");
      // An element of another name beside the bar must not count as one: the expected number stays
      // 1.
      XmlNode::AddNode(e->children, L"Other");
    }
    bars->ReadXml(e.Get());
    ASSERT_EQ(c.expected, bars->Count_Get()) << c.version << " " << (c.barVersion ? c.barVersion : L"-");
    if (c.expected == 1) {
      // A bar of another version keeps the defaults of a new bar: top, visible, no description.
      bool read = std::wstring(c.barVersion) == L"3";
      ToolbarConfig* bar = bars->Toolbar_Get(0);
      EXPECT_EQ(read ? DockSideLeft : DockSideTop, bar->Side_Get()) << c.barVersion;
      EXPECT_EQ(read ? L"Mine" : L"", std::wstring(bar->Description_Get().Text())) << c.barVersion;
      EXPECT_TRUE(bar->IsVisible_Get());
      // The element lists no entries, yet the bar has 38 in both cases.
      EXPECT_EQ(38, bar->Count_Get());
    }
  }

  RefPtr<ToolbarsConfig> copy;
  copy.Attach(new ToolbarsConfig());
  // Two bars are left in the copy, so the first Assign must shrink the list from three to two;
  // after two additions, the second must grow it from two to four, in the copy's order.
  copy->RemoveChild(copy->Item_Get(2));
  bars->SetDefaultToolbars();
  bars->Assign(*copy);
  EXPECT_EQ(2, bars->Count_Get());
  copy->AddToolbar(L"Third");
  copy->AddToolbar(L"Fourth");
  bars->Assign(*copy);
  ASSERT_EQ(4, bars->Count_Get());
  EXPECT_EQ(L"Fourth", std::wstring(bars->Toolbar_Get(3)->Description_Get().Text()));
}

}  // namespace
