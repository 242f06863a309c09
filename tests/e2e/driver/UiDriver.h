#pragma once
// The UI driver: runs the test build of the main program (its sources plus the probe) as a real
// process from a sandbox folder of its own, finds its windows by class and caption, types and
// clicks with SendInput only, reads the program's state from the probe over WM_COPYDATA and saves
// pictures of its windows. It waits for signals and answers, never for time.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace uidriver {

// A folder below the test sandbox with a copy of the program, its resource libraries and
// unrar.dll, so each run has its own Settings\Default.cfg.
class Sandbox {
public:
  explicit Sandbox(const std::wstring& name);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::wstring& Folder() const { return _folder; }
  std::wstring Program() const { return _folder + L"\\korvx.exe"; }
  std::wstring SettingsFile() const { return _folder + L"\\Settings\\Default.cfg"; }
  void WriteSettings(const std::string& text) const;
  // The file's bytes; empty when it does not exist.
  std::string ReadSettings() const;
  void DeleteSettings() const;

private:
  std::wstring _folder;
};

// How a saved layout names a folder on a drive: the Desktop, the drive, then one step per folder.
std::string StoredFolderPath(const std::wstring& folder);
// The tips' section with the tip of a folder opened in the other panel marked as seen: scenarios
// that do not test the tip start with it, so its box never stands in their way.
std::string TipSeenSection();
// A settings file of that section alone: the defaults for everything else.
std::string TipSeenSettings();
// A settings file whose one layout (name, split ratio) shows a folder panel on each side.
std::string TwoPanelSettings(const char* layout, const char* splitRatio, const std::wstring& left,
                             const std::wstring& right);

// The probe's answer: one value per key.
class State {
public:
  explicit State(const std::wstring& text = std::wstring());
  std::wstring Get(const std::wstring& key) const;
  int Int(const std::wstring& key) const;
  bool Flag(const std::wstring& key) const { return Int(key) != 0; }
  RECT Rect(const std::wstring& key) const;
  bool Has(const std::wstring& key) const { return _values.count(key) != 0; }
  const std::map<std::wstring, std::wstring>& Values_Get() const { return _values; }

private:
  std::map<std::wstring, std::wstring> _values;
};

// How a start ended up: the main window painted, a dialog box asks, or the process ended.
enum class StartOutcome { Painted, Box, Exited, TimedOut };

// One run of the program.
class Program {
public:
  // The default time limit: only reached when something is broken.
  static const DWORD Patience = 60000;

  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // CreateProcessW on the sandbox's copy with its folder as the working folder; false when the
  // process could not be made.
  bool Start(const Sandbox& sandbox);
  // The same for any program that signals its paint through KORV_PROBE_PAINTED.
  bool StartProgram(const std::wstring& exe, const std::wstring& folder);
  // Waits for the first of: main window painted, a dialog box shown, the process ended.
  StartOutcome WaitStart(DWORD timeoutMs = Patience);
  // After a dialog box: waits for the main window's paint or the end of the process.
  StartOutcome WaitPainted(DWORD timeoutMs = Patience);
  // After the start: waits for the probe's word that a dialog box showed since the last wait for
  // one, or for the end of the process.
  StartOutcome WaitBoxShown(DWORD timeoutMs = Patience);
  // Waits for the end of the process; its exit code, or STILL_ACTIVE when it did not end.
  DWORD WaitExit(DWORD timeoutMs = Patience);
  bool Running() const;
  DWORD ProcessId() const { return _pid; }
  HANDLE Process() const { return _process; }

  // The main window ("Quellmark_KorvaneForm") of this process.
  HWND MainWindow() const;
  // A visible dialog box ("#32770") of this process, null when none.
  HWND Box() const;
  // The box's text (its static control), through WM_GETTEXT.
  static std::wstring BoxText(HWND box);

  // One request to the probe; empty when the probe does not answer.
  std::wstring Ask(const std::wstring& request);
  // The state at once, also while a handler of the program waits on another thread.
  State Query() { return State(Ask(L"state")); }
  // The state as the program's message loop sees it when it next takes a posted message.
  State SyncQuery(DWORD timeoutMs = Patience);
  // Asks through the loop until the program reports no pending work twice in a row; false at
  // the time limit.
  bool WaitIdle(DWORD timeoutMs = Patience);

  // Makes window the foreground window; false when the system refuses.
  bool BringToFront(HWND window);
  // Presses the keys down in order and releases them in reverse (e.g. {VK_CONTROL, VK_SHIFT, 'W'}).
  void Keys(const std::vector<WORD>& chord);
  // Presses the keys down in order and releases them in the same order, as a quick hand rolls
  // off a chord (Alt let go before its letter) and as xdotool sends one.
  void KeysRolled(const std::vector<WORD>& chord);
  // Types text into the focused control, each character as its own press and release.
  void Type(const std::wstring& text);
  // A left click at a screen point.
  void Click(int x, int y);
  // The parts of a drag: the left button down at a point, a move with it held, and up.
  void Press(int x, int y);
  void MoveTo(int x, int y);
  void Release(int x, int y);
  // A right click at a screen point.
  void RightClick(int x, int y);
  // Clicks the centre of a child of parent by its control id.
  bool ClickChild(HWND parent, int id);
  // Clicks the centre of the shown, enabled control of this exact caption in the program's dialog
  // box, then waits until the program is idle; false when there is none.
  bool ClickCaption(const std::wstring& caption);
  // Clicks the row of this text (ampersands ignored) in the dialog box's tree view, list or combo
  // box, dropping the combo box's list first, then waits until the program is idle.
  bool PickRow(const std::wstring& text);

  // Saves what the screen shows of window as build/screenshots/<name>.
  static bool Screenshot(HWND window, const std::wstring& name);

  // The system's log-off as Wine does it: WM_QUERYENDSESSION, then WM_ENDSESSION with the answer;
  // after an answer TRUE the process is ended, as the system ends it. Returns the answer.
  bool EndSession();
  // Posts WM_CLOSE to the main window and waits for the end; the exit code.
  DWORD Close();

private:
  static LRESULT CALLBACK ReplyProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND ProbeWindow() const;
  StartOutcome WaitFor(bool painted, bool box, DWORD timeoutMs);

  HANDLE _process = nullptr;
  DWORD _pid = 0;
  HANDLE _painted = nullptr;
  HANDLE _box = nullptr;
  HWND _replyWindow = nullptr;
  std::wstring _reply;
  bool _replied = false;
  std::wstring _syncReply;
  bool _synced = false;
};

// The windows of class "Quellmark_KorvaneForm" of every process.
std::vector<HWND> MainWindows();

}  // namespace uidriver
