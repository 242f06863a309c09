#pragma once
// A value of an enumeration, stored as its name in "Value". Reading accepts a name, names joined
// by "|", or a number; any other text gives 0. A value that no name carries is written as "0x"
// and its hexadecimal digits, so that it reads back unchanged.
#include <cstdint>

#include "settings/items/ConfigItemValue.h"
#include "settings/items/EnumExDescription.h"
#include "foundation/EnumExManager.h"

template <class E> class ConfigItemEnumEx : public ConfigItemValue<ConfigItemEnumEx<E>, E> {
  typedef ConfigItemValue<ConfigItemEnumEx<E>, E> Base;

public:
  explicit ConfigItemEnumEx(const wchar_t* name = EnumExDescription<E>::ItemName) : Base(name) {}

  void WriteContent(XmlNode* element) override {
    String text;
    if (EnumTextHooks::ValueToText)
      EnumTextHooks::ValueToText(EnumExDescription<E>::Text(), static_cast<uint32_t>(this->Value_Get()), 1, text);
    Base::ValueOf(element)->Value_Set(text);
  }

  void ReadContent(const XmlNode* element) override {
    const XmlAttribute* a = Base::FindValue(element);
    if (!a) return;
    uint32_t value = 0;
    if (!EnumTextHooks::TextToValue || !EnumTextHooks::TextToValue(EnumExDescription<E>::Text(), a->value.Text(), value))
      value = 0;
    this->Value_Set(static_cast<E>(value));
  }
};
