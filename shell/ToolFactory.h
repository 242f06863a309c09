#pragma once
// The one place that turns a tool type into a new tool: tool tabs, docked panes and the tool-tab
// menu all create their tools here.
#include <cstdint>

#include "controls/commands/GuiTool.h"
#include "foundation/Holder.h"

// A new tool without a window, or an empty pointer for a type that names no single tool (0,
// combinations, unknown bits) or a tool that is not built yet.
RefPtr<GuiTool> CreateToolByType(uint32_t type);
