#pragma once
// What the menu controller asks of the layers above it, which it may not include: the tool types
// (file panels), the setting that chooses the folder popup menu's content (the GUI configuration)
// and the cached file-type images (the icon loader). Those layers register themselves here as they
// start; until they do, the controller works without them (no tool types, the configured popup
// menu, no file-type images). The active folder view's selection comes from its registries.
#include <cstdint>

#include "settings/items/ConfigItemBool.h"
#include "controls/FolderSelectionManager.h"
#include "controls/commands/CmdType.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/Strings.h"
#include "gui/resources/SharedImage.h"

// The tool types that can be opened as tabs, in order, each with the command that stands for it.
class IGuiToolTypes {
public:
  struct ToolTypeInfo {
    uint32_t ToolType;
    CmdType Command;
  };
  virtual ~IGuiToolTypes() = default;
  virtual int ToolTypeCount_Get() = 0;
  virtual ToolTypeInfo ToolType_Get(int index) = 0;
};

struct MenuEnvironment {
  // FileView "CustomPopupMenu": the configured popup menu when on, the shell's menu when off.
  static inline const ConfigItemBool* CustomPopupMenu = nullptr;
  static inline IGuiToolTypes* ToolTypes = nullptr;
  // The cached image of a file type by extension; null while it is not extracted yet.
  static inline const SharedImage* (*CachedFileTypeImage)(const String& extension, bool small) = nullptr;
  // The window that owns the shell's commands (the main window).
  static inline HWND CommandWindow = nullptr;
  // The context menu of folder items, which the shell sets when it makes it: for the focused item
  // of a list's or tree's selection, and for one folder (a favourite). Null: no menu.
  static inline void (*ShowFolderMenuForItem)(IFolderSelection* selection) = nullptr;
  static inline void (*ShowFolderMenuForFolder)(FolderBase* folder) = nullptr;

  static bool CustomPopupMenu_Get() { return !CustomPopupMenu || CustomPopupMenu->Value_Get(); }
};
