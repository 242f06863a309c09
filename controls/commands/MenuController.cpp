/*
 * Builds menu entries from configuration nodes and connects them to commands through each entry's
 * Tag. Build makes the tree without command captions, Localize then writes captions and hotkeys,
 * and OnSubMenuPopup refills the sub-menus whose content changes just before they show. A click
 * ends in RunItem, which looks at the dynamic type of the Tag to decide what to raise. The shell's
 * context menu is merged into the same Win32 menus through ShellMenu and is reset when the menus
 * close.
 */
#include "controls/commands/MenuController.h"

#include "controls/commands/CmdList.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuEnvironment.h"
#include "foundation/HeapedBox.h"
#include "gui/draw/CtrlSkin.h"
#include "gui/draw/SkinManager.h"
#include "gui/resources/ImageManager.h"

namespace {

// Null for an entry without a Tag and for one whose Tag is of another type, such as the Command
// entries made by FillAddTab, so callers can skip entries that did not come from the
// configuration.
MenuItemConfig* ConfigOf(MenuItem* item) { return item ? dynamic_cast<MenuItemConfig*>(item->Tag.Get()) : nullptr; }

Command* FindCommand(CmdType id) {
  CmdList* list = CmdList::Instance();
  return list && id != CmdType::None ? list->FindById(id) : nullptr;
}

String DefSubMenuCaption(SubMenuType type) {
  MenuConfigManager* menus = MenuConfigManager::Instance();
  DefSubMenuItem* def = menus ? menus->FindDefSubMenu(type) : nullptr;
  return def ? def->Caption_Get() : String();
}

}  // namespace

// MenusClosed is static and outlives any controller, so the destructor has to undo this binding.
MenuController::MenuController(SubMenu* owner) : _owner(owner) {
  MenuItem::MenusClosed().Bind(this, &MenuController::OnMenusClosed);
}

MenuController::~MenuController() {
  MenuItem::MenusClosed().Unbind(this);
  ShellMenu.Reset(true);
}

bool MenuController::ShowsShellMenuOnly(SubMenu* menu) const {
  return !MenuEnvironment::CustomPopupMenu_Get() && IsFolderPopupMenu && menu == _owner;
}

// The Tag is set before the early return because OnSubMenuPopup ignores a menu without a node: a
// folder popup that shows only the shell's menu stays empty here but still needs its node to be
// filled on opening.
void MenuController::Build(SubMenu* menu, MenuItemConfig* config) {
  menu->Tag.Assign(config);
  menu->Clear();
  if (ShowsShellMenuOnly(menu) || !config) return;
  for (int i = 0; i < config->Count_Get(); ++i) {
    MenuItemConfig* node = config->Item_Get(i);
    MenuItemType type = node->Type_Get();
    if (type == MenuItemType::DefSubMenu || type == MenuItemType::UserSubMenu) {
      SubMenu* sub = menu->AddSubMenu(menu->Count_Get(), String());
      sub->Tag.Assign(node);
      sub->Text_Set(node->Text_Get());
      // Assigns the same Tag again and clears a menu that is still empty, then adds the children.
      // The shell-only test cannot stop it here, since sub is not _owner.
      Build(sub, node);
    } else if (type == MenuItemType::Separator) {
      menu->AddSeparator(menu->Count_Get())->Tag.Assign(node);
    } else {
      MenuItem* item = menu->AddItem(menu->Count_Get(), String());
      item->Tag.Assign(node);
      if (Command* command = FindCommand(node->CmdType_Get())) item->Image_Set(&command->Image_Get());
    }
  }
}

// Entries without a node are skipped together with their children; those filled on opening got
// their caption then. A user sub-menu matches neither branch, so it keeps the text from Build, but
// its children are still visited.
void MenuController::Localize(SubMenu* menu) {
  for (int i = 0; i < menu->Count_Get(); ++i) {
    MenuItem* item = menu->Item_Get(i);
    MenuItemConfig* node = ConfigOf(item);
    if (!node) continue;
    if (Command* command = FindCommand(node->CmdType_Get())) {
      String caption = command->Caption_Get();
      // The user's text wins only when it is both switched on and not empty; otherwise the
      // command's caption stays.
      if (node->IsUserText_Get() && !node->UserText_Get().IsEmpty()) caption = node->UserText_Get();
      item->Text_Set(caption);
      item->Hotkey_Set(command->Hotkey_Get());
    } else if (node->SubMenuType_Get() != SubMenuType::None) {
      item->Text_Set(DefSubMenuCaption(node->SubMenuType_Get()));
    }
    if (SubMenu* sub = dynamic_cast<SubMenu*>(item)) Localize(sub);
  }
}

