#pragma once
// What the tool tabs ask of the layers above them, which they may not include: the tool factory
// and the tab menu (the shell), the registries of tools and of tool containers, the layout that
// holds the two panels, and a folder browser's current folder (the file panels). Those layers
// register or implement these as they start; until they do, a container makes no tools, shows no
// tab menu and tells no registry.
#include <cstdint>

class FolderBase;
class GuiTool;
class ToolsCtrl;

// The lists of every tool and of the tools of each side.
class IGuiToolLists {
public:
  virtual ~IGuiToolLists() = default;
  // The tool's side changed: filed under the left (1) or right (2) list.
  virtual void ToolSideChanged(GuiTool* tool) = 0;
  // The tool is going: out of the side lists and the list of all tools; the registry posts its
  // update when the tool was among all tools.
  virtual void RemoveTool(GuiTool* tool) = 0;
};

// The list of tool containers, each entered when its window is made and taken out when disposed.
class IToolsCtrlList {
public:
  virtual ~IToolsCtrlList() = default;
  virtual void AddToolsCtrl(ToolsCtrl* tools) = 0;
  virtual void RemoveToolsCtrl(ToolsCtrl* tools) = 0;
  // The container that holds the focus; null when none does.
  virtual ToolsCtrl* ActiveToolsCtrl_Get() { return nullptr; }
};

// The layout control whose halves hold the two panels: the current container of a side.
class IToolsLayout {
public:
  virtual ~IToolsLayout() = default;
  // side 1: the left half's current container, 2: the right half's; null when none.
  virtual ToolsCtrl* CurrentToolsCtrl_Get(uint32_t side) = 0;
};

// A folder browser's current folder and opening a folder in it.
class IFolderBrowserTool {
public:
  virtual ~IFolderBrowserTool() = default;
  virtual FolderBase* CurrentFolder_Get() = 0;
  virtual void OpenFolder(FolderBase* folder) = 0;
};

// The Tool Tabs settings as the containers read them.
struct ToolTabsOptions {
  bool LimitTitle = false;
  int MaxTitle = 0;
  bool CloseOnDoubleClick = false;
  bool MultiLine = false;
};

struct ToolsEnvironment {
  // A new tool of the type (the caller takes its creation reference), null for a type it does
  // not make.
  static inline GuiTool* (*CreateToolByType)(uint32_t type) = nullptr;
  // Shows the tab menu for the tool of the container at the cursor and carries out the choice.
  static inline void (*TrackToolMenu)(ToolsCtrl* tools, GuiTool* tool) = nullptr;
  static inline IGuiToolLists* ToolLists = nullptr;
  static inline IToolsCtrlList* ToolsCtrls = nullptr;
  // Fills the Tool Tabs settings; without it the defaults above hold.
  static inline void (*ReadTabOptions)(ToolTabsOptions& out) = nullptr;
};
