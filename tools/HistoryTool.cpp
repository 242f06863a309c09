#include "tools/HistoryTool.h"

#include "config/texts/LangGui.h"

HistoryTool::HistoryTool() : GuiTool(ToolTypeHistory) {
  // Empty until its lists come: it shows the window's background.
  BackgroundFill = true;
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.History.Text_Get().Text() : L"History");
}
