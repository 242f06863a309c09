// Entries and their Win32 menus. The Win32 entries are written with MENUITEMINFOW throughout, so
// that an entry keeps its own id, its sub-menu and its item data whatever changes: an owner-drawn
// entry carries no string (the system would match its letters itself and never ask the router),
// and a sub-menu entry is never rewritten without its sub-menu.
#include "controls/commands/MenuItem.h"

#include "controls/commands/Command.h"
#include "controls/commands/MenuRegistry.h"

// The size goes into cbSize on each call. In 32 bits it is five UINTs (20) and seven four-byte
// fields (28), 48 in all; in 64 bits it is 20 plus 4 padding, five pointers (40), cch with padding
// (8) and the last bitmap handle (8), 80 in all.
static_assert(sizeof(MENUITEMINFOW) == (sizeof(void*) == 8 ? 80 : 48), "MENUITEMINFOW layout");

namespace menuregistry {

// A local static is made at the first call, so entries constructed during static initialisation
// already find it.
Entries& GetEntries() {
  static Entries entries;
  return entries;
}

Handles& GetHandles() {
  static Handles handles;
  return handles;
}

}  // namespace menuregistry

using menuregistry::GetEntries;
using menuregistry::GetHandles;

MenuItem::MenuItem(SubMenu* parent) : _parent(parent) {
  auto& e = GetEntries();
  CriticalSectionLock lock(e.lock);
  e.all.Add(this);
  _id = e.ids.Take();
  e.byId.Set(_id, this);
}

// The id is returned under the same lock that drops it from byId, so no other thread can take it
// while the map still names this entry.
MenuItem::~MenuItem() {
  auto& e = GetEntries();
  CriticalSectionLock lock(e.lock);
  e.all.Remove(this);
  e.byId.Remove(_id);
  e.ids.Return(_id);
}

// The lock covers the lookup only; it does not keep the returned entry alive.
MenuItem* MenuItem::FromId(unsigned id) {
  auto& e = GetEntries();
  CriticalSectionLock lock(e.lock);
  return e.byId.Find(id);
}

int MenuItem::LiveCount_Get() {
  auto& e = GetEntries();
  CriticalSectionLock lock(e.lock);
  return e.all.Count_Get();
}

// An entry whose Tag is a MenuItemConfig gives None, even when that node names a command.
CmdType MenuItem::CommandIdOf(const MenuItem* item) {
  const Command* command = item ? dynamic_cast<const Command*>(item->Tag.Get()) : nullptr;
  return command ? command->Id_Get() : CmdType::None;
}

bool MenuItem::IsOwnerDrawn() const {
  if (dynamic_cast<const FormMenu*>(this)) return false;
  return !(_parent && dynamic_cast<const FormMenu*>(_parent));
}

// Null when the topmost menu is a menu bar, since the cast then fails.
PopupMenu* MenuItem::RootPopupMenu() {
  MenuItem* top = this;
  while (top->_parent) top = top->_parent;
  return dynamic_cast<PopupMenu*>(top);
}

// The search starts at the parent, so a menu bar asked about itself gives null.
FormMenu* MenuItem::OwnerFormMenu() {
  for (SubMenu* menu = _parent; menu; menu = menu->_parent)
    if (FormMenu* bar = dynamic_cast<FormMenu*>(menu)) return bar;
  return nullptr;
}

// Entries are matched by id because the Win32 menu may also hold entries of other code, which
// shift places against _items. The id is read with MIIM_ID since GetMenuItemID gives -1 for an
// entry with a sub-menu. The HasHandle test keeps a mere question from creating the menu.
int MenuItem::Position_Get() const {
  if (!_parent || !_parent->HasHandle()) return -1;
  HMENU menu = _parent->Handle();
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && info.wID == _id) return i;
  }
  return -1;
}

void MenuItem::Text_Set(const String& text) {
  if (_text.Length_Get() == text.Length_Get() && CompareText(_text.Ptr(), text.Ptr()) == 0) return;
  _text = text;
  // A root menu is no entry of another menu, so its text is only stored.
  if (!_parent) return;
  int position = Position_Get();
  if (position >= 0) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STRING;
    info.wID = _id;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    if (IsOwnerDrawn()) {
      info.fType = MFT_OWNERDRAW;
      info.dwTypeData = nullptr;
    } else {
      info.fType = MFT_STRING;
      info.dwTypeData = const_cast<wchar_t*>(_text.Text());
    }
    if (SubMenu* sub = dynamic_cast<SubMenu*>(this)) {
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = sub->Handle();
    }
    SetMenuItemInfoW(_parent->Handle(), static_cast<UINT>(position), TRUE, &info);
  }
  _parent->UpdateBar();
}

