/*
 * Keeps the kind and width of file-list columns and moves both to and from XML. The constructor of
 * each set fixes how many columns it has, and reading later only lays stored values over those
 * columns, place by place. Values from code, from a copied column and from a file all pass through
 * Type_Set and Width_Set, so the width limits hold whatever the source.
 */
#include "config/sections/ConfigFileColumns.h"

#include "settings/texts/LangGui.h"
#include "foundation/EnumExManager.h"
#include "foundation/EnumKnownText.h"
#include "foundation/String.h"

// WriteContent and ReadContent both translate through this text, so it has to change together with
// FileColumnType. Renaming an entry makes settings stored under the old name read as if they had
// no type.
const wchar_t FileColumnTypeDescription[] =
    L"None = 0, Name = 1, Ext = 2, Directory = 3, Size = 4, Time = 5, LastUsedTime = 6, OldName = 7, NewName = 8";

namespace {
// 3 becomes 5, 5000 becomes 4096 and 80 stays as it is.
int Clamp(int width) {
  return width < ConfigFileColumn::MinWidth ? ConfigFileColumn::MinWidth
                                            : (width > ConfigFileColumn::MaxWidth ? ConfigFileColumn::MaxWidth : width);
}
}  // namespace

ConfigFileColumn::ConfigFileColumn() : ConfigItem(L"FileColumn") {}

void ConfigFileColumn::Type_Set(FileColumnType type) {
  SetValue(_type, type);
}

void ConfigFileColumn::Width_Set(int width) {
  SetValue(_width, Clamp(width));
}

String ConfigFileColumn::Title_Get() const {
  LangGui* texts = LangGui::Instance();
  if (!texts) return String();
  LangFileView& v = texts->FileView;
  switch (_type) {
    case FileColumnType::Name: return v.Name.Text_Get();
    case FileColumnType::Ext: return v.Ext.Text_Get();
    case FileColumnType::Directory: return v.Directory.Text_Get();
    case FileColumnType::Size: return v.Size.Text_Get();
    case FileColumnType::Time: return v.Time.Text_Get();
    case FileColumnType::LastUsedTime: return v.LastUsed.Text_Get();
    case FileColumnType::OldName: return v.OldName.Text_Get();
    case FileColumnType::NewName: return v.NewName.Text_Get();
    default: return String();
  }
}

// An item of another class is ignored and leaves this column as it was.
void ConfigFileColumn::Assign(const ConfigItem& other) {
  if (const ConfigFileColumn* column = dynamic_cast<const ConfigFileColumn*>(&other)) {
    Type_Set(column->Type_Get());
    Width_Set(column->Width_Get());
  }
}

void ConfigFileColumn::WriteContent(XmlNode* element) {
  String type;
  // The Type attribute is written even when no hook is installed; the text is then still empty.
  if (EnumTextHooks::ValueToText)
    EnumTextHooks::ValueToText(FileColumnTypeDescription, static_cast<uint32_t>(_type), 1, type);
  XmlNode::SetAttribute(element->attributes, L"Type", type.Text());
  XmlNode::SetAttribute(element->attributes, L"Width", IntToString(_width).Text());
}

void ConfigFileColumn::ReadContent(const XmlNode* element) {
  // A type that names no column reads as missing: the column keeps its own, for a column of no
  // kind would show no header and nothing in any row.
  const XmlAttribute* type = XmlNode::FindItem(element->attributes, L"Type");
  uint32_t value = 0;
  // A successful parse is not enough: None stands in the description with the value 0, yet must be
  // refused. Only 1 to 8 get through.
  if (type && EnumKnownTextToValue(FileColumnTypeDescription, type->value.Text(), value) &&
      value > static_cast<uint32_t>(FileColumnType::None) && value <= static_cast<uint32_t>(FileColumnType::NewName))
    Type_Set(static_cast<FileColumnType>(value));
  // Read independently of the type, so a column with a refused type still takes its width. A
  // missing width keeps the current one, and a stored 0 becomes 5.
  if (const XmlAttribute* width = XmlNode::FindItem(element->attributes, L"Width")) Width_Set(width->IntValue_Get());
}

