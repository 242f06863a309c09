#pragma once
// Shell items the tests of the shell's COM wrappers and icons work on.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "foundation/InShellFolder.h"
#include "foundation/ItemIdList.h"
#include "support/Texts.h"

namespace testsupport {

// The system folder as an item of the desktop (a full item list) into desktop and item.
inline void SystemFolderOfDesktop(InShellFolder& desktop, ItemIdList& item) {
  Result r;
  desktop.GetDesktopFolder(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  desktop.ParseDisplayName(r, system, item);
  ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
}

// The system folder as a child of its parent folder (one level), for the wrappers of its UI
// objects.
inline void SystemFolderItem(InShellFolder& parent, ItemIdList& child) {
  InShellFolder desktop;
  ItemIdList full;
  ASSERT_NO_FATAL_FAILURE(SystemFolderOfDesktop(desktop, full));
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  std::wstring path(system);
  size_t slash = path.rfind(L'\\');
  Result r;
  ItemIdList folder;
  desktop.ParseDisplayName(r, path.substr(0, slash).c_str(), folder);
  ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
  desktop.BindToObject(r, folder, parent);
  ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
  parent.ParseDisplayName(r, path.substr(slash + 1).c_str(), child);
  ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
}

}  // namespace testsupport
