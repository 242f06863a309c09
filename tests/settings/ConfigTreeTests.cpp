// The settings tree: the child list, the version rule of the XML form, reading with unknown and
// repeated elements, Assign between lists of different lengths, the order in which a change is
// posted up the tree, and a round trip through the XML writer and reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "settings/items/ConfigItemBool.h"
#include "settings/items/ConfigItemColor.h"
#include "settings/items/ConfigItemEnumEx.h"
#include "settings/items/ConfigItemInt.h"
#include "settings/items/IconPathCfg.h"
#include "settings/items/ListViewType.h"
#include "foundation/MemoryStream.h"
#include "foundation/TextStream.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlTextReader.h"
#include "foundation/XmlTextWriter.h"
#include "support/Pump.h"

using configtest::Attr;
using configtest::MakeElement;
using configtest::Own;
using configtest::Recorder;

namespace {

// An item whose stored form has a version, as the menus and toolbars have.
class VersionedItem : public ConfigItem {
public:
  VersionedItem(const wchar_t* name, int version) : ConfigItem(name, version) {}
};

// Configuration
//   General: ShowSysFiles (bool), TextColor (colour), MaxTabTitleLength (int)
//   MainMenu (version 8): Flag (bool)
//   IconPath, DefaultListViewType
class Tree {
public:
  Tree() {
    root = Own(new ConfigItem(L"Configuration"));
    general = root->AddChild(Own(new ConfigItem(L"General")));
    showSys = static_cast<ConfigItemBool*>(general->AddChild(Own(new ConfigItemBool(L"ShowSysFiles"))));
    color = static_cast<ConfigItemColor*>(general->AddChild(Own(new ConfigItemColor(L"TextColor"))));
    tabLength = static_cast<ConfigItemInt*>(general->AddChild(Own(new ConfigItemInt())));
    menu = root->AddChild(Own(new VersionedItem(L"MainMenu", 8)));
    menuFlag = static_cast<ConfigItemBool*>(menu->AddChild(Own(new ConfigItemBool(L"Flag"))));
    icon = static_cast<IconPathCfg*>(root->AddChild(Own(new IconPathCfg())));
    view = static_cast<ConfigItemEnumEx<ListViewType>*>(root->AddChild(Own(new ConfigItemEnumEx<ListViewType>())));
  }
  void Fill() {
    showSys->Value_Set(true);
    color->Value_Set(RGB(10, 36, 106));
    tabLength->Value_Set(24);
    menuFlag->Value_Set(true);
    icon->FilePath_Set(L"C:\\A & B.ico");
    icon->IconIndex_Set(4);
    view->Value_Set(ListViewType::Thumbs);
  }
  // The values as one comparable text.
  std::wstring Values() const {
    return std::to_wstring(showSys->Value_Get()) + L"," + std::to_wstring(color->Value_Get()) + L"," +
           std::to_wstring(tabLength->Value_Get()) + L"," + std::to_wstring(menuFlag->Value_Get()) + L"," +
           icon->FilePath_Get().Text() + L"," + std::to_wstring(icon->IconIndex_Get()) + L"," +
           std::to_wstring(static_cast<int>(view->Value_Get()));
  }

  RefPtr<ConfigItem> root;
  ConfigItem* general;
  ConfigItemBool* showSys;
  ConfigItemColor* color;
  ConfigItemInt* tabLength;
  ConfigItem* menu;
  ConfigItemBool* menuFlag;
  IconPathCfg* icon;
  ConfigItemEnumEx<ListViewType>* view;
};

// The child element of node named name inside its "Items", or null.
XmlNode* Child(XmlNode* node, const wchar_t* name) {
  XmlNode* items = node ? XmlNode::FindItem(node->children, L"Items") : nullptr;
  return items ? XmlNode::FindItem(items->children, name) : nullptr;
}

}  // namespace