// The flag is stored even while the entry has no place in a Win32 menu; then there is nothing to
// grey.
void MenuItem::Enabled_Set(bool enabled) {
  _enabled = enabled;
  int position = Position_Get();
  if (position >= 0)
    EnableMenuItem(_parent->Handle(), static_cast<UINT>(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
}

void MenuItem::Image_Set(const SharedImage* image) {
  // Assigning an empty image clears; a promised picture stays a promise until the item is drawn.
  if (!image) _image.Clear();
  else _image.Assign(*image);
}

void MenuItem::OnClick() { OnItemClicked(this); }

// The chosen entry is passed up unchanged while the receiver changes. For an entry in a sub-menu
// of a popup, the sub-menu's ItemClicked is raised first, then the popup's, and the chain ends at
// the menu without parent.
void MenuItem::OnItemClicked(MenuItem* item) {
  if (_parent) _parent->OnItemClicked(item);
}

void MenuItem::OnMenuMessage(UINT, WPARAM, LPARAM) {}

SubMenu::SubMenu(SubMenu* parent) : MenuItem(parent) {
  ItemClicked.Sender_Set(this);
  Popup.Sender_Set(this);
}

SubMenu::~SubMenu() { DisposeOnce(); }

HMENU SubMenu::Handle() {
  if (!_handle) AdoptHandle(CreateMenu());
  return _handle;
}

// A failed creation stores null and enters nothing into the map, so Handle tries again at its next
// call.
void SubMenu::AdoptHandle(HMENU handle) {
  _handle = handle;
  if (!handle) return;
  auto& h = GetHandles();
  CriticalSectionLock lock(h.lock);
  h.byHandle.Set(reinterpret_cast<uintptr_t>(handle), this);
}

// Null also means that other code made the menu; EmptyWin32 relies on this to decide what it may
// destroy.
SubMenu* SubMenu::FromHandle(HMENU handle) {
  if (!handle) return nullptr;
  auto& h = GetHandles();
  CriticalSectionLock lock(h.lock);
  return h.byHandle.Find(reinterpret_cast<uintptr_t>(handle));
}

// Separators and sub-menu entries get an id too, which Position_Get needs to find them. Only
// MFT_STRING entries carry text, with null written as an empty string. Handle creates this menu's
// Win32 menu if the entry is its first.
void SubMenu::InsertWin32(int position, MenuItem* item, UINT type, const wchar_t* text, HMENU subMenu) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
  info.fType = type;
  info.wID = item->_id;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
  if (type == MFT_STRING) {
    info.fMask |= MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text ? text : L"");
  }
  if (subMenu) {
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = subMenu;
  }
  InsertMenuItemW(Handle(), static_cast<UINT>(position), TRUE, &info);
}

MenuItem* SubMenu::AddItem(int position, const String& text) {
  RefPtr<MenuItem> item;
  item.Attach(new MenuItem(this));
  _items.InsertAt(position, item);
  InsertWin32(position, item, IsOwnerDrawn() ? MFT_OWNERDRAW : MFT_STRING, text.Text(), nullptr);
  item->Text_Set(text);
  UpdateBar();
  // The pointer is borrowed: after the local reference ends, _items keeps the entry alive until
  // RemoveAt.
  return item;
}

// Passing the child's Handle creates its Win32 menu at once, so the entry has its sub-menu
// attached from the start, even while that is empty.
SubMenu* SubMenu::AddSubMenu(int position, const String& text) {
  RefPtr<SubMenu> menu;
  menu.Attach(new SubMenu(this));
  _items.InsertAt(position, menu);
  // An entry on the bar shows its text through the system; below the bar it is drawn by us.
  InsertWin32(position, menu, menu->IsOwnerDrawn() ? MFT_OWNERDRAW : MFT_STRING, text.Text(), menu->Handle());
  menu->Text_Set(text);
  UpdateBar();
  return menu;
}