// args.Menu is the menu about to open, which can be a sub-menu below the owner, so the node is
// taken from it and not from _owner.
void MenuController::OnSubMenuPopup(Object*&, MenuEventArgs& args) {
  SubMenu* menu = args.Menu;
  MenuItemConfig* node = menu ? ConfigOf(menu) : nullptr;
  if (!node) return;
  IFolderSelectable* selectable = FolderSelectableManager::Instance() ? FolderSelectableManager::Instance()->Active_Get() : nullptr;
  FolderBase* focused = FolderSelectionManager::Instance() ? FolderSelectionManager::Instance()->FocusedFolder_Get() : nullptr;

  if (ShowsShellMenuOnly(menu) && focused) {
    ShellMenu.QueryMenu(menu, focused);
    return;
  }
  if (node->Type_Get() != MenuItemType::DefSubMenu) return;
  switch (node->SubMenuType_Get()) {
    case SubMenuType::AddTab:
      FillAddTab(menu);
      break;
    case SubMenuType::Select:
      FillSelect(menu, selectable != nullptr);
      break;
    case SubMenuType::SelectByExt:
      if (selectable) FillSelectByExt(menu, selectable);
      break;
    case SubMenuType::Explorer:
      if (focused) ShellMenu.QueryMenu(menu, focused);
      break;
    default:
      break;
  }
}

void MenuController::FillAddTab(SubMenu* menu) {
  menu->Clear();
  IGuiToolTypes* types = MenuEnvironment::ToolTypes;
  // Without registered tool types the loop does not run and the menu stays empty after the Clear.
  for (int i = 0; types && i < types->ToolTypeCount_Get(); ++i) {
    Command* command = FindCommand(types->ToolType_Get(i).Command);
    if (!command) continue;
    MenuItem* item = menu->AddItem(menu->Count_Get(), command->Caption_Get());
    item->Tag.Assign(command);
    item->Image_Set(&command->Image_Get());
    item->Hotkey_Set(command->Hotkey_Get());
  }
}

void MenuController::FillSelect(SubMenu* menu, bool withExtensions) {
  menu->Clear();
  if (CmdList* list = CmdList::Instance())
    for (int i = 0; i < list->Selection.Count_Get(); ++i) AddCommandItem(menu, list->Selection.Item_Get(i)->Id_Get());
  // The new sub-menu's node has type SelectByExt, so its own opening comes back through
  // OnSubMenuPopup to FillSelectByExt.
  if (withExtensions) AddDefSubMenu(menu, menu->Count_Get(), SubMenuType::SelectByExt);
}

// Each extension gets its own boxed arguments, with the shared command and the extension as
// Params. If that command is not found, the entries still appear, but RunItem finds the box's
// Command null and raises nothing.
void MenuController::FillSelectByExt(SubMenu* menu, IFolderSelectable* selectable) {
  menu->Clear();
  Strings extensions;
  selectable->GetFileExtensions(extensions);
  extensions.Sort();
  Command* select = FindCommand(CmdType::SelFilesWithSameExt);
  for (int i = 0; i < extensions.Count_Get(); ++i) {
    MenuItem* item = menu->AddItem(menu->Count_Get(), extensions[i]);
    RefPtr<HeapedBox<CommandArgs>> box;
    box.Attach(new HeapedBox<CommandArgs>());
    box->value.Command.Assign(select);
    box->value.Params = extensions[i];
    item->Tag.Assign(box);
  }
  // Entry i belongs to extensions[i] because the menu was cleared and the loop above added exactly
  // one entry per extension. Adding anything else to the menu before this loop would break the
  // pairing.
  for (int i = 0; i < menu->Count_Get(); ++i) {
    const SharedImage* image = MenuEnvironment::CachedFileTypeImage ? MenuEnvironment::CachedFileTypeImage(extensions[i], true) : nullptr;
    // A type without a cached picture falls back to the general file image; with no image manager
    // either, the null clears the entry's picture.
    if (!image && ImageManager::Instance()) image = &ImageManager::Instance()->FileSmall;
    menu->Item_Get(i)->Image_Set(image);
  }
}

