/*
 * Saves and loads a list's sort key and direction as named attribute values. The EnumTextHooks
 * functions convert between number and name, guided by the description strings. Loading goes
 * through the setters, so a value that differs raises Changed just as a sort command's would.
 */
#include "panels/FolderSortSettings.h"

#include "foundation/EnumExManager.h"

// The numbers must match FolderSortType, since ReadXml casts what the description yields straight
// to the enumeration.
const wchar_t FolderSortTypeDescription[] =
    L"Unsorted = 0, Name = 1, Ext = 2, Directory = 3, Time = 4, Size = 5, LastUsedTime = 6, OldName = 7, NewName = 8";
const wchar_t SortDirectionDescription[] = L"Ascend = 0, Descend = 1";

void WriteEnumName(XmlNode* element, const wchar_t* attribute, const wchar_t* description, uint32_t value) {
  String text;
  // Without the hook the attribute is still written, with empty text.
  if (EnumTextHooks::ValueToText) EnumTextHooks::ValueToText(description, value, 1, text);
  XmlNode::SetAttribute(element->attributes, attribute, text.Text());
}

bool ReadEnumName(XmlNode* element, const wchar_t* attribute, const wchar_t* description, uint32_t& value) {
  const XmlAttribute* a = XmlNode::FindItem(element->attributes, attribute);
  if (!a || !EnumTextHooks::TextToValue) return false;
  return EnumTextHooks::TextToValue(description, a->value.Text(), value);
}

void FolderSortSettings::WriteXml(XmlNode* element) {
  if (!element) return;
  WriteEnumName(element, L"Type", FolderSortTypeDescription, static_cast<uint32_t>(_type));
  WriteEnumName(element, L"Direction", SortDirectionDescription, static_cast<uint32_t>(_direction));
}

void FolderSortSettings::ReadXml(XmlNode* element) {
  if (!element) return;
  // Shared by both reads and used only after a successful one, so a missing attribute leaves its
  // setting alone.
  uint32_t value = 0;
  if (ReadEnumName(element, L"Type", FolderSortTypeDescription, value)) Type_Set(static_cast<FolderSortType>(value));
  if (ReadEnumName(element, L"Direction", SortDirectionDescription, value))
    Direction_Set(static_cast<SortDirection>(value));
}

void FolderSortSettings::Create(RefPtr<FolderSortSettings>& holder) {
  RefPtr<FolderSortSettings> made;
  made.Attach(new FolderSortSettings());
  holder = made;
}