TEST(ConfigTree, ChildListLinksAndUnlinksItsItems) {
  RefPtr<ConfigItem> parent = Own(new ConfigItem(L"Parent"));
  RefPtr<ConfigItemBool> a = Own(new ConfigItemBool(L"A"));
  RefPtr<ConfigItemBool> b = Own(new ConfigItemBool(L"b"));
  RefPtr<ConfigItemBool> c = Own(new ConfigItemBool(L"B"));
  parent->AddChild(a);
  parent->AddChild(c);
  parent->InsertChild(1, b);
  ASSERT_EQ(parent->Count_Get(), 3);
  EXPECT_EQ(parent->Item_Get(1), b.Get());
  EXPECT_EQ(b->Parent_Get(), parent.Get());
  EXPECT_EQ(parent->FindChild(L"B"), c.Get());  // exact, case-sensitive
  EXPECT_EQ(parent->FindChild(L"a"), nullptr);
  EXPECT_EQ(parent->FindChild(L""), nullptr);
  EXPECT_THROW(parent->Item_Get(3), ExceptionOutOfRange);
  EXPECT_THROW(parent->InsertChild(5, Own(new ConfigItemBool(L"X"))), ExceptionOutOfRange);

  // A child that is taken out and still held elsewhere no longer reaches its former parent.
  parent->RemoveChild(b);
  EXPECT_EQ(parent->Count_Get(), 2);
  EXPECT_EQ(b->Parent_Get(), nullptr);
  parent->ClearChildren();
  EXPECT_EQ(parent->Count_Get(), 0);
  EXPECT_EQ(a->Parent_Get(), nullptr);
  parent->AddChild(a);
  parent.Release();
  EXPECT_EQ(a->Parent_Get(), nullptr);
  a->Value_Set(true);  // passes nothing up to the freed parent
  testsupport::PumpWaiting();
}

TEST(ConfigTree, ChangeIsPostedFromTheRootDown) {
  Tree tree;
  RefPtr<Recorder> recorder = Own(new Recorder());
  recorder->Watch(tree.root, L"root");
  recorder->Watch(tree.general, L"general");
  recorder->Watch(tree.tabLength, L"leaf");
  recorder->Watch(tree.showSys, L"sibling");
  uint64_t generalCount = tree.general->ChangeCount_Get();

  tree.tabLength->Value_Set(30);
  std::vector<std::wstring> now = {L"leaf:changed"};
  EXPECT_EQ(recorder->events, now);
  testsupport::PumpWaiting();
  std::vector<std::wstring> all = {L"leaf:changed", L"leaf:own", L"root:below", L"general:below", L"leaf:below"};
  EXPECT_EQ(recorder->events, all);
  EXPECT_EQ(tree.general->ChangeCount_Get(), generalCount);  // ancestors count nothing

  // Adding a child is passed up without counting or raising a change of the parent.
  recorder->events.clear();
  tree.general->AddChild(Own(new ConfigItemBool(L"Extra")));
  EXPECT_TRUE(recorder->events.empty());
  testsupport::PumpWaiting();
  all = {L"root:below", L"general:below"};
  EXPECT_EQ(recorder->events, all);
  EXPECT_EQ(tree.general->ChangeCount_Get(), generalCount);
}

