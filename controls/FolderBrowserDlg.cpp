// SHBrowseForFolderW with the new dialog style, limited to file-system folders; the initial
// folder is selected from the dialog's initialisation callback, the only time the shell takes it.
#include "controls/FolderBrowserDlg.h"

#include <windows.h>
#include <shlobj.h>

#include "gui/Window.h"

namespace {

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
