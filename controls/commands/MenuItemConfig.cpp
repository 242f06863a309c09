// Menu nodes store their fields as attributes, named enumerations by name, and leave out every
// attribute that holds its default. Reading validates the node against the command list and the
// built-in sub-menus: a node that cannot be taken stays in the tree as far as it was read.
#include "controls/commands/MenuItemConfig.h"

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "settings/items/ConfigXml.h"
#include "foundation/EnumExManager.h"

// WriteContent and ReadContent turn a node's type into a name and back through this text, so its
// names and numbers must agree with the MenuItemType enum. Stored menus hold the names: renaming
// one would leave existing entries unreadable.
const wchar_t MenuItemTypeDescription[] = L"None = 0, Command = 1, DefSubMenu = 2, UserSubMenu = 3, Separator = 4";
// The number 7 is skipped here exactly as in the SubMenuType enum; the two lists have to be
// changed together.
const wchar_t SubMenuTypeDescription[] =
    L"None = 0, File = 1, Edit = 2, View = 3, Tools = 4, Settings = 5, Help = 6, AddTab = 8, Window = 9, "
    L"Select = 10, SelectByExt = 11, Explorer = 12";

namespace {

// Child nodes are not written straight under their parent: they sit in one Items element, each as
// a MenuItem element, and ReadContent looks for them only there.
const wchar_t* const ItemsElement = L"Items";
const wchar_t* const ItemElement = L"MenuItem";
const wchar_t* const TypeAttribute = L"Type";
const wchar_t* const CmdTypeAttribute = L"CmdType";
const wchar_t* const SubMenuTypeAttribute = L"SubMenuType";
const wchar_t* const TextAttribute = L"Text";
const wchar_t* const PermanentAttribute = L"Permanent";
const wchar_t* const ParamsAttribute = L"Params";
const wchar_t* const IsUserTextAttribute = L"IsUserText";
const wchar_t* const UserTextAttribute = L"UserText";

// The types whose nodes may hold children; Assign empties a node of any other type.
bool IsSubMenu(MenuItemType type) { return type == MenuItemType::DefSubMenu || type == MenuItemType::UserSubMenu; }

}  // namespace

using namespace ConfigXml;

// Attach takes over the reference that new created, and the tree holds its own once AddChild has
// run, so the node outlives the local pointer. The caller gets a plain pointer that is good only
// while the node stays in the tree.
MenuItemConfig* MenuItemConfig::AddItem() {
  RefPtr<MenuItemConfig> item;
  item.Attach(new MenuItemConfig());
  AddChild(item);
  return item;
}

// The node is appended first and filled afterwards, so the setters already run on a node that
// belongs to the tree. The id is not checked against the command list here; only ReadContent does
// that.
MenuItemConfig* MenuItemConfig::AddCommand(::CmdType id, bool permanent) {
  MenuItemConfig* item = AddItem();
  item->Type_Set(MenuItemType::Command);
  item->CmdType_Set(id);
  item->Permanent_Set(permanent);
  return item;
}

// The sub-menu starts without children, and BuildDefault fills the node returned here.
MenuItemConfig* MenuItemConfig::AddDefSubMenu(::SubMenuType type, bool permanent) {
  MenuItemConfig* item = AddItem();
  item->Type_Set(MenuItemType::DefSubMenu);
  item->SubMenuType_Set(type);
  item->Permanent_Set(permanent);
  return item;
}

MenuItemConfig* MenuItemConfig::AddUserSubMenu(const String& text) {
  MenuItemConfig* item = AddItem();
  item->Type_Set(MenuItemType::UserSubMenu);
  item->Text_Set(text);
  return item;
}

MenuItemConfig* MenuItemConfig::AddSeparator() {
  MenuItemConfig* item = AddItem();
  item->Type_Set(MenuItemType::Separator);
  return item;
}

// Searches depth first and stops at the first hit. A sub-menu that is not permanent itself still
// answers true when, say, a permanent command lies two levels below it.
bool MenuItemConfig::HasPermanent() const {
  if (_permanent) return true;
  for (int i = 0; i < Count_Get(); ++i)
    if (Item_Get(i)->HasPermanent()) return true;
  return false;
}

