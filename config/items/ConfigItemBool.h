#pragma once
// A switch: "Value" is "True" or "False"; reading takes "True" in any case as true and every other
// text as false.
#include "config/items/ConfigItemValue.h"

class ConfigItemBool : public ConfigItemValue<ConfigItemBool, bool> {
public:
  explicit ConfigItemBool(const wchar_t* name) : ConfigItemValue(name) {}

  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;
};
