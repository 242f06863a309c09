#pragma once
// The icon of a toolbar item taken from a file: the file's path and the index of the icon in it.
#include "settings/items/ConfigItem.h"

class IconPathCfg : public ConfigItem {
public:
  IconPathCfg();

  const String& FilePath_Get() const { return _filePath; }
  // Ordinal: a path that differs only in case is a change.
  void FilePath_Set(const String& path) { SetValue(_filePath, path); }
  int IconIndex_Get() const { return _iconIndex; }
  void IconIndex_Set(int index) { SetValue(_iconIndex, index); }

  // The path, then the index, each under the change rule.
  void Assign(const ConfigItem& other) override;
  // "FilePath" (also when empty) and "IconIndex".
  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;

private:
  String _filePath;
  int _iconIndex = 0;
};
