#pragma once
// The display order of a panel's list: the parent row (the shown folder itself, which leads up)
// stays first in every order and direction; the other rows follow the list's sort settings.
#include "foundation/Object.h"
#include "panels/GuiFolderComparer.h"

// What the comparer asks of the list whose rows it orders. The panel's list implements it.
class IParentRowList : public virtual IndexedObject {
public:
  // The folder the list shows, whose row is the parent row; null when none.
  virtual FolderBase* ShownFolder_Get() = 0;
  // Whether the list shows the parent row now (on, and the folder has a parent below the root).
  virtual bool ParentRowShown_Get() = 0;
};

class DirectoryBrowserFolderComparer : public GuiFolderComparer {
public:
  // The list is held weakly: a comparer that outlives it answers 0 for every pair.
  explicit DirectoryBrowserFolderComparer(IParentRowList* list = nullptr);

  void List_Set(IParentRowList* list);
  int Compare(int i, int j) override;
  // The list is looked up once for the whole sort, not per comparison.
  void SortStarting() override;
  void SortEnded() override { _prepared = false; }

private:
  ObjectId _list;
  bool _prepared = false;
  bool _alive = false;
  // The parent row's folder during a sort; null when none is shown.
  FolderBase* _top = nullptr;
};
