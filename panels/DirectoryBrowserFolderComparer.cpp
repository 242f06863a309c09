#include "panels/DirectoryBrowserFolderComparer.h"

DirectoryBrowserFolderComparer::DirectoryBrowserFolderComparer(IParentRowList* list) { List_Set(list); }

void DirectoryBrowserFolderComparer::List_Set(IParentRowList* list) { _list = list ? list->ObjectId_Get() : ObjectId(); }

int DirectoryBrowserFolderComparer::Compare(int i, int j) {
  IParentRowList* list = ObjectIndex::Find<IParentRowList>(_list);
  if (!list || i == j) return 0;
  IList<FolderBase*>* rows = Rows_Get();
  if (rows && list->ParentRowShown_Get()) {
    FolderBase* shown = list->ShownFolder_Get();
    if (shown && rows->Item_Get(i) == shown) return -1;
    if (shown && rows->Item_Get(j) == shown) return 1;
  }
  return GuiFolderComparer::Compare(i, j);
}
