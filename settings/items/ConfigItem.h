#pragma once
// A node of the settings tree: an XML element name, an ordered list of children, a version of the
// item's stored form and the change counter of its VersionObject base. Leaves hold one value each.
//
// A change of a leaf counts once, raises the leaf's Changed event and posts its messengers, then
// every item above it posts its messenger for changes below it, from the root down. The tree is
// stored as one element per item: children inside an "Items" element, each named by the child;
// an item with a version writes it as "Version" and reads its element back only when the stored
// version is the same, so a changed format falls back to the defaults instead of misreading.
#include "foundation/String.h"
#include "foundation/VersionObject.h"
#include "foundation/XmlNode.h"

class ConfigItem : public VersionObject, public IXmlSerializeable {
public:
  typedef VersionObjectList<ConfigItem> ConfigItemList;

  explicit ConfigItem(const wchar_t* name);

  const String& Name_Get() const { return _name; }
  int Version_Get() const { return _version; }
  // The item whose child list holds this one; null for a root or an item taken out of its list.
  ConfigItem* Parent_Get() const { return dynamic_cast<ConfigItem*>(VersionObject::Parent_Get()); }

  int Count_Get() const { return _items.Count_Get(); }
  ConfigItem* Item_Get(int index) const { return _items.Item_Get(index); }
  ConfigItemList& Items_Get() { return _items; }
  const ConfigItemList& Items_Get() const { return _items; }
  // The first child whose name equals name exactly (ordinal, case matters); null when none.
  ConfigItem* FindChild(const wchar_t* name) const;
  // Appends item (or inserts it at index) as a child: the list takes a reference, the item's
  // parent becomes this one, and the change is passed up without counting one here.
  ConfigItem* AddChild(ConfigItem* item) { return _items.Add(item); }
  ConfigItem* InsertChild(int index, ConfigItem* item) { return _items.InsertAt(index, item); }
  void RemoveChild(ConfigItem* item) { _items.Remove(item); }
  void ClearChildren() { _items.Clear(); }

  // Copies the values of other's children into the children at the same places, as far as both
  // lists go; the lists themselves stay as they are. Leaves copy their value from a leaf of their
  // own class and ignore any other.
  virtual void Assign(const ConfigItem& other);
  // Puts the item's defaults in place through its setters.
  virtual void SetDefaults() {}
  // The item's element without the version handling: the children in "Items".
  virtual void WriteContent(XmlNode* element);
  // Reads every element inside "Items" into the child of its name; elements without a child are
  // skipped, children without an element keep their values.
  virtual void ReadContent(const XmlNode* element);

  // "Version" set (or removed for version 0), then WriteContent.
  void WriteXml(XmlNode* element) override;
  // ReadContent when the stored "Version" (0 when absent) equals the item's version.
  void ReadXml(XmlNode* element) override;

protected:
  // For kinds whose stored form has a version of its own.
  ConfigItem(const wchar_t* name, int version);

private:
  ConfigItemList _items;
  const String _name;
  const int _version;
};
