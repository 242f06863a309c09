#pragma once
// A switch: "Value" is "True" or "False"; reading takes "True" in any case as true and every other
// text as false.
#include "settings/items/ConfigItemValue.h"

class ConfigItemBool
    : public ConfigItemAttribute<ConfigItemBool, bool, &XmlAttribute::BoolValue_Get, &XmlAttribute::BoolValue_Set> {
public:
  explicit ConfigItemBool(const wchar_t* name) : ConfigItemAttribute(name) {}
};
