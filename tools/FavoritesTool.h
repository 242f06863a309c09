#pragma once
// The favourites pane as a tool of its type: it docks, keeps its caption and its saved place, and
// shows nothing until the favourites model comes.
#include "controls/commands/GuiTool.h"

class FavoritesTool : public GuiTool {
public:
  FavoritesTool();
};
