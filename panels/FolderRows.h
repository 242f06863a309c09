#pragma once
// Child folders collected for showing in display order: the folder menus, the path selector and
// the folder trees list a directory's container children this way.
#include "foundation/ArrayList.h"
#include "foundation/IList.h"
#include "foundation/ISortable.h"

class FolderBase;
class FolderDirectory;

class FolderRows : public IList<FolderBase*>, public ISortable {
public:
  int Count_Get() const override { return Items.Count_Get(); }
  FolderBase* Item_Get(int index) const override { return Items[index]; }
  void Swap(int i, int j) override { Items.Swap(i, j); }
  ArrayList<FolderBase> Items;
};

// Sorts the rows in the display order of the default sort settings.
void SortByDefault(FolderRows& rows);
// The children of dir that exist and are directories themselves (archives and shell folders
// included), sorted by SortByDefault. Hidden and system folders count: that filter is the file
// lists'. The directory's children are taken as they stand; the caller refreshes first.
void CollectContainers(FolderDirectory* dir, FolderRows& rows);
