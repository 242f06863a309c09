/*
 * Carries an integer to and from its attribute; without one, reading changes nothing.
 */
#include "config/items/ConfigItemInt.h"

void ConfigItemInt::WriteContent(XmlNode* element) { ValueOf(element)->IntValue_Set(Value_Get()); }

void ConfigItemInt::ReadContent(const XmlNode* element) {
  if (const XmlAttribute* a = FindValue(element)) Value_Set(a->IntValue_Get());
}
