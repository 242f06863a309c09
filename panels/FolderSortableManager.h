#pragma once
// Lists that can be sorted, and the registry that knows the one the user last worked in: the sort
// commands act on it and show its settings. A change of the active list's settings is reported as
// a change of the active list, so the commands' check marks follow.
#include "controls/CtrlsManagerBase.h"
#include "foundation/Object.h"

class FolderSortSettings;

class IFolderSortable : public virtual IndexedObject {
public:
  IFolderSortable();
  ~IFolderSortable() override;

  virtual FolderSortSettings* SortSettings_Get() = 0;
};

class FolderSortableManager : public CtrlsManagerBase<IFolderSortable, FolderSortableManager> {
protected:
  void RaiseActiveChanged(IFolderSortable* old, IFolderSortable* now) override;
  void OnControlAdded(IFolderSortable* sortable) override;

private:
  void Follow(IFolderSortable* sortable);
  void OnSettingsChanged(Object*& sender, EventArgs& args);
};
