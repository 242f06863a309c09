#include "shell/KorvaneForm.h"

#include "config/sections/GuiConfig.h"
#include "foundation/ConfigStorage.h"
#include "controls/Separator.h"
#include "controls/SystemTrayIcon.h"
#include "controls/TrayAnimation.h"
#include "controls/commands/CmdList.h"
#include "foundation/ProgramInfo.h"
#include "shell/MainMenu.h"
#include "shell/MainStatusBar.h"
#include "gui/FormPlacement.h"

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
  GuiForm::OnLayout();
}

KorvaneForm::~KorvaneForm() {
  DisposeOnce();
  _tray.Release();
  _statusBar.Release();
  _menu.Release();
}

void KorvaneForm::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiForm::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetMenu(Handle_Get(), _menu->Handle());
  _separator->Parent_Set(this);
  GuiConfig* config = GuiConfig::Instance();
  SetStatusBar(!config || config->Display->ShowStatusBar->Value_Get() ? _statusBar.Get() : nullptr);
  if (ConfigStorage* storage = ConfigStorage::Instance()) {
    storage->Section_Set(L"MainForm", this);
    if (config) storage->Section_Set(L"Configuration", config);
  }
  CmdList::ExecuteById(CmdType::LoadConfig);
  if (!ObjectIndex::Find(self)) return;
  // The loaded settings decide whether the status bar shows.
  if (config) SetStatusBar(config->Display->ShowStatusBar->Value_Get() ? _statusBar.Get() : nullptr);
  UpdateCaption();
  ShowWindow(Handle_Get(), SW_SHOW);
  ActivateFromOtherInstance();
}

void KorvaneForm::OnDestroy() {
  GuiConfig* config = GuiConfig::Instance();
  if (!config || config->General->SaveSettingsOnExit->Value_Get()) CmdList::ExecuteById(CmdType::SaveConfig);
  if (ConfigStorage* storage = ConfigStorage::Instance()) {
    storage->Section_Set(L"MainForm", nullptr);
    storage->Section_Set(L"Configuration", nullptr);
  }
  PostQuitMessage(0);
  GuiForm::OnDestroy();
}

void KorvaneForm::OnClosing(bool& cancel) { cancel = HasRunningTasks(); }

void KorvaneForm::ExitCommand() {
  if (HasRunningTasks()) return;
  bool cancel = false;
  OnClosing(cancel);
  if (!cancel && Handle_Get()) DestroyHandle();
}

void KorvaneForm::ApplyConfig() {
  GuiConfig* config = GuiConfig::Instance();
  if (config && Handle_Get()) SetStatusBar(config->Display->ShowStatusBar->Value_Get() ? _statusBar.Get() : nullptr);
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
  XmlNode::RemoveItems(element->children, L"Docking");
  if (_docking) element->children.Add(_docking.Get());
}

void KorvaneForm::ReadXml(XmlNode* element) {
  _docking.Assign(XmlNode::FindItem(element->children, L"Docking"));
  XmlNode* position = XmlNode::FindItem(element->children, L"Position");
  if (!position || !Handle_Get()) return;
  WINDOWPLACEMENT wp = ReadPlacementXml(position);
  SetWindowPlacement(Handle_Get(), &wp);
  RECT r;
  GetWindowRect(Handle_Get(), &r);
  RECT fitted = FitToMonitor(r);
  if (fitted.left != r.left || fitted.top != r.top)
    SetWindowPos(Handle_Get(), nullptr, fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
