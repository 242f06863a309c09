/*
 * Stores a changed flag, repaints the widget and passes the flag to child widgets that carry a
 * style.
 */
#include "gui/GuiViewStyle.h"

#include "gui/Widget.h"

void GuiViewStyle::StyleFlag_Set(bool flag) {
  if (flag == _styleFlag) return;
  _styleFlag = flag;
  Widget* widget = dynamic_cast<Widget*>(this);
  if (!widget) return;
  widget->Invalidate();
  WidgetList& children = widget->Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i)
    if (GuiViewStyle* style = dynamic_cast<GuiViewStyle*>(children[i])) style->StyleFlag_Set(flag);
}
