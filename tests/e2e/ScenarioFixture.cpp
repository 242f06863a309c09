/*
 * Gives end-to-end tests the start, the waits and the shutdown of a running program, plus helpers
 * that look at its windows, screen pixels and temporary files from outside. Setting up resets the
 * load status, stops if a main window is already open, writes the settings and starts the program
 * until it is painted and idle. After that the fixture's waits go through Wait, which polls a
 * condition until Program::Patience runs out. Tearing down posts a close and answers boxes that
 * hold up the exit.
 */
#include "e2e/ScenarioFixture.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "support/Screenshot.h"
#include "support/Texts.h"

using uidriver::Program;
using uidriver::Sandbox;
using uidriver::StartOutcome;
using uidriver::State;

namespace e2e {

HWND ShownMenu(DWORD pid) {
  // Popup menus of every process share the class #32768, so each match is checked against pid.
  // Passing h back in resumes the search behind the last match.
  for (HWND h = FindWindowW(L"#32768", nullptr); h; h = FindWindowExW(nullptr, h, L"#32768", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    if (owner == pid && IsWindowVisible(h)) return h;
  }
  return nullptr;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::wstring> TempCopies(const std::wstring& pattern) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring product = std::wstring(temp) + L"Korvane";
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW d;
  HANDLE instances = FindFirstFileW((product + L"\\*").c_str(), &d);
  if (instances == INVALID_HANDLE_VALUE) return found;
  do {
    std::wstring name = d.cFileName;
    // Here continue still evaluates the FindNextFileW condition, so a skipped entry moves the
    // search on.
    if (name == L"." || name == L".." || !(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    WIN32_FIND_DATAW f;
    HANDLE files = FindFirstFileW((product + L"\\" + name + L"\\" + pattern).c_str(), &f);
    if (files == INVALID_HANDLE_VALUE) continue;
    do found.push_back(product + L"\\" + name + L"\\" + f.cFileName);
    while (FindNextFileW(files, &f));
    FindClose(files);
  } while (FindNextFileW(instances, &d));
  FindClose(instances);
  return found;
}

namespace {

BOOL CALLBACK AddChildText(HWND child, LPARAM param) {
  wchar_t text[512] = {};
  GetWindowTextW(child, text, 512);
  *reinterpret_cast<std::wstring*>(param) += std::wstring(text) + L"|";
  return TRUE;
}

}  // namespace

std::wstring ChildTexts(HWND window) {
  std::wstring texts;
  EnumChildWindows(window, AddChildText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

std::string BlackBands(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // A RECT is mapped as its two corner points; the null target gives screen coordinates, which
  // ReadScreen takes.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int width = client.right - client.left, longest = 40;
  std::vector<uint32_t> pixels = testsupport::ReadScreen(client);
  std::string found;
  // The width test comes first to keep the division from a zero width. The length limit is checked
  // between rows, so the row that crosses 200 characters is still reported whole.
  for (size_t row = 0; width > 0 && row < pixels.size() / width && found.size() < 200; ++row) {
    int run = 0;
    // x goes one step past the last pixel to close a run touching the right edge: with width 100
    // and black from 60 to 99, x = 100 ends a run of 40 and adds "60-100@row", its end exclusive.
    for (int x = 0; x <= width; ++x) {
      if (x < width && (pixels[row * width + x] & 0xffffff) == 0) {
        ++run;
        continue;
      }
      if (run >= longest) found += std::to_string(x - run) + "-" + std::to_string(x) + "@" + std::to_string(row) + " ";
      run = 0;
    }
  }
  return found;
}

bool Contains(const std::wstring& rows, const std::wstring& name) {
  // Bars around both sides make only whole names match: "two.txt" is found in "one.txt|two.txt",
  // "wo.txt" is not.
  return (L"|" + rows + L"|").find(L"|" + name + L"|") != std::wstring::npos;
}

const wchar_t LoadGuardKey[] = L"SOFTWARE\\Korvane\\LastConfigLoadStatus";

void SetLoadStatus(const wchar_t* status) {
  // RegSetValueW writes the key's unnamed default value and creates the key if it is absent.
  RegSetValueW(HKEY_LOCAL_MACHINE, LoadGuardKey, REG_SZ, status, static_cast<DWORD>(wcslen(status) * sizeof(wchar_t)));
}

void ScenarioFixture::SetUp() {
  // A program ended during an earlier load leaves the guard set: the start would ask first.
  SetLoadStatus(L"OK");
  ASSERT_TRUE(uidriver::MainWindows().empty()) << "a main window of another run is open";
}

void ScenarioFixture::StartPainted(Program& program, const Sandbox& sandbox) {
  ASSERT_TRUE(program.Start(sandbox));
  ASSERT_EQ(StartOutcome::Painted, program.WaitStart());
  ASSERT_TRUE(program.WaitIdle());
}

void ProgramScenario::SetUp() {
  ScenarioFixture::SetUp();
  // A failed ASSERT in the base SetUp leaves only that function, so the failure must be asked for
  // here before starting anything.
  if (HasFatalFailure()) return;
  sandbox.WriteSettings(uidriver::TipSeenSettings());
  StartPainted(program, sandbox);
}

void ProgramScenario::TearDown() {
  if (!program.Running()) return;
  // Closing ends the program by itself: a box raised on the way out would hold it open with
  // nobody to answer it. Such a box fails the test and is answered, so the run still ends.
  if (HWND main = program.MainWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps to zero.
  while (program.Running() && GetTickCount() - start < Program::Patience) {
    if (HWND box = program.Box()) {
      ADD_FAILURE() << "a box held the exit: " << testsupport::Narrow(Program::BoxText(box).c_str());
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    program.WaitExit(50);
  }
  // Checked before Close, so a program that had to be ended this way still fails the test.
  EXPECT_FALSE(program.Running()) << "the program did not end";
  if (program.Running()) program.Close();
}

bool ProgramScenario::Wait(const std::function<bool()>& holds) {
  DWORD start = GetTickCount();
  // The limit is tested between rounds, so a slow holds() can overrun it; holds() may run many
  // times and must bear repeating.
  while (GetTickCount() - start < Program::Patience) {
    program.WaitIdle();
    if (holds()) return true;
  }
  return false;
}

bool ProgramScenario::WaitPanel(const std::function<bool(const State&)>& holds) {
  return Wait([&] { return holds(Panel()); });
}

HWND ProgramScenario::WaitBox() {
  HWND box = nullptr;
  Wait([&] { return (box = program.Box()) != nullptr; });
  return box;
}

bool ProgramScenario::Idle() {
  return WaitPanel([](const State& s) { return s.Int(L"tasks") == 0; });
}

void ProgramScenario::Type(const std::string& text) {
  // Virtual key codes of letters equal their upper-case characters. No Shift is sent, so "a" and
  // "A" press the same key.
  for (char c : text) program.Keys({c == '.' ? static_cast<WORD>(VK_OEM_PERIOD) : static_cast<WORD>(toupper(c))});
}

bool ProgramScenario::Open(const std::wstring& path, const std::wstring& row) {
  // The panel's own first opening may still come after a request made early, so the request is
  // made again until the folder shows.
  return WaitPanel([&](const State&) {
    if (program.Ask(L"active open " + path) != L"ok\n") return false;
    program.WaitIdle();
    std::wstring rows = Panel().Get(L"active.rows");
    // With an empty row name any listed row will do, so a list without rows keeps waiting until
    // time runs out.
    return row.empty() ? !rows.empty() : Contains(rows, row);
  });
}

bool ProgramScenario::Focus(const std::wstring& row) {
  // A list that is being brought in step with its folder may not show the row yet.
  std::wstring answer;
  WaitPanel([&](const State&) { return (answer = program.Ask(L"active focus " + row)) == L"ok\n"; });
  EXPECT_EQ(answer, L"ok\n") << testsupport::Narrow(row.c_str());
  if (answer != L"ok\n") return false;
  // Names starting with "drive " are accepted on the "ok" answer alone, without comparing the
  // selection.
  if (!WaitPanel([&](const State& s) { return s.Get(L"active.selected") == row || row.compare(0, 6, L"drive ") == 0; }))
    return false;
  return program.BringToFront(program.MainWindow());
}

}  // namespace e2e
