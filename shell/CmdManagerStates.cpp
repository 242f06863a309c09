// The enabled and checked states of the commands: one run walks every command once and sets only
// the flags its rules name; a command without a rule keeps what it has. Setting an unchanged flag
// raises nothing, so a run that changes nothing repaints nothing.
#include "config/sections/GuiConfig.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/views/ListViewableManager.h"
#include "foundation/ProgramInfo.h"
#include "folders/FolderArchive.h"
#include "folders/FolderFileLocal.h"
#include "folders/ftp/FolderFtpFd.h"
#include "panels/FolderSortSettings.h"
#include "shell/CmdManager.h"

namespace {

// What the rules read, taken once per run.
struct StateInputs {
  bool list = false;
  bool otherList = false;
  IListViewable* view = nullptr;
  FolderSortSettings* sort = nullptr;
  int selected = 0;
  bool modifiable = false;
  FolderBase* focused = nullptr;
  ConfigDisplay* display = nullptr;
  ToolsCtrl* container = nullptr;
  // Of the active panel: whether there is one, its history's ends, whether its list can go up,
  // whether a folder can be made in its folder, and whether another panel is shown.
  bool panel = false;
  bool back = false;
  bool forward = false;
  bool up = false;
  bool createDir = false;
  bool otherPanel = false;
  // The active panel's navigator panes.
  bool folderNavigator = false;
  bool favoritesNavigator = false;
};

bool DisplayValue(const StateInputs& in, SectionItem<ConfigItemBool> ConfigDisplay::*item) {
  return in.display && (in.display->*item)->Value_Get();
}

// The view type each view command shows, -1 for other ids.
int ViewTypeOf(CmdType id) {
  switch (id) {
    case CmdType::FileViewList: return static_cast<int>(ListViewType::List);
    case CmdType::FileViewDetails: return static_cast<int>(ListViewType::Details);
    case CmdType::FileViewIcons: return static_cast<int>(ListViewType::Icons);
    case CmdType::FileViewTiles: return static_cast<int>(ListViewType::Tiles);
    case CmdType::FileViewThumbs: return static_cast<int>(ListViewType::Thumbs);
    default: return -1;
  }
}

// The sort type each sort command shows.
FolderSortType SortTypeOf(CmdType id) {
  static const FolderSortType types[] = {FolderSortType::Name,         FolderSortType::Ext,     FolderSortType::Time,
                                         FolderSortType::Size,         FolderSortType::Directory,
                                         FolderSortType::Unsorted,     FolderSortType::LastUsedTime,
                                         FolderSortType::OldName,      FolderSortType::NewName};
  return types[static_cast<int>(id) - static_cast<int>(CmdType::FileSortByName)];
}

void ApplyRule(Command* command, const StateInputs& in) {
  CmdType id = command->Id_Get();
  int n = static_cast<int>(id);
  FolderBase* focused = in.focused;
  auto enable = [command](bool value) { command->Enabled_Set(value); };
  auto check = [command](bool value) { command->Checked_Set(value); };
  if (n >= 2 && n <= 6) {
    enable(in.view != nullptr);
    check(in.view && in.view->ViewType_Get() == ViewTypeOf(id));
    return;
  }
  if (n >= 7 && n <= 15) {
    enable(in.sort != nullptr);
    check(in.sort && in.sort->Type_Get() == SortTypeOf(id));
    return;
  }
  if (n >= 46 && n <= 51) {
    enable(in.list);
    return;
  }
  switch (id) {
    case CmdType::FileSortAscending:
    case CmdType::FileSortDescending:
      enable(in.sort != nullptr);
      check(in.sort && in.sort->Direction_Get() ==
                           (id == CmdType::FileSortAscending ? SortDirection::Ascend : SortDirection::Descend));
      break;
    case CmdType::DuplicateTab:
      enable(in.container && in.container->ActiveTool_Get());
      break;
    // A panel's only folder tab is neither closed nor moved away: a command that would do only
    // that shows disabled.
    case CmdType::CloseTab:
      enable(in.container && in.container->CanCloseActive());
      break;
    case CmdType::CloseAllTabs:
      enable(in.container && in.container->CanCloseAllTabs());
      break;
    case CmdType::CloseAllTabsButActive:
      enable(in.container && in.container->CanCloseAllButActive());
      break;
    case CmdType::MoveTabOtherPanel:
      enable(in.container && in.container->CanMoveToOtherPanel());
      break;
    case CmdType::CopyTabOtherPanel:
      enable(in.container && in.container->ActiveTool_Get() && in.container->OtherPanel());
      break;
    case CmdType::GotoPrevDir: enable(in.back); break;
    case CmdType::GotoNextDir: enable(in.forward); break;
    case CmdType::NewDirectory: enable(in.createDir); break;
    case CmdType::FolderHotlist: enable(in.panel); break;
    case CmdType::GotoRoot:
    case CmdType::GotoUpper:
      enable(in.up);
      break;
    case CmdType::EqualFolders: enable(in.panel && in.otherPanel); break;
    case CmdType::FolderNavigator:
      enable(in.panel);
      check(in.folderNavigator);
      break;
    case CmdType::FavoritesNavigator:
      enable(in.panel);
      check(in.favoritesNavigator);
      break;
    case CmdType::DelToBin:
    case CmdType::DelDirectly:
    case CmdType::Move:
      enable(in.modifiable);
      break;
    case CmdType::Copy:
    case CmdType::Pack:
      enable((focused && FolderBase::IsArcItem(focused)) || in.modifiable);
      break;
    case CmdType::Rename:
      enable(in.selected == 1 && in.modifiable);
      break;
    case CmdType::Edit:
      // Archive entries and FTP files are edited from a copy, as they are opened.
      enable(dynamic_cast<FolderFileLocal*>(focused) || dynamic_cast<FolderArcItemFile*>(focused) ||
             dynamic_cast<FolderFtpFile*>(focused));
      break;
    case CmdType::CopyName:
    case CmdType::CopyFullName:
    case CmdType::CopyPath:
    case CmdType::CopyFolderPath:
      enable(focused != nullptr);
      break;
    case CmdType::AddNameToCmdLine:
    case CmdType::AddPathToCmdLine:
      enable(dynamic_cast<FolderFd*>(focused) != nullptr);
      break;
    case CmdType::Unpack:
      enable(dynamic_cast<FolderFd*>(focused) && FolderBase::IsArchive(focused));
      break;
    case CmdType::CompareFolders:
      enable(in.list && in.otherList);
      break;
    case CmdType::SplitFile:
    case CmdType::CombineFiles:
    case CmdType::View:
      enable(FolderBase::IsFile(focused));
      break;
    case CmdType::Homepage: {
      ProgramInfo* info = ProgramInfo::MainInstance();
      enable(info && !info->homePage.IsEmpty());
      break;
    }
    case CmdType::DrivesBar: check(DisplayValue(in, &ConfigDisplay::ShowDriveBar)); break;
    case CmdType::StatusBar: check(DisplayValue(in, &ConfigDisplay::ShowStatusBar)); break;
    case CmdType::CommandLine: check(DisplayValue(in, &ConfigDisplay::ShowCommandLine)); break;
    case CmdType::SplitHorz: check(DisplayValue(in, &ConfigDisplay::SplitHorizontal)); break;
    case CmdType::LayoutTabs: check(DisplayValue(in, &ConfigDisplay::ShowLayoutTab)); break;
    case CmdType::TabGroups: check(DisplayValue(in, &ConfigDisplay::ShowTabGroups)); break;
    default: break;
  }
}

}  // namespace

void CmdManager::UpdateStates() {
  CmdList* commands = CmdList::Instance();
  if (!commands) return;
  Targets t;
  Resolve(t);
  StateInputs in;
  in.list = t.List != nullptr;
  in.otherList = t.OtherList != nullptr;
  in.view = t.View;
  in.sort = t.Sort;
  in.container = t.Container;
  ResolvePanelStates(t, in.panel, in.back, in.forward, in.up, in.createDir);
  ResolveNavigatorStates(t, in.folderNavigator, in.favoritesNavigator);
  in.otherPanel = t.OtherPanel != nullptr;
  SelectionInputs selection;
  ResolveSelection(t, selection);
  in.focused = selection.Focused;
  in.selected = selection.Count;
  in.modifiable = selection.Modifiable;
  if (GuiConfig* config = GuiConfig::Instance()) in.display = config->Display.Get();
  for (int i = 0; i < commands->All.Count_Get(); ++i) ApplyRule(commands->All.Item_Get(i), in);
}
