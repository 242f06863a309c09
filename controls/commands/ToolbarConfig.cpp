// Toolbar entries as XML: the bar's attributes and an "Items" element of "Item" children. A
// stored bar whose "Items" is missing or empty keeps the entries it has.
#include "controls/commands/ToolbarConfig.h"

#include "settings/items/ConfigXml.h"

using namespace ConfigXml;

namespace {

const wchar_t* const ItemsElement = L"Items";
const wchar_t* const ItemElement = L"Item";
const wchar_t* const IconPathElement = L"IconPath";

// None stands for a separator in this table: Refresh, None, Copy becomes a button, a separator and
// a button.
const CmdType DefaultItems[] = {
  CmdType::Refresh, CmdType::None,
  CmdType::Copy, CmdType::Move, CmdType::DelToBin, CmdType::DelDirectly, CmdType::Rename, CmdType::NewDirectory,
  CmdType::Edit, CmdType::Pack, CmdType::Unpack, CmdType::None,
  CmdType::GotoPrevDir, CmdType::GotoNextDir, CmdType::None,
  CmdType::FileViewList, CmdType::FileViewDetails, CmdType::FileViewIcons, CmdType::FileViewTiles,
  CmdType::FileViewThumbs, CmdType::None,
  CmdType::FolderNavigator, CmdType::FavoritesNavigator, CmdType::None,
  CmdType::FileSortByName, CmdType::FileSortByExt, CmdType::FileSortByTime, CmdType::FileSortBySize,
  CmdType::FileSortUnsorted, CmdType::None,
  CmdType::FileSortAscending, CmdType::FileSortDescending, CmdType::None,
  CmdType::FileBrowser, CmdType::Favorites, CmdType::History, CmdType::Search, CmdType::FolderHotlist,
};

}  // namespace

// The icon entry is created once and stays for the item's lifetime. The other methods use
// _iconPath without a null check and change its contents rather than replace it.
ToolItemConfig::ToolItemConfig() : ConfigItem(L"ToolItem") {
  _iconPath.Attach(new IconPathCfg());
  AddChild(_iconPath);
}

// Another type of item, or the item itself, is ignored. The icon is copied into this item's own
// child, so two entries don't come to share one icon object.
void ToolItemConfig::Assign(const ConfigItem& other) {
  const ToolItemConfig* source = dynamic_cast<const ToolItemConfig*>(&other);
  if (!source || source == this) return;
  CmdType_Set(source->_cmdType);
  IsSeparator_Set(source->_isSeparator);
  IsVisible_Set(source->_isVisible);
  _iconPath->Assign(*source->_iconPath);
  Params_Set(source->_params);
  Tooltip_Set(source->_tooltip);
}

// A command outranks the separator flag: with both set, CmdType is written and IsSeparator is not,
// which matches how ReadContent chooses.
void ToolItemConfig::WriteContent(XmlNode* element) {
  bool command = _cmdType != ::CmdType::None;
  if (command) SetEnum(element, L"CmdType", CmdTypeDescription, static_cast<uint32_t>(_cmdType));
  else XmlNode::RemoveItems(element->attributes, L"CmdType");
  SetOrRemove(element, L"IsSeparator", !command && _isSeparator, L"True");
  XmlNode::SetAttribute(element->attributes, L"IsVisible", _isVisible ? L"True" : L"False");
  // The element may already hold an icon from an earlier write, so that goes first. An empty path
  // writes no icon node, and its index is then not stored either.
  XmlNode::RemoveItems(element->children, IconPathElement);
  if (!_iconPath->FilePath_Get().IsEmpty()) _iconPath->WriteXml(XmlNode::AddNode(element->children, IconPathElement));
  SetOrRemove(element, L"Params", !_params.IsEmpty(), _params.Text());
  SetOrRemove(element, L"Tooltip", !_tooltip.IsEmpty(), _tooltip.Text());
}

void ToolItemConfig::ReadContent(const XmlNode* element) {
  ::CmdType id = static_cast<::CmdType>(ReadEnum(element, L"CmdType", CmdTypeDescription));
  // With both CmdType and IsSeparator present the command wins, and the flag is cleared in case
  // this item was a separator before the read.
  if (id != ::CmdType::None) {
    CmdType_Set(id);
    IsSeparator_Set(false);
  } else {
    IsSeparator_Set(ReadFlag(element, L"IsSeparator"));
  }
  // A missing attribute leaves the visibility as it was, while Params and Tooltip below are
  // assigned on every read.
  if (HasAttribute(element, L"IsVisible")) IsVisible_Set(ReadFlag(element, L"IsVisible"));
  if (XmlNode* icon = XmlNode::FindItem(element->children, IconPathElement)) {
    _iconPath->ReadXml(icon);
  } else {
    // Without this reset, an item read a second time would keep the icon of its earlier content.
    _iconPath->FilePath_Set(String());
    _iconPath->IconIndex_Set(0);
  }
  Params_Set(ReadText(element, L"Params"));
  Tooltip_Set(ReadText(element, L"Tooltip"));
}

