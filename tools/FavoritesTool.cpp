#include "tools/FavoritesTool.h"

#include "config/texts/LangGui.h"

FavoritesTool::FavoritesTool() : GuiTool(ToolTypeFavorites) {
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.Favorites.Text_Get().Text() : L"Favorites");
}
