// The menu configuration: the default menus, their stored form, the reading rules and Assign.
#include <gtest/gtest.h>

#include <string>

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuItemConfig.h"
#include "tests/controls/CommandTestSupport.h"

using commandtest::Own;

namespace {

// A missing attribute gives a marker text instead of an empty one, so a test can tell "not
// written" from "written as empty".
std::wstring Attr(const XmlNode* node, const wchar_t* name) {
  const XmlAttribute* a = XmlNode::FindItem(node->attributes, name);
  return a ? std::wstring(a->value.Text()) : std::wstring(L"<missing>");
}

// The element with its attributes and children on one line, for comparing trees.
std::wstring Dump(const XmlNode* node) {
  std::wstring text = node->name.Text();
  text += L"(";
  // Attributes keep their stored order and each is followed by a space, so two trees compare equal
  // only when the order matches too. A lone separator entry reads MenuItem(Type=Separator ).
  for (int i = 0; i < node->attributes.Count_Get(); ++i)
    text += std::wstring(node->attributes[i]->name.Text()) + L"=" + node->attributes[i]->value.Text() + L" ";
  for (int i = 0; i < node->children.Count_Get(); ++i) text += Dump(node->children[i]);
  return text + L")";
}

// WriteXml fills an element the caller has made, so the name must be set here from the
// configuration; Dump then starts with it, as in PopupMenu(...).
RefPtr<XmlNode> Written(MenuItemConfig* config) {
  RefPtr<XmlNode> element = Own(new XmlNode());
  element->name = config->Name_Get();
  config->WriteXml(element);
  return element;
}

// Adds <MenuItem attributes...> to the "Items" of parent, made when missing.
XmlNode* AddStored(XmlNode* parent, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes) {
  // Entries hang below an "Items" element, not directly below their parent. The first call for a
  // parent makes it and later calls find the same one, so entries added one after another become
  // siblings.
  XmlNode* items = XmlNode::FindItem(parent->children, L"Items");
  if (!items) items = XmlNode::AddNode(parent->children, L"Items");
  XmlNode* item = XmlNode::AddNode(items->children, L"MenuItem");
  for (const auto& a : attributes) XmlNode::SetAttribute(item->attributes, a.first, a.second);
  // The new element is returned so that a test can nest further entries below it, as is done for
  // the Explorer and File sub-menus.
  return item;
}

// Attributes not listed are truly absent from the root, which is how the tests make a root without
// Version or without Type.
RefPtr<XmlNode> StoredRoot(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes) {
  RefPtr<XmlNode> root = Own(new XmlNode());
  root->name = name;
  for (const auto& a : attributes) XmlNode::SetAttribute(root->attributes, a.first, a.second);
  return root;
}

// A new command list and a new set of built-in sub-menus are made for each test. The manager
// throws when a second one is made, so the previous test's manager must be gone by then; the
// RefPtr members release it with the fixture object.
class MenuConfig : public ::testing::Test {
protected:
  void SetUp() override {
    commands = commandtest::NewList();
    menus = Own(new MenuConfigManager());
  }
  RefPtr<CmdList> commands;
  RefPtr<MenuConfigManager> menus;
};

// The table's order is part of what is tested: entry i must be at place i of the manager's list
// and also be what the lookup by type returns.
TEST_F(MenuConfig, BuiltInSubMenusWithTheirCaptions) {
  struct Case {
    SubMenuType type;
    const wchar_t* caption;
    bool notRead;
  } cases[] = {{SubMenuType::File, L"&File", false},          {SubMenuType::Edit, L"&Edit", false},
               {SubMenuType::View, L"&View", false},          {SubMenuType::Tools, L"&Tools", false},
               {SubMenuType::Settings, L"&Settings", false},  {SubMenuType::Help, L"&Help", false},
               {SubMenuType::AddTab, L"Add &Tab", false},     {SubMenuType::Window, L"&Window", false},
               {SubMenuType::Select, L"&Select", true},       {SubMenuType::SelectByExt, L"Select by &ext.", true},
               {SubMenuType::Explorer, L"E&xplorer", true}};
  // A wrong count ends the test here, before the loop reads the list by fixed indexes.
  ASSERT_EQ(menus->Items_Get().Count_Get(), 11);
  for (int i = 0; i < 11; ++i) {
    DefSubMenuItem* item = menus->FindDefSubMenu(cases[i].type);
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(menus->Items_Get()[i], item);
    EXPECT_STREQ(item->Caption_Get().Text(), cases[i].caption);
    // The three menus marked true are those whose stored entries are passed over on reading; the
    // Explorer node in a later test shows the effect.
    EXPECT_EQ(item->ItemsNotRead, cases[i].notRead);
  }
  EXPECT_EQ(menus->FindDefSubMenu(SubMenuType::None), nullptr);
  // A number with no built-in sub-menu behind it gives null, just as None does, so callers have to
  // check the result.
  EXPECT_EQ(menus->FindDefSubMenu(static_cast<SubMenuType>(7)), nullptr);
  // The fixture's manager is still alive, so making another must throw.
  EXPECT_THROW(new MenuConfigManager(), Exception);
}

TEST_F(MenuConfig, DefaultMenusAreWrittenAndReadBack) {
  RefPtr<MainMenuConfig> main = Own(new MainMenuConfig());
  EXPECT_EQ(MainMenuConfig::Instance(), main.Get());
  RefPtr<XmlNode> element = Written(main);
  // The version is written on the root and is what ReadXml compares: a root with 7 is refused in a
  // later test, while one with 8 is read.
  EXPECT_EQ(Attr(element, L"Version"), L"8");
  EXPECT_EQ(Attr(element, L"Type"), L"UserSubMenu");
  EXPECT_EQ(Attr(element, L"Permanent"), L"<missing>");
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->children.Count_Get(), 7);
  const wchar_t* subMenus[] = {L"File", L"Edit", L"View", L"Tools", L"Window", L"Settings", L"Help"};
  // Separators count as entries. File has 15: the last but one, at index 13, is a separator and
  // Exit follows at index 14.
  const int counts[] = {15, 18, 19, 10, 7, 6, 3};
  std::wstring permanent;
  for (int i = 0; i < 7; ++i) {
    XmlNode* sub = items->children[i];
    EXPECT_STREQ(sub->name.Text(), L"MenuItem");
    EXPECT_EQ(Attr(sub, L"Type"), L"DefSubMenu");
    EXPECT_EQ(Attr(sub, L"SubMenuType"), subMenus[i]);
    // Only the root carries a version; the sub-menus below it are written without one.
    EXPECT_EQ(Attr(sub, L"Version"), L"<missing>");
    XmlNode* entries = XmlNode::FindItem(sub->children, L"Items");
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->children.Count_Get(), counts[i]) << i;
    // Names are gathered in walking order, a sub-menu before its own entries, each with a space
    // behind it. That is why the expected text has Settings ahead of the two commands and ends in
    // a space.
    if (Attr(sub, L"Permanent") == L"True") permanent += std::wstring(subMenus[i]) + L" ";
    for (int j = 0; j < entries->children.Count_Get(); ++j)
      if (Attr(entries->children[j], L"Permanent") == L"True") permanent += Attr(entries->children[j], L"CmdType") + L" ";
  }
  EXPECT_EQ(permanent, L"Settings Preferences EditMainMenu ");
  XmlNode* file = XmlNode::FindItem(items->children[0]->children, L"Items");
  EXPECT_EQ(Attr(file->children[0], L"CmdType"), L"Copy");
  EXPECT_EQ(Attr(file->children[13], L"Type"), L"Separator");
  // A separator is written with its type alone, since it has no command to name.
  EXPECT_EQ(Attr(file->children[13], L"CmdType"), L"<missing>");
  EXPECT_EQ(Attr(file->children[14], L"CmdType"), L"Exit");

  // Read back into a menu that was changed, the tree and its stored form come back whole.
  RefPtr<MainMenuConfig> other = Own(new MainMenuConfig());
  // The defaults are thrown away and a strange sub-menu put in their place, so the equality below
  // can come only from reading. If ReadXml added to what was there, the count would be 8 instead
  // of 7.
  other->ClearChildren();
  other->AddUserSubMenu(L"Mine")->AddCommand(CmdType::Help);
  other->ReadXml(element);
  EXPECT_EQ(Dump(Written(other)), Dump(element));
  EXPECT_EQ(other->Count_Get(), 7);

  RefPtr<PopupMenuConfig> popup = Own(new PopupMenuConfig());
  RefPtr<XmlNode> popupElement = Written(popup);
  // The whole stored form is spelled out, so a changed attribute order, an added attribute or a
  // moved entry fails here. The popup menu counts its versions apart from the main menu: 2 here, 8
  // there.
  EXPECT_EQ(Dump(popupElement),
            L"PopupMenu(Version=2 Type=UserSubMenu Items("
            L"MenuItem(Type=DefSubMenu SubMenuType=Explorer )"
            L"MenuItem(Type=DefSubMenu SubMenuType=Select )"
            L"MenuItem(Type=DefSubMenu SubMenuType=SelectByExt )"
            L"MenuItem(Type=Separator )"
            L"MenuItem(Type=Command CmdType=EditPopupMenu )))");
  RefPtr<PopupMenuConfig> popupBack = Own(new PopupMenuConfig());
  // Without this the constructor's own defaults would already match the element and the comparison
  // would prove nothing.
  popupBack->ClearChildren();
  popupBack->ReadXml(popupElement);
  EXPECT_EQ(Dump(Written(popupBack)), Dump(popupElement));
}

