/*
 * Builds a fixed table of sub-menu types once, in the constructor, and answers lookups by type
 * from it; captions are not stored but looked up by text id on each call.
 */
#include "controls/commands/MenuConfigManager.h"

#include "foundation/LangItem.h"

String DefSubMenuItem::Caption_Get() const {
  const LangItem* text = LangItem::Find(TextId);
  return text ? text->Text_Get() : String();
}

MenuConfigManager::MenuConfigManager() {
  // The last three are filled by the menu controller whenever they open, so the settings file
  // keeps no items for them.
  struct Row {
    ::SubMenuType type;
    int textId;
    bool itemsNotRead;
  };
  const Row table[] = {
      {::SubMenuType::File, 3001, false},   {::SubMenuType::Edit, 3006, false},
      {::SubMenuType::View, 3002, false},   {::SubMenuType::Tools, 3005, false},
      {::SubMenuType::Settings, 3003, false}, {::SubMenuType::Help, 3004, false},
      {::SubMenuType::AddTab, 3011, false}, {::SubMenuType::Window, 3012, false},
      {::SubMenuType::Select, 3008, true},  {::SubMenuType::SelectByExt, 3009, true},
      {::SubMenuType::Explorer, 3007, true}};
  for (const Row& row : table) {
    RefPtr<DefSubMenuItem> item;
    item.Attach(new DefSubMenuItem(row.type, row.textId, row.itemsNotRead));
    _items.Add(item);
  }
}

// A linear scan over the eleven rows. A type outside the table, such as None, gives null, so
// callers test the result. The pointer is borrowed from _items.
DefSubMenuItem* MenuConfigManager::FindDefSubMenu(::SubMenuType type) const {
  for (int i = 0; i < _items.Count_Get(); ++i)
    if (_items[i]->Type == type) return _items[i];
  return nullptr;
}
