#pragma once
// Lists whose view mode the user can switch, and the registry that knows the one the user last
// worked in: the view-mode commands act on it and show its mode.
#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"

class IListViewable {
public:
  IListViewable();
  virtual ~IListViewable();

  virtual int GetViewMode() = 0;
  virtual void SetViewMode(int type) = 0;

  // Posted when the view mode changed; listeners bind to its delegate.
  MultiMessenger ViewChanged;
};

class ListViewableManager : public ObjectSingleton<ListViewableManager> {
public:
  ListViewableManager();
  ~ListViewableManager() override;

  void Add(IListViewable* list);
  void Remove(IListViewable* list);
  // A list took the focus: it becomes the active one.
  void Activate(IListViewable* list);
  IListViewable* Active_Get() const { return _active; }
  int Count_Get() const { return _lists.Count_Get(); }

private:
  ArrayList<IListViewable> _lists;
  IListViewable* _active = nullptr;
};
