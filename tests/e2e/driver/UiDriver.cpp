/*
 * Starts a program from a scratch folder and drives it from outside with real keyboard and mouse
 * input, while a probe window inside the program answers questions. Two named events report a
 * paint and a new dialog box; questions and answers travel as WM_COPYDATA and end up in reply
 * fields that the waiting methods read. The reply window belongs to the thread that builds the
 * Program, so the waits that expect answers must run there and take messages. Usual order: build
 * and fill a Sandbox, start, wait for the start, bring a window to the front, send input, wait for
 * idle, close.
 */
#include "e2e/driver/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/driver/ProbeWindows.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"
#include "support/StartProcess.h"

namespace uidriver {

namespace {

const wchar_t ProbeClass[] = L"Korvane_UiProbe";
const wchar_t MainClass[] = L"Quellmark_KorvaneForm";
const wchar_t ReplyClass[] = L"Korvane_UiDriverReply";
// The tag says which slot an answer fills: ReplyTag the direct answer of Ask, SyncReplyTag the
// later one SyncQuery waits for.
const ULONG_PTR RequestTag = 1, ReplyTag = 2, SyncReplyTag = 3;
const wchar_t* const ProgramFiles[] = {L"korvx.exe", L"resgui.dll", L"resctrl.dll", L"unrar.dll"};

// The folder of the test build of the program, through Wine's drive of the host root.
std::wstring ProbeBuildFolder() {
  // With "/home/a" the result is "Z:\home\a". Bytes are widened one by one, so the path must be
  // plain ASCII.
  std::string dir = KORVX_PROBE_DIR;
  std::wstring folder = L"Z:";
  for (char c : dir) folder += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return folder;
}

// Gives 0 for a window that is already gone, because pid keeps its start value.
DWORD ProcessOf(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  return pid;
}

// Time left of a limit that started at start.
DWORD Left(DWORD start, DWORD limit) {
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
  // 32, so a limit of 100 has 68 left.
  DWORD spent = GetTickCount() - start;
  return spent >= limit ? 0 : limit - spent;
}

struct BoxSearch {
  DWORD pid;
  HWND found;
};

// EnumWindows goes from the top of the z-order down and stops at FALSE, so the topmost shown box
// of the process is the one found.
BOOL CALLBACK FindBox(HWND h, LPARAM param) {
  BoxSearch* s = reinterpret_cast<BoxSearch*>(param);
  if (IsShownDialogBox(h) && ProcessOf(h) == s->pid) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

INPUT MouseInput(DWORD flags, int x, int y) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 over the primary screen.
  in.mi.dx = static_cast<LONG>((x * 65536LL + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN));
  // Rounding up keeps the point on its pixel when it is scaled back down. With a height of 600, y
  // = 1 gives 110, which scales back to 1.007; plain division would give 109, or 0.998, the pixel
  // above. The 65536LL keeps the product out of int overflow.
  in.mi.dy = static_cast<LONG>((y * 65536LL + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return in;
}

}  // namespace

// A failed copy is recorded as a test failure but does not stop the constructor, so the remaining
// files are still tried and each one that fails is named.
Sandbox::Sandbox(const std::wstring& name) : _folder(testsupport::FreshDir(name)) {
  std::wstring from = ProbeBuildFolder();
  for (const wchar_t* f : ProgramFiles) {
    if (!CopyFileW((from + L"\\" + f).c_str(), (_folder + L"\\" + f).c_str(), FALSE))
      ADD_FAILURE() << "cannot copy " << testsupport::Narrow(f) << " into the sandbox: error " << GetLastError();
  }
  CreateDirectoryW((_folder + L"\\Settings").c_str(), nullptr);
}

// Windows does not delete the file of a running exe, so a Program started from this folder should
// be gone first. Declaring it after the Sandbox gives that order.
Sandbox::~Sandbox() { testsupport::RemoveTree(_folder); }

void Sandbox::WriteSettings(const std::string& text) const { testsupport::WriteFileBytes(SettingsFile(), text); }

// A missing file and an empty one both read as an empty string.
std::string Sandbox::ReadSettings() const {
  if (GetFileAttributesW(SettingsFile().c_str()) == INVALID_FILE_ATTRIBUTES) return std::string();
  return testsupport::ReadFileBytes(SettingsFile());
}

void Sandbox::DeleteSettings() const { DeleteFileW(SettingsFile().c_str()); }

// Turns a folder path into the chain of items the settings hold: "C:\a\b" becomes
// "Desktop,0xad/C:\,0x3d/a,0xd/b,0xd". The first piece is taken for the drive, so the path must
// start with one.
std::string StoredFolderPath(const std::wstring& folder) {
  std::string path = "Desktop,0xad";
  std::string text = testsupport::Narrow(folder);
  size_t at = 0;
  bool drive = true;
  while (at <= text.size()) {
    size_t end = text.find('\\', at);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(at, end - at);
    // A trailing or doubled backslash yields an empty piece, which is skipped: "C:\" gives the
    // drive item alone.
    if (!piece.empty()) path += "/" + piece + (drive ? "\\,0x3d" : ",0xd");
    drive = false;
    at = end + 1;
  }
  return path;
}

namespace {

// Element name and folder go into the XML unescaped, so neither may hold characters such as & that
// need escaping there.
std::string PanelSide(const char* element, const std::wstring& folder) {
  return std::string("<") + element + "><Groups SelIndex=\"0\"><Group Caption=\"Group\"><Tools SelIndex=\"0\">" +
         "<Tool Type=\"FolderBrowser\"><FolderPath Value=\"" + StoredFolderPath(folder) + "\"></FolderPath></Tool>" +
         "</Tools></Group></Groups></" + element + ">";
}

}  // namespace

std::string TipSeenSection() {
  return "<TipsManager><Tips><Tip Type=\"OpenDirCurPanel\" DoNotShow=\"True\"></Tip></Tips></TipsManager>";
}

std::string TipSeenSettings() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\">" + TipSeenSection() + "</Settings>";
}

// The one layout written is also the selected one, index 0. The layout name and split ratio are
// pasted in as given, so they must already be valid attribute text.
std::string TwoPanelSettings(const char* layout, const char* splitRatio, const std::wstring& left,
                             const std::wstring& right) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\"><MainForm><MainCtrl>") +
         "<Layouts SelIndex=\"0\"><Layout Name=\"" + layout + "\" SplitRatio=\"" + splitRatio + "\">" +
         PanelSide("LeftToolLayout", left) + PanelSide("RightToolLayout", right) + "</Layout></Layouts></MainCtrl></MainForm>" +
         TipSeenSection() + "</Settings>";
}