TEST_F(MenuConfig, StoredRootsOfAnotherVersionOrWithoutTypeKeepOrLoseTheDefaults) {
  RefPtr<MainMenuConfig> main = Own(new MainMenuConfig());
  // Taken before any reading, as the measure for "the defaults were kept".
  std::wstring defaults = Dump(Written(main));

  // Version 7 is not 8, so the stored tree is refused as a whole. The single Copy entry is not
  // taken and the seven default menus remain.
  RefPtr<XmlNode> old = StoredRoot(L"MainMenu", {{L"Version", L"7"}, {L"Type", L"UserSubMenu"}});
  AddStored(old, {{L"Type", L"Command"}, {L"CmdType", L"Copy"}});
  main->ReadXml(old);
  EXPECT_EQ(Dump(Written(main)), defaults);

  // The version fits, so the defaults are given up, but without a Type nothing is read in their
  // place. The menu ends up empty, while the root itself remains a user sub-menu.
  main->ReadXml(StoredRoot(L"MainMenu", {{L"Version", L"8"}}));
  EXPECT_EQ(main->Count_Get(), 0);
  EXPECT_EQ(main->Type_Get(), MenuItemType::UserSubMenu);

  RefPtr<PopupMenuConfig> popup = Own(new PopupMenuConfig());
  popup->ReadXml(StoredRoot(L"PopupMenu", {{L"Type", L"UserSubMenu"}}));  // no version: not version 2
  // Five is the number of the popup menu's default entries, so the refused root left them alone.
  EXPECT_EQ(popup->Count_Get(), 5);
}

