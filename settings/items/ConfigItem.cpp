/*
 * Does the generic work of the settings tree: finding children, copying values and storing them as
 * XML. WriteXml and ReadXml handle the version and leave the rest to WriteContent and ReadContent,
 * which call the children's WriteXml and ReadXml in turn. Reading matches children by name, while
 * Assign pairs them by position.
 */
#include "settings/items/ConfigItem.h"

namespace {
const wchar_t* const ItemsElement = L"Items";
const wchar_t* const VersionAttribute = L"Version";
}  // namespace

ConfigItem::ConfigItem(const wchar_t* name) : ConfigItem(name, 0) {}

ConfigItem::ConfigItem(const wchar_t* name, int version) : _items(this), _name(name), _version(version) {}

ConfigItem* ConfigItem::FindChild(const wchar_t* name) const {
  for (int i = 0; i < _items.Count_Get(); ++i) {
    ConfigItem* child = _items.Item_Get(i);
    if (child->_name.Equals(name)) return child;
  }
  return nullptr;
}

void ConfigItem::Assign(const ConfigItem& other) {
  for (int i = 0; i < _items.Count_Get() && i < other._items.Count_Get(); ++i)
    _items.Item_Get(i)->Assign(*other._items.Item_Get(i));
}

void ConfigItem::WriteContent(XmlNode* element) {
  if (_items.Count_Get() == 0) {
    XmlNode::RemoveItems(element->children, ItemsElement);
    return;
  }
  XmlNode* items = XmlNode::FindItem(element->children, ItemsElement);
  if (!items) items = XmlNode::AddNode(element->children, ItemsElement);
  // An element used before is emptied first, so repeated saves do not pile up children.
  XmlNode::ClearChildren(items->children);
  for (int i = 0; i < _items.Count_Get(); ++i) {
    ConfigItem* child = _items.Item_Get(i);
    child->WriteXml(XmlNode::AddNode(items->children, child->_name.Text()));
  }
}

void ConfigItem::ReadContent(const XmlNode* element) {
  const XmlNode* items = XmlNode::FindItem(element->children, ItemsElement);
  if (!items) return;
  for (int i = 0; i < items->children.Count_Get(); ++i) {
    XmlNode* node = items->children[i];
    // A repeated element is read again into the same child: the last one wins.
    if (ConfigItem* child = FindChild(node->name.Text())) child->ReadXml(node);
  }
}

void ConfigItem::WriteXml(XmlNode* element) {
  // A leftover attribute has to go for version 0, or ReadXml would compare it with 0 and refuse
  // the element.
  if (_version != 0) XmlNode::SetAttribute(element->attributes, VersionAttribute, IntToString(_version).Text());
  else XmlNode::RemoveItems(element->attributes, VersionAttribute);
  WriteContent(element);
}

void ConfigItem::ReadXml(XmlNode* element) {
  const XmlAttribute* stored = XmlNode::FindItem(element->attributes, VersionAttribute);
  // An item of version 2 ignores an element marked 1 or not marked at all, together with
  // everything below it.
  if ((stored ? stored->IntValue_Get() : 0) == _version) ReadContent(element);
}
