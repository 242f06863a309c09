#pragma once
// A node of a configurable menu: a command, a separator, a sub-menu of the user's with its own
// caption, or one of the program's built-in sub-menus. The menu bar and the file lists' popup menu
// are trees of these nodes; the menu controller builds Win32 menus from them and the menu editor
// edits copies. Reading a stored tree replaces the node's children completely.
#include <cstdint>

#include "settings/items/ConfigItem.h"
#include "settings/items/EnumExDescription.h"
#include "controls/commands/CmdType.h"
#include "foundation/Singleton.h"

enum class MenuItemType : int32_t { None = 0, Command = 1, DefSubMenu = 2, UserSubMenu = 3, Separator = 4 };
enum class SubMenuType : int32_t {
  None = 0, File = 1, Edit = 2, View = 3, Tools = 4, Settings = 5, Help = 6,
  AddTab = 8, Window = 9, Select = 10, SelectByExt = 11, Explorer = 12
};

extern const wchar_t MenuItemTypeDescription[];
extern const wchar_t SubMenuTypeDescription[];

template <> struct EnumExDescription<MenuItemType> {
  static const wchar_t* Text() { return MenuItemTypeDescription; }
  static constexpr const wchar_t* ItemName = L"Type";
};
template <> struct EnumExDescription<SubMenuType> {
  static const wchar_t* Text() { return SubMenuTypeDescription; }
  static constexpr const wchar_t* ItemName = L"SubMenuType";
};

class MenuItemConfig : public ConfigItem {
public:
  explicit MenuItemConfig(const wchar_t* name = L"MenuItem") : ConfigItem(name) {}

  MenuItemType Type_Get() const { return _type; }
  ::CmdType CmdType_Get() const { return _cmdType; }
  ::SubMenuType SubMenuType_Get() const { return _subMenuType; }
  const String& Text_Get() const { return _text; }
  bool Permanent_Get() const { return _permanent; }
  const String& Params_Get() const { return _params; }
  bool IsUserText_Get() const { return _isUserText; }
  const String& UserText_Get() const { return _userText; }

  // Each setter stores, counts and notifies only a different value.
  void Type_Set(MenuItemType type) { SetValue(_type, type); }
  void CmdType_Set(::CmdType id) { SetValue(_cmdType, id); }
  void SubMenuType_Set(::SubMenuType type) { SetValue(_subMenuType, type); }
  void Text_Set(const String& text) { SetValue(_text, text); }
  void Permanent_Set(bool permanent) { SetValue(_permanent, permanent); }
  void Params_Set(const String& params) { SetValue(_params, params); }
  void IsUserText_Set(bool isUserText) { SetValue(_isUserText, isUserText); }
  void UserText_Set(const String& text) { SetValue(_userText, text); }

  MenuItemConfig* Item_Get(int index) const { return static_cast<MenuItemConfig*>(ConfigItem::Item_Get(index)); }

  // A new empty node "MenuItem" appended as the last child.
  MenuItemConfig* AddItem();
  MenuItemConfig* AddCommand(::CmdType id, bool permanent = false);
  // The new built-in sub-menu, to which items can be added.
  MenuItemConfig* AddDefSubMenu(::SubMenuType type, bool permanent = false);
  MenuItemConfig* AddUserSubMenu(const String& text);
  MenuItemConfig* AddSeparator();

  // True when this node or any node below it must stay.
  bool HasPermanent() const;

  // From another node: the fields, then for a sub-menu the children reshaped to the other's by
  // position (added or removed at the end); any other type keeps no children.
  void Assign(const ConfigItem& other) override;
  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;

protected:
  MenuItemConfig(const wchar_t* name, int version) : ConfigItem(name, version) {}

private:
  MenuItemType _type = MenuItemType::None;
  ::CmdType _cmdType = ::CmdType::None;
  ::SubMenuType _subMenuType = ::SubMenuType::None;
  String _text;
  bool _permanent = false;
  String _params;
  bool _isUserText = false;
  String _userText;
};

// The menu bar's tree, "MainMenu" version 8, made with the default menu; the first one made is the
// main instance the menu bar is built from.
class MainMenuConfig : public ObjectMainInstanced<MainMenuConfig>, public MenuItemConfig {
public:
  MainMenuConfig();
  static MainMenuConfig* Instance() { return MainInstance(); }
  // Replaces the children with the default main menu.
  void BuildDefault();
};

// The file lists' popup menu, "PopupMenu" version 2, made with the default popup menu.
class PopupMenuConfig : public ObjectMainInstanced<PopupMenuConfig>, public MenuItemConfig {
public:
  PopupMenuConfig();
  static PopupMenuConfig* Instance() { return MainInstance(); }
  void BuildDefault();
};
