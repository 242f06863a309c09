// The leaves of the settings tree: what each kind reads from its element (valid, absent, malformed
// and boundary texts), what it writes, and how often a read or an Assign counts and notifies.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "settings/items/ConfigItemBool.h"
#include "settings/items/ConfigItemChar.h"
#include "settings/items/ConfigItemColor.h"
#include "settings/items/ConfigItemEnumEx.h"
#include "settings/items/ConfigItemInt.h"
#include "settings/items/IconPathCfg.h"
#include "settings/items/ListViewType.h"
#include "support/Pump.h"
#include "support/Texts.h"

using configtest::Attr;
using configtest::Attributes;
using configtest::MakeElement;
using configtest::Own;
using configtest::Recorder;

namespace {

// Checks the leaf items one kind at a time, mostly from tables of cases. CheckReads sets an item
// to a case's starting value, reads an element made from the case's attributes, and compares the
// value, the rise of the change count and the number of recorded events. Written goes the other
// way and returns the element an item fills, for its attributes to be looked at. Icon paths have
// two fields, each counted by itself, and so use a table and loop of their own. The last test
// covers Assign between items of the same class and of different classes.
template <class V> struct ReadCase {
  const char* label;
  V before;
  Attributes attributes;
  V after;
  int changes;  // counted changes, each with one Changed event
};

// Reads each case's element into item, which starts at the case's value before.
template <class Item, class V> void CheckReads(Item& item, const std::vector<ReadCase<V>>& cases) {
  for (const ReadCase<V>& c : cases) {
    // Set before the recorder listens and before the count is taken, so that this preparing change
    // is not taken for one made by the read.
    item.Value_Set(c.before);
    // A new recorder for each case starts with an empty event list, so its size can be compared
    // directly with the case's changes.
    RefPtr<Recorder> recorder = Own(new Recorder());
    recorder->Watch(&item, L"leaf");
    uint64_t count = item.ChangeCount_Get();
    item.ReadXml(MakeElement(item.Name_Get().Text(), c.attributes));
    EXPECT_EQ(item.Value_Get(), c.after) << c.label;
    // The item is shared by all cases and its count keeps rising, so only the difference from
    // before the read says anything.
    EXPECT_EQ(item.ChangeCount_Get() - count, static_cast<uint64_t>(c.changes)) << c.label;
    EXPECT_EQ(recorder->events.size(), static_cast<size_t>(c.changes)) << c.label;
  }
  // The messengers deliver only when messages are pumped. Waiting until after the loop keeps their
  // "own" and "below" records out of the sizes compared above, which then hold the synchronous
  // Changed events alone.
  testsupport::PumpWaiting();
}

// The element that item writes, started with the given attributes.
RefPtr<XmlNode> Written(ConfigItem& item, const Attributes& before = {}) {
  // Attributes put in beforehand let a caller see which old ones a write removes and which it
  // leaves.
  RefPtr<XmlNode> element = MakeElement(item.Name_Get().Text(), before);
  item.WriteXml(element);
  return element;
}

}  // namespace

TEST(ConfigLeaf, BoolReads) {
  RefPtr<ConfigItemBool> item = Own(new ConfigItemBool(L"ShowSysFiles"));
  // A text other than "true" gives false and does not keep the earlier value; only an absent
  // attribute does that. In the last case the stored version 1 differs from the item's 0, so its
  // True is never taken.
  CheckReads<ConfigItemBool, bool>(*item, {
      {"True", false, {{L"Value", L"True"}}, true, 1},
      {"TRUE in capitals", false, {{L"Value", L"TRUE"}}, true, 1},
      {"the digit 1 is false", true, {{L"Value", L"1"}}, false, 1},
      {"empty is false", true, {{L"Value", L""}}, false, 1},
      {"an equal value neither counts nor notifies", true, {{L"Value", L"true"}}, true, 0},
      {"absent keeps the value", true, {{L"Other", L"False"}}, true, 0},
      {"a stored version skips the element", false, {{L"Version", L"1"}, {L"Value", L"True"}}, false, 0},
  });
}

