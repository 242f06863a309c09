#pragma once
// Helpers of the search tests: items of the calling thread's tree by their path.
#include <string>

#include "folders/FolderDesktop.h"
#include "folders/FolderPtr.h"
#include "folders/RootFolders.h"
#include "support/Sandbox.h"

// The item at a file-system path in the calling thread's tree; empty when nothing is there.
inline FolderPtr ItemAt(const std::wstring& path) {
  return RootFolders::ThreadDesktop_Get()->FolderFromText(path.c_str());
}

// The fixtures that setup-search.sh makes.
inline std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\search-fixtures"; }
