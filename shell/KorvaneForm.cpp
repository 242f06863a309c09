#include "shell/KorvaneForm.h"

#include "folders/images/FileImageLoader.h"

#include "settings/items/ConfigXml.h"
#include "config/sections/GuiConfig.h"
#include "foundation/ConfigStorage.h"
#include "foundation/Configurable.h"
#include "foundation/Localizable.h"
#include "controls/Separator.h"
#include "controls/commands/GuiToolbar.h"
#include "controls/docking/FrameDockContainer.h"
#include "controls/docking/InnerDockContainer.h"
#include "controls/SystemTrayIcon.h"
#include "controls/TrayAnimation.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/CommandArgs.h"
#include "foundation/Logger.h"
#include "foundation/ProgramInfo.h"
#include "shell/MainMenu.h"
#include "shell/MainStatusBar.h"
#include "shell/ResultManager.h"
#include "gui/FormPlacement.h"
#include "gui/UndrawnMoves.h"
#include "shell/MainCtrl.h"
#include "shell/ToolFactory.h"
#include "shell/ToolPopupMenu.h"
#include "shell/ToolsCtrlManager.h"

const wchar_t KorvaneForm::WindowClassName[] = L"Quellmark_KorvaneForm";

namespace {
bool NoTasks() { return false; }
}  // namespace

bool (*KorvaneForm::HasRunningTasks)() = NoTasks;

