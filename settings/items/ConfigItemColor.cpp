/*
 * Converts a colour to and from three hexadecimal attributes, using the index in Channels as the
 * byte number, so that table must stay in the order red, green, blue.
 */
#include "settings/items/ConfigItemColor.h"

#include <cwchar>

#include "foundation/NumberText.h"

namespace {

const wchar_t* const Channels[3] = {L"Red", L"Green", L"Blue"};

}  // namespace

void ConfigItemColor::WriteXml(XmlNode* element) {
  COLORREF color = Value_Get();
  // For example, 0x00336699 gives Red "99", Green "66" and Blue "33".
  for (int i = 0; i < 3; ++i)
    XmlNode::SetAttribute(element->attributes, Channels[i], ByteToHex(static_cast<unsigned char>(color >> (8 * i))).Text());
}

void ConfigItemColor::ReadXml(XmlNode* element) {
  COLORREF color = 0;
  for (int i = 0; i < 3; ++i) {
    const XmlAttribute* a = XmlNode::FindItem(element->attributes, Channels[i]);
    if (!a) continue;
    unsigned long channel = std::wcstoul(a->value.Text(), nullptr, 16) & 0xFF;
    color |= static_cast<COLORREF>(channel) << (8 * i);
  }
  Value_Set(color);
}
