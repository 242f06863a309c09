#pragma once
// One character of the ANSI code page (a marker shown in tab titles). "Value" holds it as one
// UTF-16 character, empty for 0; a stored text of any other length than one reads as 0.
#include "settings/items/ConfigItemValue.h"

class ConfigItemChar
    : public ConfigItemAttribute<ConfigItemChar, char, &XmlAttribute::CharValue_Get, &XmlAttribute::CharValue_Set> {
public:
  explicit ConfigItemChar(const wchar_t* name = L"TabLockMarker") : ConfigItemAttribute(name) {}
};
