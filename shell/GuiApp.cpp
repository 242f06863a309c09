/*
 * Sets up the GUI services and connects them with the shell. The constructor only registers a
 * named factory for each service; Init installs the static hooks through which other layers reach
 * the shell and then has the slots create the services. Exit goes the other way, releasing the
 * services first and taking the hooks out afterwards. The hooks are plain function pointers that
 * look up the main form, the configuration or a manager at the moment of the call, and most of
 * them cope with its absence.
 */
#include "shell/GuiApp.h"

#include "config/dialogs/GuiProgressManager.h"
#include "config/dialogs/ShowMessageBox.h"
#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "controls/commands/MenuConfigManager.h"
#include "controls/commands/MenuEnvironment.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/ConfigStorage.h"
#include "gui/Dialog.h"
#include "gui/resources/GuiResourceManager.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderBrowserManager.h"
#include "panels/FolderSortableManager.h"
#include "panels/GuiToolManager.h"
#include "panels/LayoutCtrlManager.h"
#include "operations/OperTaskManager.h"
#include "shell/CmdManager.h"
#include "shell/FolderPopupMenu.h"
#include "shell/GuiFolderManager.h"
#include "shell/KorvaneForm.h"
#include "tools/FavoritesTree.h"
#include "services/FavoritesManager.h"
#include "services/FolderHotlistManager.h"
#include "services/FolderListViewManager.h"
#include "services/MulRenManager.h"
#include "services/TipsManager.h"
#include "services/LastUsedHistoryManager.h"
#include "services/RecentEntryHistory.h"
#include "shell/ResultManager.h"
#include "shell/ToolFactory.h"
#include "shell/ToolPopupMenu.h"
#include "tools/FolderHotlistPopup.h"
#include "shell/ToolsCtrlManager.h"

// No service is made here, so the factories may rely on things that are ready only by the time
// Init runs. The order of the entries matters: some constructors look up services registered
// further up, and skip their wiring silently when these are absent.
GuiApp::GuiApp() {
  using S = ServiceSlots;
  _slots.Add(L"LangGui", S::Of<LangGui>());
  _slots.Add(L"GuiResourceManager", S::Of<GuiResourceManager>());
  _slots.Add(L"ResultManager", S::Of<ResultManager>());
  _slots.Add(L"FileImageLoader", S::Of<FileImageLoader>());
  _slots.Add(L"GuiImageManager", S::Of<GuiImageManager>());
  _slots.Add(L"FolderSelectionManager", S::Of<FolderSelectionManager>());
  _slots.Add(L"FolderSelectableManager", S::Of<FolderSelectableManager>());
  _slots.Add(L"FolderBrowserManager", S::Of<FolderBrowserManager>());
  _slots.Add(L"MenuConfigManager", S::Of<MenuConfigManager>());
  _slots.Add(L"GuiConfig", S::Of<GuiConfig>());
  // A factory of its own, because making the manager also wires the main form to the task list, in
  // both directions.
  _slots.Add(L"OperTaskManager", []() -> HeapedObjectBase* {
    auto* manager = new OperTaskManager();
    // Closing, Exit and log-off wait for the running tasks; a task starts with the window in front.
    KorvaneForm::HasRunningTasks = [] {
      // Looked up at each call: once the manager is gone the answer is false, and closing is not
      // held up.
      OperTaskManager* tasks = OperTaskManager::Instance();
      return tasks && tasks->RunningCount_Get() > 0;
    };
    OperTaskManager::BringMainToFront = [] {
      if (KorvaneForm* form = KorvaneForm::MainInstance()) form->ActivateFromOtherInstance();
    };
    return manager;
  });
  _slots.Add(L"FolderSortableManager", S::Of<FolderSortableManager>());
  _slots.Add(L"GuiToolManager", S::Of<GuiToolManager>());
  _slots.Add(L"CmdManager", S::Of<CmdManager>());
  // Has to come after OperTaskManager: its constructor binds to TaskFinished there, and without
  // the manager finished tasks would no longer refresh the panels.
  _slots.Add(L"GuiFolderManager", S::Of<GuiFolderManager>());
  // The lambda keeps this and asks for the program info only when it runs, not while the
  // application object is still being constructed.
  _slots.Add(L"ConfigStorage", [this]() -> HeapedObjectBase* {
    auto* storage = new ConfigStorage(ProgramInfo_Get()->productName.Text());
    // The site book is made before the storage, with the application services: it takes its
    // section here. The storage holds it weakly, so the book may go first at exit.
    storage->Section_Set(L"Ftp", FtpManager::Instance());
    return storage;
  });
  // Has to come after GuiConfig, from which its constructor takes the custom popup menu setting.
  _slots.Add(L"FolderPopupMenu", S::Of<FolderPopupMenu>());
  _slots.Add(L"FolderBrowsableManager", S::Of<FolderBrowsableManager>());
  _slots.Add(L"ToolsCtrlManager", S::Of<ToolsCtrlManager>());
  _slots.Add(L"LayoutCtrlManager", S::Of<LayoutCtrlManager>());
  _slots.Add(L"SearchInHistory", S::Of<SearchInHistory>());
  _slots.Add(L"SearchTextHistory", S::Of<SearchTextHistory>());
  _slots.Add(L"FileNameFilterHistory", S::Of<FileNameFilterHistory>());
  _slots.Add(L"FavoritesManager", S::Of<FavoritesManager>());
  _slots.Add(L"FolderHotlistManager", S::Of<FolderHotlistManager>());
  _slots.Add(L"LastUsedHistoryManager", S::Of<LastUsedHistoryManager>());
  _slots.Add(L"ThumbnailManager", S::Of<ThumbnailManager>());
  _slots.Add(L"TipsManager", S::Of<TipsManager>());
  _slots.Add(L"GuiProgressManager", S::Of<GuiProgressManager>());
  _slots.Add(L"MulRenManager", S::Of<MulRenManager>());
  _slots.Add(L"FolderListViewManager", S::Of<FolderListViewManager>());
}

