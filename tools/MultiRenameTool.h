#pragma once
// The multi-rename tab. Until its rules and preview are built it shows nothing: it keeps the list
// of files to rename, each once.
#include "controls/commands/GuiTool.h"
#include "folders/FolderPtr.h"

// The files of a multi-rename tab, in the order they were added.
class MultiRenameList {
public:
  // Adds each item that is a file and not in the list yet; the new names are worked out once
  // when anything was added. True when anything was.
  bool AddItems(const IList<FolderBase*>& items);
  const FolderPtrList& Items_Get() const { return _items; }
  // How often the new names were worked out.
  int Recomputed_Get() const { return _recomputed; }
  bool Contains(FolderBase* item) const;

private:
  FolderPtrList _items;
  int _recomputed = 0;
};

class MultiRenameTool : public GuiTool {
public:
  MultiRenameTool();
  MultiRenameList List;
};
