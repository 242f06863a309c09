/*
 * Moves single fields between a settings element's attributes and their typed form. Reads look the
 * attribute up by name and turn an absent one into a neutral result instead of an error.
 */
#include "settings/items/ConfigXml.h"

#include "foundation/EnumExManager.h"

namespace ConfigXml {

void SetOrRemove(XmlNode* element, const wchar_t* name, bool keep, const wchar_t* text) {
  if (keep) XmlNode::SetAttribute(element->attributes, name, text);
  else XmlNode::RemoveItems(element->attributes, name);
}

void SetEnum(XmlNode* element, const wchar_t* name, const wchar_t* description, uint32_t value) {
  String text;
  // The name is stored, not the number: value 2 under ListViewTypeDescription is written as
  // "List".
  EnumTextHooks::ValueToText(description, value, 1, text);
  XmlNode::SetAttribute(element->attributes, name, text.Text());
}

uint32_t ReadEnum(const XmlNode* element, const wchar_t* name, const wchar_t* description) {
  const XmlAttribute* a = XmlNode::FindItem(element->attributes, name);
  uint32_t value = 0;
  // Returns a literal 0, whatever a failed conversion left in value. HasAttribute tells a missing
  // attribute from an unknown name.
  if (!a || !EnumTextHooks::TextToValue(description, a->value.Text(), value)) return 0;
  return value;
}

String ReadText(const XmlNode* element, const wchar_t* name) {
  const XmlAttribute* a = XmlNode::FindItem(element->attributes, name);
  return a ? a->value : String();
}

bool ReadFlag(const XmlNode* element, const wchar_t* name) {
  const XmlAttribute* a = XmlNode::FindItem(element->attributes, name);
  // The null test must come first, because the flag is read through the pointer.
  return a && a->BoolValue_Get();
}

bool HasAttribute(const XmlNode* element, const wchar_t* name) {
  return XmlNode::FindItem(element->attributes, name) != nullptr;
}

}  // namespace ConfigXml