// Makes this node and everything below it equal to the source while reusing the nodes already
// here. A source of another class, or the node itself, changes nothing.
void MenuItemConfig::Assign(const ConfigItem& other) {
  const MenuItemConfig* source = dynamic_cast<const MenuItemConfig*>(&other);
  if (!source || source == this) return;
  // All eight fields are copied whatever the type, so a separator also takes over a caption or
  // parameters the source happens to hold. The type goes first because the test below reads the
  // new value.
  Type_Set(source->_type);
  CmdType_Set(source->_cmdType);
  SubMenuType_Set(source->_subMenuType);
  Text_Set(source->_text);
  Permanent_Set(source->_permanent);
  Params_Set(source->_params);
  IsUserText_Set(source->_isUserText);
  UserText_Set(source->_userText);
  // A node that has just turned from a sub-menu into a command or separator must lose its old
  // children; they go from the end so that no remaining index shifts.
  if (!IsSubMenu(_type)) {
    while (Count_Get() > 0) RemoveChild(ConfigItem::Item_Get(Count_Get() - 1));
    return;
  }
  // Children are matched by position. With 2 own children and 3 in the source, two are assigned
  // and one is added; with 5 own and 3 in the source, three are assigned and the last two are
  // removed below.
  for (int i = 0; i < source->Count_Get(); ++i) {
    MenuItemConfig* own = i < Count_Get() ? Item_Get(i) : AddItem();
    own->Assign(*source->Item_Get(i));
  }
  while (Count_Get() > source->Count_Get()) RemoveChild(ConfigItem::Item_Get(Count_Get() - 1));
}

// The element may still carry values from an earlier write, so a field at its default has its
// attribute removed instead of merely not being written.
void MenuItemConfig::WriteContent(XmlNode* element) {
  // The type is written even when it is None, unlike the other fields, because ReadContent takes
  // nothing from an element without this attribute.
  SetEnum(element, TypeAttribute, MenuItemTypeDescription, static_cast<uint32_t>(_type));
  if (_cmdType != ::CmdType::None) SetEnum(element, CmdTypeAttribute, CmdTypeDescription, static_cast<uint32_t>(_cmdType));
  else XmlNode::RemoveItems(element->attributes, CmdTypeAttribute);
  if (_subMenuType != ::SubMenuType::None)
    SetEnum(element, SubMenuTypeAttribute, SubMenuTypeDescription, static_cast<uint32_t>(_subMenuType));
  else XmlNode::RemoveItems(element->attributes, SubMenuTypeAttribute);
  SetOrRemove(element, TextAttribute, !_text.IsEmpty(), _text.Text());
  SetOrRemove(element, PermanentAttribute, _permanent, L"True");
  SetOrRemove(element, ParamsAttribute, !_params.IsEmpty(), _params.Text());
  SetOrRemove(element, IsUserTextAttribute, _isUserText, L"True");
  SetOrRemove(element, UserTextAttribute, !_userText.IsEmpty(), _userText.Text());

  // Without children the whole Items element goes, or the entries of an earlier write would come
  // back at the next read.
  if (Count_Get() == 0) {
    XmlNode::RemoveItems(element->children, ItemsElement);
    return;
  }
  XmlNode* items = XmlNode::FindItem(element->children, ItemsElement);
  if (!items) items = XmlNode::AddNode(element->children, ItemsElement);
  // The entries are written anew each time, so removed or reordered children leave no trace of
  // their old places.
  XmlNode::ClearChildren(items->children);
  for (int i = 0; i < Count_Get(); ++i) Item_Get(i)->WriteXml(XmlNode::AddNode(items->children, ItemElement));
}

// Reads in stages: type, then the field that identifies the entry, then the common fields, then
// the children. A return on the way leaves the later stages unread.
void MenuItemConfig::ReadContent(const XmlNode* element) {
  // Done before any check, so even an element without a usable type leaves the node without
  // children.
  ClearChildren();
  if (!XmlNode::FindItem(element->attributes, TypeAttribute)) return;
  MenuItemType type = static_cast<MenuItemType>(ReadEnum(element, TypeAttribute, MenuItemTypeDescription));
  if (type == MenuItemType::None) return;
  // Set before the entry is validated: a command that is not in the list ends as a node of type
  // Command whose CmdType was not set from the element.
  Type_Set(type);

  bool readItems = false;
  switch (type) {
    case MenuItemType::Command: {
      ::CmdType id = static_cast<::CmdType>(ReadEnum(element, CmdTypeAttribute, CmdTypeDescription));
      CmdList* commands = CmdList::Instance();
      // Without a command list no command can be confirmed, so this case is treated like an
      // unknown id.
      if (!commands || !commands->FindById(id)) return;
      CmdType_Set(id);
      break;
    }
    case MenuItemType::DefSubMenu: {
      ::SubMenuType sub = static_cast<::SubMenuType>(ReadEnum(element, SubMenuTypeAttribute, SubMenuTypeDescription));
      MenuConfigManager* menus = MenuConfigManager::Instance();
      DefSubMenuItem* def = menus ? menus->FindDefSubMenu(sub) : nullptr;
      if (!def) return;
      SubMenuType_Set(sub);
      // Some built-in sub-menus are flagged so that stored children are not taken for them; their
      // Items element is then passed over, while the common fields below are still read.
      readItems = !def->ItemsNotRead;
      break;
    }
    case MenuItemType::UserSubMenu:
      Text_Set(ReadText(element, TextAttribute));
      // A user's sub-menu has no built-in definition to ask, so its stored children are always
      // read.
      readItems = true;
      break;
    case MenuItemType::Separator:
      break;
    // A number outside the known types ends here, before the common fields and the children.
    default:
      return;
  }
  Permanent_Set(ReadFlag(element, PermanentAttribute));
  Params_Set(ReadText(element, ParamsAttribute));
  IsUserText_Set(ReadFlag(element, IsUserTextAttribute));
  UserText_Set(ReadText(element, UserTextAttribute));

  const XmlNode* items = readItems ? XmlNode::FindItem(element->children, ItemsElement) : nullptr;
  if (!items) return;
  // Each child is appended before it is read, so one that fails validation keeps its place among
  // its siblings. Elements with another name are skipped.
  for (int i = 0; i < items->children.Count_Get(); ++i) {
    XmlNode* child = items->children[i];
    if (child->name.Equals(ItemElement)) AddItem()->ReadXml(child);
  }
}

