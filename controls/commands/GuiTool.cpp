/*
 * Gives tools their shared state handling: tool types and navigation locks are turned into names
 * and back through two text tables, and the lock and captions are saved to and restored from XML
 * attributes. Reading and copying both pass through NavigationLock_Set, so a subclass is notified
 * only when the lock really changes. While a tool registry is present, it hears of each side
 * change and of the disposal.
 */
#include "controls/commands/GuiTool.h"

#include "controls/commands/ToolsEnvironment.h"
#include "foundation/EnumExManager.h"

const wchar_t* const ToolTypeEnumText =
    L"None = 0, FolderBrowser = 0x1, Favorites = 0x2, History = 0x4, Search = 0x8, Viewer = 0x10, "
    L"MultiRename = 0x20, Links = 0x40";
const wchar_t* const NavigationLockEnumText = L"None = 0, Navigate = 1, SubNavigate = 2, NoNavigate = 3";

namespace {

// A name of the table only: numbers and unknown names give false.
bool NameToValue(const wchar_t* table, const wchar_t* text, uint32_t& value) {
  if (!text || !*text || !EnumTextHooks::TextToValue) return false;
  uint32_t parsed = 0;
  if (!EnumTextHooks::TextToValue(table, text, parsed)) return false;
  // The parsed value is turned back into text and must give the same name. If the hook reads "2"
  // as 2, the way back gives "SubNavigate", which differs, so the number is refused.
  StringT<wchar_t> back;
  if (!EnumTextHooks::ValueToText || !EnumTextHooks::ValueToText(table, parsed, 0, back) || !back.Equals(text))
    return false;
  value = parsed;
  return true;
}

StringT<wchar_t> ValueToName(const wchar_t* table, uint32_t value) {
  StringT<wchar_t> text;
  if (EnumTextHooks::ValueToText) EnumTextHooks::ValueToText(table, value, 0, text);
  return text;
}

const wchar_t* Attribute(XmlNode* element, const wchar_t* name) {
  XmlAttribute* a = XmlNode::FindItem(element->attributes, name);
  return a ? a->value.Text() : nullptr;
}

}  // namespace

StringT<wchar_t> NavigationLockToText(NavigationLock lock) { return ValueToName(NavigationLockEnumText, lock); }
StringT<wchar_t> ToolTypeToText(uint32_t type) { return ValueToName(ToolTypeEnumText, type); }

uint32_t ToolTypeFromText(const wchar_t* text) {
  uint32_t value = 0;
  return NameToValue(ToolTypeEnumText, text, value) ? value : 0;
}

bool ToolTypeKnown(const wchar_t* text) {
  uint32_t value = 0;
  return NameToValue(ToolTypeEnumText, text, value);
}

// The subclass part is already destroyed here, so a virtual call made from this point cannot reach
// a subclass's Dispose.
GuiTool::~GuiTool() { DisposeOnce(); }

void GuiTool::Dispose() {
  if (IGuiToolLists* lists = ToolsEnvironment::ToolLists) lists->RemoveTool(this);
  GuiDockTool::Dispose();
}

void GuiTool::StyleValue_Set(uint32_t value) {
  // The base stores the side first, so the registry is called only after the change.
  GuiDockTool::StyleValue_Set(value);
  if (IGuiToolLists* lists = ToolsEnvironment::ToolLists) lists->ToolSideChanged(this);
}

GuiTool* GuiTool::FromWidget(Widget* widget) {
  for (Widget* w = widget; w; w = w->GetParent())
    if (GuiTool* tool = dynamic_cast<GuiTool*>(w)) return tool;
  return nullptr;
}

void GuiTool::NavigationLock_Set(NavigationLock lock) {
  if (lock == _navigationLock) return;
  _navigationLock = lock;
  OnNavigationLockChanged();
}

void GuiTool::AssignFrom(GuiTool* other) {
  if (!other || other == this) return;
  // Only the fixed caption is copied; the tool's own Caption stays as it was.
  UserInfo->CaptionFixed_Set(other->UserInfo->CaptionFixed_Get().Text());
  NavigationLock_Set(other->NavigationLock_Get());
}

void GuiTool::WriteXml(XmlNode* element) {
  if (!element) return;
  // The element may be the one read at start: an attribute with nothing to say goes, or the old
  // lock and fixed caption would come back with the next start.
  if (_navigationLock != NavigationLockNone)
    XmlNode::SetAttribute(element->attributes, L"NavigationLock", NavigationLockToText(_navigationLock).Text());
  else
    XmlNode::RemoveItem(element->attributes, L"NavigationLock");
  XmlNode::SetAttribute(element->attributes, L"Caption", UserInfo->Caption_Get().Text());
  if (!UserInfo->CaptionFixed_Get().IsEmpty())
    XmlNode::SetAttribute(element->attributes, L"CaptionFixed", UserInfo->CaptionFixed_Get().Text());
  else
    XmlNode::RemoveItem(element->attributes, L"CaptionFixed");
}

void GuiTool::ReadXml(XmlNode* element) {
  if (!element) return;
  uint32_t lock = NavigationLockNone;
  // A missing or unknown lock resets the tool to None, whereas a missing caption attribute below
  // leaves the present caption alone.
  if (!NameToValue(NavigationLockEnumText, Attribute(element, L"NavigationLock"), lock)) lock = NavigationLockNone;
  NavigationLock_Set(static_cast<NavigationLock>(lock));
  if (const wchar_t* caption = Attribute(element, L"Caption")) UserInfo->Caption_Set(caption);
  if (const wchar_t* fixed = Attribute(element, L"CaptionFixed")) UserInfo->CaptionFixed_Set(fixed);
}