TEST_F(MenuConfig, NodesThatCannotBeTakenStayAsFarAsTheyWereRead) {
  RefPtr<XmlNode> root = StoredRoot(L"MainMenu", {{L"Version", L"8"}, {L"Type", L"UserSubMenu"}});
  // The command name is unknown, so reading this node stops there: Params and UserText are stored
  // but must come out empty. The node keeps its place as a Command without a command.
  AddStored(root, {{L"Type", L"Command"}, {L"CmdType", L"NoSuchCommand"}, {L"Params", L"p"}, {L"UserText", L"u"}});
  XmlNode* explorer = AddStored(root, {{L"Type", L"DefSubMenu"}, {L"SubMenuType", L"Explorer"}});
  // Explorer is one of the built-in menus whose entries are not read, so this Copy is dropped and
  // the node is expected with 0 children.
  AddStored(explorer, {{L"Type", L"Command"}, {L"CmdType", L"Copy"}});
  // Permanent is stored in small letters here and IsUserText in capitals below; both must be read
  // as true, so letter case does not matter for these values.
  XmlNode* file = AddStored(root, {{L"Type", L"DefSubMenu"}, {L"SubMenuType", L"File"}, {L"Permanent", L"true"}});
  AddStored(file, {{L"Type", L"Command"}, {L"CmdType", L"Copy"}, {L"Params", L"x y"}, {L"IsUserText", L"TRUE"},
                   {L"UserText", L"Duplicate"}});
  XmlNode::AddNode(XmlNode::FindItem(file->children, L"Items")->children, L"Other");  // skipped: not "MenuItem"
  // The type is understood, but a separator takes no command: the stored Copy is ignored.
  AddStored(root, {{L"Type", L"Separator"}, {L"CmdType", L"Copy"}});
  // This node and the next two give the same result, a node of type None: the type is named None,
  // is an unknown name, or is missing. In the last case the stored CmdType is not looked at
  // either.
  AddStored(root, {{L"Type", L"None"}});
  AddStored(root, {{L"Type", L"Bogus"}});
  AddStored(root, {{L"CmdType", L"Copy"}});
  // The type is taken before the unknown sub-menu name stops the reading, so the node is a
  // DefSubMenu of kind None, and the Permanent that is stored as True stays false.
  AddStored(root, {{L"Type", L"DefSubMenu"}, {L"SubMenuType", L"Bogus"}, {L"Permanent", L"True"}});
  XmlNode* user = AddStored(root, {{L"Type", L"UserSubMenu"}, {L"Text", L"&Mine"}});
  AddStored(user, {{L"Type", L"Command"}, {L"CmdType", L"Help"}});
  // A number is accepted as the type even though no name belongs to it, and is kept as that enum
  // value.
  AddStored(root, {{L"Type", L"7"}});

  RefPtr<MainMenuConfig> main = Own(new MainMenuConfig());
  main->ReadXml(root);
  // Ten entries were added to the root and ten nodes come out: what is not understood keeps its
  // place, so the indexes below match the order of adding.
  ASSERT_EQ(main->Count_Get(), 10);
  // One row for each child of the root, in the order the entries were added above.
  struct Expected {
    MenuItemType type;
    CmdType command;
    SubMenuType sub;
    int children;
    const wchar_t* params;
    bool permanent;
  } expected[] = {
      {MenuItemType::Command, CmdType::None, SubMenuType::None, 0, L"", false},
      {MenuItemType::DefSubMenu, CmdType::None, SubMenuType::Explorer, 0, L"", false},
      {MenuItemType::DefSubMenu, CmdType::None, SubMenuType::File, 1, L"", true},
      {MenuItemType::Separator, CmdType::None, SubMenuType::None, 0, L"", false},
      {MenuItemType::None, CmdType::None, SubMenuType::None, 0, L"", false},
      {MenuItemType::None, CmdType::None, SubMenuType::None, 0, L"", false},
      {MenuItemType::None, CmdType::None, SubMenuType::None, 0, L"", false},
      {MenuItemType::DefSubMenu, CmdType::None, SubMenuType::None, 0, L"", false},
      {MenuItemType::UserSubMenu, CmdType::None, SubMenuType::None, 1, L"", false},
      {static_cast<MenuItemType>(7), CmdType::None, SubMenuType::None, 0, L"", false},
  };
  for (int i = 0; i < 10; ++i) {
    MenuItemConfig* node = main->Item_Get(i);
    // Adds the node's index to the message of a failed check, which would otherwise name only the
    // line in the loop.
    SCOPED_TRACE("node " + std::to_string(i));
    EXPECT_EQ(node->Type_Get(), expected[i].type);
    EXPECT_EQ(node->CmdType_Get(), expected[i].command);
    EXPECT_EQ(node->SubMenuType_Get(), expected[i].sub);
    EXPECT_EQ(node->Count_Get(), expected[i].children);
    EXPECT_STREQ(node->Params_Get().Text(), expected[i].params);
    EXPECT_EQ(node->Permanent_Get(), expected[i].permanent);
    // This holds for node 0 as well, whose stored text "u" lies behind the command name that could
    // not be read.
    EXPECT_TRUE(node->UserText_Get().IsEmpty());
  }
  // Node 2 is File. Its element also held one named "Other", yet it has a single child, this one.
  MenuItemConfig* copy = main->Item_Get(2)->Item_Get(0);
  EXPECT_EQ(copy->CmdType_Get(), CmdType::Copy);
  EXPECT_STREQ(copy->Params_Get().Text(), L"x y");
  EXPECT_TRUE(copy->IsUserText_Get());
  EXPECT_STREQ(copy->UserText_Get().Text(), L"Duplicate");
  EXPECT_STREQ(main->Item_Get(8)->Text_Get().Text(), L"&Mine");
  EXPECT_EQ(main->Item_Get(8)->Item_Get(0)->CmdType_Get(), CmdType::Help);
}

