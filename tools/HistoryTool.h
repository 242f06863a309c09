#pragma once
// The history pane as a tool of its type: it docks, keeps its caption and its saved place, and
// shows nothing until the history lists come.
#include "controls/commands/GuiTool.h"

class HistoryTool : public GuiTool {
public:
  HistoryTool();
};
