#pragma once
// Menus as trees of objects over Win32 menus. A MenuItem is one entry; a SubMenu owns a Win32 menu
// and its entries, in the same order as the Win32 menu; a PopupMenu is a sub-menu without parent
// tracked at a point; a FormMenu is a window's menu bar. Entries below the bar are owner-drawn
// (image box, caption, hotkey text); entries on the bar are drawn by the system. Every entry takes
// a process-wide command id from 10000 up (the shell's merged entries take 1 to 9999), and one
// router finds entries by id and menus by handle for the window procedure.
#include <windows.h>

#include "controls/commands/CmdType.h"
#include "controls/commands/Hotkey.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "gui/resources/SharedImage.h"

class MenuItem;
class SubMenu;
class PopupMenu;
class FormMenu;

class MenuEventArgs : public EventArgs {
public:
  MenuItem* Item = nullptr;  // the chosen entry (ItemClicked)
  SubMenu* Menu = nullptr;   // the menu about to open (Popup)
};

class MenuItem : public Object {
public:
  static constexpr unsigned FirstId = 10000;
  // The image box of owner-drawn entries and their height.
  static constexpr int ImageBoxSize = 18;

  explicit MenuItem(SubMenu* parent);
  ~MenuItem() override;

  // What the entry stands for: a Command, a MenuItemConfig, a HeapedBox<CommandArgs> or a skin.
  RefPtr<HeapedObjectBase> Tag;

  unsigned Id_Get() const { return _id; }
  SubMenu* Parent_Get() const { return _parent; }
  const String& Text_Get() const { return _text; }
  // A different caption is written into the Win32 entry in place; an owner-drawn entry keeps no
  // menu string (its letters come to the router), a sub-menu entry keeps its sub-menu.
  void Text_Set(const String& text);
  const Hotkey& Hotkey_Get() const { return _hotkey; }
  void Hotkey_Set(const Hotkey& hotkey) { _hotkey = hotkey; }
  bool Checked_Get() const { return _checked; }
  void Checked_Set(bool checked) { _checked = checked; }
  bool Enabled_Get() const { return _enabled; }
  // Stores the flag and greys or enables the Win32 entry.
  void Enabled_Set(bool enabled);
  const SharedImage& Image_Get() const { return _image; }
  // Null or an empty image clears the picture; the same picture changes nothing.
  void Image_Set(const SharedImage* image);

  // False for a menu bar and the entries directly on it.
  bool IsOwnerDrawn() const;
  PopupMenu* RootPopupMenu();
  FormMenu* OwnerFormMenu();
  // The entry's place in its parent's Win32 menu; -1 when it is not there.
  int Position_Get() const;

  // The live entry of an id, or null.
  static MenuItem* FromId(unsigned id);
  // The id of the entry's command when its Tag is a Command, else None.
  static CmdType CommandIdOf(const MenuItem* item);
  // Entries alive now, for checks.
  static int LiveCount_Get();

  // Paints the owner-drawn entry of the message.
  virtual void DrawItem(const DRAWITEMSTRUCT& item);
  virtual void OnClick();
  // A choice travels up to the root, nearest menu first.
  virtual void OnItemClicked(MenuItem* item);
  // Every menu message the router could not place (the shell's entries) reaches every entry.
  virtual void OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnSelect() {}

  // The router: the window procedure's menu messages; the result of WM_MENUCHAR, else 0.
  static LRESULT HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Raised when a menu loop ends.
  static MultiDelegate<EventArgs>& MenusClosed();
  // Makes the router the window procedure's handler of menu messages.
  static void InstallRouter();

protected:
  // Fills the measuring record from the parent's widths.
  void Measure(MEASUREITEMSTRUCT& item) const;

private:
  friend class SubMenu;
  SubMenu* _parent;  // not owning
  unsigned _id;
  String _text;
  Hotkey _hotkey;
  bool _checked = false;
  bool _enabled = true;
  SharedImage _image;
};

class SubMenu : public MenuItem {
public:
  explicit SubMenu(SubMenu* parent);
  ~SubMenu() override;

  int Count_Get() const { return _items.Count_Get(); }
  MenuItem* Item_Get(int index) const { return _items[index]; }
  int IndexOf(const MenuItem* item) const { return _items.IndexOf(item); }

  // The Win32 menu, made with CreateMenu on first use.
  HMENU Handle();
  bool HasHandle() const { return _handle != nullptr; }

  // New entries at a position of the menu (callers pass Count_Get to append).
  MenuItem* AddItem(int position, const String& text);
  SubMenu* AddSubMenu(int position, const String& text);
  MenuItem* AddSeparator(int position);
  void RemoveAt(int position);
  // Removes every entry, then whatever other code put into the Win32 menu (the shell's entries,
  // whose sub-menus are destroyed).
  void Clear();

  // The menu of a Win32 handle, or null.
  static SubMenu* FromHandle(HMENU handle);

  void Dispose() override;
  void OnItemClicked(MenuItem* item) override;
  // WM_INITMENUPOPUP: lets the root fill the menu, then measures its captions and hotkeys.
  virtual void OnInitPopup();
  // Raises Popup for a menu about to open.
  virtual void OnSubMenuPopup(SubMenu* menu);
  // A change of the entries; a menu bar redraws once for many.
  virtual void UpdateBar() {}

  int TextWidth = 0;
  int HotkeyWidth = 0;
  MultiDelegate<MenuEventArgs> ItemClicked;
  MultiDelegate<MenuEventArgs> Popup;

protected:
  // A handle made by the subclass (CreatePopupMenu), entered into the handle map.
  void AdoptHandle(HMENU handle);

private:
  void InsertWin32(int position, MenuItem* item, UINT type, const wchar_t* text, HMENU subMenu);
  // Empties the Win32 menu of what is left: the entries of other code.
  static void EmptyWin32(HMENU menu);

  AutoPtrList<MenuItem> _items;
  HMENU _handle = nullptr;
};

class PopupMenu : public SubMenu {
public:
  PopupMenu();

  // Tracks the menu at a screen point for owner; the chosen id (0 for none) goes to id when
  // given. No WM_COMMAND is sent: the caller runs the returned entry (null for a cancelled menu or
  // an entry the program did not make).
  MenuItem* Track(unsigned* id, int x, int y, HWND owner);
  MenuItem* TrackAtCursor(unsigned* id, HWND owner);
};

class FormMenu : public SubMenu {
public:
  FormMenu();
  // Posted for changes of the bar's entries: the owner redraws the bar once for many.
  MultiMessenger BarChanged;
  void UpdateBar() override { BarChanged.Post(); }
};
