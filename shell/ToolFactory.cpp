/*
 * Maps one tool type to one newly created tool; a type without a case leaves the pointer empty, so
 * callers have to test it before use.
 */
#include "shell/ToolFactory.h"

#include "panels/FolderBrowser.h"
#include "tools/FavoritesTool.h"
#include "tools/HistoryTool.h"
#include "tools/LinksTool.h"
#include "tools/MultiRenameTool.h"
#include "tools/SearchTool.h"
#include "tools/ViewerTool.h"

RefPtr<GuiTool> CreateToolByType(uint32_t type) {
  RefPtr<GuiTool> tool;
  switch (type) {
    // Attach takes over the reference the new object starts with, so no extra release is needed
    // here.
    case ToolTypeFolderBrowser: tool.Attach(new FolderBrowser()); break;
    case ToolTypeFavorites: tool.Attach(new FavoritesTool()); break;
    case ToolTypeHistory: tool.Attach(new HistoryTool()); break;
    case ToolTypeMultiRename: tool.Attach(new MultiRenameTool()); break;
    case ToolTypeViewer: tool.Attach(new ViewerTool()); break;
    case ToolTypeLinks: tool.Attach(new LinksTool()); break;
    case ToolTypeSearch: tool.Attach(new SearchTool()); break;
    default: break;
  }
  return tool;
}
