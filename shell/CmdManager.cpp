// The dispatch: one switch over the command ids. Every command first resolves the controls it may
// act on; each branch checks its own target and does nothing without it. The branches of the file
// operations live beside their tasks' commands in files of their own.
#include "shell/CmdManager.h"

#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "controls/commands/CmdList.h"
#include "controls/FolderSelectionManager.h"
#include "controls/views/ListViewableManager.h"
#include "folders/FolderFile.h"
#include "foundation/ConfigStorage.h"
#include "foundation/FileSystem.h"
#include "foundation/ProgramPath.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderBrowserManager.h"
#include "panels/GuiToolManager.h"
#include "panels/FolderSortSettings.h"
#include "panels/FolderSortableManager.h"
#include "shell/KorvaneForm.h"
#include "services/FolderListViewManager.h"
#include "services/LastUsedHistoryManager.h"

namespace {
// The commands that switch a Display setting.
struct DisplayToggle {
  CmdType id;
  // A pointer to member, so the table can be constant and is applied to the live configuration at
  // each toggle.
  SectionItem<ConfigItemBool> ConfigDisplay::*item;
} const DisplayToggles[] = {
    {CmdType::DrivesBar, &ConfigDisplay::ShowDriveBar},     {CmdType::StatusBar, &ConfigDisplay::ShowStatusBar},
    {CmdType::CommandLine, &ConfigDisplay::ShowCommandLine}, {CmdType::SplitHorz, &ConfigDisplay::SplitHorizontal},
    {CmdType::LayoutTabs, &ConfigDisplay::ShowLayoutTab},    {CmdType::TabGroups, &ConfigDisplay::ShowTabGroups},
};

// Inverts the setting that belongs to the id; an id without a table entry changes nothing.
void ToggleDisplay(CmdType id) {
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return;
  for (const DisplayToggle& t : DisplayToggles) {
    if (t.id != id) continue;
    ConfigItemBool* item = (config->Display.Get()->*t.item).Get();
    item->Value_Set(!item->Value_Get());
  }
}

// A program named by the command's parameters runs only from a full path: a bare name is looked
// up in the Windows folder, then the system folder, never through the shell's search.
void RunProgram(const String& params) {
  if (params.IsEmpty()) return;
  FileSystem* files = FileSystem::Instance();
  String path;
  Result found;
  // The whole parameter text goes into the search for the program; RunFile is given no arguments.
  FindProgram(found, params, path);
  if (found.status != Result::StatusSuccess) {
    found.Report();
    return;
  }
  Result dropped;
  if (files) files->RunFile(dropped, path, nullptr);
}
}  // namespace

// Subscribes to the command list and to the sources whose changes can alter command states. Their
// handlers only post, so a burst of changes ends in one state run. A service that does not exist
// yet is skipped and not bound later here, so the services have to be created before this object.
// The post at the end gives menus and toolbars their first states.
CmdManager::CmdManager() : _states(this) {
  _states.Bind(this, &CmdManager::OnStatesMessenger);
  if (CmdList* list = CmdList::Instance()) list->CommandInvoked.Bind(this, &CmdManager::OnCommand);
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance()) {
    panels->ActiveChangedNow.Bind(this, &CmdManager::OnStateTrigger);
    panels->ActiveFolderChanged.Bind(this, &CmdManager::OnStateTrigger);
  }
  if (FolderSelectionManager* selection = FolderSelectionManager::Instance())
    selection->ActiveChanged.Listeners.Bind(this, &CmdManager::OnStateTrigger);
  if (FolderSelectableManager* selectable = FolderSelectableManager::Instance())
    selectable->ActiveChanged.Listeners.Bind(this, &CmdManager::OnStateTrigger);
  if (FolderSortableManager* sortable = FolderSortableManager::Instance())
    sortable->ActiveChanged.Listeners.Bind(this, &CmdManager::OnStateTrigger);
  if (ListViewableManager* views = ListViewableManager::Instance())
    views->ActiveChanged.Listeners.Bind(this, &CmdManager::OnStateTrigger);
  if (GuiToolManager* tools = GuiToolManager::Instance()) tools->ActiveChanged.Listeners.Bind(this, &CmdManager::OnStateTrigger);
  // The hook is a plain static function pointer, not a binding to this object, so the destructor
  // has to clear it separately.
  FolderFile::RunHandler = &CmdManager::OpenFile;
  if (OperTaskManager* tasks = OperTaskManager::Instance())
    tasks->TaskFinished.Bind(this, &CmdManager::OnOperTaskFinished);
  PostUpdateStates();
}

