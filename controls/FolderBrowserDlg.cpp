// SHBrowseForFolderW with the new dialog style, limited to file-system folders; the initial
// folder is selected from the dialog's initialisation callback, the only time the shell takes it.
#include "controls/FolderBrowserDlg.h"

#include <windows.h>
#include <shlobj.h>

#include "foundation/WineQuirks.h"
#include "gui/Window.h"

namespace {

// Wine's dialog walks down to the initial folder comparing each level's item id byte for byte
// with the ids it parsed from the path, and those ids hold the folders' last-access times. Its
// parse lists each folder on the path after taking its id, and on Linux the first listing of a
// folder written since it was last listed (or not listed for a day) moves the folder's access
// time: when the move crosses a two-second step of the ids' times, the walk stops short of the
// initial folder and the dialog opens on the desktop. A parse of our own beforehand makes those
// listings, so the dialog's parse finds the times settled.
void SettleAccessTimesOnPath(const wchar_t* path) {
  if (!RunningOnWine()) return;
  PIDLIST_ABSOLUTE pidl = nullptr;
  if (SUCCEEDED(SHParseDisplayName(path, nullptr, &pidl, 0, nullptr))) CoTaskMemFree(pidl);
}

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  FolderBrowserDlg* self = reinterpret_cast<FolderBrowserDlg*>(data);
  if (msg == BFFM_INITIALIZED && self && !self->InitialPath.IsEmpty())
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(self->InitialPath.Ptr()));
  return 0;
}

}  // namespace

String FolderBrowserDlg::Execute(const wchar_t* title, Window* owner, const wchar_t* initialPath) {
  HWND ownerHandle = nullptr;
  if (owner) {
    owner->EnsureHandle();
    ownerHandle = owner->Handle_Get();
  }
  if (initialPath && *initialPath) InitialPath.Assign(initialPath);
  else InitialPath.Clear();
  if (!InitialPath.IsEmpty()) SettleAccessTimesOnPath(InitialPath.Ptr());

  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = ownerHandle;
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
  info.lpfn = &BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(this);
  LPITEMIDLIST chosen = SHBrowseForFolderW(&info);
  String result;
  if (!chosen) return result;
  wchar_t path[MAX_PATH] = {};
  if (SHGetPathFromIDListW(chosen, path)) {
    size_t length = wcslen(path);
    if (length > 0 && path[length - 1] == L'\\') path[length - 1] = 0;
    result.Assign(path);
  }
  CoTaskMemFree(chosen);
  return result;
}
