/*
 * Reports what the program's toolbars, menus and configuration dialogs show, as "key=value" lines
 * with screen points for real clicks, and adds sites to the site book. EditorProbeAnswer picks the
 * handler by the request's text. Editors first lets FindDialogs fill a DialogSearch with the open
 * dialogs of the calling thread, then writes a block of lines for each one found, so a missing key
 * tells the driver that its dialog is not open. The code reads live window objects without locks
 * and relies on running on the GUI thread.
 */
#include "tests/e2e/probe/EditorProbe.h"

#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <vector>

#include "config/editors/FtpEditor.h"
#include "config/editors/MenuEditor.h"
#include "config/editors/ToolbarsEditor.h"
#include "config/prefs/CmdChooser.h"
#include "config/sections/GuiConfig.h"
#include "controls/commands/GuiToolbar.h"
#include "controls/commands/MenuItem.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "gui/WindowMap.h"
#include "shell/KorvaneForm.h"
#include "tools/FolderHotlistEditor.h"

namespace {

std::wstring Point(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
}

std::wstring Centre(Window* w) {
  RECT r = w->GetClientRect();
  return Point(w->Handle_Get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// One slot per kind of dialog, null when none is shown. The pointers are borrowed from the window
// map and used within a single answer; when two dialogs of a kind are open, the one enumerated
// last stays.
struct DialogSearch {
  ToolbarsEditor* editor = nullptr;
  MenuEditor* menuEditor = nullptr;
  CmdChooser* chooser = nullptr;
  FolderHotlistEditor* hotlist = nullptr;
  FtpEditor* ftp = nullptr;
};

BOOL CALLBACK FindDialogs(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  // A hidden window gives a null object, and dynamic_cast of null is null, so the casts below need
  // no check of their own.
  Window* object = IsWindowVisible(window) ? WindowMap::Find(window) : nullptr;
  if (auto* editor = dynamic_cast<ToolbarsEditor*>(object)) search->editor = editor;
  if (auto* chooser = dynamic_cast<CmdChooser*>(object)) search->chooser = chooser;
  if (auto* menuEditor = dynamic_cast<MenuEditor*>(object)) search->menuEditor = menuEditor;
  if (auto* hotlist = dynamic_cast<FolderHotlistEditor*>(object)) search->hotlist = hotlist;
  if (auto* ftp = dynamic_cast<FtpEditor*>(object)) search->ftp = ftp;
  return TRUE;
}

std::wstring Toolbars() {
  std::wstring out;
  GuiConfig* config = GuiConfig::Instance();
  KorvaneForm* form = KorvaneForm::MainInstance();
  if (!config || !form) return out;
  ToolbarsConfig* bars = config->Toolbars.Get();
  for (int i = 0; i < bars->Count_Get(); ++i) {
    ToolbarConfig* bar = bars->Toolbar_Get(i);
    std::wstring key = L"bar." + std::wstring(bar->Description_Get().Text() ? bar->Description_Get().Text() : L"");
    GuiToolbar* shown = form->ToolbarOf(bar);
    out += key + L"=" + (shown ? L"1" : L"0") + L"\n";
    // A bar without a window has neither buttons nor a place on the screen, so "=0" is its only
    // line.
    if (!shown) continue;
    std::wstring ids;
    for (int k = 0; k < shown->Count_Get(); ++k) {
      // The button's Tag leads back to its configuration entry, which knows the command. An item
      // without such an entry is listed as -1, which keeps the list's positions in step with the
      // buttons: "21,-1,26" is three items.
      auto* entry = dynamic_cast<ToolItemConfig*>(shown->Item_Get(k)->Tag.Get());
      ids += (k ? L"," : L"") + std::to_wstring(entry ? static_cast<int>(entry->CmdType_Get()) : -1);
    }
    out += key + L".commands=" + ids + L"\n";
    RECT r{};
    GetWindowRect(shown->Handle_Get(), &r);
    out += key + L".rect=" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) +
           L"," + std::to_wstring(r.bottom) + L"\n";
  }
  return out;
}

std::wstring Editors() {
  DialogSearch search;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialogs, reinterpret_cast<LPARAM>(&search));
  std::wstring out;
  if (ToolbarsEditor* e = search.editor) {
    CheckBoxList& list = *e->ToolbarList;
    for (int i = 0; i < list.Items.Count_Get(); ++i) {
      RECT row = list.Items[i]->GetRect();
      // Two points in the same row, since a click on the box and one on the text do different
      // things. With a row starting at 0 and a CheckBoxWidth of 16, the check point lies at x = 0
      // + 2 + 8 = 10 and the text point at 0 + 16 + 16 = 32, clear of the box.
      out += L"row." + std::to_wstring(i) + L".check=" +
             Point(list.Handle_Get(), row.left + 2 + list.CheckBoxWidth / 2, (row.top + row.bottom) / 2) + L"\n";
      out += L"row." + std::to_wstring(i) + L".text=" +
             Point(list.Handle_Get(), row.left + list.CheckBoxWidth + 16, (row.top + row.bottom) / 2) + L"\n";
    }
    out += L"add=" + Centre(e->AddCommandButton) + L"\n";
    out += L"ok=" + Centre(e->OkButton) + L"\n";
  }
  if (MenuEditor* e = search.menuEditor) {
    out += L"menu.add=" + Centre(e->AddCommandButton) + L"\n";
    out += L"menu.ok=" + Centre(e->OkButton) + L"\n";
    out += L"menu.treefocus=" + std::wstring(GetFocus() == e->Tree->Handle_Get() ? L"1" : L"0") + L"\n";
  }
  if (FolderHotlistEditor* e = search.hotlist) {
    // The rows' names, the centre of each row's name cell and whether a name is being edited.
    std::wstring names;
    for (int i = 0; i < e->List->Items.Count_Get(); ++i) {
      ListView::SubItem* cell = e->List->Items[i]->SubItems[e->NameColumn];
      names += (i ? L"|" : L"") + std::wstring(cell->Text_Get().Text() ? cell->Text_Get().Text() : L"");
      RECT r = cell->GetRect();
      out += L"hotlist.row." + std::to_wstring(i) + L"=" +
             Point(e->List->Handle_Get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2) + L"\n";
    }
    out += L"hotlist.rows=" + names + L"\n";
    out += L"hotlist.editing=" + std::wstring(e->List->IsEditing() ? L"1" : L"0") + L"\n";
    out += L"hotlist.add=" + Centre(e->AddButton) + L"\n";
    out += L"hotlist.remove=" + Centre(e->RemoveButton) + L"\n";
    out += L"hotlist.rename=" + Centre(e->RenameButton) + L"\n";
    out += L"hotlist.ok=" + Centre(e->OkButton) + L"\n";
    out += L"hotlist.cancel=" + Centre(e->CancelButton) + L"\n";
    out += L"hotlist.listfocus=" + std::wstring(GetFocus() == e->List->Handle_Get() ? L"1" : L"0") + L"\n";
  }
  if (FtpEditor* e = search.ftp) {
    FtpItem* selected = e->SelectedItem();
    out += L"ftp.selected=" + std::wstring(selected && selected->Name_Get().Text() ? selected->Name_Get().Text() : L"") + L"\n";
    out += L"ftp.name=" + Centre(e->NameBox) + L"\n";
    out += L"ftp.host=" + Centre(e->HostBox) + L"\n";
    out += L"ftp.user=" + Centre(e->UserBox) + L"\n";
    out += L"ftp.password=" + Centre(e->PasswordBox) + L"\n";
    out += L"ftp.port=" + Centre(e->PortBox->Edit) + L"\n";
    out += L"ftp.ok=" + Centre(e->OkButton) + L"\n";
    HWND focus = GetFocus();
    // GetFocus gives null when the focus is not in this thread. The test for null comes first, so
    // that a box without a handle does not count as focused then.
    out += L"ftp.namefocus=" + std::wstring(focus && focus == e->NameBox->Handle_Get() ? L"1" : L"0") + L"\n";
    // The key of the box that holds the keyboard focus, and what each box holds (the password by
    // its length alone): keys go wherever the focus is when the program takes them, so a scenario
    // types only once its box has the focus, and reads back what arrived.
    struct Field {
      const wchar_t* key;
      Window* box;
    } const fields[] = {{L"ftp.name", e->NameBox}, {L"ftp.host", e->HostBox}, {L"ftp.user", e->UserBox},
                        {L"ftp.password", e->PasswordBox}, {L"ftp.folder", e->FolderBox}, {L"ftp.port", e->PortBox->Edit}};
    // Stays empty when the focus is on none of these boxes, so "ftp.focus=" is written in either
    // case.
    std::wstring focused;
    for (const Field& field : fields) {
      HWND box = field.box->Handle_Get();
      if (focus && focus == box) focused = field.key;
      wchar_t text[256] = {};
      GetWindowTextW(box, text, 256);
      if (field.box == e->PasswordBox.Get()) out += std::wstring(field.key) + L".length=" + std::to_wstring(wcslen(text)) + L"\n";
      else out += std::wstring(field.key) + L".text=" + text + L"\n";
      // The buffer held the password on one of the rounds. SecureZeroMemory is used because the
      // compiler may drop a plain memset of a buffer that is not read again.
      SecureZeroMemory(text, sizeof(text));
    }
    out += L"ftp.focus=" + focused + L"\n";
  }
  if (CmdChooser* c = search.chooser) {
    out += L"filter=" + Centre(c->FilterBox_Get()) + L"\n";
    HWND focus = GetFocus();
    out += L"filterfocus=" + std::wstring(focus && focus == c->FilterBox_Get()->Handle_Get() ? L"1" : L"0") + L"\n";
    HWND view = c->View_Get()->Handle_Get();
    RECT first{};
    // LVM_GETITEMRECT takes the wanted part of the item in the left field and overwrites it with
    // the result. It returns FALSE when there is no item 0, so a filter that matches nothing
    // leaves out the "first" line.
    first.left = LVIR_LABEL;
    if (SendMessageW(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)))
      out += L"first=" + Point(view, (first.left + first.right) / 2, (first.top + first.bottom) / 2) + L"\n";
  }
  return out;
}

