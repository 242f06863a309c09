#pragma once
// Helpers of the operation dialogs' tests: a sandbox tree of folders and files, the thread's own
// folder items for paths, and a driver thread that answers a system dialog shown over the GUI
// thread (the shell's folder browser, the save dialog) while the GUI thread sits in its loop.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "controls/DialogTestSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/RootFolders.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace opdlgtest {

using testsupport::W;

// The item of an existing local path in the calling thread's tree.
inline FolderPtr Local(const std::wstring& path) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  return desktop ? desktop->LocalFolderFromText(path.c_str()) : FolderPtr();
}

// A fresh tree below a drive's root (MakeTree: below the sandbox): Src\report.txt, Src\notes.txt,
// Src\Sub\, Out\exists.txt, report\report.txt, pack.zip.
inline std::wstring MakeTreeOn(const std::wstring& drive, const wchar_t* name) {
  std::wstring root = testsupport::FreshDirOn(drive, name);
  for (const wchar_t* dir : {L"\\Src", L"\\Src\\Sub", L"\\Out", L"\\report"})
    CreateDirectoryW((root + dir).c_str(), nullptr);
  for (const wchar_t* file : {L"\\Src\\report.txt", L"\\Src\\notes.txt", L"\\Out\\exists.txt", L"\\report\\report.txt"})
    testsupport::WriteFileBytes(root + file, "text");
  // An empty archive: the end record alone.
  testsupport::WriteFileBytes(root + L"\\pack.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  return root;
}

inline std::wstring MakeTree(const wchar_t* name) { return MakeTreeOn(testsupport::SandboxRoot(), name); }

// An FTP site made without a server: the dialogs and texts never connect.
inline RefPtr<FolderFtpSite> NewFtpSite(const wchar_t* name) {
  RefPtr<FolderFtpSite> site;
  site.Attach(new FolderFtpSite());
  site->Name_Set(name);
  site->Caption_Set(name);
  return site;
}

// A new FTP directory or file (T) of that name below parent, held by parent.
template <class T> T* AddFtpChild(FolderDirectory* parent, const wchar_t* name, bool directory) {
  T* child = new T();
  FileDirInfo info;
  info.Name.Assign(name);
  info.Attributes = directory ? FILE_ATTRIBUTE_DIRECTORY : 0;
  child->Update(info);
  parent->Children.Add(child);
  child->ReleaseRef();
  return child;
}

// Finds, on its own thread, a shown and enabled dialog of the GUI thread other than skip, runs act
// on it once and ends. found tells whether one came within the patience.
class Driver {
public:
  Driver(std::function<void(HWND)> act, HWND skip = nullptr)
      : _gui(GetCurrentThreadId()), _thread([this, act, skip] {
          DWORD start = GetTickCount();
          while (GetTickCount() - start < testsupport::kPatienceMs) {
            HWND dialog = Find(skip);
            if (dialog) {
              act(dialog);
              found = true;
              return;
            }
            Sleep(20);
          }
        }) {}
  ~Driver() { Join(); }
  void Join() {
    if (_thread.joinable()) _thread.join();
  }
  std::atomic<bool> found{false};

private:
  struct Search {
    HWND skip;
    HWND result;
  };
  static BOOL CALLBACK Match(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (window != s->skip && wcscmp(name, L"#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window)) {
      s->result = window;
      return FALSE;
    }
    return TRUE;
  }
  HWND Find(HWND skip) {
    Search search{skip, nullptr};
    EnumThreadWindows(_gui, &Match, reinterpret_cast<LPARAM>(&search));
    return search.result;
  }

  DWORD _gui;
  std::thread _thread;
};

// The text of the folder browser's selected tree item.
inline std::wstring TreeSelectionText(HWND dialog);

// Waits (on the driver's thread) until the folder browser's tree has a selected item, and that
// item has the caption wanted when one is given: the shell fills the tree and walks the selection
// down to the initial folder after the dialog shows. The caption of the last selection seen.
inline std::wstring WaitForTreeSelection(HWND dialog, const std::wstring& wanted = std::wstring()) {
  std::wstring seen;
  DWORD start = GetTickCount();
  while (GetTickCount() - start < testsupport::kPatienceMs) {
    HWND tree = FindWindowExW(dialog, nullptr, L"SysTreeView32", nullptr);
    if (tree && SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != 0) {
      seen = TreeSelectionText(dialog);
      if (wanted.empty() || seen == wanted) return seen;
    }
    Sleep(20);
  }
  return seen;
}

// The text of the folder browser's selected tree item.
inline std::wstring TreeSelectionText(HWND dialog) {
  HWND tree = FindWindowExW(dialog, nullptr, L"SysTreeView32", nullptr);
  if (!tree) return std::wstring();
  TVITEMW item{};
  wchar_t text[MAX_PATH] = {};
  item.mask = TVIF_TEXT;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  if (!item.hItem || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return std::wstring();
  return text;
}

}  // namespace opdlgtest
