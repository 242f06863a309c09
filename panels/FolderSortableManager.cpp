#include "panels/FolderSortableManager.h"

#include "panels/FolderSortSettings.h"

IFolderSortable::IFolderSortable() {
  if (FolderSortableManager* manager = FolderSortableManager::Instance()) manager->Add(this);
}

IFolderSortable::~IFolderSortable() {
  if (FolderSortableManager* manager = FolderSortableManager::Instance()) manager->Remove(this);
}

FolderSortableManager::FolderSortableManager() : ActiveChanged(this) {}

FolderSortableManager::~FolderSortableManager() { FollowSettings(nullptr); }

void FolderSortableManager::Add(IFolderSortable* sortable) {
  if (sortable && _items.IndexOf(sortable) < 0) _items.Add(sortable);
}

void FolderSortableManager::Remove(IFolderSortable* sortable) {
  _items.Remove(sortable);
  if (sortable && sortable->ObjectId_Get() == _active) {
    _active = ObjectId();
    FollowSettings(nullptr);
    ActiveChanged.Post();
  }
}

IFolderSortable* FolderSortableManager::Active_Get() const {
  if (_active == ObjectId()) return nullptr;
  for (int i = _items.Count_Get() - 1; i >= 0; --i)
    if (_items[i]->ObjectId_Get() == _active) return _items[i];
  return nullptr;
}

void FolderSortableManager::Activate(IFolderSortable* sortable) {
  if (!sortable || _items.IndexOf(sortable) < 0) return;
  FollowSettings(sortable->SortSettings_Get());
  if (sortable->ObjectId_Get() == _active) return;
  _active = sortable->ObjectId_Get();
  ActiveChanged.Post();
}

void FolderSortableManager::FollowSettings(FolderSortSettings* settings) {
  if (FolderSortSettings* old = ObjectIndex::Find<FolderSortSettings>(_followed)) {
    if (old == settings) return;
    old->Changed.Unbind(this);
  }
  _followed = settings ? settings->ObjectId_Get() : ObjectId();
  if (settings) settings->Changed.Bind(this, &FolderSortableManager::OnSettingsChanged);
}

void FolderSortableManager::OnSettingsChanged(Object*& sender, EventArgs&) {
  IFolderSortable* active = Active_Get();
  if (active && sender == active->SortSettings_Get()) ActiveChanged.Post();
}
