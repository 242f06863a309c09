#include "controls/views/ListViewableManager.h"

IListViewable::IListViewable() {
  if (ListViewableManager* manager = ListViewableManager::Instance()) manager->Add(this);
}

IListViewable::~IListViewable() {
  if (ListViewableManager* manager = ListViewableManager::Instance()) manager->Remove(this);
}

ListViewableManager::ListViewableManager() = default;
ListViewableManager::~ListViewableManager() = default;

void ListViewableManager::Add(IListViewable* list) {
  if (_lists.IndexOf(list) < 0) _lists.Add(list);
}

void ListViewableManager::Remove(IListViewable* list) {
  _lists.Remove(list);
  if (_active == list) _active = nullptr;
}

void ListViewableManager::Activate(IListViewable* list) {
  if (_lists.IndexOf(list) >= 0) _active = list;
}
