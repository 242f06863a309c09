#include "shell/ToolFactory.h"

#include "tools/FavoritesTool.h"
#include "tools/HistoryTool.h"

RefPtr<GuiTool> CreateToolByType(uint32_t type) {
  RefPtr<GuiTool> tool;
  switch (type) {
    case ToolTypeFavorites: tool.Attach(new FavoritesTool()); break;
    case ToolTypeHistory: tool.Attach(new HistoryTool()); break;
    // The folder browser, search, viewer, multi-rename and links tools come with their panels
    // and tools; until then a saved pane of those types is skipped.
    default: break;
  }
  return tool;
}
