/*
 * Keeps the ids of the main thread's widgets, entered by their constructor and removed by Dispose,
 * and on a skin change calls UpdateSkin on those that still resolve.
 */
#include "gui/WidgetManager.h"

#include "foundation/Thread.h"
#include "gui/Widget.h"
#include "gui/draw/SkinManager.h"

WidgetManager::WidgetManager() {
  if (SkinManager* skins = SkinManager::Instance()) skins->SkinChanged.Listeners.Bind(this, &WidgetManager::OnSkinChanged);
}

void WidgetManager::AddWidget(Widget* widget) {
  if (!widget || !IsMainThread()) return;
  int index = IndexOf(widget);
  // A widget added again moves to the end and is never listed twice.
  if (index >= 0) _widgets.RemoveAt(index);
  *_widgets.Add() = widget->ObjectId_Get();
}

void WidgetManager::RemoveWidget(Widget* widget) {
  if (!widget || !IsMainThread()) return;
  int index = IndexOf(widget);
  if (index >= 0) _widgets.RemoveAt(index);
}

int WidgetManager::IndexOf(Widget* widget) {
  if (!widget) return -1;
  ObjectId id = widget->ObjectId_Get();
  for (int i = 0; i < _widgets.Count_Get(); ++i)
    if (*_widgets[i] == id) return i;
  return -1;
}

void WidgetManager::UpdateSkinAll() {
  for (int i = _widgets.Count_Get() - 1; i >= 0; --i) {
    // UpdateSkin may destroy widgets and so shorten the list during the walk.
    if (i >= _widgets.Count_Get()) continue;
    Widget* widget = ObjectIndex::Find<Widget>(*_widgets[i]);
    if (widget) widget->UpdateSkin();
    else _widgets.RemoveAt(i);
  }
}
