/*
 * Moves one character between item and attribute; an absent attribute keeps the current value.
 */
#include "config/items/ConfigItemChar.h"

void ConfigItemChar::WriteContent(XmlNode* element) { ValueOf(element)->CharValue_Set(Value_Get()); }

void ConfigItemChar::ReadContent(const XmlNode* element) {
  if (const XmlAttribute* a = FindValue(element)) Value_Set(a->CharValue_Get());
}