// The root is typed as a user's sub-menu because Assign strips the children from every node that
// is not a sub-menu; with type None a copied menu would end up empty.
MainMenuConfig::MainMenuConfig() : MenuItemConfig(L"MainMenu", 8) {
  Type_Set(MenuItemType::UserSubMenu);
  BuildDefault();
}

// Callable at any time to go back to the defaults.
void MainMenuConfig::BuildDefault() {
  typedef ::CmdType C;
  // A separator stands as None in the lists below.
  auto fill = [](MenuItemConfig* menu, std::initializer_list<C> ids) {
    for (C id : ids) {
      if (id == C::None) menu->AddSeparator();
      else menu->AddCommand(id);
    }
  };
  // Without this a second call would append a second set of sub-menus behind the first.
  ClearChildren();
  fill(AddDefSubMenu(::SubMenuType::File),
       {C::Copy, C::Move, C::DelToBin, C::DelDirectly, C::Rename, C::NewDirectory, C::View, C::Edit, C::Pack,
        C::Unpack, C::SplitFile, C::CombineFiles, C::MultiRename, C::None, C::Exit});
  fill(AddDefSubMenu(::SubMenuType::Edit),
       {C::SelectAll, C::SelectAllFiles, C::SelectAllFolders, C::UnselectAll, C::InvertSelection,
        C::SelFilesWithSameExt, C::CompareFolders, C::None, C::CopyFullName, C::CopyName, C::CopyPath,
        C::CopyFolderPath, C::None, C::AddNameToCmdLine, C::AddPathToCmdLine, C::ClearCmdLine, C::None,
        C::EqualFolders});
  fill(AddDefSubMenu(::SubMenuType::View),
       {C::FileViewList, C::FileViewDetails, C::FileViewIcons, C::FileViewTiles, C::FileViewThumbs, C::None,
        C::FolderNavigator, C::FavoritesNavigator, C::None, C::FileSortByName, C::FileSortByExt,
        C::FileSortByTime, C::FileSortBySize, C::FileSortUnsorted, C::None, C::FileSortAscending,
        C::FileSortDescending, C::None, C::Refresh});
  fill(AddDefSubMenu(::SubMenuType::Tools),
       {C::FileBrowser, C::Favorites, C::History, C::Search, C::MultiRename, C::Links, C::FolderHotlist,
        C::EditFolderHotlist, C::None, C::ClearHistory});
  fill(AddDefSubMenu(::SubMenuType::Window),
       {C::SplitHorz, C::None, C::DrivesBar, C::StatusBar, C::CommandLine, C::LayoutTabs, C::TabGroups});
  // Filled by hand because fill has no way to mark an entry permanent. Preferences and
  // EditMainMenu are marked, as is the sub-menu itself, so HasPermanent is true here and for the
  // root.
  MenuItemConfig* settings = AddDefSubMenu(::SubMenuType::Settings, true);
  settings->AddCommand(C::Preferences, true);
  settings->AddCommand(C::SaveConfig);
  settings->AddCommand(C::CustomizeToolbars);
  settings->AddCommand(C::EditMainMenu, true);
  settings->AddCommand(C::EditPopupMenu);
  settings->AddCommand(C::ConfigureFtp);
  fill(AddDefSubMenu(::SubMenuType::Help), {C::About, C::Help, C::Homepage});
}

// Typed as a sub-menu for the same reason as the main menu: only then does Assign keep its
// children.
PopupMenuConfig::PopupMenuConfig() : MenuItemConfig(L"PopupMenu", 2) {
  Type_Set(MenuItemType::UserSubMenu);
  BuildDefault();
}

// Starts from an empty node, so repeated calls give the same five entries.
void PopupMenuConfig::BuildDefault() {
  ClearChildren();
  AddDefSubMenu(::SubMenuType::Explorer);
  AddDefSubMenu(::SubMenuType::Select);
  AddDefSubMenu(::SubMenuType::SelectByExt);
  AddSeparator();
  AddCommand(::CmdType::EditPopupMenu);
}
