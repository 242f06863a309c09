#pragma once
// The leaves that keep one value: a getter, a setter under the change rule (an equal value is
// neither stored, counted nor notified) and an Assign that copies only from a leaf of the same
// class. Self is the leaf class.
#include "settings/items/ConfigItem.h"

template <class Self, class V> class ConfigItemValue : public ConfigItem {
public:
  const V& Value_Get() const { return _value; }
  void Value_Set(const V& value) { SetValue(_value, value); }

  void Assign(const ConfigItem& other) override {
    if (const Self* same = dynamic_cast<const Self*>(&other)) Value_Set(same->Value_Get());
  }

protected:
  explicit ConfigItemValue(const wchar_t* name) : ConfigItem(name) {}

  // The "Value" attribute of the element, or null.
  static const XmlAttribute* FindValue(const XmlNode* element) {
    return XmlNode::FindItem(element->attributes, ValueAttribute);
  }
  // The "Value" attribute of the element, added when missing.
  static XmlAttribute* ValueOf(XmlNode* element) {
    return XmlNode::SetAttribute(element->attributes, ValueAttribute, nullptr);
  }

  static constexpr const wchar_t* ValueAttribute = L"Value";

private:
  V _value = V();
};

// A leaf whose value is the "Value" attribute in one of the attribute's typed forms: written with
// Set, read with Get when the attribute is there (an absent one leaves the value alone).
template <class Self, class V, V (XmlAttribute::*Get)() const, void (XmlAttribute::*Set)(V)>
class ConfigItemAttribute : public ConfigItemValue<Self, V> {
  typedef ConfigItemValue<Self, V> Base;

public:
  void WriteContent(XmlNode* element) override { (Base::ValueOf(element)->*Set)(this->Value_Get()); }
  void ReadContent(const XmlNode* element) override {
    if (const XmlAttribute* a = Base::FindValue(element)) this->Value_Set((a->*Get)());
  }

protected:
  explicit ConfigItemAttribute(const wchar_t* name) : Base(name) {}
};
