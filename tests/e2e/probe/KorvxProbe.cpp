// The probe of the test build of the main program: the one file that build adds to the program's
// own sources. It answers the UI driver's questions over WM_COPYDATA from a message-only window
// on the GUI thread, and signals two named events the driver gave through the environment: one
// when the main window is shown and every window in it has painted, one when a dialog box shows.
// It sets itself up before wWinMain runs, so the program's code stays as shipped.
#include <windows.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "config/sections/GuiConfig.h"
#include "controls/Separator.h"
#include "controls/SystemTrayIcon.h"
#include "controls/docking/FrameDockContainer.h"
#include "controls/docking/InnerDockContainer.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/GuiTool.h"
#include "controls/commands/MenuItem.h"
#include "foundation/MsgrManager.h"
#include "shell/KorvaneForm.h"
#include "shell/MainCtrl.h"
#include "shell/MainStatusBar.h"
#include "controls/commands/ToolsEnvironment.h"
#include "folders/FolderPath.h"
#include "gui/WindowMap.h"
#include "tests/e2e/driver/ProbeWindows.h"
#include "tests/e2e/probe/CopyProbe.h"
#include "tests/e2e/probe/DialogProbe.h"
#include "tests/e2e/probe/EditorProbe.h"
#include "tests/e2e/probe/MultiRenameProbe.h"
#include "tests/e2e/probe/PanelProbe.h"
#include "tests/e2e/probe/PrefsProbe.h"
#include "tests/e2e/probe/ProbePanels.h"
#include "tests/e2e/probe/TreeProbe.h"
#include "tests/e2e/probe/ViewerProbe.h"

