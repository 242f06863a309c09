#include "controls/views/ListViewableManager.h"

IListViewable::IListViewable() {
  if (ListViewableManager* manager = ListViewableManager::Instance()) manager->Add(this);
}

IListViewable::~IListViewable() {
  if (ListViewableManager* manager = ListViewableManager::Instance()) manager->Remove(this);
}

ListViewableManager::ListViewableManager() : ActiveChanged(this) {}
ListViewableManager::~ListViewableManager() {
  for (int i = 0; i < _lists.Count_Get(); ++i) _lists[i]->ViewChanged.Listeners.Unbind(this);
}

void ListViewableManager::Add(IListViewable* list) {
  if (!list || _lists.IndexOf(list) >= 0) return;
  _lists.Add(list);
  list->ViewChanged.Listeners.Bind(this, &ListViewableManager::OnViewChanged);
}

void ListViewableManager::Remove(IListViewable* list) {
  if (_lists.IndexOf(list) < 0) return;
  list->ViewChanged.Listeners.Unbind(this);
  _lists.Remove(list);
  if (_active == list) {
    _active = nullptr;
    ActiveChanged.Post();
  }
}

void ListViewableManager::Activate(IListViewable* list) {
  if (list == _active || _lists.IndexOf(list) < 0) return;
  _active = list;
  ActiveChanged.Post();
}

void ListViewableManager::OnViewChanged(Object*& sender, EventArgs&) {
  if (_active && dynamic_cast<IListViewable*>(sender) == _active) ActiveChanged.Post();
}
