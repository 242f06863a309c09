#include "shell/ToolFactory.h"

#include "panels/FolderBrowser.h"
#include "tools/FavoritesTool.h"
#include "tools/HistoryTool.h"
#include "tools/SearchTool.h"

RefPtr<GuiTool> CreateToolByType(uint32_t type) {
  RefPtr<GuiTool> tool;
  switch (type) {
    case ToolTypeFolderBrowser: tool.Attach(new FolderBrowser()); break;
    case ToolTypeFavorites: tool.Attach(new FavoritesTool()); break;
    case ToolTypeHistory: tool.Attach(new HistoryTool()); break;
    case ToolTypeSearch: tool.Attach(new SearchTool()); break;
    // The viewer, multi-rename and links tools come with their tools; until then a saved
    // pane of those types is skipped.
    default: break;
  }
  return tool;
}