// Reads "key=value" lines. The split is at the first equals sign, so "a=b=c" stores "b=c" under
// "a"; a line without one is skipped, a repeated key keeps its last value, and the last line needs
// no line break.
State::State(const std::wstring& text) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(L'\n', at);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(at, end - at);
    size_t eq = line.find(L'=');
    if (eq != std::wstring::npos) _values[line.substr(0, eq)] = line.substr(eq + 1);
    at = end + 1;
  }
}

std::wstring State::Get(const std::wstring& key) const {
  auto it = _values.find(key);
  return it == _values.end() ? std::wstring() : it->second;
}

// A missing key or text that is no number reads as 0, which cannot be told from a real 0 here.
int State::Int(const std::wstring& key) const { return _wtoi(Get(key).c_str()); }

// Numbers that are missing stay 0: "10,20" gives left 10, top 20, right 0 and bottom 0.
RECT State::Rect(const std::wstring& key) const {
  RECT r = {};
  swscanf(Get(key).c_str(), L"%ld,%ld,%ld,%ld", &r.left, &r.top, &r.right, &r.bottom);
  return r;
}

Program::Program() {
  _replyWindow = CreateMessageWindow(ReplyClass, ReplyProc);
  // ReplyProc finds its object through this pointer, so a Program must stay at the same address
  // while its window lives.
  SetWindowLongPtrW(_replyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Unnamed handles would not reach the child: names of this driver's own, made unique by its
  // process id and its address.
  std::wstring base = L"korv-uidriver-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(reinterpret_cast<uintptr_t>(this));
  // Manual reset: once painted it stays signalled until the next StartProgram, so a later wait for
  // the paint returns at once.
  _painted = CreateEventW(nullptr, TRUE, FALSE, (base + L"-painted").c_str());
  // Auto reset: a wait that returns for this event uses the signal up, and the next one needs a
  // new box.
  _box = CreateEventW(nullptr, FALSE, FALSE, (base + L"-box").c_str());
}

Program::~Program() {
  if (_process) {
    // A run the test left open: the driver ends what it started.
    if (Running()) {
      // A normal close gets its chance first; a program that is still there after that wait is
      // killed.
      Close();
      if (Running()) TerminateProcess(_process, 1);
    }
    CloseHandle(_process);
  }
  if (_painted) CloseHandle(_painted);
  if (_box) CloseHandle(_box);
  if (_replyWindow) DestroyWindow(_replyWindow);
}

bool Program::Start(const Sandbox& sandbox) { return StartProgram(sandbox.Program(), sandbox.Folder()); }

bool Program::StartProgram(const std::wstring& exe, const std::wstring& folder) {
  // Must build the same base name as the constructor, or the probe would look for events that do
  // not exist.
  std::wstring base = L"korv-uidriver-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(reinterpret_cast<uintptr_t>(this));
  // Signals left from an earlier run would otherwise count for the new one.
  ResetEvent(_painted);
  ResetEvent(_box);
  // The child inherits the environment: the probe opens the events by these names.
  SetEnvironmentVariableW(L"KORV_PROBE_PAINTED", (base + L"-painted").c_str());
  SetEnvironmentVariableW(L"KORV_PROBE_BOX", (base + L"-box").c_str());
  // The quotes keep a path with spaces together as one argument.
  std::wstring line = L"\"" + exe + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  BOOL made = testsupport::StartProcess(exe.c_str(), &line[0], FALSE, 0, folder.c_str(), &si, &pi);
  // Read before the environment calls below, which can overwrite the last error.
  DWORD error = made ? 0 : GetLastError();
  // The names are cleared again so that other processes started later from this one do not inherit
  // them.
  SetEnvironmentVariableW(L"KORV_PROBE_PAINTED", nullptr);
  SetEnvironmentVariableW(L"KORV_PROBE_BOX", nullptr);
  if (!made) {
    ADD_FAILURE() << "cannot start " << testsupport::Narrow(exe) << ": error " << error << ", the file "
                  << (GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES ? "is missing" : "is there");
    return false;
  }
  CloseHandle(pi.hThread);
  // Reached only after a successful start: when a start fails, the earlier process and its id stay
  // the ones tracked.
  if (_process) CloseHandle(_process);
  _process = pi.hProcess;
  _pid = pi.dwProcessId;
  return true;
}

StartOutcome Program::WaitFor(bool painted, bool box, DWORD timeoutMs) {
  if (!_process) return StartOutcome::Exited;
  // In this order: a paint and a box told together count as the paint.
  HANDLE handles[3];
  // Runs parallel to handles, so the index the wait returns picks the outcome. Waiting for a box
  // alone puts the process at 0 and the box at 1; a result of 2 then means messages.
  StartOutcome outcomes[3];
  DWORD count = 0;
  if (painted) {
    handles[count] = _painted;
    outcomes[count++] = StartOutcome::Painted;
  }
  // Ahead of the box, so a program that has ended is reported as Exited even if it told of a box
  // before.
  handles[count] = _process;
  outcomes[count++] = StartOutcome::Exited;
  if (box) {
    handles[count] = _box;
    outcomes[count++] = StartOutcome::Box;
  }
  DWORD start = GetTickCount();
  for (;;) {
    // The reply window lives on this thread: its messages are taken while waiting.
    DWORD r = MsgWaitForMultipleObjects(count, handles, FALSE, Left(start, timeoutMs), QS_ALLINPUT);
    if (r < WAIT_OBJECT_0 + count) {
      if (outcomes[r - WAIT_OBJECT_0] != StartOutcome::Box) return outcomes[r - WAIT_OBJECT_0];
      // The box the probe told of, looked up across the processes; asked again while the
      // system does not list it yet.
      while (!Box() && Running() && Left(start, timeoutMs) > 0) Ask(L"state");
      // Looked up once more, because the loop above also ends when the time is up or the program
      // is gone; without a box both give TimedOut.
      return Box() ? StartOutcome::Box : StartOutcome::TimedOut;
    }
    if (r != WAIT_OBJECT_0 + count) return StartOutcome::TimedOut;
    // The queue is emptied because the wait wakes for new messages, not for ones already seen.
    // Messages sent from other threads, such as the probe's answers, reach ReplyProc inside
    // PeekMessageW.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

StartOutcome Program::WaitStart(DWORD timeoutMs) { return WaitFor(true, true, timeoutMs); }

StartOutcome Program::WaitPainted(DWORD timeoutMs) { return WaitFor(true, false, timeoutMs); }

// The paint is left out on purpose of the wait: its event stays signalled after the first paint
// and would win at once.
StartOutcome Program::WaitBoxShown(DWORD timeoutMs) { return WaitFor(false, true, timeoutMs); }

// STILL_ACTIVE stands for no process as well as for a wait that ran out, so a program whose own
// exit code is 259 looks the same.
DWORD Program::WaitExit(DWORD timeoutMs) {
  if (!_process) return STILL_ACTIVE;
  if (WaitForSingleObject(_process, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(_process, &code);
  return code;
}

bool Program::Running() const { return _process && WaitForSingleObject(_process, 0) == WAIT_TIMEOUT; }

// Several programs can have windows of this class, so the search goes on past those of other
// processes.
HWND Program::MainWindow() const {
  HWND h = nullptr;
  while ((h = FindWindowExW(nullptr, h, MainClass, nullptr)) != nullptr)
    if (ProcessOf(h) == _pid) return h;
  return nullptr;
}

// Message-only windows are not among the top-level ones; they are found under HWND_MESSAGE.
HWND Program::ProbeWindow() const {
  HWND h = nullptr;
  while ((h = FindWindowExW(HWND_MESSAGE, h, ProbeClass, nullptr)) != nullptr)
    if (ProcessOf(h) == _pid) return h;
  return nullptr;
}

HWND Program::Box() const {
  BoxSearch s{_pid, nullptr};
  EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::wstring Program::BoxText(HWND box) {
  // The message text is the box's static control 0xFFFF; WM_GETTEXT crosses processes. The wait
  // takes the messages sent to this thread: a program that sends to every window while it shows a
  // box would otherwise wait for this thread as it waits for that program.
  HWND text = GetDlgItem(box, 0xFFFF);
  // Stays empty if the box does not answer in time; longer text is cut to 1023 characters and the
  // terminator. Without the static control the box's own caption is read.
  wchar_t buffer[1024] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(text ? text : box, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, Patience,
                      &ignored);
  return buffer;
}

LRESULT CALLBACK Program::ReplyProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    Program* self = reinterpret_cast<Program*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    const COPYDATASTRUCT* in = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!self || (in->dwData != ReplyTag && in->dwData != SyncReplyTag)) return FALSE;
    // Copied here because the data is valid only while the message is handled. It carries a byte
    // count and no terminator: 14 bytes make the 7 characters of "queued" and its line break.
    std::wstring text(static_cast<const wchar_t*>(in->lpData), in->cbData / sizeof(wchar_t));
    if (in->dwData == ReplyTag) {
      self->_reply = text;
      self->_replied = true;
    } else {
      self->_syncReply = text;
      self->_synced = true;
    }
    return TRUE;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

// An empty result can mean no probe window, no answer within Patience, or an answer that was
// empty.
std::wstring Program::Ask(const std::wstring& request) {
  HWND probe = ProbeWindow();
  if (!probe) return std::wstring();
  // Cleared before sending, so that an answer to an earlier question is not returned for this one.
  _reply.clear();
  _replied = false;
  COPYDATASTRUCT cds = {};
  cds.dwData = RequestTag;
  cds.cbData = static_cast<DWORD>(request.size() * sizeof(wchar_t));
  cds.lpData = const_cast<wchar_t*>(request.data());
  DWORD_PTR result = 0;
  // The probe answers inside this call, with a WM_COPYDATA of its own to the reply window.
  SendMessageTimeoutW(probe, WM_COPYDATA, reinterpret_cast<WPARAM>(_replyWindow), reinterpret_cast<LPARAM>(&cds),
                      SMTO_NORMAL, Patience, &result);
  return _replied ? _reply : std::wstring();
}

State Program::SyncQuery(DWORD timeoutMs) {
  // Must come before Ask: once the question is queued, its answer can arrive at any moment that
  // this thread takes messages.
  _synced = false;
  if (Ask(L"sync") != L"queued\n") return State();
  DWORD start = GetTickCount();
  while (!_synced && Left(start, timeoutMs) > 0) {
    // The answer comes when the program's loop takes the posted question; the process handle
    // ends the wait when it ends instead.
    DWORD r = MsgWaitForMultipleObjects(1, &_process, FALSE, Left(start, timeoutMs), QS_ALLINPUT);
    // Index 0 is the process ending; that, a timeout and a failed wait leave the loop, while 1
    // means messages to take.
    if (r != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return _synced ? State(_syncReply) : State();
}

// Asks until two answers in a row report nothing pending. Quiet, pending, quiet, quiet counts 1,
// 0, 1, 2 and returns true at the fourth; an answer without the key also sets the count back to 0.
bool Program::WaitIdle(DWORD timeoutMs) {
  DWORD start = GetTickCount();
  int quiet = 0;
  while (Left(start, timeoutMs) > 0 && Running()) {
    State s = SyncQuery(Left(start, timeoutMs));
    // A delivery may post again while it runs: two quiet answers in a row.
    quiet = s.Has(L"pending") && !s.Flag(L"pending") ? quiet + 1 : 0;
    if (quiet >= 2) return true;
  }
  return false;
}

// SendInput reaches whatever window is in front, so callers that click or type should stop when
// this returns false.
bool Program::BringToFront(HWND window) {
  if (!window) return false;
  DWORD start = GetTickCount();
  while (Left(start, Patience) > 0) {
    if (GetForegroundWindow() == window) return true;
    SetForegroundWindow(window);
    // The target's thread activates the window when it takes its messages.
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing itself; its return shows that the window's thread has taken messages,
    // and it keeps the loop from spinning while that thread is busy.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, Patience, &ignored);
  }
  return false;
}

void Program::Type(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the scan field holds a UTF-16 unit, so the text does not depend on
      // the keyboard layout; a character outside the basic plane goes as two units.
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Released in reverse: Ctrl and C go Ctrl down, C down, C up, Ctrl up. One SendInput call keeps
// other input from slipping in between.
void Program::Keys(const std::vector<WORD>& chord) {
  std::vector<INPUT> inputs;
  for (WORD vk : chord) inputs.push_back(KeyInput(vk, false));
  for (auto it = chord.rbegin(); it != chord.rend(); ++it) inputs.push_back(KeyInput(*it, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Released in the order pressed: Ctrl and C go Ctrl down, C down, Ctrl up, C up, so the modifier
// is up before the key.
void Program::KeysRolled(const std::vector<WORD>& chord) {
  std::vector<INPUT> inputs;
  for (WORD vk : chord) inputs.push_back(KeyInput(vk, false));
  for (WORD vk : chord) inputs.push_back(KeyInput(vk, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Program::Click(int x, int y) {
  // The button events carry no MOUSEEVENTF_MOVE, so it is the leading move that puts the pointer
  // in place.
  INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, x, y), MouseInput(MOUSEEVENTF_LEFTDOWN, x, y),
                    MouseInput(MOUSEEVENTF_LEFTUP, x, y)};
  SendInput(3, inputs, sizeof(INPUT));
}

// Leaves the button down. A drag is Press, then MoveTo, then Release, which must follow or the
// button stays held for later input.
void Program::Press(int x, int y) {
  INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, x, y), MouseInput(MOUSEEVENTF_LEFTDOWN, x, y)};
  SendInput(2, inputs, sizeof(INPUT));
}

void Program::MoveTo(int x, int y) {
  INPUT input = MouseInput(MOUSEEVENTF_MOVE, x, y);
  SendInput(1, &input, sizeof(INPUT));
}

void Program::Release(int x, int y) {
  INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, x, y), MouseInput(MOUSEEVENTF_LEFTUP, x, y)};
  SendInput(2, inputs, sizeof(INPUT));
}

void Program::RightClick(int x, int y) {
  INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, x, y), MouseInput(MOUSEEVENTF_RIGHTDOWN, x, y),
                    MouseInput(MOUSEEVENTF_RIGHTUP, x, y)};
  SendInput(3, inputs, sizeof(INPUT));
}

// Clicks the middle of the control and returns without waiting for the program to react; the
// parent must already be in front.
bool Program::ClickChild(HWND parent, int id) {
  HWND child = GetDlgItem(parent, id);
  RECT r;
  if (!child || !GetWindowRect(child, &r)) return false;
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return true;
}

namespace {

struct CaptionSearch {
  std::wstring caption;
  HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND child, LPARAM p) {
  auto* s = reinterpret_cast<CaptionSearch*>(p);
  // Hidden and disabled controls are passed over, so a usable one with the same caption can still
  // be found.
  if (!IsWindowVisible(child) || !IsWindowEnabled(child)) return TRUE;
  wchar_t text[512] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, Program::Patience, &ignored);
  // The match is exact and includes the ampersand of an access key: a button shown as Yes may need
  // "&Yes".
  if (s->caption != text) return TRUE;
  s->found = child;
  return FALSE;
}

}  // namespace

bool Program::ClickCaption(const std::wstring& caption) {
  HWND box = Box();
  if (!box || !BringToFront(box)) return false;
  CaptionSearch search{caption};
  EnumChildWindows(box, MatchCaption, reinterpret_cast<LPARAM>(&search));
  RECT r;
  if (!search.found || !GetWindowRect(search.found, &r)) return false;
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return WaitIdle();
}

bool Program::PickRow(const std::wstring& text) {
  HWND box = Box();
  if (!box || !BringToFront(box)) return false;
  // At most two clicks: one that drops a combo box's list, one on the row.
  for (int click = 0; click < 2; ++click) {
    int x = 0, y = 0;
    wchar_t kind[8] = {};
    // The probe answers with a screen point and a kind, such as "120,45 item", which fills all
    // three fields. An empty answer fills none and ends the search. The width 7 leaves room for
    // the terminator in kind.
    if (swscanf(Ask(L"row " + text).c_str(), L"%d,%d %7ls", &x, &y, kind) != 3) return false;
    Click(x, y);
    if (!WaitIdle()) return false;
    // Another kind means the click was on the way to the row, so the loop asks again for where the
    // row is now.
    if (std::wstring(kind) == L"item") return true;
  }
  return false;
}

// Takes the screen area, so anything lying over the window is in the picture too.
bool Program::Screenshot(HWND window, const std::wstring& name) {
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return false;
  return testsupport::SaveScreenArea(r, name);
}

bool Program::EndSession() {
  HWND h = MainWindow();
  if (!h) return false;
  // Starts as 0, so a program that does not answer in time counts as refusing.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, Patience, &answer);
  // The answer is kept apart because the next call writes to the same variable. WM_ENDSESSION goes
  // out after a refusal too, with FALSE, to tell the program that the session goes on.
  bool ending = answer != FALSE;
  // The window may be gone after a TRUE: the message then reaches nobody, as with the system.
  if (IsWindow(h)) SendMessageTimeoutW(h, WM_ENDSESSION, ending, ENDSESSION_LOGOFF, SMTO_BLOCK, Patience, &answer);
  if (ending && Running()) TerminateProcess(_process, 0);
  return ending;
}

DWORD Program::Close() {
  // Posted, not sent, so a box the program shows while closing does not hold up this call; the
  // wait below then gives STILL_ACTIVE if the program stays.
  if (HWND h = MainWindow()) PostMessageW(h, WM_CLOSE, 0, 0);
  return WaitExit();
}

// Takes the windows of all processes, unlike Program::MainWindow, which keeps to its own.
std::vector<HWND> MainWindows() {
  std::vector<HWND> found;
  HWND h = nullptr;
  while ((h = FindWindowExW(nullptr, h, MainClass, nullptr)) != nullptr) found.push_back(h);
  return found;
}

}  // namespace uidriver
