#pragma once
// Lists whose view mode the user can switch, and the registry that knows the one the user last
// worked in: the view-mode commands act on it and show its mode. A mode change of the active list
// is reported as a change of the active list, so the commands' check marks follow.
#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

class IListViewable : public virtual IndexedObject {
public:
  IListViewable();
  ~IListViewable() override;

  virtual int ViewType_Get() = 0;
  // Nothing when unchanged; else stores the mode and posts ViewChanged.
  virtual void ViewType_Set(int type) = 0;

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

  // Posted once per burst of changes of the active list or of its view mode.
  MultiMessenger ActiveChanged;

private:
  void OnViewChanged(Object*& sender, EventArgs& args);

  ArrayList<IListViewable> _lists;
  IListViewable* _active = nullptr;
};