namespace {

const wchar_t ProbeClass[] = L"Korvane_UiProbe";
const UINT_PTR LookTimer = 1;
const UINT WM_SYNC = WM_APP + 2;
const UINT WM_BUSY = WM_APP + 3;
const ULONG_PTR RequestTag = 1, ReplyTag = 2, SyncReplyTag = 3;

HWND probe = nullptr;
HANDLE painted = nullptr, boxShown = nullptr;
// The driver's events of a busy spell of the GUI thread: set when it starts, awaited to end it.
HANDLE busyStarted = nullptr, busyEnds = nullptr;
bool paintedSignalled = false;
bool tasksRunning = false;

// The ids of the commands raised since the main window first painted, comma-separated.
class CommandLog : public Object {
public:
  void OnInvoked(Object*&, CommandArgs& args) {
    if (args.Command) ids += (ids.empty() ? L"" : L",") + std::to_wstring(static_cast<int>(args.Command->Id_Get()));
  }
  std::wstring ids;
};
// Lives to the end of the process, past the command list it listens to.
CommandLog* commandLog = nullptr;

HANDLE OpenNamedEvent(const wchar_t* variable) {
  wchar_t name[256];
  DWORD n = GetEnvironmentVariableW(variable, name, 256);
  if (n == 0 || n >= 256) return nullptr;
  return OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
}

// The main window is visible and neither it nor any window inside it waits to paint.
bool MainWindowPainted() {
  KorvaneForm* form = KorvaneForm::MainInstance();
  return form && uidriver::WindowTreePainted(form->Handle_Get());
}

// The visible dialog boxes of this thread at the last look. Every box the program shows on its GUI
// thread runs a modal loop there (or returns to the main loop) and so lets the look's timer tick
// while it waits for the user.
std::vector<HWND> boxesSeen;

std::wstring Rect(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

std::wstring ScreenRect(Window* w) {
  HWND h = w ? w->Handle_Get() : nullptr;
  RECT r = {};
  if (h) GetWindowRect(h, &r);
  return Rect(r);
}

BOOL CALLBACK AddWindowLine(HWND h, LPARAM lines) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  std::wstring line = name;
  // The object behind a window of ours names it better than its shared class.
  if (Window* w = WindowMap::Find(h)) {
    line += L":";
    for (const char* c = typeid(*w).name(); *c; ++c) line += static_cast<wchar_t>(*c);
  }
  RECT r = {};
  GetWindowRect(h, &r);
  line += L" " + Rect(r) + (IsWindowVisible(h) ? L" shown" : L" hidden");
  reinterpret_cast<std::vector<std::wstring>*>(lines)->push_back(line);
  return TRUE;
}

// Every window inside the main window, one line each in the order of the window tree: its class
// (and the type of its object), its place on the screen and whether it shows.
std::wstring Windows() {
  KorvaneForm* form = KorvaneForm::MainInstance();
  if (!form || !form->Handle_Get()) return std::wstring();
  std::vector<std::wstring> lines;
  EnumChildWindows(form->Handle_Get(), AddWindowLine, reinterpret_cast<LPARAM>(&lines));
  std::wstring out;
  for (const std::wstring& line : lines) out += line + L"\n";
  return out;
}

// A rectangle in w's client area, on the screen.
std::wstring ScreenRect(Window* w, const RECT& client) {
  RECT r = client;
  if (w && w->Handle_Get()) MapWindowPoints(w->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return Rect(r);
}

bool Shown(Window* w) { return w && w->Handle_Get() && IsWindowVisible(w->Handle_Get()); }

// Whether the GUI thread has work waiting: messages other than timer ticks, posted calls of its
// message manager, or windows that wait to paint.
bool WorkPending() {
  if (HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) != 0) return true;
  if (KorvaneForm* form = KorvaneForm::MainInstance())
    if (form->StartPending_Get()) return true;
  MsgrManager* manager = MsgrManager::Current();
  return manager && (manager->PendingAsyncCalls_Get() != 0 || manager->PendingDelayedCalls_Get() != 0);
}

// The layouts and the panel each side shows in the selected one: the active tool's type, its tab
// count, its folder when it is a panel, and where it stands on the screen.
template <class Line> void Workspace(KorvaneForm* form, Line& line) {
  MainCtrl* main = form->MainCtrl_Get();
  LayoutListCtrl* layouts = main ? main->Layouts_Get() : nullptr;
  if (!layouts) return;
  line(L"cmdline", Shown(main->CommandLine_Get()) ? L"1" : L"0");
  line(L"cmdline.folder", main->CommandLine_Get()->FolderText_Get().Text());
  line(L"cmdline.area", ScreenRect(main->CommandLine_Get(), main->CommandLine_Get()->FolderArea_Get()));
  // The enabled states of the tab commands, DuplicateTab (21) to CopyTabOtherPanel (26).
  if (CmdList* commands = CmdList::Instance())
    for (int id = static_cast<int>(CmdType::DuplicateTab); id <= static_cast<int>(CmdType::CopyTabOtherPanel); ++id)
      if (Command* command = commands->FindById(static_cast<CmdType>(id)))
        line((L"cmd." + std::to_wstring(id)).c_str(), command->Enabled_Get() ? L"1" : L"0");
  line(L"layouts", std::to_wstring(layouts->Count_Get()));
  line(L"layout.sel", std::to_wstring(layouts->Tabs_Get()->SelIndex_Get()));
  LayoutCtrl* layout = layouts->SelectedLayout_Get();
  for (uint32_t side = 1; layout && side <= 2; ++side) {
    ToolsCtrl* tools = layout->CurrentToolsCtrl_Get(side);
    GuiTool* tool = tools ? tools->ActiveTool_Get() : nullptr;
    std::wstring key = L"panel." + std::to_wstring(side);
    line(key.c_str(), tool ? std::wstring(ToolTypeToText(tool->ToolType_Get()).Text()) : L"");
    line((key + L".tabs").c_str(), std::to_wstring(tools ? tools->Tools_Get().Count_Get() : 0));
    IFolderBrowserTool* panel = dynamic_cast<IFolderBrowserTool*>(tool);
    FolderBase* folder = panel ? panel->CurrentFolder_Get() : nullptr;
    line((key + L".folder").c_str(), folder ? std::wstring(GetFolderPathText(folder, false, false).Text()) : L"");
    line((key + L".rect").c_str(), ScreenRect(tools));
    std::wstring tabs;
    for (int i = 0; tools && i < tools->Tabs_Get()->Count_Get(); ++i)
      tabs += (i ? L"|" : L"") + ScreenRect(tools->Tabs_Get(), tools->Tabs_Get()->Item_Get(i)->ItemRect);
    line((key + L".tabrects").c_str(), tabs);
    line((key + L".rows").c_str(), std::to_wstring(ProbePanelRows(tool)));
    line((key + L".focused").c_str(), ProbePanelFocusedRow(tool));
    line((key + L".keyfocus").c_str(), ProbePanelHasFocus(tool) ? L"1" : L"0");
    line((key + L".view").c_str(), ProbePanelView(tool));
    line((key + L".sort").c_str(), ProbePanelSort(tool));
    RECT sizeHeader = {};
    if (ProbePanelSizeHeader(tool, sizeHeader)) line((key + L".sizehead").c_str(), Rect(sizeHeader));
    std::wstring viewer = ProbeViewer(tool);
    if (!viewer.empty()) {
      line((key + L".viewer").c_str(), viewer);
      for (const wchar_t* part : {L"lock", L"text", L"canvas", L"actual"})
        line((key + L".viewer." + part).c_str(), ProbeViewerPart(tool, part));
      line((key + L".viewer.bars").c_str(), ProbeViewerBars(tool) ? L"1" : L"0");
    }
    ProbeSearch search;
    if (ProbeSearchTool(tool, search)) {
      line((key + L".search.running").c_str(), search.running ? L"1" : L"0");
      const std::pair<const wchar_t*, const ProbeSearchBox*> boxes[] = {
          {L".search.mask", &search.mask}, {L".search.in", &search.searchIn}, {L".search.text", &search.text}};
      for (const auto& box : boxes) {
        std::wstring name = key + box.first;
        line(name.c_str(), Rect(box.second->rect));
        line((name + L".text").c_str(), box.second->text);
        line((name + L".items").c_str(), box.second->items);
        line((name + L".focus").c_str(), box.second->focused ? L"1" : L"0");
      }
      line((key + L".search.textswitch").c_str(), Rect(search.textSwitch));
      line((key + L".search.textswitch.on").c_str(), search.textSwitchOn ? L"1" : L"0");
      line((key + L".search.start").c_str(), Rect(search.start));
      line((key + L".search.fold").c_str(), Rect(search.fold));
      line((key + L".search.hitshead").c_str(), Rect(search.hitsHeader));
      line((key + L".search.hits").c_str(), search.hits);
      line((key + L".search.hits.focus").c_str(), search.hitsFocused ? L"1" : L"0");
    }
  }
}

std::wstring State() {
  std::wstring out;
  auto line = [&out](const wchar_t* key, const std::wstring& value) { out += std::wstring(key) + L"=" + value + L"\n"; };
  line(L"pending", WorkPending() ? L"1" : L"0");
  KorvaneForm* form = KorvaneForm::MainInstance();
  HWND h = form ? form->Handle_Get() : nullptr;
  line(L"window", h ? L"1" : L"0");
  if (!h) return out;
  wchar_t caption[256] = {};
  GetWindowTextW(h, caption, 256);
  line(L"caption", caption);
  line(L"visible", IsWindowVisible(h) ? L"1" : L"0");
  // Whether the main window is the active one of its thread: its title shows active and it gets
  // the keys.
  line(L"activewindow", GetActiveWindow() == h ? L"1" : L"0");
  line(L"iconic", IsIconic(h) ? L"1" : L"0");
  line(L"zoomed", IsZoomed(h) ? L"1" : L"0");
  line(L"painted", MainWindowPainted() ? L"1" : L"0");
  RECT r;
  GetWindowRect(h, &r);
  line(L"rect", Rect(r));
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  GetWindowPlacement(h, &wp);
  line(L"normal", Rect(wp.rcNormalPosition));
  line(L"showcmd", std::to_wstring(wp.showCmd));
  line(L"tray", form->TrayIcon_Get()->Added_Get() ? L"1" : L"0");
  line(L"hiddenToTray", form->HiddenToTray_Get() ? L"1" : L"0");
  line(L"statusbar", Shown(form->StatusBar_Get()) ? L"1" : L"0");
  line(L"separator", Shown(form->Separator_Get()) ? L"1" : L"0");
  HMENU menu = GetMenu(h);
  int items = menu ? GetMenuItemCount(menu) : 0;
  std::wstring texts;
  for (int i = 0; i < items; ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
    texts += (i ? L"|" : L"") + std::wstring(text);
  }
  line(L"menu", texts);
  const DockSide frameSides[] = {DockSideTop, DockSideBottom, DockSideLeft, DockSideRight};
  const wchar_t* frameNames[] = {L"bars.Top", L"bars.Bottom", L"bars.Left", L"bars.Right"};
  for (int i = 0; i < 4; ++i)
    line(frameNames[i], std::to_wstring(form->DockContainer_Get()->Docker_Get(frameSides[i])->Count_Get()));
  InnerDockContainer* inner = form->InnerDock_Get();
  for (int i = 0; i < inner->Sides.Count_Get(); ++i) {
    InnerSideDocker* side = inner->Sides[i];
    InnerDocker* pane = side->Pane_Get();
    std::wstring tools;
    for (int k = 0; k < pane->Count_Get(); ++k) {
      GuiTool* tool = dynamic_cast<GuiTool*>(pane->Ctrl_Get(k));
      tools += (k ? L"|" : L"") + std::wstring(tool ? ToolTypeToText(tool->ToolType_Get()).Text() : L"?");
    }
    std::wstring key = L"side." + std::to_wstring(side->Side);
    line((key + L".tools").c_str(), tools);
    line((key + L".minimized").c_str(), pane->Pos.Minimized ? L"1" : L"0");
    line((key + L".size").c_str(), std::to_wstring(pane->Pos.Size));
    line((key + L".tabs").c_str(), ScreenRect(side->Tabs_Get()));
    // The first tab of the strip and the pane's close button, on the screen, for real clicks.
    UserTabCtrl* strip = side->Tabs_Get();
    if (strip->Handle_Get() && strip->Count_Get() > 0) {
      RECT tab = strip->Item_Get(0)->ItemRect;
      MapWindowPoints(strip->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&tab), 2);
      line((key + L".tab0").c_str(), Rect(tab));
    }
    if (pane->Handle_Get() && IsWindowVisible(pane->Handle_Get())) {
      RECT close = pane->CloseButton_Get()->GetBounds();
      MapWindowPoints(pane->Handle_Get(), nullptr, reinterpret_cast<POINT*>(&close), 2);
      line((key + L".close").c_str(), Rect(close));
    }
  }
  line(L"client", ScreenRect(inner->ClientCtrl_Get()));
  Workspace(form, line);
  return out;
}

