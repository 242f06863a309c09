/*
 * Drives two-panel test scenarios from outside the program, through its window handles, real
 * clicks and text queries. Stage sets both folders and the focused row before an operation's keys
 * are sent. The boxes that follow are searched by process and caption, and the button found is
 * handed on to be pressed. Nearly every step polls through Wait, because the program works in its
 * own process and reacts later.
 */
#include "e2e/PanelScenario.h"

#include "support/Texts.h"

using uidriver::Program;
using uidriver::State;

namespace e2e {

// Names come in the order the file system returns them, unsorted. A folder that can't be read
// gives the same empty string as an empty one.
std::wstring Listing(const std::wstring& folder) {
  std::wstring out;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return out;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") out += (out.empty() ? L"" : L"|") + name;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return out;
}

namespace {

struct ButtonSearch {
  DWORD pid;
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK FindButtonChild(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<ButtonSearch*>(param);
  wchar_t cls[16] = {}, text[64] = {};
  GetClassNameW(h, cls, 16);
  GetWindowTextW(h, text, 64);
  // The caption must match in case and with its "&", as in "&Yes"; the class name may differ in
  // case.
  if (lstrcmpiW(cls, L"Button") == 0 && lstrcmpW(text, s->caption) == 0 && IsWindowVisible(h)) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindButtonTop(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<ButtonSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == s->pid && IsWindowVisible(h)) EnumChildWindows(h, FindButtonChild, param);
  // FALSE ends the walk over the top windows, so the first match stands.
  return s->found ? FALSE : TRUE;
}

}  // namespace

HWND PanelScenario::WaitButton(const wchar_t* caption) {
  ButtonSearch s{program.ProcessId(), caption, nullptr};
  Wait([&] {
    s.found = nullptr;
    EnumWindows(FindButtonTop, reinterpret_cast<LPARAM>(&s));
    return s.found != nullptr;
  });
  return s.found;
}

void PanelScenario::Press(HWND button) {
  // A box found while its thread still lays it out may move its buttons: the click waits until a
  // round trip through that thread leaves the button where it was.
  HWND root = GetAncestor(button, GA_ROOT);
  program.BringToFront(root);
  RECT r = {}, before = {};
  DWORD start = GetTickCount();
  // The first pass compares with an empty rectangle, so a button at 100,200 needs at least a
  // second round trip before it counts as still.
  do {
    before = r;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(root, WM_NULL, 0, 0, SMTO_BLOCK, Program::Patience, &ignored);
    GetWindowRect(button, &r);
  } while (!EqualRect(&r, &before) && GetTickCount() - start < Program::Patience);
  program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool PanelScenario::Answer(HWND button) {
  // Taken before the click, since afterwards the button may be gone and have no ancestor to ask
  // for.
  HWND question = GetAncestor(button, GA_ROOT);
  Press(button);
  // A closed window's handle is no window at all, and no longer visible either.
  return Wait([&] { return !IsWindowVisible(question); });
}

bool PanelScenario::Stage(const std::wstring& source, const std::wstring& target, const std::wstring& row) {
  bool shown = Wait([&] {
    if (program.Ask(L"navigate 2 " + target) != L"ok\n" || program.Ask(L"navigate 1 " + source) != L"ok\n") return false;
    program.WaitIdle();
    State s = program.SyncQuery();
    return s.Get(L"panel.1.folder") == source && s.Get(L"panel.2.folder") == target;
  });
  EXPECT_TRUE(shown) << testsupport::Narrow(source.c_str());
  if (!shown || !program.BringToFront(program.MainWindow())) return false;
  // The click makes the left panel the active one, which the "active" requests below depend on.
  RECT r = program.SyncQuery().Rect(L"panel.1.rect");
  program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  std::wstring answer;
  Wait([&] { return (answer = program.Ask(L"active focus " + row)) == L"ok\n"; });
  EXPECT_EQ(answer, L"ok\n") << testsupport::Narrow(row.c_str());
  return answer == L"ok\n" && WaitPanel([&](const State& s) {
           return s.Get(L"active.folder") == source && s.Get(L"active.selected") == row;
         }) &&
         program.BringToFront(program.MainWindow());
}

bool PanelScenario::Shoot(HWND window, const wchar_t* name) {
  // A box found at once may still wait for its first paint.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return Program::Screenshot(window, name);
}

}  // namespace e2e
