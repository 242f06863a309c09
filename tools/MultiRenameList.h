#pragma once
// The files of a multi-rename tab with their old and new names. Files come from the command and
// from drops (as links: nothing is copied); Delete, while the list has the keyboard focus, takes
// the selected rows out of the list (the files stay); after a finished multi-rename, renamed files
// leave the list. The new name of a row is its folder object's NewName, which the tool sets.
#include <vector>

#include "config/sections/ConfigFileColumns.h"
#include "folders/FolderPtr.h"
#include "panels/FolderListView.h"

class OperTaskArgs;

class MultiRenameList : public FolderListView {
public:
  MultiRenameList();
  ~MultiRenameList() override;

  // Adds each item that is a file with data and not listed yet, its new name its present one;
  // folders and other items are skipped. True when anything was added.
  bool AddItems(const IList<FolderBase*>& items);
  // Takes the selected rows out of the list, from the last to the first.
  void RemoveSelected();
  // The names a rename now starting gives the items, one per item: they tell afterwards which rows
  // it renamed.
  void RenameStarted(const IList<FolderBase*>& items, const Strings& newNames);
  // Re-reads the folders of the listed items and drops the rows whose file is gone or was renamed:
  // in a chain (a to b, b to c) the row of b finds a file of its name again, the one a became.
  void RemoveRenamed();

  // Raised after every re-sort: the new names follow the order shown.
  MultiDelegate<EventArgs> Sorted;

  void OnCreate() override;
  void OnKeyDown(KeyArgs& args) override;
  void OnSorted() override;

protected:
  void Dispose() override;

private:
  void OnTaskFinished(Object*& sender, OperTaskArgs& args);
  void OnItemDrop(Object*& sender, ItemDropArgs& args);
  void DoRemoveRenamed(int) { RemoveRenamed(); }

  struct Renaming {
    ObjectId item;
    String oldName;
    String newName;
  };
  // Whether the rename gave the row's file its new name; its folder has been re-read.
  bool WasRenamed(FolderBase* item, const Renaming& renaming) const;

  RefPtr<ConfigFileColumns> _columns;
  std::vector<Renaming> _renaming;
  // The files of the drag over the list, resolved when it entered.
  FolderPtrList _dragged;
};
