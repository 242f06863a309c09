#include "panels/FolderSortableManager.h"

#include "panels/FolderSortSettings.h"

IFolderSortable::IFolderSortable() {
  if (FolderSortableManager* manager = FolderSortableManager::Instance()) manager->AddControl(this);
}

IFolderSortable::~IFolderSortable() {
  if (FolderSortableManager* manager = FolderSortableManager::Instance()) manager->RemoveControl(this);
}

void FolderSortableManager::OnControlAdded(IFolderSortable* sortable) { Follow(sortable); }

// A list may be given a loaded settings record after it was listed: the active one is followed
// again whenever it becomes active.
void FolderSortableManager::RaiseActiveChanged(IFolderSortable* old, IFolderSortable* now) {
  Follow(now);
  CtrlsManagerBase::RaiseActiveChanged(old, now);
}

void FolderSortableManager::Follow(IFolderSortable* sortable) {
  if (FolderSortSettings* settings = sortable ? sortable->SortSettings_Get() : nullptr)
    settings->Changed.Bind(this, &FolderSortableManager::OnSettingsChanged);
}

void FolderSortableManager::OnSettingsChanged(Object*& sender, EventArgs&) {
  IFolderSortable* active = Active_Get();
  if (active && sender == active->SortSettings_Get() && ActiveChanged.HasListeners()) ActiveChanged.Post();
}
