/*
 * Stores a switch through the attribute's boolean conversion; a missing attribute leaves the value
 * unchanged.
 */
#include "config/items/ConfigItemBool.h"

void ConfigItemBool::WriteContent(XmlNode* element) { ValueOf(element)->BoolValue_Set(Value_Get()); }

void ConfigItemBool::ReadContent(const XmlNode* element) {
  if (const XmlAttribute* a = FindValue(element)) Value_Set(a->BoolValue_Get());
}
