#pragma once
// The file panel: a tool tab showing one folder of the folder model. From top to bottom it holds
// the drives bar, a strip with two navigator buttons, the path selector and the hotlist button,
// and a rows-and-columns layout with the folder list. It keeps the current folder (the list's),
// navigates with a climb to the nearest existing folder, keeps the back and forward history,
// follows the tool's navigation lock in its tab caption, and stores itself in the layout XML.
//
// The panel never navigates because of a click of its own: the selector, the drives bar and the
// list raise open requests, which leave through the panel's IFolderProcessable for the shell's
// folder manager to decide; that manager, the history commands and the XML call Navigate.
#include "controls/GlyphCmdButton.h"
#include "controls/commands/FolderBrowserHistory.h"
#include "controls/commands/GuiTool.h"
#include "controls/commands/ToolsEnvironment.h"
#include "folders/FolderDirectory.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/Configurable.h"
#include "panels/CtrlsLayout.h"
#include "panels/DirFolderList.h"
#include "panels/DirHistory.h"
#include "panels/DrivesBar.h"
#include "panels/FavoriteDirNavigator.h"
#include "panels/FolderSelector.h"
#include "panels/FolderTreeCtrl.h"

class FolderDirectory;

class FolderBrowser : public GuiTool,
                      public Configurable,
                      public IDrivesBarOwner,
                      public IFolderBrowserHistory,
                      public IFolderBrowserTool {
public:
  // The navigator column's share of the row is kept within these.
  static constexpr double MinNavigatorQuota = 0.05;
  static constexpr double MaxNavigatorQuota = 0.95;

  FolderBrowser();
  ~FolderBrowser() override;

  // Posted when the panel's folder changes identity.
  MultiMessenger FolderChanged;
  DirHistory History;
  Holder<DirFolderList> List;
  // The folder at which the navigation lock was set; empty while there is no lock.
  Holder<GuiFolderPtr> LockedFolder;
  bool Initialised = false;
  ObjectId AnnouncedFolder;
  Holder<FolderSelector> Selector;
  Holder<DrivesBar> Drives;
  bool ShowFolderNavigator = false;
  bool ShowFavoritesNavigator = false;
  // The folder tree beside the list, while it is shown.
  AutoHolder<FolderTreeCtrl> FolderTree;
  // The favourites beside the list, while they are shown.
  AutoHolder<FavoriteDirNavigator> FavoritesTree;
  Holder<CtrlsLayout> Layout;
  Holder<GlyphCmdButton> FolderNavigatorButton;
  Holder<GlyphCmdButton> FavoritesNavigatorButton;
  Holder<GlyphCmdButton> HotlistButton;
  double NavigatorQuota = 0.33;
  int32_t ButtonSize = 22;

  // The folder the list shows, or null.
  FolderDirectory* CurrentFolder_Get() override;
  // Shows the folder, or its nearest existing and readable ancestor, or nothing. It does not ask
  // the navigation lock: the folder manager decides whether a request may move this panel.
  virtual void Navigate(FolderDirectory* folder);

  // Show or hide the two navigators; at most one of them is on.
  void FolderNavigator_Set(bool show);
  void FavoritesNavigator_Set(bool show);
  // Opens the path selector's drop-down list on the next timer tick.
  void DropDownPathList();
  // Tab caption, tooltip and icon from the folder (the locked one while a lock is set).
  void UpdateCaption();
  // The navigator column's share of the row, when the row has a navigator column.
  void SaveNavigatorQuota();
  // Gives the navigator column its quota of the row, when the row has one.
  void ApplyNavigatorQuota();

  void OnUpdate(uint32_t flags) override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnActiveWithinChanged() override;
  void UpdateState(bool immediate) override;
  void OnCreate() override;
  bool SupportsNavigationLock() override { return true; }
  void AssignFrom(GuiTool* other) override;
  void OnNavigationLockChanged() override;
  void ApplyConfig() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // The drives bar's questions.
  uint32_t PanelSide_Get() override { return StyleValue(); }
  MultiMessenger& FolderChanged_Get() override { return FolderChanged; }
  void RequestOpen(FolderBase* folder) override { RaiseProcess(folder); }
  void PostPanelState() override { PostStateUpdate(); }

  // The toolbars' history menus.
  int HistoryCount_Get(bool back) override;
  FolderBase* HistoryFolder_Get(bool back, int index) override;
  String HistoryText_Get(bool back, int index) override;
  void OpenHistoryEntry(bool back, int index) override;

  // The tool tabs' copy to the other panel.
  void OpenFolder(FolderBase* folder) override;

  // The folder a saved layout names for this one: itself or its first ancestor that is neither
  // an archive, an entry of one, nor in the network; null when none.
  static FolderBase* SavedFolderOf(FolderBase* folder);
  static double ClampQuota(double quota);

protected:
  void Dispose() override;

private:
  void OnSelectorFolderPicked(Object*& sender, EventArgs& args);
  void OnListOpenRequest(Object*& sender, FolderProcessableArgs& args);
  void OnListImageReady(Object*& sender, EventArgs& args);
  void OnPartClick(Object*& sender, EventArgs& args);
  // The navigator's focused folder moved: the panel goes there, and the tree follows the panel.
  void OnNavigatorSelection(Object*& sender, EventArgs& args);
  // The favourites navigator's folder changed: the panel goes to a folder other than its own.
  void OnFavoritesSelection(Object*& sender, EventArgs& args);
  // The shown navigator, if any.
  Control* Navigator_Get();
  // Makes or drops the navigators as their flags say, and gives the row its columns.
  void LayoutNavigator();
  // The drop-down's timer call: focuses the selector's box and opens its list.
  void ShowPathList(EventArgs args);
  // Places a part that takes the room it is given and then shrinks to its content (the drives bar,
  // the selector). Given the same room as the last time and still where it settled then, it is
  // only laid out where it stands: placing it moves it twice, and the selector's combo box
  // repaints at each move.
  struct Placement {
    RECT room{0, 0, 0, 0};
    RECT settled{0, 0, 0, 0};
  };
  static void PlaceShrinking(Widget* part, const RECT& room, Placement& last);
  Placement _drivesPlacement;
};
