/*
 * Builds, reorders, copies and stores the list of toolbars, with the child list as its only state.
 * New bars enter through AddToolbar, which keeps the unchecked cast in Toolbar_Get valid. Reading
 * discards the present bars and makes new ones, while assigning overwrites them in place.
 */
#include "config/sections/ToolbarsConfig.h"

namespace {

const wchar_t* const ToolbarElement = L"Toolbar";

// A toolbar's default entries: None stands for a separator.
const CmdType File1[] = {
  CmdType::Refresh, CmdType::None, CmdType::Copy, CmdType::Move, CmdType::DelToBin, CmdType::DelDirectly,
  CmdType::Rename, CmdType::NewDirectory, CmdType::Edit, CmdType::Pack, CmdType::Unpack, CmdType::None,
  CmdType::GotoPrevDir, CmdType::GotoNextDir,
};
const CmdType File2[] = {
  CmdType::FileViewList, CmdType::FileViewDetails, CmdType::FileViewIcons, CmdType::FileViewTiles,
  CmdType::FileViewThumbs, CmdType::None, CmdType::FolderNavigator, CmdType::FavoritesNavigator, CmdType::None,
  CmdType::FileSortByName, CmdType::FileSortByExt, CmdType::FileSortByTime, CmdType::FileSortBySize,
  CmdType::FileSortUnsorted, CmdType::None, CmdType::FileSortAscending, CmdType::FileSortDescending, CmdType::None,
  CmdType::FileBrowser, CmdType::Favorites, CmdType::History, CmdType::Search, CmdType::FolderHotlist,
};
const wchar_t* const QuickLaunch[] = {L"Notepad.exe", L"cmd.exe", L"regedit.exe"};

// Appends to what the bar already holds, so the bar must be emptied first. File1 gives 14 entries
// with separators at places 1 and 11, counted from 0.
template <size_t N> void Fill(ToolbarConfig* bar, const CmdType (&ids)[N]) {
  for (CmdType id : ids) {
    if (id == CmdType::None) bar->InsertSeparator(bar->Count_Get());
    else bar->InsertCommand(bar->Count_Get(), id);
  }
}

}  // namespace

ToolbarsConfig::ToolbarsConfig() : ConfigItem(L"Toolbars", 7) { SetDefaultToolbars(); }

int ToolbarsConfig::IndexOf(const ToolbarConfig* toolbar) const {
  for (int i = 0; i < Count_Get(); ++i)
    if (Item_Get(i) == toolbar) return i;
  return -1;
}

ToolbarConfig* ToolbarsConfig::AddToolbar(const wchar_t* description) {
  RefPtr<ToolbarConfig> bar;
  // Attach takes over the reference from new. When bar goes out of scope the child list keeps the
  // toolbar alive, and the caller gets a borrowed pointer.
  bar.Attach(new ToolbarConfig());
  AddChild(bar);
  bar->Description_Set(String(description));
  return bar.Get();
}

void ToolbarsConfig::MoveToolbar(int from, int to) {
  // The target is the place after removal: moving 0 to 2 in A, B, C gives B, C, A. Equal or
  // invalid places change nothing.
  if (from == to || from < 0 || from >= Count_Get() || to < 0 || to >= Count_Get()) return;
  // Holds the bar while it is in no list; RemoveChild could otherwise destroy it.
  RefPtr<ConfigItem> bar(Item_Get(from));
  RemoveChild(bar);
  InsertChild(to, bar);
}

void ToolbarsConfig::SetDefaultToolbars() {
  ClearChildren();
  ToolbarConfig* bar = AddToolbar(L"File1");
  // Clears whatever entries a new ToolbarConfig brings along, so that only those of the table
  // remain.
  bar->ClearChildren();
  Fill(bar, File1);
  bar = AddToolbar(L"File2");
  bar->ClearChildren();
  Fill(bar, File2);
  bar = AddToolbar(L"QuickLaunch");
  bar->ClearChildren();
  for (const wchar_t* program : QuickLaunch) bar->InsertCommand(bar->Count_Get(), CmdType::Execute)->Params_Set(String(program));
}

void ToolbarsConfig::Assign(const ConfigItem& other) {
  const ToolbarsConfig* source = dynamic_cast<const ToolbarsConfig*>(&other);
  if (!source || source == this) return;
  // Bars are matched by place, so existing bar objects survive and only their content changes.
  // With three bars here and two in the source, the first two are overwritten and the third is
  // removed below.
  for (int i = 0; i < source->Count_Get(); ++i) {
    ToolbarConfig* own = i < Count_Get() ? Toolbar_Get(i) : AddToolbar(L"");
    own->Assign(*source->Toolbar_Get(i));
  }
  while (Count_Get() > source->Count_Get()) RemoveChild(Item_Get(Count_Get() - 1));
}

void ToolbarsConfig::WriteContent(XmlNode* element) {
  XmlNode::ClearChildren(element->children);
  for (int i = 0; i < Count_Get(); ++i) Toolbar_Get(i)->WriteXml(XmlNode::AddNode(element->children, ToolbarElement));
}

void ToolbarsConfig::ReadContent(const XmlNode* element) {
  // The stored list replaces the default bars entirely, so a section without Toolbar elements
  // leaves no bars.
  ClearChildren();
  for (int i = 0; i < element->children.Count_Get(); ++i) {
    XmlNode* child = element->children[i];
    if (child->name.Equals(ToolbarElement)) AddToolbar(L"")->ReadXml(child);
  }
}
