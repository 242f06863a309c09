#pragma once
// Attribute helpers of settings items that store their fields as attributes: named enumerations by
// name, flags as "True", and attributes left out where they hold their default.
#include <cstdint>

#include "foundation/String.h"
#include "foundation/XmlNode.h"

namespace ConfigXml {

// The attribute set to text, or removed when keep is false.
void SetOrRemove(XmlNode* element, const wchar_t* name, bool keep, const wchar_t* text);
// The value's name from the enumeration's description text.
void SetEnum(XmlNode* element, const wchar_t* name, const wchar_t* description, uint32_t value);
// The value of an enumeration attribute; 0 when it is absent or names nothing.
uint32_t ReadEnum(const XmlNode* element, const wchar_t* name, const wchar_t* description);
// The attribute's text; empty when absent.
String ReadText(const XmlNode* element, const wchar_t* name);
// "True" without case; false when absent.
bool ReadFlag(const XmlNode* element, const wchar_t* name);
bool HasAttribute(const XmlNode* element, const wchar_t* name);

}  // namespace ConfigXml
