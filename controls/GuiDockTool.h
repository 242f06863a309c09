#pragma once
// The dockable control with the program's layout metrics from which every tool tab derives.
#include "controls/docking/InnerDockCtrl.h"
#include "gui/GuiViewStyle.h"

class GuiDockTool : public InnerDockCtrl, public GuiViewStyle {};
