#pragma once
// The shell's own folder browser, shown modally for one choice of a file-system folder.
#include "foundation/String.h"

class Window;

class FolderBrowserDlg {
public:
  FolderBrowserDlg() = default;
  FolderBrowserDlg(const FolderBrowserDlg&) = delete;
  FolderBrowserDlg& operator=(const FolderBrowserDlg&) = delete;
  virtual ~FolderBrowserDlg() = default;

  // The chosen folder's path; empty when the user cancelled or chose an item without a file-system
  // path. A drive root comes back as its letter and colon ("C:"). initialPath is selected when
  // the dialog opens; empty or missing, the shell keeps its own start.
  String Execute(const wchar_t* title, Window* owner, const wchar_t* initialPath);

  String InitialPath;
};
