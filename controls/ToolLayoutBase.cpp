/*
 * Gathers tool changes into one posted notification at the outermost layout, which then walks down
 * its widget tree and calls OnToolsChanged on the layouts it reaches.
 */
#include "controls/ToolLayoutBase.h"

#include <vector>

#include "gui/Widget.h"

ToolLayoutBase::ToolLayoutBase() { _toolsChanged.Bind(this, &ToolLayoutBase::DeliverToolsChanged); }

ToolLayoutBase::~ToolLayoutBase() { _toolsChanged.CancelPost(); }

void ToolLayoutBase::NotifyToolsChanged(ToolLayoutBase* layout) {
  Widget* widget = dynamic_cast<Widget*>(layout);
  if (!widget) return;
  ToolLayoutBase* outermost = layout;
  // Climbs to the root instead of stopping at the first layout, so the last match is the
  // outermost; other widgets in between are passed over.
  for (Widget* w = widget->GetParent(); w; w = w->GetParent())
    if (ToolLayoutBase* above = dynamic_cast<ToolLayoutBase*>(w)) outermost = above;
  if (!outermost->_toolsChanged.IsPending()) outermost->_toolsChanged.Post();
}

void ToolLayoutBase::DeliverToolsChanged(Object*&, EventArgs&) { Deliver(dynamic_cast<Widget*>(this)); }

// Depth first, the widget itself first. Widgets found by id again after each call: a handler may
// close tools and so change the tree.
void ToolLayoutBase::Deliver(Widget* widget) {
  if (!widget) return;
  ObjectId self = widget->ObjectId_Get();
  if (ToolLayoutBase* layout = dynamic_cast<ToolLayoutBase*>(widget)) layout->OnToolsChanged();
  if (!ObjectIndex::Find(self)) return;
  std::vector<ObjectId> children;
  WidgetList& list = widget->Children_Get();
  for (int i = 0; i < list.Count_Get(); ++i) children.push_back(list[i]->ObjectId_Get());
  // A child destroyed by an earlier sibling's handler is found as null, and Deliver returns at
  // once.
  for (const ObjectId& id : children) Deliver(ObjectIndex::Find<Widget>(id));
}
