#pragma once
// The ten control painters, one per kind of owner-drawn part, reached through one service.
#include "foundation/Singleton.h"
#include "gui/draw/ControlPainters.h"

class Theme : public ObjectSingleton<Theme> {
public:
  Theme() = default;

  MenuPainterVisual Menu;
  ToolbarPainterVisual Toolbar;
  ListViewPainterVisual ListView;
  RebarPainterVisual Rebar;
  TreeViewPainterVisual TreeView;
  ToolTipPainterVisual ToolTip;
  TabCtrlPainterVisual TabCtrl;
  ScrollBarPainterVisual ScrollBar;
  ButtonPainterVisual Button;
  StatusBarPainterVisual StatusBar;
};
