#pragma once
// Carries out the program's commands: every key, menu item and button raises its command through
// the command list, and this service turns the command's id into the action on the active panel,
// list, container or tool. A command whose target does not exist does nothing and says nothing.
// After every command, and whenever the active controls, the active folder or the selection
// change, one posted run recomputes the enabled and checked states that menus and toolbars show.
#include "controls/commands/CmdType.h"
#include "controls/commands/CommandArgs.h"
#include "controls/commands/Command.h"
#include "folders/FolderPath.h"
#include "foundation/Configurable.h"
#include "foundation/HeapedBox.h"
#include "foundation/Messenger.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "tools/ViewerCopySource.h"

class FolderBase;
class FolderBrowser;
class FolderFile;
class FolderListBase;
class IListViewable;
class OperTaskArgs;
class OperTaskParams;
class FolderDirectory;

class CmdManager : public ObjectSingleton<CmdManager>, public Configurable {
public:
  CmdManager();
  ~CmdManager() override;

  void OnCommand(Object*& sender, CommandArgs& args);
  void Execute(CmdType id, const CommandArgs& args);

  // The file operations on the active list and panel; each does nothing without its target.
  // The paths of the folders the list's commands act on, appended to paths in order.
  static void SelectionPaths(FolderListBase* list, HeapedBoxList<FolderPath>& paths);
  // Delete and Shift+Delete: the delete task on the selection, to the recycle bin or for good.
  static void DeleteSelection(FolderListBase* list, bool toRecycleBin);
  // F2: without a folder in args, the list edits the first selected row's name in place; with one
  // (the editor's accepted text in Params), the rename task on it unless it cannot change.
  static void RenameSelection(FolderListBase* list, const CommandArgs& args);
  // F7: asks "New directory:" over the main window and creates the folder in the panel's folder;
  // the new folder's row is then the panel's focused one.
  static void NewDirectoryIn(FolderBrowser* panel);

  // One state run is pending at most: triggers before it are one run.
  void PostUpdateStates();
  void UpdateStates();
  // A changed configuration changes the checked display toggles.
  void ApplyConfig() override { PostUpdateStates(); }

  // Selects, in each list, the files for which the other list holds no entry of the same name that
  // is at least as new. Null lists do nothing.
  static void CompareFolders(FolderListBase* a, FolderListBase* b);

  // The file-run hook: a local file goes to the shell, any other file to OpenFileLater.
  static void OpenFile(Result& out, FolderFile* file);
  // An archive entry or an FTP file is copied by a copy task into the instance's temporary folder
  // under a name of its own, and opened (mode OperFlagOpenCopy) or edited (OperFlagEditCopy) when
  // the copy has finished. A type that starts code is asked about before it is opened, and so is
  // any archive entry while the setting asks to; any answer but Yes gives the cancelled result.
  // Without a temporary folder the result names it. Other items: success, nothing done.
  // Mode OperFlagViewCopy copies without a question, for a viewer (ViewCopy). copyPath, when
  // given, receives the path of the copy to be.
  static void OpenFileLater(Result& out, FolderFile* file, uint32_t mode, String* copyPath = nullptr);
  // A finished copy made to open or edit a file runs it, and says why when that fails; one made
  // to view a file is shown in the viewer that waits for it.
  void OnOperTaskFinished(Object*& sender, OperTaskArgs& args);
  // Edit: a local file in the editor at once, an archive entry or FTP file from its copy.
  static void EditItem(FolderBase* item);
  // The editor, by its full path, on the file.
  static void EditFile(Result& out, const String& path);

  // SaveConfig: writes the settings file; a failure is reported once, naming the file, and the
  // values stay in force.
  static void SaveSettings();

  // What opens files and starts the editor: the shell's run; and what opens web addresses: the
  // browser (Wine hands them to the host's desktop). Seams for tests.
  static void (*RunFile)(Result& out, const String& path, const wchar_t* arguments);
  static void (*OpenLink)(Result& out, const String& link);

  // The record of Copy and Move: a drop names its target and items and those go; with neither,
  // the selection goes to the other panel's folder (none: no target); with only one of the two,
  // neither. The task then says what is missing.
  static void CopyMoveParams(const CommandArgs& args, const FolderPtrList& selection, FolderDirectory* otherFolder,
                             OperTaskParams& params);

private:
  // What the command acts on, resolved once at the start of a command or a state run.
  struct Targets {
    FolderListBase* List = nullptr;
    FolderListBase* OtherList = nullptr;
    IListViewable* View = nullptr;
    class FolderSortSettings* Sort = nullptr;
    FolderBase* Focused = nullptr;
    class ToolsCtrl* Container = nullptr;
    class ToolsCtrl* PreviousContainer = nullptr;
    class LayoutCtrl* Layout = nullptr;
    class FolderBrowser* Panel = nullptr;
    class FolderBrowser* OtherPanel = nullptr;
    class GuiTool* Tool = nullptr;
    class ViewerTool* Viewer = nullptr;
  };
  // The selection inputs of the states: the selectable list's focused row, how many folders
  // commands act on, and whether one of them can be changed.
  struct SelectionInputs {
    FolderBase* Focused = nullptr;
    int Count = 0;
    bool Modifiable = false;
  };
  static void Resolve(Targets& t);
  static void ResolveTools(Targets& t);
  static void ResolvePanels(Targets& t);
  static void ResolvePanelStates(const Targets& t, bool& panel, bool& back, bool& forward, bool& up, bool& createDir);
  static void ResolveSelection(const Targets& t, SelectionInputs& in);
  // Whether the active panel shows its folder and its favourites navigator.
  static void ResolveNavigatorStates(const Targets& t, bool& folders, bool& favorites);
  // The branches, grouped by what they act on; each answers true when it knew the id.
  static bool ExecuteListCommand(CmdType id, const CommandArgs& args, const Targets& t);
  static bool ExecuteItemCommand(CmdType id, const CommandArgs& args, const Targets& t);
  static bool ExecuteDeleteCommand(CmdType id, const CommandArgs& args, const Targets& t);
  static bool ExecuteToolCommand(CmdType id, const CommandArgs& args, const Targets& t);
  static bool ExecutePanelCommand(CmdType id, const CommandArgs& args, const Targets& t);
  static bool ExecuteCopyMoveCommand(CmdType id, const CommandArgs& args, const Targets& t);
  static bool ExecuteDialogCommand(CmdType id, const CommandArgs& args);
  static bool ExecuteViewerCommand(CmdType id, const Targets& t);
  static void ViewFocused(const Targets& t);
  static void MultiRenameSelection(const Targets& t);
  static void RememberViewType(IListViewable* view, class Widget* panel, FolderBase* folder);
  void OnStatesMessenger(Object*& sender, EventArgs& args);
  void OnStateTrigger(Object*& sender, EventArgs& args);
  // A file that is no local file is viewed from its temporary copy: the viewer waits, locked,
  // until the copy has finished.
  static void ViewCopy(class ViewerTool* viewer, FolderFile* file);
  // A view copy that ended: the viewer that waited for it shows it, or, when the copy was not
  // made, waits no more.
  void ShowViewedCopy(const String& copyPath, bool made);
  // The viewer waits for a copy still being made.
  bool WaitsForCopy(class ViewerTool* viewer);

  // The viewers waiting for copies, by the path of the copy.
  struct WaitingViewer {
    String CopyPath;
    ObjectId Viewer;
    ViewerCopySource Source;
  };
  HeapedBoxList<WaitingViewer> _waitingViewers;
  Messenger _states;
};
