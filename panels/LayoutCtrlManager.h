#pragma once
// The registry of layout tabs: the active layout is the one that holds the form's active widget,
// so a layout whose tab is not selected is never active.
#include "controls/CtrlsManagerBase.h"
#include "panels/LayoutCtrl.h"

class LayoutCtrlManager : public CtrlsManagerBase<LayoutCtrl, LayoutCtrlManager> {};
