/*
 * Stores one font as a settings leaf; Assign and ReadXml both go through Value_Set, so an equal
 * font raises no change.
 */
#include "settings/guiitems/ConfigItemFont.h"

ConfigItemFont::ConfigItemFont() : ConfigItem(L"FileListFont") {}

void ConfigItemFont::Value_Set(const Font& font) {
  HGDIOBJ handle = font.Handle_Get();
  // Two null handles prove nothing, as the LOGFONTs may still differ; that case is left to the
  // next test.
  if (handle && handle == _font.Handle_Get() && font.Borrowed_Get() == _font.Borrowed_Get()) return;
  if (font.LogFont_Get().Equals(_font.LogFont_Get())) return;
  _font.Assign(font);
  Changed_Commit();
}

void ConfigItemFont::Assign(const ConfigItem& other) {
  if (const ConfigItemFont* same = dynamic_cast<const ConfigItemFont*>(&other)) Value_Set(same->Value_Get());
}

void ConfigItemFont::WriteXml(XmlNode* element) {
  if (element) _font.LogFont_Get().SaveXml(element);
}

void ConfigItemFont::ReadXml(XmlNode* element) {
  if (!element) return;
  LogFont read;
  read.LoadXml(element);
  Value_Set(Font(read));
}
