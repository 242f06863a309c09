#pragma once
// Folders of the GUI thread's tree by path, and texts for messages, for the panels' tests.
#include <string>

#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "foundation/Strings.h"
#include "support/Texts.h"

namespace paneltest {

// The item of the GUI thread's tree that path names; keep holds it. Null when it does not resolve.
inline FolderBase* Resolve(const std::wstring& path, FolderPtrList& keep) {
  Strings texts;
  texts.Add(path.c_str());
  RootFolders::ThreadDesktop_Get()->FoldersFromTexts(texts, keep);
  return keep.Count_Get() ? keep.Item_Get(keep.Count_Get() - 1) : nullptr;
}

inline std::string Narrow(const String& text) { return testsupport::Narrow(text.Text()); }
inline std::string Narrow(const std::wstring& text) { return testsupport::Narrow(text.c_str()); }

}  // namespace paneltest