// The entries of a Win32 menu: their captions without access marks and the centres of their
// rectangles on screen (window: the menu bar's window, null for a shown popup).
std::wstring MenuEntries(const wchar_t* prefix, HWND window, HMENU menu) {
  std::wstring out;
  // The texts come from the program's own menu objects and the rectangles from Win32, matched by
  // index: both must hold the same entries in the same order. A menu without such an object gives
  // no lines.
  SubMenu* items = SubMenu::FromHandle(menu);
  if (!items) return out;
  for (int i = 0; i < items->Count_Get(); ++i) {
    String text = items->Item_Get(i)->Text_Get();
    text.RemoveAll(L'&');
    std::wstring key = std::wstring(prefix) + std::to_wstring(i);
    out += key + L".text=" + (text.Text() ? text.Text() : L"") + L"\n";
    RECT r{};
    // The rectangle is already in screen coordinates, so it needs no conversion. If the call fails
    // the entry keeps its text line and has no point.
    if (GetMenuItemRect(window, menu, i, &r))
      out += key + L".point=" + std::to_wstring((r.left + r.right) / 2) + L"," + std::to_wstring((r.top + r.bottom) / 2) + L"\n";
  }
  return out;
}

// The menu bar's entries ("bar.N.text", "bar.N.point"), and those of a shown popup ("popup.N...").
std::wstring Menus() {
  KorvaneForm* form = KorvaneForm::MainInstance();
  if (!form || !form->Handle_Get()) return std::wstring();
  HWND main = form->Handle_Get();
  std::wstring out = MenuEntries(L"bar.", main, GetMenu(main));
  HWND shown = FindWindowW(L"#32768", nullptr);
  if (shown && IsWindowVisible(shown)) {
    // The popup window itself is asked for the menu it displays, which works for a context menu as
    // well as for one dropped from the bar.
    HMENU popup = reinterpret_cast<HMENU>(SendMessageW(shown, MN_GETHMENU, 0, 0));
    if (popup) out += MenuEntries(L"popup.", nullptr, popup);
  }
  return out;
}

