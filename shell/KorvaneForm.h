#pragma once
// The file manager's main window: its class and caption are what a second start looks for, it
// wakes on that start's message, loads the settings when it is created and saves them when it is
// destroyed, and keeps its placement and its docked panes in the "MainForm" section. Toolbars
// dock on the frame's four edges, panes on three sides of the inner dock container around the
// client control.
#include "foundation/Configurable.h"
#include "foundation/Holder.h"
#include "foundation/Singleton.h"
#include "foundation/Timer.h"
#include "foundation/XmlNode.h"
#include "gui/Control.h"
#include "gui/GuiForm.h"

#include <vector>

class FrameDockContainer;
class GuiToolbar;
class InnerDockContainer;
class MainCtrl;
class MainMenu;
class InnerDockCtrlArgs;
class ToolbarConfig;
class MainStatusBar;
class Separator;
class SystemTrayIcon;

class KorvaneForm : public GuiForm,
                    public Configurable,
                    public IXmlSerializeable,
                    public ObjectMainInstanced<KorvaneForm> {
public:
  static const wchar_t WindowClassName[];
  // Posted by a second start to the running window.
  static const UINT WM_ACTIVATEINSTANCE = WM_USER + 2;

  KorvaneForm();
  ~KorvaneForm() override;

  void OnCreate() override;
  void OnDestroy() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnClosing(bool& cancel) override;
  // A close saves the settings while the window is still there to own the box of a failure.
  void OnClose() override;
  // Coming back to the program refreshes the panels when the FileView setting asks for it.
  void OnActivateApp(bool active) override;
  void OnLayout() override;
  // Keys nothing else took run the command bound to them.
  void OnKeyDown(KeyArgs& args) override;
  // The Display settings: the status bar shows or not.
  void ApplyConfig() override;
  // Nothing while file operations run; else the window closes unless the closing hook refuses.
  void ExitCommand();

  // Attaches the status bar (or nothing) at the bottom; the separator under the menu bar shows
  // while one is attached.
  void SetStatusBar(Control* bar);
  MainMenu* MainMenu_Get() const { return _menu; }
  MainCtrl* MainCtrl_Get() const { return _main; }
  // Whether the start's last step, the left panel's state update, is still to come.
  bool StartPending_Get() const { return _startTimer.IsRunning(); }
  // Whether the window has begun to go: from then on the program is ending.
  bool Closed_Get() const { return _closed; }
  MainStatusBar* StatusBar_Get() const { return _statusBar; }
  Control* BottomControl_Get() const { return _bottom; }
  Separator* Separator_Get() const { return _separator; }
  FrameDockContainer* DockContainer_Get() const { return _dock; }
  InnerDockContainer* InnerDock_Get() const { return _inner; }
  // The toolbar that shows config, null when none does.
  GuiToolbar* ToolbarOf(const ToolbarConfig* config) const;
  // The settings of the bar that toolbar shows, null when it shows none.
  ToolbarConfig* ConfigOf(const GuiToolbar* toolbar) const;

  // Brings the window back from the notification area, minimised or hidden and to the front.
  void ActivateFromOtherInstance();
  // With minimise-to-tray on, minimising hides the window behind an icon in the notification area.
  bool OnMinimize() override;
  void OnWindowPosChanging(LPARAM windowPos) override;
  // Shows the window hidden to the notification area again, maximised when it was.
  void RestoreFromTray();
  bool HiddenToTray_Get() const { return _hiddenToTray; }
  SystemTrayIcon* TrayIcon_Get() const { return _tray; }
  void UpdateCaption();

  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // Whether posted file operations run; while they do the window refuses to close. The task
  // manager answers it once it exists.
  static bool (*HasRunningTasks)();

private:
  struct ToolbarBinding {
    RefPtr<GuiToolbar> bar;
    RefPtr<ToolbarConfig> config;
  };

  void OnMenuBarChanged(Object*& sender, EventArgs& args);
  void OnTrayIconClick(Object*& sender, EventArgs& args);
  // The bars of the visible toolbar settings, side by side in the settings' order.
  void ApplyToolbars();
  // A bar the user dragged elsewhere: the settings take its side and the order on the screen.
  void OnToolbarsMoved(Object*& sender, EventArgs& args);
  void MinimizeDefaultPanes();
  void DockDefaultPanes();
  // Once after the window shows: the windows made so far become drop targets, the icon thread
  // resumes and the left panel's active tab takes its state.
  void OnStartTimer(Object*& sender, EventArgs& args);
  void ResumeDeferredStart();
  void OnDockTabMenu(Object*& sender, InnerDockCtrlArgs& args);
  void OnDockFocusReturning(Object*& sender, EventArgs& args);
  // After an apply of the settings, once the layouts it asked for have run: when they moved
  // windows, the whole window is drawn again.
  void OnAppliedLayouts(Object*& sender, EventArgs& args);
  void WriteDocking(XmlNode* docking);
  // Saves the settings once per window when the settings ask for it at exit.
  void SaveAtExit();
  void ReadDocking(XmlNode* docking);

  RefPtr<MainMenu> _menu;
  RefPtr<MainStatusBar> _statusBar;
  RefPtr<Separator> _separator;
  RefPtr<SystemTrayIcon> _tray;
  bool _hiddenToTray = false;
  bool _closed = false;
  bool _savedAtExit = false;
  unsigned _movesAtRest = 0;
  unsigned _movesSeen = 0;
  int _appliedTurns = 0;
  Messenger _appliedMessenger;
  Control* _bottom = nullptr;
  RefPtr<FrameDockContainer> _dock;
  RefPtr<InnerDockContainer> _inner;
  RefPtr<MainCtrl> _main;
  Timer _startTimer;
  bool _startDeferred = false;
  std::vector<ToolbarBinding> _toolbars;
  bool _applyingToolbars = false;
  // Set by every read of the saved docking layout; the start docks the default panes without one.
  bool _dockingRead = false;
};