void Reply(HWND driver, ULONG_PTR tag, const std::wstring& text) { uidriver::ReplyToDriver(driver, probe, tag, text); }

// The active tool of side '1' (left) or '2' (right) in the selected layout.
GuiTool* SideTool(wchar_t side) {
  KorvaneForm* form = KorvaneForm::MainInstance();
  MainCtrl* main = form ? form->MainCtrl_Get() : nullptr;
  LayoutCtrl* layout = main && main->Layouts_Get() ? main->Layouts_Get()->SelectedLayout_Get() : nullptr;
  ToolsCtrl* tools = layout ? layout->CurrentToolsCtrl_Get(side == L'2' ? 2 : 1) : nullptr;
  return tools ? tools->ActiveTool_Get() : nullptr;
}

// The entries of the popup menu this process shows, "|"-joined (only the disabled ones when asked
// so); empty when none shows. Asked while the menu's own loop runs, which takes sent messages.
std::wstring ShownMenuTexts(bool disabledOnly = false) {
  for (HWND h = FindWindowW(L"#32768", nullptr); h; h = FindWindowExW(nullptr, h, L"#32768", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(h)) continue;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(h, MN_GETHMENU, 0, 0));
    std::wstring texts;
    for (int i = 0, n = menu ? GetMenuItemCount(menu) : 0; i < n; ++i) {
      wchar_t text[128] = {};
      GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
      // An entry the program draws itself keeps no string in the menu: its object has the text.
      if (!text[0])
        if (MenuItem* item = MenuItem::FromId(GetMenuItemID(menu, i))) lstrcpynW(text, item->Text_Get().Text() ? item->Text_Get().Text() : L"", 128);
      if (disabledOnly && !(GetMenuState(menu, i, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED))) continue;
      texts += (texts.empty() ? L"" : L"|") + std::wstring(text);
    }
    return texts;
  }
  return std::wstring();
}