ToolbarConfig::ToolbarConfig() : ConfigItem(L"Toolbar", 3) {
  for (CmdType id : DefaultItems) {
    // Inserting at the current count appends, so the entries keep the order of the table.
    if (id == CmdType::None) InsertSeparator(Count_Get());
    else InsertCommand(Count_Get(), id);
  }
}

// ReadContent casts a number read from XML straight to DockSide, so the range is enforced here,
// for every caller.
void ToolbarConfig::Side_Set(DockSide side) {
  if (side != DockSideLeft && side != DockSideTop && side != DockSideRight && side != DockSideBottom)
    side = DockSideTop;
  SetValue(_side, side);
}

// Compares addresses, not contents: an equal entry of another toolbar gives -1.
int ToolbarConfig::IndexOf(const ToolItemConfig* item) const {
  for (int i = 0; i < Count_Get(); ++i)
    if (Item_Get(i) == item) return i;
  return -1;
}

// The local reference ends on return. The caller gets a borrowed pointer, which the child list
// keeps alive until the entry is removed.
ToolItemConfig* ToolbarConfig::InsertItem(int index) {
  RefPtr<ToolItemConfig> item;
  item.Attach(new ToolItemConfig());
  InsertChild(index, item);
  return item.Get();
}

ToolItemConfig* ToolbarConfig::InsertCommand(int index, ::CmdType id) {
  ToolItemConfig* item = InsertItem(index);
  item->CmdType_Set(id);
  return item;
}

ToolItemConfig* ToolbarConfig::InsertSeparator(int index) {
  ToolItemConfig* item = InsertItem(index);
  item->IsSeparator_Set(true);
  return item;
}

// Entries are matched by position and overwritten in place, so a pointer to a surviving entry
// stays valid but may now describe another command.
void ToolbarConfig::Assign(const ConfigItem& other) {
  const ToolbarConfig* source = dynamic_cast<const ToolbarConfig*>(&other);
  if (!source || source == this) return;
  Side_Set(source->_side);
  Description_Set(source->_description);
  IsVisible_Set(source->_isVisible);
  // With 3 own entries and 5 in the source, three are overwritten and two appended; with 5 own and
  // 3 in the source, the last two are removed afterwards.
  for (int i = 0; i < source->Count_Get(); ++i) {
    ToolItemConfig* own = i < Count_Get() ? Item_Get(i) : InsertItem(Count_Get());
    own->Assign(*source->Item_Get(i));
  }
  while (Count_Get() > source->Count_Get()) RemoveChild(ConfigItem::Item_Get(Count_Get() - 1));
}

void ToolbarConfig::WriteContent(XmlNode* element) {
  SetEnum(element, L"Side", DockSideEnumText, static_cast<uint32_t>(_side));
  XmlNode::SetAttribute(element->attributes, L"Description", _description.Text());
  XmlNode::SetAttribute(element->attributes, L"IsVisible", _isVisible ? L"True" : L"False");
  XmlNode* items = XmlNode::FindItem(element->children, ItemsElement);
  if (!items) items = XmlNode::AddNode(element->children, ItemsElement);
  // An Items element found from an earlier write is emptied first, otherwise each write would add
  // the entries again.
  XmlNode::ClearChildren(items->children);
  for (int i = 0; i < Count_Get(); ++i) Item_Get(i)->WriteXml(XmlNode::AddNode(items->children, ItemElement));
}

void ToolbarConfig::ReadContent(const XmlNode* element) {
  // Each attribute is applied only when present, so a partial element leaves the other values as
  // they were.
  if (HasAttribute(element, L"Side")) Side_Set(static_cast<DockSide>(ReadEnum(element, L"Side", DockSideEnumText)));
  if (HasAttribute(element, L"Description")) Description_Set(ReadText(element, L"Description"));
  if (HasAttribute(element, L"IsVisible")) IsVisible_Set(ReadFlag(element, L"IsVisible"));
  const XmlNode* items = XmlNode::FindItem(element->children, ItemsElement);
  if (!items || items->children.Count_Get() == 0) return;
  // Entries are rebuilt, not matched as in Assign: pointers to the old ones no longer belong to
  // this bar. Clearing must stay below the check above, or the default entries would be lost.
  ClearChildren();
  for (int i = 0; i < items->children.Count_Get(); ++i) {
    XmlNode* child = items->children[i];
    // Children with other names are skipped, and appending at the count leaves no gap for them.
    if (child->name.Equals(ItemElement)) InsertItem(Count_Get())->ReadXml(child);
  }
}
