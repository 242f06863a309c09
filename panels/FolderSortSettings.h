#pragma once
// The sort key and direction of one folder list, saved with the list. Directories always come
// first: the flag is fixed at construction and not saved.
#include <cstdint>

#include "foundation/Holder.h"
#include "foundation/VersionObject.h"
#include "foundation/XmlNode.h"

enum class FolderSortType : uint32_t {
  Unsorted = 0,
  Name = 1,
  Ext = 2,
  Directory = 3,
  Time = 4,
  Size = 5,
  LastUsedTime = 6,
  OldName = 7,
  NewName = 8
};
enum class SortDirection : uint32_t { Ascend = 0, Descend = 1 };

extern const wchar_t FolderSortTypeDescription[];
extern const wchar_t SortDirectionDescription[];

// An attribute holding the name of an enumeration value, through the enumeration service.
void WriteEnumName(XmlNode* element, const wchar_t* attribute, const wchar_t* description, uint32_t value);
// False when the attribute is missing or the service cannot read its text.
bool ReadEnumName(XmlNode* element, const wchar_t* attribute, const wchar_t* description, uint32_t& value);

class FolderSortSettings : public VersionObject, public IXmlSerializeable {
public:
  FolderSortType Type_Get() const { return _type; }
  // An unchanged value does nothing; a new one is counted and raises Changed.
  void Type_Set(FolderSortType type) { SetValue(_type, type); }
  SortDirection Direction_Get() const { return _direction; }
  void Direction_Set(SortDirection direction) { SetValue(_direction, direction); }
  bool FoldersFirst_Get() const { return _foldersFirst; }

  // "Type" and "Direction" by name; reading takes each only when present.
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // A new record with the defaults in place of the previous one.
  static void Create(RefPtr<FolderSortSettings>& holder);

private:
  FolderSortType _type = FolderSortType::Name;
  SortDirection _direction = SortDirection::Ascend;
  bool _foldersFirst = true;
};
