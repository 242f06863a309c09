#pragma once
// A colour as a COLORREF (0x00BBGGRR), stored as "Red", "Green" and "Blue" of two upper-case
// hexadecimal digits each. It writes and tests no "Version": its element is its own XML form.
#include <windows.h>

#include "settings/items/ConfigItemValue.h"

class ConfigItemColor : public ConfigItemValue<ConfigItemColor, COLORREF> {
public:
  explicit ConfigItemColor(const wchar_t* name) : ConfigItemValue(name) {}

  void WriteXml(XmlNode* element) override;
  // Each present attribute is read as hexadecimal and cut to its low byte, an absent one as 0;
  // the colour is replaced even when all three are absent.
  void ReadXml(XmlNode* element) override;
};
