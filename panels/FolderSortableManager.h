#pragma once
// Lists that can be sorted, and the registry that knows the one the user last worked in: the sort
// commands act on it and show its settings. A change of the active list's settings is reported as
// a change of the active list, so the commands' check marks follow.
#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

class FolderSortSettings;

class IFolderSortable : public virtual IndexedObject {
public:
  IFolderSortable();
  ~IFolderSortable() override;

  virtual FolderSortSettings* SortSettings_Get() = 0;
};

class FolderSortableManager : public ObjectSingleton<FolderSortableManager> {
public:
  FolderSortableManager();
  ~FolderSortableManager() override;

  void Add(IFolderSortable* sortable);
  void Remove(IFolderSortable* sortable);
  // A list took the focus: it becomes the active one; its settings' changes are followed from now.
  void Activate(IFolderSortable* sortable);
  IFolderSortable* Active_Get() const;
  int Count_Get() const { return _items.Count_Get(); }

  // Posted once per burst of changes of the active list or of its settings.
  MultiMessenger ActiveChanged;

private:
  void OnSettingsChanged(Object*& sender, EventArgs& args);
  void FollowSettings(FolderSortSettings* settings);

  ArrayList<IFolderSortable> _items;
  // Weak: a list that went without telling is no longer found.
  ObjectId _active;
  ObjectId _followed;
};