TEST(ConfigLeaf, IntReads) {
  RefPtr<ConfigItemInt> item = Own(new ConfigItemInt());
  EXPECT_EQ(testsupport::W(item->Name_Get()), L"MaxTabTitleLength");
  // The number is read from the front and stops at the first character that does not fit: "24abc"
  // gives 24, and "abc" gives 0, which replaces the 7 and counts. Numbers too large or too small
  // end at the limits of int. Equality is judged on the number and not on the text, so "024" on 24
  // changes nothing.
  CheckReads<ConfigItemInt, int>(*item, {
      {"24abc", 0, {{L"Value", L"24abc"}}, 24, 1},
      {"abc", 7, {{L"Value", L"abc"}}, 0, 1},
      {"blanks and a sign", 0, {{L"Value", L"  -17"}}, -17, 1},
      {"plus sign", 0, {{L"Value", L"+5"}}, 5, 1},
      {"beyond 32 bits", 0, {{L"Value", L"99999999999"}}, INT_MAX, 1},
      {"below 32 bits", 0, {{L"Value", L"-99999999999"}}, INT_MIN, 1},
      {"equal", 24, {{L"Value", L"024"}}, 24, 0},
      {"absent", 9, {}, 9, 0},
  });
}

TEST(ConfigLeaf, CharReads) {
  RefPtr<ConfigItemChar> item = Own(new ConfigItemChar());
  EXPECT_EQ(testsupport::W(item->Name_Get()), L"TabLockMarker");
  // "ab" gives 0, not its first character, and so does the empty text; both replace the '#' and
  // count as a change.
  CheckReads<ConfigItemChar, char>(*item, {
      {"one character", 0, {{L"Value", L"#"}}, '#', 1},
      {"two characters", '#', {{L"Value", L"ab"}}, 0, 1},
      {"empty", '#', {{L"Value", L""}}, 0, 1},
      {"absent", '#', {}, '#', 0},
      {"equal", '#', {{L"Value", L"#"}}, '#', 0},
  });
}

TEST(ConfigLeaf, ColorReads) {
  RefPtr<ConfigItemColor> item = Own(new ConfigItemColor(L"TextColor"));
  // The channels are hexadecimal, so 0A, 24 and 6A give 10, 36 and 106, and all three together
  // make one change. Unlike the other leaves, a colour is not kept when its attributes are absent:
  // RGB(1, 2, 3) becomes 0 and counts, while a colour that is already 0 stays uncounted.
  CheckReads<ConfigItemColor, COLORREF>(*item, {
      {"three channels", 0, {{L"Red", L"0A"}, {L"Green", L"24"}, {L"Blue", L"6A"}}, RGB(10, 36, 106), 1},
      {"1FF is cut to 255", 0, {{L"Red", L"1FF"}}, RGB(255, 0, 0), 1},
      {"no colour attributes give 0", RGB(1, 2, 3), {}, 0, 1},
      {"no colour attributes on 0", 0, {{L"Value", L"12"}}, 0, 0},
      {"an absent channel is 0", RGB(9, 9, 9), {{L"Green", L"80"}}, RGB(0, 0x80, 0), 1},
      {"no hexadecimal digits", RGB(5, 0, 0), {{L"Red", L"zz"}}, 0, 1},
      {"lower case; a stored version is not tested", 0, {{L"Version", L"3"}, {L"Blue", L"ff"}}, RGB(0, 0, 255), 1},
  });
}