// Mirrors the constructor: a source bound there needs its Unbind here, or it would keep a handler
// on a destroyed object. Each instance is looked up again because a service may have gone first.
CmdManager::~CmdManager() {
  if (CmdList* list = CmdList::Instance()) list->CommandInvoked.Unbind(this);
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance()) {
    panels->ActiveChangedNow.Unbind(this);
    panels->ActiveFolderChanged.Unbind(this);
  }
  if (FolderSelectionManager* selection = FolderSelectionManager::Instance()) selection->ActiveChanged.Listeners.Unbind(this);
  if (FolderSelectableManager* selectable = FolderSelectableManager::Instance()) selectable->ActiveChanged.Listeners.Unbind(this);
  if (FolderSortableManager* sortable = FolderSortableManager::Instance()) sortable->ActiveChanged.Listeners.Unbind(this);
  if (ListViewableManager* views = ListViewableManager::Instance()) views->ActiveChanged.Listeners.Unbind(this);
  if (GuiToolManager* tools = GuiToolManager::Instance()) tools->ActiveChanged.Listeners.Unbind(this);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Unbind(this);
  // Cleared only while it is still this class's function; a hook set by someone else since then
  // stays.
  if (FolderFile::RunHandler == &CmdManager::OpenFile) FolderFile::RunHandler = nullptr;
  // Comes after the unbinding, so no trigger from those sources can post a new run once the
  // pending one is cancelled.
  _states.CancelPost();
}

void CmdManager::OnCommand(Object*&, CommandArgs& args) {
  if (args.Command) Execute(args.Command->Id_Get(), args);
}

void CmdManager::PostUpdateStates() { _states.Post(); }

void CmdManager::OnStatesMessenger(Object*&, EventArgs&) { UpdateStates(); }

void CmdManager::OnStateTrigger(Object*&, EventArgs&) { PostUpdateStates(); }

// Offers the id to the groups in turn. The first that knows it answers true and ends the chain,
// even when its target was missing, so the switch below sees only ids that every group declined.
// An id handled in a group therefore never reaches a case here.
void CmdManager::Execute(CmdType id, const CommandArgs& args) {
  // Resolved once, so all groups act on the same list, panel and tool.
  Targets t;
  Resolve(t);
  if (!ExecuteListCommand(id, args, t) && !ExecuteItemCommand(id, args, t) && !ExecuteToolCommand(id, args, t) &&
      !ExecutePanelCommand(id, args, t) && !ExecuteCopyMoveCommand(id, args, t) &&
      !ExecuteDeleteCommand(id, args, t) && !ExecuteDialogCommand(id, args) && !ExecuteViewerCommand(id, t)) {
    switch (id) {
      case CmdType::SaveConfig:
        SaveSettings();
        break;
      case CmdType::LoadConfig:
        if (ConfigStorage* storage = ConfigStorage::Instance()) {
          Result dropped;
          storage->Load(dropped);
        }
        break;
      case CmdType::Exit:
        if (KorvaneForm* form = KorvaneForm::MainInstance()) form->ExitCommand();
        break;
      case CmdType::DrivesBar:
      case CmdType::StatusBar:
      case CmdType::CommandLine:
      case CmdType::SplitHorz:
      case CmdType::LayoutTabs:
      case CmdType::TabGroups:
        ToggleDisplay(id);
        break;
      case CmdType::Refresh:
        if (FolderBrowsableManager* browsables = FolderBrowsableManager::Instance()) browsables->ActivateAll(args.Explicit);
        break;
      case CmdType::Execute:
        RunProgram(args.Params);
        break;
      case CmdType::ClearHistory:
        if (LastUsedHistoryManager* history = LastUsedHistoryManager::Instance()) history->Clear();
        break;
      default:
        // Dialogs, editors, tools and file operations come with their own parts of the program.
        break;
    }
  }
  // Runs for unknown ids too. Being posted, it joins any run the command's own changes have
  // already asked for.
  PostUpdateStates();
}

// Stores the mode the view has at the time of the call, so a caller that switches modes does so
// first. Without the setting, the panel or the folder nothing is stored.
void CmdManager::RememberViewType(IListViewable* view, Widget* panel, FolderBase* folder) {
  GuiConfig* config = GuiConfig::Instance();
  FolderListViewManager* memory = FolderListViewManager::Instance();
  if (!config || !memory || !panel || !folder || !config->FileView.Get()->RememberListViewType->Value_Get()) return;
  // Only the active panel's own list remembers its mode for the panel's folder; a tool's list
  // changes its mode alone.
  for (Widget* widget = dynamic_cast<Widget*>(view); widget; widget = widget->GetParent()) {
    if (widget != panel) continue;
    memory->ViewType_Set(folder, static_cast<ListViewType>(view->ViewType_Get()));
    return;
  }
}

// Stays silent on success. On failure it builds a new result whose headline names the settings
// file and puts the reasons of the failed save under it, so the user gets one message with both.
void CmdManager::SaveSettings() {
  ConfigStorage* storage = ConfigStorage::Instance();
  if (!storage) return;
  Result saved;
  storage->Save(saved);
  if (saved.status == Result::StatusSuccess) return;
  LangGui* texts = LangGui::Instance();
  // Without the language texts the bare placeholder stands in, and the message is then just the
  // file's path.
  String text = texts ? texts->Pref.SettingsNotSaved.Text_Get() : String(L"%s");
  text.ReplaceFirstS(storage->FilePath_Get().Text());
  Result report(text.Text());
  // The reasons' texts are added to the new report, since only that one is shown and the saved
  // result ends with this method.
  for (int i = 0; i < saved.reasons.Count_Get(); ++i) report.AddReason(saved.reasons[i]->text.Text());
  report.Report();
}
