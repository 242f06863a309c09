#pragma once
// Lists whose view mode the user can switch, and the registry that knows the one the user last
// worked in: the view-mode commands act on it and show its mode. A mode change of the active list
// is reported as a change of the active list, so the commands' check marks follow.
#include "controls/CtrlsManagerBase.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"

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

class ListViewableManager : public CtrlsManagerBase<IListViewable, ListViewableManager> {
protected:
  void OnControlAdded(IListViewable* list) override;

private:
  void OnViewChanged(Object*& sender, EventArgs& args);
};
