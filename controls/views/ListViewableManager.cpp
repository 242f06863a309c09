/*
 * Lists join the registry on construction and leave it on destruction, if a manager exists.
 */
#include "controls/views/ListViewableManager.h"

IListViewable::IListViewable() {
  // The derived list is not built yet, so its overrides cannot run from here.
  if (ListViewableManager* manager = ListViewableManager::Instance()) manager->AddControl(this);
}

IListViewable::~IListViewable() {
  if (ListViewableManager* manager = ListViewableManager::Instance()) manager->RemoveControl(this);
}

void ListViewableManager::OnControlAdded(IListViewable* list) {
  list->ViewChanged.Listeners.Bind(this, &ListViewableManager::OnViewChanged);
}

void ListViewableManager::OnViewChanged(Object*& sender, EventArgs&) {
  IListViewable* active = Active_Get();
  // A sender that casts to null never matches, since active is non-null.
  if (active && dynamic_cast<IListViewable*>(sender) == active && ActiveChanged.HasListeners()) ActiveChanged.Post();
}
