#pragma once
// The toolbars of the main window: one ToolbarConfig per bar, in display order, stored as
// "Toolbar" elements straight inside the section. A new section holds the three default bars.
#include "controls/commands/ToolbarConfig.h"

class ToolbarsConfig : public ConfigItem {
public:
  ToolbarsConfig();

  ToolbarConfig* Toolbar_Get(int index) const { return static_cast<ToolbarConfig*>(Item_Get(index)); }
  int IndexOf(const ToolbarConfig* toolbar) const;
  // A new bar with the defaults of a new ToolbarConfig, appended, with the given description.
  ToolbarConfig* AddToolbar(const wchar_t* description);
  // Moves a bar to another place in the list.
  void MoveToolbar(int from, int to);
  // Replaces every bar by "File1", "File2" and "QuickLaunch".
  void SetDefaultToolbars();

  void Assign(const ConfigItem& other) override;
  void WriteContent(XmlNode* element) override;
  void ReadContent(const XmlNode* element) override;
};