ConfigFileColumns::ConfigFileColumns(const wchar_t* name) : ConfigItem(name) {}

ConfigFileColumn* ConfigFileColumns::AddColumn(FileColumnType type, int width) {
  ConfigFileColumn* column = new ConfigFileColumn();
  AddChild(column);
  // The child list holds its own reference, so the one from new is given up here. The set now owns
  // the column, and the returned pointer is only borrowed.
  column->ReleaseRef();
  column->Type_Set(type);
  column->Width_Set(width);
  return column;
}

// Gives the first match in display order when a kind occurs twice, and null when it does not
// occur.
ConfigFileColumn* ConfigFileColumns::Find(FileColumnType type) const {
  for (int i = 0; i < Count_Get(); ++i)
    if (ConfigFileColumn* column = dynamic_cast<ConfigFileColumn*>(Item_Get(i)))
      if (column->Type_Get() == type) return column;
  return nullptr;
}

void ConfigFileColumns::WriteContent(XmlNode* element) {
  XmlNode* columns = XmlNode::FindItem(element->children, L"Columns");
  if (!columns) columns = XmlNode::AddNode(element->children, L"Columns");
  // An element that is already there is reused, so it is emptied first; otherwise a second write
  // would append the columns again.
  XmlNode::ClearChildren(columns->children);
  for (int i = 0; i < Count_Get(); ++i)
    if (ConfigFileColumn* column = dynamic_cast<ConfigFileColumn*>(Item_Get(i)))
      column->WriteXml(XmlNode::AddNode(columns->children, L"Column"));
}

void ConfigFileColumns::ReadContent(const XmlNode* element) {
  const XmlNode* columns = XmlNode::FindItem(element->children, L"Columns");
  if (!columns) return;
  // Element i belongs to column i, and an element with another name still uses up its place.
  // Surplus elements are ignored, and columns past the last stored one keep their values.
  for (int i = 0; i < columns->children.Count_Get() && i < Count_Get(); ++i) {
    XmlNode* e = columns->children[i];
    if (!e->name.Equals(L"Column")) continue;
    if (ConfigFileColumn* column = dynamic_cast<ConfigFileColumn*>(Item_Get(i))) column->ReadXml(e);
  }
}

namespace {
using C = FileColumnType;
}  // namespace

// The order here is also the order in which stored sets are read back. Inserting Directory after
// Ext, for example, would turn a stored Name, Ext, Size, Time into Name, Ext, Size, Time, Time,
// because the fifth column would keep its default.
ConfigFileColumnsBrowser::ConfigFileColumnsBrowser() : ConfigFileColumns(L"FileColumnsBrowser") {
  for (ColumnDefault c : {ColumnDefault{C::Name, 160}, {C::Ext, 50}, {C::Size, 80}, {C::Time, 80}})
    AddColumn(c.type, c.width);
}

ConfigFileColumnsSearch::ConfigFileColumnsSearch() : ConfigFileColumns(L"FileColumnsSearch") {
  for (ColumnDefault c : {ColumnDefault{C::Name, 160}, {C::Ext, 50}, {C::Directory, 160}, {C::Size, 80}, {C::Time, 80}})
    AddColumn(c.type, c.width);
}

ConfigFileColumnsHistory::ConfigFileColumnsHistory() : ConfigFileColumns(L"FileColumnsHistory") {
  for (ColumnDefault c : {ColumnDefault{C::Name, 160}, {C::Ext, 50}, {C::LastUsedTime, 100}, {C::Directory, 160},
                          {C::Size, 80}, {C::Time, 80}})
    AddColumn(c.type, c.width);
}

ConfigFileColumnsLinks::ConfigFileColumnsLinks() : ConfigFileColumns(L"FileColumnsLinks") {
  for (ColumnDefault c : {ColumnDefault{C::Name, 160}, {C::Ext, 50}, {C::Directory, 160}, {C::Size, 80}, {C::Time, 80}})
    AddColumn(c.type, c.width);
}