KorvaneForm::KorvaneForm() {
  SetClassName(WindowClassName);
  SetStyle(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  SetBounds(0, 0, 800, 600);
  BackgroundFill = true;
  _menu.Attach(new MainMenu());
  _menu->BarChanged.Listeners.Bind(this, &KorvaneForm::OnMenuBarChanged);
  _statusBar.Attach(new MainStatusBar());
  _separator.Attach(new Separator());
  _tray.Attach(new SystemTrayIcon());
  _tray->Click.Bind(this, &KorvaneForm::OnTrayIconClick);
  _dock.Attach(new FrameDockContainer());
  _inner.Attach(new InnerDockContainer());
  _dock->Middle_Set(_inner);
  _dock->DockChanged.Bind(this, &KorvaneForm::OnToolbarsMoved);
  _main.Attach(new MainCtrl());
  _inner->ContextMenuRequested.Bind(this, &KorvaneForm::OnDockTabMenu);
  _inner->FocusReturning.Bind(this, &KorvaneForm::OnDockFocusReturning);
  _startTimer.Interval_Set(10);
  _startTimer.Tick.Bind(this, &KorvaneForm::OnStartTimer);
  _appliedMessenger.Bind(this, &KorvaneForm::OnAppliedLayouts);
  // Parts of the dock areas no pane or bar covers show the window's background.
  _dock->BackgroundFill = true;
  _inner->BackgroundFill = true;
  Logger::LogInfo(L"KorvaneForm created");
}

bool KorvaneForm::OnMinimize() {
  GuiConfig* config = GuiConfig::Instance();
  if (config && config->General->MinimizeToSystemTray->Value_Get() && Handle_Get()) {
    _tray->Add(this, &SmallIcon_Get(), GetText().Text());
    AnimateToTray(this, GetBounds());
    ShowWindow(Handle_Get(), SW_HIDE);
    _hiddenToTray = true;
  }
  // The system's minimise still follows, on the hidden window.
  return false;
}

void KorvaneForm::OnWindowPosChanging(LPARAM windowPos) {
  // Nothing shows the window by moving it while it waits in the notification area.
  if (_hiddenToTray) reinterpret_cast<WINDOWPOS*>(windowPos)->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  GuiForm::OnWindowPosChanging(windowPos);
}

void KorvaneForm::OnTrayIconClick(Object*&, EventArgs&) {
  if (Handle_Get() && IsWindowVisible(Handle_Get()) && !IsMinimized()) return;
  RestoreFromTray();
}

void KorvaneForm::RestoreFromTray() {
  HWND h = Handle_Get();
  if (!h) return;
  _hiddenToTray = false;
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  GetWindowPlacement(h, &wp);
  bool maximized = (wp.flags & WPF_RESTORETOMAXIMIZED) != 0;
  RECT target = wp.rcNormalPosition;
  if (maximized) {
    RECT monitor = FitToMonitor(wp.rcNormalPosition);
    HMONITOR m = MonitorFromRect(&monitor, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(m, &info)) target = info.rcMonitor;
  }
  AnimateFromTray(this, target);
  ShowWindow(h, maximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
  _tray->Remove();
  SetForegroundWindow(h);
}

void KorvaneForm::OnMenuBarChanged(Object*&, EventArgs&) {
  if (Handle_Get()) DrawMenuBar(Handle_Get());
}

void KorvaneForm::SetStatusBar(Control* bar) {
  if (bar == _bottom) return;
  if (_bottom) {
    _bottom->SetVisible(false);
    _bottom->Parent_Set(nullptr);
  }
  _bottom = bar;
  if (bar) {
    bar->Parent_Set(this);
    bar->SetVisible(true);
  }
  if (!IsMinimized()) RequestLayout();
}

void KorvaneForm::OnLayout() {
  RECT client = GetClientRect();
  if (_bottom) {
    RECT b = _bottom->GetBounds();
    int height = b.bottom - b.top;
    if (b.left != client.left || b.right != client.right || b.bottom != client.bottom)
      _bottom->SetBounds(client.left, client.bottom - height, client.right, client.bottom);
    client.bottom -= height;
    _separator->SetBounds(client.left, client.top, client.right, client.top + 2);
    _separator->SetVisible(true);
    client.top += 2;
  } else {
    _separator->SetVisible(false);
  }
  _dock->SetBounds(client.left, client.top, client.right, client.bottom);
  GuiForm::OnLayout();
}

KorvaneForm::~KorvaneForm() {
  Logger::LogInfo(L"KorvaneForm deleted");
  DisposeOnce();
  _dock->DockChanged.Unbind(this);
  _toolbars.clear();
  _startTimer.Stop();
  ResumeDeferredStart();
  _main.Release();
  _inner.Release();
  _dock.Release();
  _tray.Release();
  _statusBar.Release();
  _menu.Release();
}

void KorvaneForm::OnCreate() {
  ObjectId self = ObjectId_Get();
  _savedAtExit = false;
  // Nobody drops onto a window before it shows: the start timer's first tick, which waits behind
  // the first paints, registers the drop targets of the windows made until then. The icon thread
  // waits for the same tick: its extractions would slow the window's building and first paint.
  if (!_startDeferred) {
    _startDeferred = true;
    Window::DeferDropRegistration();
    if (FileImageLoader* loader = FileImageLoader::Instance()) loader->Hold();
  }
  GuiForm::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetMenu(Handle_Get(), _menu->Handle());
  _separator->Parent_Set(this);
  _dock->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  _dock->SetVisible(true);
  GuiConfig* config = GuiConfig::Instance();
  SetStatusBar(!config || config->Display->ShowStatusBar->Value_Get() ? _statusBar.Get() : nullptr);
  _inner->SetClientCtrl(_main);
  if (!ObjectIndex::Find(self)) return;
  _main->SetVisible(true);
  if (!ObjectIndex::Find(self)) return;
  MinimizeDefaultPanes();
  if (ConfigStorage* storage = ConfigStorage::Instance()) {
    storage->Section_Set(L"MainForm", this);
    if (config) storage->Section_Set(L"Configuration", config);
  }
  _dockingRead = false;
  CmdList::ExecuteById(CmdType::LoadConfig);
  if (!ObjectIndex::Find(self)) return;
  // A saved layout names its panes itself and drops the others: the default panes are made only
  // for a start that read none, rather than made and thrown away by nearly every start.
  if (!_dockingRead) DockDefaultPanes();
  if (!ObjectIndex::Find(self)) return;
  // The loaded settings decide whether the status bar shows and which toolbars stand where.
  ApplyConfig();
  // The apply of the loaded settings and the first texts of the windows made above wait in the
  // posted queue: run after the show they would size toolbars, columns, boxes and tab strips
  // anew and lay out again windows already painted. They run now, before the one layout.
  if (ConfigurableManager* configurables = ConfigurableManager::Instance()) configurables->ApplyPending();
  if (!ObjectIndex::Find(self)) return;
  if (LocalizeManager* localizables = LocalizeManager::Instance()) localizables->ApplyPending();
  if (!ObjectIndex::Find(self)) return;
  // The window is laid out once, in its final size and with its toolbars, before it shows: the
  // layouts the build-up requested would otherwise run in the order asked, the docks' before the
  // window's, and the window's then lays out every panel a second time.
  DoLayout();
  if (!ObjectIndex::Find(self)) return;
  UpdateCaption();
  ShowWindow(Handle_Get(), SW_SHOW);
  _movesAtRest = UndrawnMoves_Get();
  ActivateFromOtherInstance();
  _startTimer.Start();
}

void KorvaneForm::ResumeDeferredStart() {
  if (!_startDeferred) return;
  _startDeferred = false;
  Window::ResumeDropRegistration();
  if (FileImageLoader* loader = FileImageLoader::Instance()) loader->Resume();
}

void KorvaneForm::OnStartTimer(Object*&, EventArgs&) {
  _startTimer.Stop();
  ResumeDeferredStart();
  ToolsCtrlManager* containers = ToolsCtrlManager::Instance();
  if (ToolsCtrl* left = containers ? containers->FindBySide(1) : nullptr) left->PostStateUpdate();
}

void KorvaneForm::OnDockTabMenu(Object*&, InnerDockCtrlArgs& args) {
  GuiTool* tool = dynamic_cast<GuiTool*>(args.Ctrl);
  if (!tool) return;
  args.Handled = true;
  ToolPopupMenu::Track(this, tool);
}

// A docked pane with the focus closes: the focus goes where Tab would have left it, the list of
// the container last active (a docked tool is in none), at once, before the pane's windows go.
void KorvaneForm::OnDockFocusReturning(Object*&, EventArgs&) {
  ToolsCtrlManager* containers = ToolsCtrlManager::Instance();
  ToolsCtrl* last = containers ? containers->LastActive() : nullptr;
  if (!last) last = containers ? containers->FindBySide(1) : nullptr;
  if (last) last->UpdateState(true);
  else if (_main) _main->SetFocus(true);
}

void KorvaneForm::OnDestroy() {
  _closed = true;
  // Only an end that bypassed the close (the session's) saves here: the window is gone, so a
  // failure reaches no box.
  SaveAtExit();
  if (ConfigStorage* storage = ConfigStorage::Instance()) {
    storage->Section_Set(L"MainForm", nullptr);
    storage->Section_Set(L"Configuration", nullptr);
  }
  PostQuitMessage(0);
  GuiForm::OnDestroy();
}

void KorvaneForm::OnClosing(bool& cancel) { cancel = HasRunningTasks(); }

void KorvaneForm::OnClose() {
  ObjectId self = ObjectId_Get();
  SaveAtExit();
  if (!ObjectIndex::Find(self)) return;
  // Shown now, not at the loop's next turn: by then the window is gone and the report with it.
  if (ResultManager* reports = ResultManager::Instance()) reports->ShowNow();
}

void KorvaneForm::SaveAtExit() {
  if (_savedAtExit) return;
  _savedAtExit = true;
  GuiConfig* config = GuiConfig::Instance();
  if (!config || config->General->SaveSettingsOnExit->Value_Get()) CmdList::ExecuteById(CmdType::SaveConfig);
}

void KorvaneForm::OnActivateApp(bool active) {
  GuiForm::OnActivateApp(active);
  GuiConfig* config = GuiConfig::Instance();
  if (!active || !config || !config->FileView->RefreshOnActivate->Value_Get()) return;
  CommandArgs args;
  args.Explicit = false;
  CmdList::ExecuteById(CmdType::Refresh, &args);
}

void KorvaneForm::ExitCommand() {
  if (HasRunningTasks()) return;
  bool cancel = false;
  OnClosing(cancel);
  if (cancel || !Handle_Get()) return;
  ObjectId self = ObjectId_Get();
  OnClose();
  if (ObjectIndex::Find(self) && Handle_Get()) DestroyHandle();
}

void KorvaneForm::ApplyConfig() {
  GuiConfig* config = GuiConfig::Instance();
  if (!config || !Handle_Get()) return;
  // The start's applies come before the window shows and draws once. Later ones are checked
  // once the layouts they set off have run: the settings' other windows, applied in the same turn
  // before or after this one, lay out at once or in the posted turns after it.
  if (IsWindowVisible(Handle_Get()) && !_appliedMessenger.IsPending()) {
    _movesSeen = UndrawnMoves_Get();
    _appliedTurns = 0;
    _appliedMessenger.Post();
  }
  SetStatusBar(config->Display->ShowStatusBar->Value_Get() ? _statusBar.Get() : nullptr);
  ApplyToolbars();
}

void KorvaneForm::OnAppliedLayouts(Object*&, EventArgs&) {
  // Layouts requested in a turn run in the turns posted after it, and may request more: a turn
  // that moved nothing ends them. Windows that keep moving (a bar that animates) are not waited
  // for beyond a few turns.
  unsigned moves = UndrawnMoves_Get();
  if (moves != _movesSeen && ++_appliedTurns < 16) {
    _movesSeen = moves;
    _appliedMessenger.Post();
    return;
  }
  // Windows moved without a redraw keep the old pixels of their children (a list's header, the
  // strip the status bar left): the whole tree is drawn again, once. The moves are counted from
  // the last apply's end, or from the show: a move of the user's in between costs one redraw.
  bool moved = moves != _movesAtRest;
  _movesAtRest = moves;
  if (moved && Handle_Get() && IsWindowVisible(Handle_Get()))
    RedrawWindow(Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

GuiToolbar* KorvaneForm::ToolbarOf(const ToolbarConfig* config) const {
  for (const ToolbarBinding& b : _toolbars)
    if (b.config.Get() == config) return b.bar.Get();
  return nullptr;
}

ToolbarConfig* KorvaneForm::ConfigOf(const GuiToolbar* toolbar) const {
  for (const ToolbarBinding& b : _toolbars)
    if (toolbar && b.bar.Get() == toolbar) return b.config.Get();
  return nullptr;
}

void KorvaneForm::ApplyToolbars() {
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return;
  ToolbarsConfig* settings = config->Toolbars.Get();
  _applyingToolbars = true;
  const DockSide sides[] = {DockSideTop, DockSideBottom, DockSideLeft, DockSideRight};
  std::vector<ToolbarBinding> kept;
  for (DockSide side : sides) {
    FrameSideDocker* docker = _dock->Docker_Get(side);
    int n = 0;
    for (int i = 0; i < settings->Count_Get(); ++i) {
      ToolbarConfig* bar = settings->Toolbar_Get(i);
      if (!bar->IsVisible_Get() || bar->Side_Get() != side) continue;
      RefPtr<GuiToolbar> toolbar(ToolbarOf(bar));
      if (!toolbar) toolbar.Attach(new GuiToolbar());
      // Also moves a bar whose side or place changed; one that stands right is only laid out.
      docker->InsertCtrl(n++, toolbar);
      toolbar->Rebuild(bar);
      kept.push_back(ToolbarBinding{toolbar, RefPtr<ToolbarConfig>(bar)});
    }
    while (docker->Count_Get() > n) docker->RemoveCtrlAt(docker->Count_Get() - 1);
  }
  _toolbars.swap(kept);
  for (const ToolbarBinding& b : _toolbars) b.bar->Flat_Set(config->Display->FlatToolbar->Value_Get());
  _applyingToolbars = false;
  if (!IsMinimized()) _dock->RequestLayout();
}

void KorvaneForm::OnToolbarsMoved(Object*&, EventArgs&) {
  GuiConfig* config = GuiConfig::Instance();
  if (_applyingToolbars || !config) return;
  ToolbarsConfig* settings = config->Toolbars.Get();
  const DockSide sides[] = {DockSideTop, DockSideBottom, DockSideLeft, DockSideRight};
  int i = 0;
  for (DockSide side : sides) {
    FrameSideDocker* docker = _dock->Docker_Get(side);
    for (int k = 0; k < docker->Count_Get() && i < settings->Count_Get(); ++k) {
      GuiToolbar* bar = dynamic_cast<GuiToolbar*>(docker->Bar_Get(k));
      ToolbarConfig* bound = nullptr;
      for (const ToolbarBinding& b : _toolbars)
        if (b.bar.Get() == bar) bound = b.config.Get();
      int at = bound ? settings->IndexOf(bound) : -1;
      if (at < 0) continue;
      bound->Side_Set(side);
      settings->MoveToolbar(at, i);
      ++i;
    }
  }
}

namespace {

const struct {
  uint32_t type;
  DockSide side;
} DefaultPanes[] = {{ToolTypeFavorites, DockSideLeft}, {ToolTypeHistory, DockSideRight}};

}  // namespace

// The default panes' sides start minimised, also for a saved layout that leaves a side unnamed.
void KorvaneForm::MinimizeDefaultPanes() {
  for (const auto& p : DefaultPanes)
    if (InnerSideDocker* side = _inner->SideDocker(p.side)) side->Pane_Get()->Pos.Minimized = true;
}

void KorvaneForm::DockDefaultPanes() {
  for (const auto& p : DefaultPanes)
    if (RefPtr<GuiTool> tool = CreateToolByType(p.type)) _inner->DockCtrl(tool, p.side);
}

void KorvaneForm::WriteDocking(XmlNode* docking) {
  XmlNode::ClearChildren(docking->children);
  for (int i = 0; i < _inner->Sides.Count_Get(); ++i) {
    InnerSideDocker* side = _inner->Sides[i];
    InnerDocker* pane = side->Pane_Get();
    XmlNode* element = XmlNode::AddNode(docking->children, L"Side");
    ConfigXml::SetEnum(element, L"Position", DockSideEnumText, side->Side);
    XmlNode* tools = XmlNode::AddNode(element->children, L"Tools");
    for (int k = 0; k < pane->Count_Get(); ++k) {
      GuiTool* tool = dynamic_cast<GuiTool*>(pane->Ctrl_Get(k));
      if (!tool) continue;
      XmlNode* t = XmlNode::AddNode(tools->children, L"Tool");
      XmlNode::SetAttribute(t->attributes, L"Type", ToolTypeToText(tool->ToolType_Get()).Text());
      tool->WriteXml(t);
    }
    XmlNode::SetAttribute(element->attributes, L"DefHeight", IntToString(pane->Pos.Size).Text());
    XmlNode::SetAttribute(element->attributes, L"Minimized", pane->Pos.Minimized ? L"True" : L"False");
    InnerDockCtrl* selected = pane->SelectedCtrl_Get();
    XmlNode::SetAttribute(element->attributes, L"SelIndex", IntToString(selected ? pane->IndexOf(selected) : -1).Text());
  }
}

void KorvaneForm::ReadDocking(XmlNode* docking) {
  _dockingRead = true;
  // The panes' tools are read in order into the tools already docked where their types match:
  // making a tool and its windows anew costs far more than reading it. From the first mismatch
  // on, the saved tools replace the docked ones; docked tools the file does not name go.
  std::vector<int> placed(static_cast<size_t>(_inner->Sides.Count_Get()), 0);
  for (int i = 0; docking && i < docking->children.Count_Get(); ++i) {
    XmlNode* element = docking->children[i];
    if (!element->name.Equals(L"Side")) continue;
    DockSide position = static_cast<DockSide>(ConfigXml::ReadEnum(element, L"Position", DockSideEnumText));
    InnerSideDocker* side = position == DockSideNone ? nullptr : _inner->SideDocker(position);
    if (!side) continue;
    InnerDocker* pane = side->Pane_Get();
    int& at = placed[static_cast<size_t>(_inner->Sides.IndexOf(side))];
    if (XmlNode* tools = XmlNode::FindItem(element->children, L"Tools")) {
      for (int k = 0; k < tools->children.Count_Get(); ++k) {
        XmlNode* t = tools->children[k];
        if (!t->name.Equals(L"Tool")) continue;
        XmlAttribute* type = XmlNode::FindItem(t->attributes, L"Type");
        uint32_t value = type ? ToolTypeFromText(type->value.Text()) : 0;
        GuiTool* docked = at < pane->Count_Get() ? dynamic_cast<GuiTool*>(pane->Ctrl_Get(at)) : nullptr;
        if (!value) {
          // A type the program does not know reads as missing: the tool docked there keeps its
          // place, and the tools after it keep theirs.
          if (docked && type && !type->value.IsEmpty()) ++at;
          continue;
        }
        if (docked && docked->ToolType_Get() == value) {
          docked->ReadXml(t);
          ++at;
          continue;
        }
        RefPtr<GuiTool> tool = CreateToolByType(value);
        if (!tool) continue;
        while (pane->Count_Get() > at) pane->RemoveCtrl(pane->Ctrl_Get(pane->Count_Get() - 1));
        _inner->DockCtrl(tool, position);
        tool->ReadXml(t);
        ++at;
      }
    }
    while (pane->Count_Get() > at) pane->RemoveCtrl(pane->Ctrl_Get(pane->Count_Get() - 1));
    if (XmlAttribute* sel = XmlNode::FindItem(element->attributes, L"SelIndex")) {
      int index = sel->IntValue_Get();
      if (index >= 0 && index < pane->Count_Get()) pane->SetActiveIndex(index);
    }
    if (XmlAttribute* size = XmlNode::FindItem(element->attributes, L"DefHeight"))
      pane->Pos.Size = size->IntValue_Get() < 10 ? 10 : size->IntValue_Get();
    if (XmlAttribute* minimized = XmlNode::FindItem(element->attributes, L"Minimized"))
      pane->Pos.Minimized = minimized->value.EqualsNoCase(L"True");
  }
  for (int i = 0; i < _inner->Sides.Count_Get(); ++i) {
    InnerDocker* pane = _inner->Sides[i]->Pane_Get();
    while (pane->Count_Get() > placed[static_cast<size_t>(i)]) pane->RemoveCtrl(pane->Ctrl_Get(pane->Count_Get() - 1));
  }
  if (!_inner->IsMinimized()) _inner->RequestLayout();
}

void KorvaneForm::OnKeyDown(KeyArgs& args) {
  GuiForm::OnKeyDown(args);
  if (args.Handled) return;
  CmdList* list = CmdList::Instance();
  if (list && list->ExecuteByKey(args.Key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
                                 GetKeyState(VK_SHIFT) < 0))
    args.Handled = true;
}

void KorvaneForm::UpdateCaption() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  SetText(info ? info->productName.Text() : L"");
}

void KorvaneForm::ActivateFromOtherInstance() {
  HWND h = Handle_Get();
  if (!h) return;
  if (_tray->Added_Get()) RestoreFromTray();
  else if (IsMinimized()) SetMinimized(false);
  else if (!IsWindowVisible(h)) ShowWindow(h, SW_SHOW);
  BringWindowToTop(h);
  SetForegroundWindow(h);
}

LRESULT KorvaneForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ACTIVATEINSTANCE:
      ActivateFromOtherInstance();
      break;
    case WM_QUERYENDSESSION: {
      bool cancel = false;
      OnClosing(cancel);
      // While a copy or move runs the session must wait: ending the process now would cut it.
      if (cancel) {
        ShutdownBlockReasonCreate(Handle_Get(), L"File operations are running");
        AnswerZero();
        return FALSE;
      }
      DestroyHandle();
      return TRUE;
    }
    case WM_ENDSESSION:
      if (wParam) TryClose();
      return 0;
  }
  return GuiForm::WndProc(msg, wParam, lParam);
}

void KorvaneForm::WriteXml(XmlNode* element) {
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  if (Handle_Get() && GetWindowPlacement(Handle_Get(), &wp)) {
    XmlNode* position = XmlNode::FindItem(element->children, L"Position");
    WritePlacementXml(position ? position : XmlNode::AddNode(element->children, L"Position"), wp);
  }
  XmlNode* main = XmlNode::FindItem(element->children, L"MainCtrl");
  _main->WriteXml(main ? main : XmlNode::AddNode(element->children, L"MainCtrl"));
  XmlNode* docking = XmlNode::FindItem(element->children, L"Docking");
  WriteDocking(docking ? docking : XmlNode::AddNode(element->children, L"Docking"));
}

void KorvaneForm::ReadXml(XmlNode* element) {
  ObjectId self = ObjectId_Get();
  // The window takes its saved place first: resized later, it would lay out again every window
  // the panels and panes read below make.
  XmlNode* position = XmlNode::FindItem(element->children, L"Position");
  // A rectangle that is empty, inverted, no number or on no monitor would open the window as a
  // bare title bar or out of sight: the window keeps its default place then.
  if (position && Handle_Get() && NormalPosUsable(position)) {
    WINDOWPLACEMENT wp = ReadPlacementXml(position);
    // The saved normal state would show the window here, before its panels exist: every window
    // made and laid out below would then be drawn, and shown twice. The start shows it once it is
    // built, in the same normal state; minimised and maximised keep showing here.
    if (wp.showCmd == SW_SHOWNORMAL && !IsWindowVisible(Handle_Get())) wp.showCmd = SW_HIDE;
    // A maximised window fills the monitor its normal rectangle lies on, and overhangs it by its
    // frame on purpose: moving that frame onto the monitor would cut off the far edges. The
    // normal rectangle is what has to lie on a monitor that is there.
    bool maximized = wp.showCmd == SW_SHOWMAXIMIZED;
    if (maximized) wp.rcNormalPosition = FitToMonitor(wp.rcNormalPosition);
    SetWindowPlacement(Handle_Get(), &wp);
    RECT r;
    GetWindowRect(Handle_Get(), &r);
    RECT fitted = maximized || IsZoomed(Handle_Get()) ? r : FitToMonitor(r);
    if (fitted.left != r.left || fitted.top != r.top)
      SetWindowPos(Handle_Get(), nullptr, fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!ObjectIndex::Find(self)) return;
  }
  if (XmlNode* main = XmlNode::FindItem(element->children, L"MainCtrl")) _main->ReadXml(main);
  if (!ObjectIndex::Find(self)) return;
  ReadDocking(XmlNode::FindItem(element->children, L"Docking"));
}
