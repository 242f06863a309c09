#pragma once
// A section whose own items come with a later part of the program: it keeps the element as the
// file held it and writes it back unchanged, so nothing the user saved is lost meanwhile.
#include "config/items/ConfigItem.h"
#include "foundation/Holder.h"

class ConfigKeptSection : public ConfigItem {
public:
  explicit ConfigKeptSection(const wchar_t* name) : ConfigItem(name) {}

  void Assign(const ConfigItem& other) override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

private:
  RefPtr<XmlNode> _kept;
};