std::wstring Answer(const std::wstring& request, HWND driver) {
  if (request == L"state") return State();
  if (request == L"windows") return Windows();
  // Answered from a message loop, never from inside a handler that waits on another thread:
  // there a sent question is taken while the handler's work is half done.
  if (request == L"sync") {
    PostMessageW(probe, WM_SYNC, 0, reinterpret_cast<LPARAM>(driver));
    return L"queued\n";
  }
  if (request == L"menu") return ShownMenuTexts();
  if (request == L"menu disabled") return ShownMenuTexts(true);
  if (request == L"commands") return commandLog ? commandLog->ids : std::wstring();
  if (request == L"tasks 1" || request == L"tasks 0") {
    tasksRunning = request.back() == L'1';
    KorvaneForm::HasRunningTasks = [] { return tasksRunning; };
    return L"ok\n";
  }
  // "navigate SIDE PATH": the side's panel shows the folder, as if picked in its path selector.
  if (request.rfind(L"navigate ", 0) == 0 && request.size() > 11) {
    return ProbePanelNavigate(SideTool(request[9]), request.substr(11)) ? L"ok\n" : L"no folder\n";
  }
  // "tree SIDE state" and "tree SIDE node NAME": the side's navigator.
  if (request.rfind(L"tree ", 0) == 0 && request.size() > 7) return ProbeTree(SideTool(request[5]), request.substr(7));
  // "search focus SIDE NAME": the side's search tab selects its hit of that name alone.
  if (request.rfind(L"search focus ", 0) == 0 && request.size() > 15) {
    return ProbeSearchFocusHit(SideTool(request[13]), request.substr(15)) ? L"ok\n" : L"no hit\n";
  }
  // "busy STARTED ENDS": the GUI thread takes its next posted message and, in it, signals the
  // driver's event STARTED and does nothing else until the driver sets ENDS.
  if (request.rfind(L"busy ", 0) == 0) {
    size_t space = request.find(L' ', 5);
    if (space == std::wstring::npos || busyStarted) return L"bad request\n";
    busyStarted = OpenEventW(EVENT_MODIFY_STATE, FALSE, request.substr(5, space - 5).c_str());
    busyEnds = OpenEventW(SYNCHRONIZE, FALSE, request.substr(space + 1).c_str());
    PostMessageW(probe, WM_BUSY, 0, 0);
    return busyStarted && busyEnds ? L"ok\n" : L"no events\n";
  }
  std::wstring panel;
  if (PanelProbeAnswer(request, panel)) return panel;
  if (CopyProbeAnswer(request, panel)) return panel;
  if (MultiRenameProbeAnswer(request, panel)) return panel;
  if (EditorProbeAnswer(request, panel)) return panel;
  if (DialogProbeAnswer(request, panel)) return panel;
  if (PrefsProbeAnswer(request, panel)) return panel;
  return L"unknown request\n";
}

