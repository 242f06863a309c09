#pragma once
// The column sets of the four kinds of file list: which columns the details view shows, in which
// order and how wide. A stored set is read by position and never adds, drops or reorders columns.
#include <cstdint>

#include "settings/items/ConfigItem.h"
#include "settings/items/EnumExDescription.h"

enum class FileColumnType : int32_t {
  None = 0, Name = 1, Ext = 2, Directory = 3, Size = 4, Time = 5, LastUsedTime = 6, OldName = 7, NewName = 8
};

extern const wchar_t FileColumnTypeDescription[];

template <> struct EnumExDescription<FileColumnType> {
  static const wchar_t* Text() { return FileColumnTypeDescription; }
  static constexpr const wchar_t* ItemName = L"Type";
};

class ConfigFileColumn : public ConfigItem {
public:
  static const int MinWidth = 5;
  static const int MaxWidth = 4096;

  ConfigFileColumn();

  FileColumnType Type_Get() const { return _type; }
  void Type_Set(FileColumnType type);
  int Width_Get() const { return _width; }
  // Kept within MinWidth to MaxWidth.
  void Width_Set(int width);
  // The title from the text tables; empty for None or without them.
  String Title_Get() const;

  void Assign(const ConfigItem& other) override;
  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;

private:
  FileColumnType _type = FileColumnType::None;
  int _width = 80;
};

class ConfigFileColumns : public ConfigItem {
public:
  ConfigFileColumn* AddColumn(FileColumnType type, int width);
  ConfigFileColumn* Find(FileColumnType type) const;

  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;

protected:
  struct ColumnDefault {
    FileColumnType type;
    int width;
  };
  // Without columns: the constructor of each set adds its own.
  explicit ConfigFileColumns(const wchar_t* name);
};

class ConfigFileColumnsBrowser : public ConfigFileColumns {
public:
  ConfigFileColumnsBrowser();
};

class ConfigFileColumnsSearch : public ConfigFileColumns {
public:
  ConfigFileColumnsSearch();
};

class ConfigFileColumnsHistory : public ConfigFileColumns {
public:
  ConfigFileColumnsHistory();
};

class ConfigFileColumnsLinks : public ConfigFileColumns {
public:
  ConfigFileColumnsLinks();
};