TEST(ConfigLeaf, EnumReads) {
  RefPtr<ConfigItemEnumEx<ListViewType>> item = Own(new ConfigItemEnumEx<ListViewType>());
  EXPECT_EQ(testsupport::W(item->Name_Get()), L"DefaultListViewType");
  // A text may be a name or the number behind it, decimal or hexadecimal: "3" is Icons and "0x4"
  // is Tiles. An unknown name resets the value to None and counts, where an absent attribute
  // leaves Thumbs alone.
  CheckReads<ConfigItemEnumEx<ListViewType>, ListViewType>(*item, {
      {"Icons", ListViewType::None, {{L"Value", L"Icons"}}, ListViewType::Icons, 1},
      {"the digit 3", ListViewType::None, {{L"Value", L"3"}}, ListViewType::Icons, 1},
      {"an unknown name", ListViewType::Tiles, {{L"Value", L"Huge"}}, ListViewType::None, 1},
      {"names are case-sensitive", ListViewType::Tiles, {{L"Value", L"icons"}}, ListViewType::None, 1},
      {"hexadecimal", ListViewType::None, {{L"Value", L"0x4"}}, ListViewType::Tiles, 1},
      {"absent", ListViewType::Thumbs, {}, ListViewType::Thumbs, 0},
      {"equal", ListViewType::List, {{L"Value", L"List"}}, ListViewType::List, 0},
  });
}

TEST(ConfigLeaf, IconPathReadsFieldByField) {
  RefPtr<IconPathCfg> item = Own(new IconPathCfg());
  EXPECT_EQ(testsupport::W(item->Name_Get()), L"IconPath");
  // These cases have no starting value: each one reads on top of what the case before it left, so
  // their order matters. The third expects no change only because the second left the index at 3.
  struct Case {
    const char* label;
    Attributes attributes;
    const wchar_t* path;
    int index;
    // Path and index count separately: the first case changes both and expects 2, the second
    // changes only the path and expects 1.
    int changes;
  } cases[] = {
      {"both fields", {{L"FilePath", L"C:\\Icons\\A.ico"}, {L"IconIndex", L"3"}}, L"C:\\Icons\\A.ico", 3, 2},
      {"a case-only path change counts", {{L"FilePath", L"c:\\icons\\a.ico"}, {L"IconIndex", L"3"}}, L"c:\\icons\\a.ico", 3, 1},
      {"absent path, equal index", {{L"IconIndex", L"3"}}, L"c:\\icons\\a.ico", 3, 0},
      {"index read like an integer", {{L"IconIndex", L"7x"}}, L"c:\\icons\\a.ico", 7, 1},
      {"an empty path", {{L"FilePath", L""}}, L"", 7, 1},
  };
  for (const Case& c : cases) {
    RefPtr<Recorder> recorder = Own(new Recorder());
    recorder->Watch(item, L"icon");
    uint64_t count = item->ChangeCount_Get();
    item->ReadXml(MakeElement(L"IconPath", c.attributes));
    EXPECT_EQ(std::wstring(item->FilePath_Get().Text()), c.path) << c.label;
    EXPECT_EQ(item->IconIndex_Get(), c.index) << c.label;
    EXPECT_EQ(item->ChangeCount_Get() - count, static_cast<uint64_t>(c.changes)) << c.label;
    EXPECT_EQ(recorder->events.size(), static_cast<size_t>(c.changes)) << c.label;
  }
  testsupport::PumpWaiting();
}

