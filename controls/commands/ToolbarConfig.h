/*
 * Keeps toolbar settings as a tree: a ToolbarConfig holds an ordered list of ToolItemConfig
 * children, and each of these holds one icon child. Simple values change through setters that hand
 * over to SetValue, and Assign and ReadContent use the same setters. Assign copies a whole tree in
 * place, while WriteContent and ReadContent carry it to and from XML, each level handling its own
 * children.
 */
#pragma once
// The configuration of one toolbar: its frame side, description, visibility and entries (a
// command, a separator, or a program or folder to run with Execute).
#include "settings/items/ConfigItem.h"
#include "settings/items/IconPathCfg.h"
#include "controls/commands/CmdType.h"
#include "foundation/Holder.h"
#include "gui/draw/RectSides.h"

// The kind of an entry follows from its values: a CmdType other than None makes it a command, else
// _isSeparator decides. The setters don't keep the two exclusive; writing and reading settle it.
class ToolItemConfig : public ConfigItem {
public:
  ToolItemConfig();

  ::CmdType CmdType_Get() const { return _cmdType; }
  bool IsSeparator_Get() const { return _isSeparator; }
  bool IsVisible_Get() const { return _isVisible; }
  const String& Params_Get() const { return _params; }
  const String& Tooltip_Get() const { return _tooltip; }
  IconPathCfg* IconPath_Get() const { return _iconPath.Get(); }

  void CmdType_Set(::CmdType id) { SetValue(_cmdType, id); }
  void IsSeparator_Set(bool isSeparator) { SetValue(_isSeparator, isSeparator); }
  void IsVisible_Set(bool isVisible) { SetValue(_isVisible, isVisible); }
  void Params_Set(const String& params) { SetValue(_params, params); }
  void Tooltip_Set(const String& tooltip) { SetValue(_tooltip, tooltip); }

  void Assign(const ConfigItem& other) override;
  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;

private:
  ::CmdType _cmdType = ::CmdType::None;
  bool _isSeparator = false;
  bool _isVisible = true;
  // Set in the constructor and also added as a child, so both refer to the same object.
  RefPtr<IconPathCfg> _iconPath;
  String _params;
  String _tooltip;
};

class ToolbarConfig : public ConfigItem {
public:
  // With the default entries.
  ToolbarConfig();

  DockSide Side_Get() const { return _side; }
  // Left, Top, Right or Bottom; any other value becomes Top.
  void Side_Set(DockSide side);
  const String& Description_Get() const { return _description; }
  void Description_Set(const String& description) { SetValue(_description, description); }
  bool IsVisible_Get() const { return _isVisible; }
  void IsVisible_Set(bool isVisible) { SetValue(_isVisible, isVisible); }

  // The cast is unchecked, so every child must be a ToolItemConfig, the type InsertItem creates.
  ToolItemConfig* Item_Get(int index) const { return static_cast<ToolItemConfig*>(ConfigItem::Item_Get(index)); }
  int IndexOf(const ToolItemConfig* item) const;
  ToolItemConfig* InsertItem(int index);
  ToolItemConfig* InsertCommand(int index, ::CmdType id);
  ToolItemConfig* InsertSeparator(int index);

  void Assign(const ConfigItem& other) override;
  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;

private:
  DockSide _side = DockSideTop;
  String _description;
  bool _isVisible = true;
};
