#pragma once
// Lets a change in the set or order of tools anywhere in a nested layout reach every layout object
// of that nest once: the change is posted to the outermost layout object, and its delivery walks
// the whole widget tree below it.
#include "foundation/Messenger.h"
#include "foundation/Object.h"

class Widget;

class ToolLayoutBase : public virtual IndexedObject {
public:
  ToolLayoutBase();
  ~ToolLayoutBase() override;

  // Called once per delivery on every layout object of the nest.
  virtual void OnToolsChanged() {}

  // Posts the outermost layout object's delivery (one pending post). Nothing for an object that
  // is not a widget.
  static void NotifyToolsChanged(ToolLayoutBase* layout);
  bool ToolsChangedPending() const { return _toolsChanged.IsPending(); }

private:
  void DeliverToolsChanged(Object*& sender, EventArgs& args);
  static void Deliver(Widget* widget);

  Messenger _toolsChanged;
};
