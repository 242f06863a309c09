/*
 * Turns the text of a row into a screen point the driver can click. DialogProbeAnswer gathers the
 * shown windows of the calling thread, then passes them by window class to the finder for lists,
 * combo boxes or trees, and the first match ends the search. Texts are compared with their
 * ampersands removed on both sides, and a match is answered through Point. It must run on the
 * thread that owns the dialogs, because the enumeration covers the current thread's windows.
 */
#include "tests/e2e/probe/DialogProbe.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

namespace {

std::wstring Plain(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'&') out += c;
  return out;
}

std::wstring ClassOf(HWND h) {
  wchar_t name[32] = {};
  GetClassNameW(h, name, 32);
  return name;
}

std::wstring Point(HWND window, const RECT& r, const wchar_t* kind) {
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(window, &p);
  return std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L" " + kind + L"\n";
}

// The shown windows of this thread's dialogs, with the dropped lists (top-level windows of
// their own); the main window's rows are the panel probe's.
BOOL CALLBACK CollectChild(HWND h, LPARAM list) {
  if (IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
  return TRUE;
}

BOOL CALLBACK CollectTop(HWND h, LPARAM list) {
  if (!IsWindowVisible(h)) return TRUE;
  std::wstring cls = ClassOf(h);
  if (cls == L"ComboLBox") reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
  // EnumChildWindows also descends into nested children, so controls on a page inside the dialog
  // box are collected too.
  if (cls == L"#32770") EnumChildWindows(h, CollectChild, list);
  return TRUE;
}

bool ListRow(HWND list, const std::wstring& wanted, std::wstring& answer) {
  int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    // The buffer is one character longer than the text, for the terminator. c_str() cuts the copy
    // there; a trailing null left in the string would make the comparison fail.
    if (Plain(text.c_str()) != wanted) continue;
    RECT r{};
    if (SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)) == LB_ERR) return false;
    RECT client;
    GetClientRect(list, &client);
    // A row cut off by an edge could have its centre outside the list, where a click misses it.
    // Scrolling moves the row, so its rectangle is read again.
    if (r.top < client.top || r.bottom > client.bottom) {
      SendMessageW(list, LB_SETTOPINDEX, i, 0);
      SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    }
    answer = Point(list, r, L"item");
    return true;
  }
  return false;
}

bool ComboRow(HWND combo, const std::wstring& wanted, std::wstring& answer) {
  // When the list is already down its rows are ListRow's to find, and a click on the combo box
  // would close it.
  if (!IsWindowEnabled(combo) || SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) return false;
  int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    if (Plain(text.c_str()) != wanted) continue;
    RECT r;
    GetClientRect(combo, &r);
    answer = Point(combo, r, L"drop");
    return true;
  }
  return false;
}

bool TreeRow(HWND tree, HTREEITEM item, const std::wstring& wanted, std::wstring& answer) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    wchar_t text[260] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 260;
    if (TreeView_GetItem(tree, &tv) && Plain(text) == wanted) {
      // Expands collapsed parents and scrolls, so the rectangle is read only afterwards.
      TreeView_EnsureVisible(tree, item);
      RECT r{};
      if (!TreeView_GetItemRect(tree, item, &r, TRUE)) return false;
      answer = Point(tree, r, L"item");
      return true;
    }
    if (TreeRow(tree, TreeView_GetChild(tree, item), wanted, answer)) return true;
  }
  return false;
}

}  // namespace

bool DialogProbeAnswer(const std::wstring& request, std::wstring& answer) {
  if (request.rfind(L"row ", 0) != 0) return false;
  std::wstring wanted = Plain(request.substr(4));
  std::vector<HWND> shown;
  EnumThreadWindows(GetCurrentThreadId(), CollectTop, reinterpret_cast<LPARAM>(&shown));
  // A dropped list first: its combo box holds the same rows.
  for (HWND h : shown)
    if (ClassOf(h) == L"ComboLBox" && ListRow(h, wanted, answer)) return true;
  for (HWND h : shown) {
    std::wstring cls = ClassOf(h);
    if (cls == WC_TREEVIEWW && TreeRow(h, TreeView_GetRoot(h), wanted, answer)) return true;
    if (cls == L"ListBox" && ListRow(h, wanted, answer)) return true;
    if (cls == L"ComboBox" && ComboRow(h, wanted, answer)) return true;
  }
  // Still an answer to a known request: returning true keeps the caller from trying further
  // probes.
  answer = L"none\n";
  return true;
}
