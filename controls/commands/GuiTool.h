#pragma once
// The base of every tool that can stand in a tool tab: its type, its navigation lock and its XML
// form. Its caption record is the control's UserInfo: Caption is the tool's own, CaptionFixed the
// one the user gave, shown in place of Caption when not empty. A tool raises the open requests of
// its lists on its own IFolderProcessable, where the shell's folder manager hears them.
#include <cstdint>

#include "controls/GuiDockTool.h"
#include "controls/commands/FolderProcessable.h"
#include "foundation/XmlNode.h"

extern const wchar_t* const ToolTypeEnumText;
extern const wchar_t* const NavigationLockEnumText;

enum ToolType : uint32_t {
  ToolTypeNone = 0,
  ToolTypeFolderBrowser = 0x1,
  ToolTypeFavorites = 0x2,
  ToolTypeHistory = 0x4,
  ToolTypeSearch = 0x8,
  ToolTypeViewer = 0x10,
  ToolTypeMultiRename = 0x20,
  ToolTypeLinks = 0x40,
};

enum NavigationLock : uint32_t {
  NavigationLockNone = 0,
  NavigationLockNavigate = 1,
  NavigationLockSubNavigate = 2,
  NavigationLockNoNavigate = 3,
};

StringT<wchar_t> NavigationLockToText(NavigationLock lock);
StringT<wchar_t> ToolTypeToText(uint32_t type);
// 0 for an empty text or one that names no tool type.
uint32_t ToolTypeFromText(const wchar_t* text);
// True when text names a tool type of this program, None included.
bool ToolTypeKnown(const wchar_t* text);

class GuiTool : public GuiDockTool, public IXmlSerializeable, public IFolderProcessable {
public:
  explicit GuiTool(uint32_t toolType) : _toolType(toolType) {}
  ~GuiTool() override;

  // The widget itself when it is a tool, else its nearest ancestor that is one.
  static GuiTool* FromWidget(Widget* widget);

  uint32_t ToolType_Get() const { return _toolType; }
  NavigationLock NavigationLock_Get() const { return _navigationLock; }
  void NavigationLock_Set(NavigationLock lock);

  virtual bool SupportsNavigationLock() { return false; }
  // Copies the user's caption and the navigation lock; subclasses copy more.
  virtual void AssignFrom(GuiTool* other);
  virtual void OnNavigationLockChanged() {}

  // The side (1 left, 2 right), set by the container; the tool registry files the tool under it.
  void StyleValue_Set(uint32_t value) override;

  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

protected:
  // Out of the tool registry's lists, then the window and the widget's own disposal. A subclass
  // that overrides it calls it last.
  void Dispose() override;

private:
  uint32_t _toolType;
  NavigationLock _navigationLock = NavigationLockNone;
};