// Text_Set must not be given a new text for a separator: it writes a string or owner-drawn type
// and would turn the line into an ordinary entry.
MenuItem* SubMenu::AddSeparator(int position) {
  RefPtr<MenuItem> item;
  item.Attach(new MenuItem(this));
  _items.InsertAt(position, item);
  InsertWin32(position, item, MFT_SEPARATOR, nullptr, nullptr);
  UpdateBar();
  return item;
}

void SubMenu::RemoveAt(int position) {
  MenuItem* item = _items[position];
  int win32 = item->Position_Get();
  // RemoveMenu only detaches a sub-menu, where DeleteMenu would destroy the handle that the
  // SubMenu object still owns. It comes before the list's removal because the Win32 entry's item
  // data points at the object.
  if (win32 >= 0) RemoveMenu(_handle, static_cast<UINT>(win32), MF_BYPOSITION);
  _items.RemoveAt(position);
  UpdateBar();
}

void SubMenu::EmptyWin32(HMENU menu) {
  // Only removed and destroyed: the bitmaps on foreign entries (the shell's, HBMMENU_* values)
  // are not ours to delete.
  for (int count = GetMenuItemCount(menu); count > 0; count = GetMenuItemCount(menu)) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    // The sub-menu has to be read before the entry is removed; afterwards the menu no longer leads
    // to it.
    HMENU sub = GetMenuItemInfoW(menu, static_cast<UINT>(count - 1), TRUE, &info) ? info.hSubMenu : nullptr;
    // Without this exit a failed removal would leave the count unchanged and the loop would never
    // end.
    if (!RemoveMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION)) break;
    if (sub && !FromHandle(sub)) {
      // DestroyMenu also destroys attached sub-menus, so the menu is emptied first; a nested one
      // that belongs to a SubMenu object is then merely detached.
      EmptyWin32(sub);
      DestroyMenu(sub);
    }
  }
}

void SubMenu::Clear() {
  while (_items.Count_Get() > 0) RemoveAt(_items.Count_Get() - 1);
  // After the loop only entries of other code are left in the Win32 menu.
  if (_handle) EmptyWin32(_handle);
}

// Clear detaches the children first, because DestroyMenu would take their handles along. The map
// entry goes before the handle is destroyed, since the system may give the same value to a new
// menu.
void SubMenu::Dispose() {
  Clear();
  if (_handle) {
    {
      auto& h = GetHandles();
      CriticalSectionLock lock(h.lock);
      h.byHandle.Remove(reinterpret_cast<uintptr_t>(_handle));
    }
    DestroyMenu(_handle);
    _handle = nullptr;
  }
  MenuItem::Dispose();
}

void SubMenu::OnItemClicked(MenuItem* item) {
  ObjectId self = ObjectId_Get();
  if (ItemClicked.HasHandlers()) {
    MenuEventArgs args;
    args.Item = item;
    ItemClicked.Invoke(args);
    // A handler may have destroyed this menu; then not even _parent may be read, and the choice
    // travels no further.
    if (!ObjectIndex::Find(self)) return;
  }
  MenuItem::OnItemClicked(item);
}

void SubMenu::OnSubMenuPopup(SubMenu* menu) {
  if (!Popup.HasHandlers()) return;
  MenuEventArgs args;
  args.Menu = menu;
  Popup.Invoke(args);
}

// The handle is adopted here because Handle would otherwise make one with CreateMenu, which gives
// a menu bar, while TrackPopupMenu needs a popup menu.
PopupMenu::PopupMenu() : SubMenu(nullptr) { AdoptHandle(CreatePopupMenu()); }

// The id tells a cancelled menu from an entry of other code: cancelling gives id 0 and null, while
// a shell entry with id 57 gives 57 and null.
MenuItem* PopupMenu::Track(unsigned* id, int x, int y, HWND owner) {
  unsigned chosen = static_cast<unsigned>(TrackPopupMenu(Handle(), TPM_RETURNCMD, x, y, 0, owner, nullptr));
  if (id) *id = chosen;
  return chosen ? FromId(chosen) : nullptr;
}

MenuItem* PopupMenu::TrackAtCursor(unsigned* id, HWND owner) {
  // Starts at 0,0, which is the point used if the cursor cannot be read.
  POINT p{};
  GetCursorPos(&p);
  return Track(id, p.x, p.y, owner);
}

FormMenu::FormMenu() : SubMenu(nullptr), BarChanged(this) { BarChanged.Listeners.Sender_Set(this); }
