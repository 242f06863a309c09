#pragma once
// The folders a panel has shown, oldest first, with the current position: back and forward, and
// the views of the entries before and after the current one that menus list. Entries keep their
// folders alive (plain references, neither opened nor locked). At most Capacity entries are kept
// before the current one.
#include "folders/FolderPtr.h"
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"

class FolderDirectory;

class DirHistory {
public:
  class DirHistoryItem : public HeapedObject {
  public:
    FolderPtr Folder;
  };

  // A view of the entries on one side of the current one, nearest first.
  class ItemsView {
  public:
    explicit ItemsView(DirHistory* owner) : _owner(owner) {}
    virtual ~ItemsView() = default;
    virtual int Count_Get() = 0;
    virtual FolderDirectory* Folder_Get(int position) = 0;
    virtual FolderDirectory* GoTo(int position) = 0;

  protected:
    DirHistory* _owner;
  };
  class PrevItems : public ItemsView {
  public:
    using ItemsView::ItemsView;
    int Count_Get() override;
    FolderDirectory* Folder_Get(int position) override;
    FolderDirectory* GoTo(int position) override;
  };
  class NextItems : public ItemsView {
  public:
    using ItemsView::ItemsView;
    int Count_Get() override;
    FolderDirectory* Folder_Get(int position) override;
    FolderDirectory* GoTo(int position) override;
  };

  DirHistory() : Prev(this), Next(this) {}
  DirHistory(const DirHistory&) = delete;
  DirHistory& operator=(const DirHistory&) = delete;

  // Records a folder the panel has just shown; the forward part is dropped.
  void Add(FolderBase* folder);
  // The folder to show for going back or forward, or null at the ends.
  FolderDirectory* Back();
  FolderDirectory* Forward();
  // The entry at that position becomes current; null outside the list.
  FolderDirectory* GoTo(int position);

  int Count_Get() const { return Items.Count_Get(); }
  FolderBase* Entry_Get(int index) const { return Items[index]->Folder.Folder_Get(); }

  PrevItems Prev;
  NextItems Next;
  AutoPtrList<DirHistoryItem> Items;
  int Index = -1;
  int Capacity = 64;

private:
  void Trim();
  FolderDirectory* Current();
};