MenuItem* MenuController::AddCommandItem(SubMenu* menu, CmdType id) {
  Command* command = FindCommand(id);
  if (!command) return nullptr;
  MenuItem* item = menu->AddItem(menu->Count_Get(), command->Caption_Get());
  item->Tag.Assign(command);
  item->Image_Set(&command->Image_Get());
  item->Hotkey_Set(command->Hotkey_Get());
  return item;
}

// Only the entry and its node are made here. The Tag keeps the node after the local reference
// ends, and OnSubMenuPopup later reads the type from it to choose the content.
SubMenu* MenuController::AddDefSubMenu(SubMenu* menu, int position, SubMenuType type) {
  SubMenu* sub = menu->AddSubMenu(position, DefSubMenuCaption(type));
  RefPtr<MenuItemConfig> node;
  node.Attach(new MenuItemConfig());
  node->Type_Set(MenuItemType::DefSubMenu);
  node->SubMenuType_Set(type);
  sub->Tag.Assign(node);
  return sub;
}

void MenuController::RunItem(MenuItem* item) {
  if (!item || item->Tag.IsNull()) return;
  HeapedObjectBase* tag = item->Tag.Get();
  // Skins are handled before the command list is fetched, because changing the skin needs no
  // command list.
  if (auto* skin = dynamic_cast<CtrlSkin*>(tag)) {
    if (SkinManager* skins = SkinManager::Instance()) skins->SetCurrentSkin(skin);
    return;
  }
  CmdList* list = CmdList::Instance();
  if (!list) return;
  if (auto* node = dynamic_cast<MenuItemConfig*>(tag)) {
    if (Command* command = FindCommand(node->CmdType_Get())) {
      // These arguments live on the stack and are valid only until Raise returns.
      CommandArgs args;
      args.Params = node->Params_Get();
      list->Raise(&args, command);
    }
  } else if (auto* command = dynamic_cast<Command*>(tag)) {
    list->Raise(nullptr, command);
  } else if (auto* box = dynamic_cast<HeapedBox<CommandArgs>*>(tag)) {
    if (!box->value.Command.IsNull()) {
      // A handler may rebuild the menu and so release the entry's Tag; this reference keeps the
      // box, and the arguments inside it, alive until Raise returns.
      RefPtr<HeapedBox<CommandArgs>> hold(box);
      list->Raise(&box->value, box->value.Command);
    }
  }
}

// WM_COMMAND stops here whether or not the id matched; the other menu messages go on to the
// shell's menu.
void MenuController::HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // Only the shell's ids, and only while its menu is merged: our own ids are the router's.
    unsigned id = LOWORD(wParam);
    if (ShellMenu.IsMerged() && id >= InContextMenu::FirstCommandId && id <= InContextMenu::LastCommandId)
      ShellMenu.InvokeCommand(id);
    return;
  }
  ShellMenu.HandleMenuMsg(message, wParam, lParam);
}

void MenuController::OnMenusClosed(Object*&, EventArgs&) { ShellMenu.Reset(false); }

// Controller receives this before the constructor body runs, which works because it only stores
// the pointer. Popup belongs to the base class and already exists.
GuiPopupMenu::GuiPopupMenu() : Controller(this) { Popup.Bind(&Controller, &MenuController::OnSubMenuPopup); }

// Controller is destroyed before the base class that holds Popup, so the binding has to go first.
GuiPopupMenu::~GuiPopupMenu() { Popup.Unbind(&Controller); }

// The base call runs the ItemClicked handlers, which may destroy this menu and its entries with
// it. The id is therefore taken beforehand, and item is used only if the menu is still found.
void GuiPopupMenu::OnItemClicked(MenuItem* item) {
  ObjectId self = ObjectId_Get();
  PopupMenu::OnItemClicked(item);
  if (ObjectIndex::Find(self)) MenuController::RunItem(item);
}

void GuiPopupMenu::OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  Controller.HandleMenuMessage(message, wParam, lParam);
}