LRESULT CALLBACK ProbeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == LookTimer) {
    // The system hands out a timer message only when no posted message, no input and no paint
    // waits, so a look runs only while the thread is idle, in the main loop or in any modal
    // loop (a dialog box's, the crash guard's question before the main window shows), and costs
    // the work it watches no round trip. Windows hooks would: under Wine each call of one is
    // three requests to the server, for every message taken and every window made or activated.
    if (uidriver::NewBoxShown(boxesSeen)) {
      // A driver that waits for either event learns of the box first: a box that shows with
      // the main window is activated before anything of it paints. The paint waits for a later look.
      if (boxShown) SetEvent(boxShown);
      return 0;
    }
    // Posted work (a list taking its folder's rows, a layout) or sent messages may still change
    // what shows: the look waits for a later tick. Every window of the main window belongs to
    // this thread, so no paint waiting in its queue means none of them has anything left to
    // paint: the walk over each window's update region is not needed here. A window shown has
    // its update region from the show on, so a shown window with no paint waiting has painted.
    if (paintedSignalled || (HIWORD(GetQueueStatus(QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0)) return 0;
    KorvaneForm* form = KorvaneForm::MainInstance();
    HWND main = form ? form->Handle_Get() : nullptr;
    if (main && IsWindowVisible(main) && !IsIconic(main)) {
      paintedSignalled = true;
      if (CmdList* list = CmdList::Instance()) {
        commandLog = new CommandLog();
        list->CommandInvoked.Bind(commandLog, &CommandLog::OnInvoked);
      }
      if (painted) SetEvent(painted);
    }
    return 0;
  }
  if (msg == WM_BUSY) {
    if (busyStarted) SetEvent(busyStarted);
    if (busyEnds) WaitForSingleObject(busyEnds, 120000);
    for (HANDLE* h : {&busyStarted, &busyEnds}) {
      if (*h) CloseHandle(*h);
      *h = nullptr;
    }
    return 0;
  }
  if (msg == WM_SYNC) {
    Reply(reinterpret_cast<HWND>(lParam), SyncReplyTag, State());
    return 0;
  }
  if (msg == WM_COPYDATA) {
    const COPYDATASTRUCT* in = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (in->dwData != RequestTag) return FALSE;
    std::wstring request(static_cast<const wchar_t*>(in->lpData), in->cbData / sizeof(wchar_t));
    HWND driver = reinterpret_cast<HWND>(wParam);
    // The driver waits in its SendMessage and takes this reply meanwhile.
    Reply(driver, ReplyTag, Answer(request, driver));
    return TRUE;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

struct ProbeInstaller {
  ProbeInstaller() {
    painted = OpenNamedEvent(L"KORV_PROBE_PAINTED");
    boxShown = OpenNamedEvent(L"KORV_PROBE_BOX");
    probe = uidriver::CreateMessageWindow(ProbeClass, ProbeProc);
    // The timer runs for the life of the process: after the paint it still looks for boxes.
    SetTimer(probe, LookTimer, USER_TIMER_MINIMUM, nullptr);
  }
};

ProbeInstaller installer;

}  // namespace
