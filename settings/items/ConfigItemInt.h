#pragma once
// A 32-bit number: "Value" is its decimal text; reading follows wcstol (leading blanks and a sign,
// digits up to the first other character, no digits 0, beyond the 32-bit range the nearest limit).
#include "settings/items/ConfigItemValue.h"

class ConfigItemInt
    : public ConfigItemAttribute<ConfigItemInt, int, &XmlAttribute::IntValue_Get, &XmlAttribute::IntValue_Set> {
public:
  explicit ConfigItemInt(const wchar_t* name = L"MaxTabTitleLength") : ConfigItemAttribute(name) {}
};
