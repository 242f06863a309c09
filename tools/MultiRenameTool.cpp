#include "tools/MultiRenameTool.h"

#include "config/texts/LangGui.h"
#include "folders/FolderBase.h"

bool MultiRenameList::Contains(FolderBase* item) const {
  for (int i = 0; i < _items.Count_Get(); ++i)
    if (_items.Item_Get(i) == item) return true;
  return false;
}

bool MultiRenameList::AddItems(const IList<FolderBase*>& items) {
  bool added = false;
  for (int i = 0; i < items.Count_Get(); ++i) {
    FolderBase* item = items.Item_Get(i);
    if (!FolderBase::IsFile(item) || Contains(item)) continue;
    _items.Add(item);
    added = true;
  }
  if (added) ++_recomputed;
  return added;
}

MultiRenameTool::MultiRenameTool() : GuiTool(ToolTypeMultiRename) {
  BackgroundFill = true;
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.MultiRename.Text_Get().Text() : L"Multi-rename");
}
