#pragma once
// A font setting: a Font (its LOGFONT and a shared handle), stored in the LogFont's XML form. Like
// the colour it writes and tests no "Version": its element is its own XML form.
#include "settings/items/ConfigItem.h"
#include "gui/draw/Font.h"

class ConfigItemFont : public ConfigItem {
public:
  // The element is "FileListFont"; the font starts all zero, without a handle.
  ConfigItemFont();

  const Font& Value_Get() const { return _font; }
  // Nothing when both hold the same handle the same way or their LOGFONTs are equal; else the
  // font is taken over (its handle shared), counted and notified.
  void Value_Set(const Font& font);

  void Assign(const ConfigItem& other) override;
  void WriteXml(XmlNode* element) override;
  // Reads into a fresh all-zero LOGFONT, so what the element lacks is not taken from before.
  void ReadXml(XmlNode* element) override;

private:
  Font _font;
};