TEST_F(MenuConfig, AssignReshapesTheTreeAndHasPermanentLooksBelow) {
  RefPtr<MainMenuConfig> main = Own(new MainMenuConfig());
  EXPECT_TRUE(main->Item_Get(5)->HasPermanent());   // Settings
  EXPECT_FALSE(main->Item_Get(0)->HasPermanent());  // File
  // The root is written without a Permanent attribute of its own, so the answer comes from
  // Settings further down.
  EXPECT_TRUE(main->HasPermanent());

  // A Command node over a user sub-menu of four: no children remain.
  RefPtr<MenuItemConfig> user = Own(new MenuItemConfig());
  user->Type_Set(MenuItemType::UserSubMenu);
  for (int i = 0; i < 4; ++i) user->AddCommand(CmdType::Copy);
  RefPtr<MenuItemConfig> command = Own(new MenuItemConfig());
  command->Type_Set(MenuItemType::Command);
  command->CmdType_Set(CmdType::Move);
  command->Params_Set(L"p");
  // The source has no children, so all four of the target's must go; type, command and parameters
  // are taken over with the same call.
  user->Assign(*command);
  EXPECT_EQ(user->Count_Get(), 0);
  EXPECT_EQ(user->Type_Get(), MenuItemType::Command);
  EXPECT_EQ(user->CmdType_Get(), CmdType::Move);
  EXPECT_STREQ(user->Params_Get().Text(), L"p");

  // A copy edited (fewer sub-menus, more entries in one) and assigned back gives the same tree.
  RefPtr<MainMenuConfig> edited = Own(new MainMenuConfig());
  // The qualified call picks the base class's accessor for RemoveChild. The higher index goes
  // first: removing 3 first would move Help from 6 to 5 and make the second index wrong. Help and
  // Tools go, leaving 7 - 2 = 5.
  edited->RemoveChild(edited->ConfigItem::Item_Get(6));
  edited->RemoveChild(edited->ConfigItem::Item_Get(3));
  edited->Item_Get(0)->AddUserSubMenu(L"More")->AddCommand(CmdType::Links);
  // Changes a flag in a place where the number of children stays the same, so Assign must also
  // copy into nodes it can keep.
  edited->Item_Get(1)->Item_Get(0)->IsUserText_Set(true);
  // One call has to drop sub-menus, add a nested one below File and change a single entry in Edit.
  main->Assign(*edited);
  EXPECT_EQ(Dump(Written(main)), Dump(Written(edited)));
  EXPECT_EQ(main->Count_Get(), 5);
  // And back to a bigger tree.
  RefPtr<MainMenuConfig> fresh = Own(new MainMenuConfig());
  // The other direction: five sub-menus must grow to seven again, and the added "More" must
  // disappear from File.
  main->Assign(*fresh);
  EXPECT_EQ(Dump(Written(main)), Dump(Written(fresh)));
}

}  // namespace