// "ftp site NAME HOST PORT USER PASSWORD", the fields apart by single spaces.
bool AddSite(const std::wstring& fields) {
  std::vector<std::wstring> parts;
  // The "<=" keeps an empty last field. For "s h 21 u " (size 9) the fourth part ends at 8 and at
  // becomes 9, so one more round adds an empty password and the count is five; with "<" it would
  // be four and the site refused.
  for (size_t at = 0; at <= fields.size();) {
    size_t space = fields.find(L' ', at);
    if (space == std::wstring::npos) space = fields.size();
    parts.push_back(fields.substr(at, space - at));
    at = space + 1;
  }
  FtpManager* book = FtpManager::Instance();
  // Checked before anything is added, so a malformed request leaves the site book as it was. A
  // space inside a field makes a sixth part and is refused too.
  if (parts.size() != 5 || !book) return false;
  FtpSite* site = book->Root_Get()->AddSite(String(parts[0].c_str()));
  if (!site) return false;
  site->Host_Set(String(parts[1].c_str()));
  // Text that is not a number gives port 0.
  site->Port_Set(static_cast<int>(std::wcstol(parts[2].c_str(), nullptr, 10)));
  site->UserName_Set(String(parts[3].c_str()));
  site->Password_Set(String(parts[4].c_str()));
  return true;
}

}  // namespace

bool EditorProbeAnswer(const std::wstring& request, std::wstring& answer) {
  const std::wstring site = L"ftp site ";
  // The prefix alone claims the request: bad fields are answered with "bad site" and not passed on
  // as unknown. The other requests must match in full, and a request that is not ours leaves
  // answer untouched for the next probe.
  if (request.compare(0, site.size(), site) == 0) answer = AddSite(request.substr(site.size())) ? L"ok\n" : L"bad site\n";
  else if (request == L"toolbars") answer = Toolbars();
  else if (request == L"toolbars editor" || request == L"editors") answer = Editors();
  else if (request == L"menus") answer = Menus();
  else return false;
  return true;
}
