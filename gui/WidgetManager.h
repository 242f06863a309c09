#pragma once
// Knows every live widget of the GUI thread, by weak reference, in order of creation, and tells
// them when the skin changes.
#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/StructArray.h"

class Widget;

class WidgetManager : public ObjectSingleton<WidgetManager> {
public:
  // Binds itself to the skin manager's change, when there is one.
  WidgetManager();

  // GUI thread only; elsewhere nothing happens.
  void AddWidget(Widget* widget);
  void RemoveWidget(Widget* widget);
  int IndexOf(Widget* widget);
  int Count_Get() const { return _widgets.Count_Get(); }
  // Every live widget re-reads its skin, last made first; entries of dead widgets go.
  void UpdateSkinAll();

private:
  void OnSkinChanged(Object*&, EventArgs&) { UpdateSkinAll(); }

  StructArray<ObjectId> _widgets;
};
