/*
 * Writes the list's font, colours and right-button selection into the shared GuiConfig settings,
 * where they stay until set again.
 */
#include "tests/shell/FileViewLookSupport.h"

#include "config/sections/GuiConfig.h"

namespace lookstest {

void SetFileViewLook(int fontHeight, COLORREF back, COLORREF text) {
  ConfigFileView& view = *GuiConfig::Instance()->FileView.Get();
  // Starts from the current font, so its face and other attributes survive; only height and weight
  // change.
  LogFont look = view.FileListFont->Value_Get().LogFont_Get();
  look.lf.lfHeight = fontHeight;
  look.lf.lfWeight = FW_NORMAL;
  view.FileListFont->Value_Set(Font(look));
  view.UseDefaultsColors->Value_Set(false);
  view.BkColor->Value_Set(back);
  view.TextColor->Value_Set(text);
}

void SetSelectWithRightButton(bool on) { GuiConfig::Instance()->FileView->SelectWithRightButton->Value_Set(on); }

}  // namespace lookstest