TEST(ConfigTree, VersionRule) {
  Tree tree;
  tree.Fill();
  RefPtr<XmlNode> element = MakeElement(L"Configuration", {{L"Version", L"3"}});
  tree.root->WriteXml(element);
  EXPECT_EQ(Attr(element, L"Version"), L"<missing>");  // version 0: a stale one is removed
  XmlNode* menu = Child(element, L"MainMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Attr(menu, L"Version"), L"8");
  EXPECT_EQ(Attr(Child(element, L"General"), L"Version"), L"<missing>");
  EXPECT_EQ(Attr(Child(menu, L"Flag"), L"Value"), L"True");

  struct Case {
    const char* label;
    const wchar_t* storedVersion;  // null: absent
    bool flagRead;
  } cases[] = {
      {"the same version is read", L"8", true},
      {"an older version is skipped", L"7", false},
      {"absent reads as 0", nullptr, false},
      {"not a number reads as 0", L"eight", false},
  };
  for (const Case& c : cases) {
    Tree fresh;
    XmlNode::RemoveItems(menu->attributes, L"Version");
    if (c.storedVersion) XmlNode::SetAttribute(menu->attributes, L"Version", c.storedVersion);
    fresh.root->ReadXml(element);
    EXPECT_EQ(fresh.menuFlag->Value_Get(), c.flagRead) << c.label;
    EXPECT_TRUE(fresh.showSys->Value_Get()) << c.label;  // the rest of the tree is read either way
  }

  // A version-0 item whose element carries a version is skipped as a whole.
  Tree fresh;
  XmlNode::SetAttribute(Child(element, L"General")->attributes, L"Version", L"1");
  fresh.root->ReadXml(element);
  EXPECT_FALSE(fresh.showSys->Value_Get());
  EXPECT_EQ(fresh.tabLength->Value_Get(), 0);
}

TEST(ConfigTree, ReadContentSkipsUnknownAndTakesTheLastOfRepeatedElements) {
  Tree tree;
  RefPtr<XmlNode> element = MakeElement(L"General");
  tree.general->ReadXml(element);  // no "Items": every value stays
  EXPECT_FALSE(tree.showSys->Value_Get());

  XmlNode* items = XmlNode::AddNode(element->children, L"Items");
  XmlNode::SetAttribute(items->attributes, L"MaxTabTitleLength", L"99");  // attributes of Items are ignored
  XmlNode::SetAttribute(XmlNode::AddNode(items->children, L"Unlisted")->attributes, L"Value", L"True");
  XmlNode::SetAttribute(XmlNode::AddNode(items->children, L"MaxTabTitleLength")->attributes, L"Value", L"5");
  XmlNode::SetAttribute(XmlNode::AddNode(items->children, L"showsysfiles")->attributes, L"Value", L"True");
  XmlNode::SetAttribute(XmlNode::AddNode(items->children, L"MaxTabTitleLength")->attributes, L"Value", L"6");
  uint64_t count = tree.tabLength->ChangeCount_Get();
  tree.general->ReadXml(element);
  EXPECT_EQ(tree.tabLength->Value_Get(), 6);
  EXPECT_EQ(tree.tabLength->ChangeCount_Get(), count + 2);  // read twice, the later one wins
  EXPECT_FALSE(tree.showSys->Value_Get());                  // names match exactly
  EXPECT_EQ(tree.color->Value_Get(), 0u);                   // no element: unchanged

  // Writing replaces whatever "Items" held; an item without children writes none.
  tree.general->WriteXml(element);
  ASSERT_EQ(element->children.Count_Get(), 1);
  EXPECT_EQ(element->children[0]->children.Count_Get(), 3);
  RefPtr<ConfigItem> empty = Own(new ConfigItem(L"General"));
  empty->WriteXml(element);
  EXPECT_EQ(element->children.Count_Get(), 0);
}

TEST(ConfigTree, AssignCopiesTheChildrenBothListsHave) {
  auto makeList = [](int n, int base) {
    RefPtr<ConfigItem> list = Own(new ConfigItem(L"List"));
    for (int i = 0; i < n; ++i) {
      ConfigItemInt* child = static_cast<ConfigItemInt*>(list->AddChild(Own(new ConfigItemInt())));
      child->Value_Set(base + i);
    }
    return list;
  };
  auto values = [](ConfigItem* list) {
    std::vector<int> v;
    for (int i = 0; i < list->Count_Get(); ++i) v.push_back(static_cast<ConfigItemInt*>(list->Item_Get(i))->Value_Get());
    return v;
  };
  RefPtr<ConfigItem> four = makeList(4, 10);
  RefPtr<ConfigItem> six = makeList(6, 20);
  four->Assign(*six);
  EXPECT_EQ(values(four), (std::vector<int>{20, 21, 22, 23}));
  RefPtr<ConfigItem> sixAgain = makeList(6, 30);
  sixAgain->Assign(*makeList(4, 40));
  EXPECT_EQ(values(sixAgain), (std::vector<int>{40, 41, 42, 43, 34, 35}));
}

TEST(ConfigTree, RoundTripThroughTheXmlWriterAndReader) {
  Tree tree;
  tree.Fill();
  XmlDocument out;
  tree.root->WriteXml(XmlNode::AddNode(out.Root_Get()->children, L"Configuration"));
  RefPtr<MemoryStream> mem = Own(new MemoryStream());
  {
    RefPtr<TextStreamA> text = Own(new TextStreamA(mem));
    XmlTextWriter writer(text);
    Result r;
    out.Write(r, writer);
    ASSERT_EQ(r.status, Result::StatusSuccess);
  }
  std::string bytes(reinterpret_cast<const char*>(mem->Data_Get()), static_cast<size_t>(mem->Size_Get()));
  EXPECT_NE(bytes.find("<MainMenu Version=\"8\">"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<TextColor Red=\"0A\" Green=\"24\" Blue=\"6A\""), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<DefaultListViewType Value=\"Thumbs\""), std::string::npos) << bytes;

  mem->Position_Set(0);
  RefPtr<TextStreamA> text = Own(new TextStreamA(mem));
  XmlTextReader reader(text);
  XmlDocument in;
  Result r;
  in.Read(r, reader);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  ASSERT_EQ(in.Root_Get()->children.Count_Get(), 1);
  Tree fresh;
  fresh.root->ReadXml(in.Root_Get()->children[0]);
  EXPECT_EQ(fresh.Values(), tree.Values());
}
