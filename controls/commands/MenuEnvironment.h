#pragma once
// What the menu controller asks of the layers above it, which it may not include: the selection
// of the active folder view and the tool types (file panels), the setting that chooses the folder
// popup menu's content (the GUI configuration) and the cached file-type images (the icon loader).
// Those layers register themselves here as they start; until they do, the controller works
// without them (no selection, no tool types, the configured popup menu, no file-type images).
#include <cstdint>

#include "config/items/ConfigItemBool.h"
#include "controls/commands/CmdType.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/Strings.h"
#include "gui/resources/SharedImage.h"

class FolderBase;

// The selection interface of a folder view.
class IFolderSelectable {
public:
  virtual ~IFolderSelectable() = default;
  // The distinct extensions of the file items in the view's list: the text after the last "." of
  // each name (none when a backslash follows it), in lower case, each once.
  virtual void GetFileExtensions(Strings& out) = 0;
};

class IFolderSelection {
public:
  virtual ~IFolderSelection() = default;
  // The focused item, or null.
  virtual FolderBase* FocusedItem_Get() = 0;
};

// The IFolderSelectable and the IFolderSelection of the active folder view; null when none.
class FolderSelectableManager : public ObjectSingleton<FolderSelectableManager> {
public:
  IFolderSelectable* Active_Get() const { return _active; }
  void Active_Set(IFolderSelectable* active) { _active = active; }

private:
  IFolderSelectable* _active = nullptr;
};

class FolderSelectionManager : public ObjectSingleton<FolderSelectionManager> {
public:
  IFolderSelection* Active_Get() const { return _active; }
  void Active_Set(IFolderSelection* active) { _active = active; }

private:
  IFolderSelection* _active = nullptr;
};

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

  static bool CustomPopupMenu_Get() { return !CustomPopupMenu || CustomPopupMenu->Value_Get(); }
};
