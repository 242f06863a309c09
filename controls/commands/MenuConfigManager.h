#pragma once
// The program's built-in sub-menus: each type with the id of its caption text, and whether its
// items are made by the program each time instead of being read from the settings file.
#include "controls/commands/MenuItemConfig.h"
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"

class DefSubMenuItem : public HeapedObject {
public:
  DefSubMenuItem() = default;
  DefSubMenuItem(::SubMenuType type, int textId, bool itemsNotRead)
      : Type(type), TextId(textId), ItemsNotRead(itemsNotRead) {}

  // The caption from the text tables; empty without them.
  String Caption_Get() const;

  ::SubMenuType Type = ::SubMenuType::None;
  int TextId = 0;
  bool ItemsNotRead = false;
};

class MenuConfigManager : public ObjectSingleton<MenuConfigManager> {
public:
  MenuConfigManager();

  // The built-in sub-menu of that type; null when there is none.
  DefSubMenuItem* FindDefSubMenu(::SubMenuType type) const;
  const AutoPtrList<DefSubMenuItem>& Items_Get() const { return _items; }

private:
  AutoPtrList<DefSubMenuItem> _items;
};
