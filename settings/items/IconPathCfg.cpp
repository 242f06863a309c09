/*
 * Copies, writes and reads the two icon fields; copying and reading both go through the setters,
 * so equal values cause no change.
 */
#include "settings/items/IconPathCfg.h"

namespace {
const wchar_t* const FilePathAttribute = L"FilePath";
const wchar_t* const IconIndexAttribute = L"IconIndex";
}  // namespace

IconPathCfg::IconPathCfg() : ConfigItem(L"IconPath") {}

void IconPathCfg::Assign(const ConfigItem& other) {
  const IconPathCfg* same = dynamic_cast<const IconPathCfg*>(&other);
  if (!same) return;
  FilePath_Set(same->_filePath);
  IconIndex_Set(same->_iconIndex);
}

void IconPathCfg::WriteContent(XmlNode* element) {
  XmlNode::SetAttribute(element->attributes, FilePathAttribute, _filePath.Text());
  // SetAttribute returns the attribute, so the number can be put in through its typed setter.
  XmlNode::SetAttribute(element->attributes, IconIndexAttribute, nullptr)->IntValue_Set(_iconIndex);
}

void IconPathCfg::ReadContent(const XmlNode* element) {
  // Each attribute is optional: with only "IconIndex" present, the path keeps its old value.
  if (const XmlAttribute* a = XmlNode::FindItem(element->attributes, FilePathAttribute)) FilePath_Set(a->value);
  if (const XmlAttribute* a = XmlNode::FindItem(element->attributes, IconIndexAttribute)) IconIndex_Set(a->IntValue_Get());
}
