// The one router of menu messages. Entries are found by command id and menus by handle; what
// finds no entry of ours (the shell's entries merged into a menu, whose ids and handles we do not
// know) goes to every live entry, so the menu hosting them can pass it on.
#include "controls/commands/MenuItem.h"
#include "controls/commands/MenuRegistry.h"
#include "gui/WindowHandlers.h"

namespace {

class MenuRouter : public IMenuMessageHandler {
public:
  LRESULT HandleMenuMessage(Window*, UINT message, WPARAM wParam, LPARAM lParam) override {
    return MenuItem::HandleMenuMessage(message, wParam, lParam);
  }
};

wchar_t CaseOf(wchar_t c, bool upper) {
  wchar_t one[2] = {c, 0};
  if (upper) CharUpperBuffW(one, 1);
  else CharLowerBuffW(one, 1);
  return one[0];
}

// The first entry, in menu order, whose caption marks the typed letter in either case.
MenuItem* FindMnemonic(SubMenu* menu, wchar_t typed) {
  const wchar_t lower[3] = {L'&', CaseOf(typed, false), 0};
  const wchar_t upper[3] = {L'&', CaseOf(typed, true), 0};
  for (int i = 0; i < menu->Count_Get(); ++i) {
    MenuItem* item = menu->Item_Get(i);
    if (item->Text_Get().Find(lower) >= 0 || item->Text_Get().Find(upper) >= 0) return item;
  }
  return nullptr;
}

}  // namespace

MultiDelegate<EventArgs>& MenuItem::MenusClosed() {
  static MultiDelegate<EventArgs> closed;
  return closed;
}

void MenuItem::InstallRouter() {
  static MenuRouter router;
  WindowHandlers::Menu = &router;
}

LRESULT MenuItem::HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (MenuItem* item = draw ? MenuItem::FromId(draw->itemID) : nullptr) {
        RefPtr<MenuItem> hold(item);
        item->DrawItem(*draw);
        return 0;
      }
      break;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (MenuItem* item = measure ? MenuItem::FromId(measure->itemID) : nullptr) {
        item->Measure(*measure);
        return 0;
      }
      break;
    }
    case WM_COMMAND:
      if (MenuItem* item = FromId(LOWORD(wParam))) {
        RefPtr<MenuItem> hold(item);
        item->OnClick();
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (SubMenu* menu = SubMenu::FromHandle(reinterpret_cast<HMENU>(wParam))) {
        RefPtr<SubMenu> hold(menu);
        menu->OnInitPopup();
        return 0;
      }
      break;
    case WM_MENUSELECT: {
      bool closing = HIWORD(wParam) == 0xFFFF && lParam == 0;
      if (closing) MenusClosed().Invoke();
      MenuItem* item = nullptr;
      SubMenu* menu = SubMenu::FromHandle(reinterpret_cast<HMENU>(lParam));
      // A sub-menu entry is named by its place in the Win32 menu, where the shell's entries may
      // stand before ours; any other entry by its id.
      if (menu && LOWORD(wParam) < GetMenuItemCount(menu->Handle()))
        for (int i = 0; i < menu->Count_Get() && !item; ++i)
          if (menu->Item_Get(i)->Position_Get() == LOWORD(wParam)) item = menu->Item_Get(i);
      if (!item) item = FromId(LOWORD(wParam));
      if (item) {
        RefPtr<MenuItem> hold(item);
        item->OnSelect();
        return 0;
      }
      if (closing) return 0;
      break;
    }
    case WM_MENUCHAR:
      if (SubMenu* menu = SubMenu::FromHandle(reinterpret_cast<HMENU>(lParam))) {
        MenuItem* item = FindMnemonic(menu, static_cast<wchar_t>(LOWORD(wParam)));
        int position = item ? item->Position_Get() : -1;
        if (position < 0) return 0;
        return MAKELRESULT(position, item->Enabled_Get() ? MNC_EXECUTE : MNC_SELECT);
      }
      break;
    default:
      break;
  }
  // Every live entry sees what no entry of ours took; the list is read again after each call, as
  // a call may add or remove entries.
  auto& e = menuregistry::GetEntries();
  CriticalSectionLock lock(e.lock);
  for (int i = 0; i < e.all.Count_Get(); ++i) {
    RefPtr<MenuItem> item(e.all[i]);
    item->OnMenuMessage(message, wParam, lParam);
  }
  return 0;
}