// If Exit was already called, it runs again here; the hook comparisons then find null and change
// nothing.
GuiApp::~GuiApp() { Exit(); }

namespace {

// The tool tabs make their tools and show their menus through the shell.
GuiTool* MakeTool(uint32_t type) {
  // The hook returns a raw pointer, so the caller receives a reference of its own and has to
  // release it. Without the AddRef, the local RefPtr would drop its reference on return and could
  // take the tool with it. An unknown type that yields no tool gives null.
  RefPtr<GuiTool> tool = CreateToolByType(type);
  GuiTool* made = tool.Get();
  if (made) made->AddRef();
  return made;
}

void TrackToolMenu(ToolsCtrl* tools, GuiTool* tool) { ToolPopupMenu::Track(tools, tool); }

// The same form is returned twice because the hooks differ in type: message boxes and dialogs want
// a Window, the tips a Widget. Both give null while there is no main form.
Window* MainFormOfBoxes() { return KorvaneForm::MainInstance(); }
Widget* MainFormOfTips() { return KorvaneForm::MainInstance(); }

void ShowTip(int type) {
  if (TipsManager* tips = TipsManager::Instance()) tips->ShowTip(type);
}

// Without a configuration the structure is left untouched, so the values the caller put in remain
// in force.
void ReadTabOptions(ToolTabsOptions& out) {
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return;
  out.LimitTitle = config->ToolTabs->LimitTabTitle->Value_Get();
  out.MaxTitle = config->ToolTabs->MaxTabTitleLength->Value_Get();
  out.CloseOnDoubleClick = config->ToolTabs->CloseTabOnDblClick->Value_Get();
  out.MultiLine = config->ToolTabs->TabsMultiLine->Value_Get();
}

}  // namespace

// The hooks go in before CreateAll, so that a service can already use them while it is being made.
void GuiApp::Init() {
  ToolsEnvironment::CreateToolByType = &MakeTool;
  ToolsEnvironment::TrackToolMenu = &TrackToolMenu;
  MessageBoxHooks::MainForm = &MainFormOfBoxes;
  Dialog::DefaultOwner = &MainFormOfBoxes;
  TipsManager::MainForm = &MainFormOfTips;
  FolderHotlistManager::ShowPopup = &ShowFolderHotlistPopup;
  // Set only when empty: a handler installed earlier stays in place, and Exit leaves it alone too,
  // as it removes only this file's own function.
  if (!GuiFolderManager::ShowTip) GuiFolderManager::ShowTip = &ShowTip;
  ToolsEnvironment::ReadTabOptions = &ReadTabOptions;
  FavoriteDirNavigator::MakeTree = &FavoritesTree::MakeNavigatorTree;
  _slots.CreateAll();
}

// The services go first, while the hooks still work, in case one of them calls a hook during its
// release.
void GuiApp::Exit() {
  _slots.ReleaseReverse();
  // Each hook is cleared only if it still holds the function set by Init; one that was replaced
  // since belongs to someone else and stays.
  if (ToolsEnvironment::CreateToolByType == &MakeTool) ToolsEnvironment::CreateToolByType = nullptr;
  if (ToolsEnvironment::TrackToolMenu == &TrackToolMenu) ToolsEnvironment::TrackToolMenu = nullptr;
  if (MessageBoxHooks::MainForm == &MainFormOfBoxes) MessageBoxHooks::MainForm = nullptr;
  if (Dialog::DefaultOwner == &MainFormOfBoxes) Dialog::DefaultOwner = nullptr;
  if (TipsManager::MainForm == &MainFormOfTips) TipsManager::MainForm = nullptr;
  if (FolderHotlistManager::ShowPopup == &ShowFolderHotlistPopup) FolderHotlistManager::ShowPopup = nullptr;
  if (GuiFolderManager::ShowTip == &ShowTip) GuiFolderManager::ShowTip = nullptr;
  if (ToolsEnvironment::ReadTabOptions == &ReadTabOptions) ToolsEnvironment::ReadTabOptions = nullptr;
  if (FavoriteDirNavigator::MakeTree == &FavoritesTree::MakeNavigatorTree) FavoriteDirNavigator::MakeTree = nullptr;
}
