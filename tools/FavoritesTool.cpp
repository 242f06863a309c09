#include "tools/FavoritesTool.h"

#include "config/texts/LangGui.h"

FavoritesTool::FavoritesTool() : GuiTool(ToolTypeFavorites) {
  // Empty until its lists come: it shows the window's background.
  BackgroundFill = true;
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.Favorites.Text_Get().Text() : L"Favorites");
}