TEST(ConfigLeaf, Writes) {
  RefPtr<ConfigItemBool> flag = Own(new ConfigItemBool(L"Flag"));
  // An untouched item still writes its attribute, here False and further down 0, an empty text or
  // None. Leaving it out would matter, since a reader keeps its old value when the attribute is
  // absent.
  EXPECT_EQ(Attr(Written(*flag), L"Value"), L"False");
  flag->Value_Set(true);
  RefPtr<XmlNode> element = Written(*flag, {{L"Version", L"2"}});
  EXPECT_EQ(Attr(element, L"Value"), L"True");
  EXPECT_EQ(Attr(element, L"Version"), L"<missing>");  // a stale version goes

  RefPtr<ConfigItemInt> number = Own(new ConfigItemInt());
  EXPECT_EQ(Attr(Written(*number), L"Value"), L"0");
  number->Value_Set(-42);
  EXPECT_EQ(Attr(Written(*number), L"Value"), L"-42");

  RefPtr<ConfigItemChar> marker = Own(new ConfigItemChar());
  element = Written(*marker);
  EXPECT_EQ(Attr(element, L"Value"), L"");
  // 35 is the character code of '#'. The 0 written just before came out as an empty text, which
  // reads back as 0.
  marker->Value_Set(35);
  EXPECT_EQ(Attr(Written(*marker), L"Value"), L"#");

  RefPtr<ConfigItemColor> color = Own(new ConfigItemColor(L"TextColor"));
  color->Value_Set(RGB(10, 36, 106));
  element = Written(*color, {{L"Version", L"5"}});
  EXPECT_EQ(Attr(element, L"Red"), L"0A");
  EXPECT_EQ(Attr(element, L"Green"), L"24");
  EXPECT_EQ(Attr(element, L"Blue"), L"6A");
  EXPECT_EQ(Attr(element, L"Version"), L"5");  // colours neither write nor test a version

  RefPtr<ConfigItemEnumEx<ListViewType>> view = Own(new ConfigItemEnumEx<ListViewType>());
  EXPECT_EQ(Attr(Written(*view), L"Value"), L"None");
  view->Value_Set(ListViewType::Thumbs);
  EXPECT_EQ(Attr(Written(*view), L"Value"), L"Thumbs");
  // A value without a name is written so that it reads back.
  view->Value_Set(static_cast<ListViewType>(9));
  element = Written(*view);
  EXPECT_EQ(Attr(element, L"Value"), L"0x9");
  // Cleared first, so that the 9 found afterwards can only have come from reading "0x9".
  view->Value_Set(ListViewType::None);
  view->ReadXml(element);
  EXPECT_EQ(static_cast<int>(view->Value_Get()), 9);

  RefPtr<IconPathCfg> icon = Own(new IconPathCfg());
  element = Written(*icon);
  EXPECT_EQ(Attr(element, L"FilePath"), L"");
  EXPECT_EQ(Attr(element, L"IconIndex"), L"0");
  icon->FilePath_Set(L"D:\\x.dll");
  icon->IconIndex_Set(-3);
  element = Written(*icon);
  EXPECT_EQ(Attr(element, L"FilePath"), L"D:\\x.dll");
  EXPECT_EQ(Attr(element, L"IconIndex"), L"-3");
}

TEST(ConfigLeaf, AssignCopiesOnlyFromItsOwnClass) {
  RefPtr<ConfigItemBool> a = Own(new ConfigItemBool(L"A"));
  RefPtr<ConfigItemBool> b = Own(new ConfigItemBool(L"B"));
  RefPtr<ConfigItemInt> number = Own(new ConfigItemInt());
  // If Assign converted between classes, this 1 would turn the bool to true; the checks below
  // expect it to stay false with nothing counted.
  number->Value_Set(1);
  b->Value_Set(true);
  uint64_t count = a->ChangeCount_Get();
  a->Assign(*number);
  EXPECT_FALSE(a->Value_Get());
  EXPECT_EQ(a->ChangeCount_Get(), count);
  a->Assign(*b);
  EXPECT_TRUE(a->Value_Get());
  EXPECT_EQ(a->ChangeCount_Get(), count + 1);
  a->Assign(*b);  // equal: nothing
  EXPECT_EQ(a->ChangeCount_Get(), count + 1);

  RefPtr<IconPathCfg> icon = Own(new IconPathCfg());
  RefPtr<IconPathCfg> other = Own(new IconPathCfg());
  other->FilePath_Set(L"a.ico");
  other->IconIndex_Set(2);
  count = icon->ChangeCount_Get();
  // The bool item is of another class, so neither the path nor the index is touched.
  icon->Assign(*a);
  EXPECT_EQ(icon->ChangeCount_Get(), count);
  icon->Assign(*other);  // the path, then the index: two changes
  EXPECT_EQ(icon->ChangeCount_Get(), count + 2);
  EXPECT_EQ(icon->IconIndex_Get(), 2);
  EXPECT_EQ(std::wstring(icon->FilePath_Get().Text()), L"a.ico");
}
