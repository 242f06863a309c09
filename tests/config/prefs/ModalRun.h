#pragma once
// Runs a test's body inside a dialog's own modal loop, and answers the boxes a body's click
// opens: each starts from a thread timer once the window stands (outside any messenger delivery,
// so the toolkit's posted calls run in the nested pumps as they do in the real loop).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/Dialog.h"
#include "support/PumpUntilIdle.h"

namespace prefstest {

inline std::function<void()>& PendingBody() {
  static std::function<void()> body;
  return body;
}

inline void CALLBACK RunPendingBody(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::function<void()> body = std::move(PendingBody());
  PendingBody() = nullptr;
  testsupport::PumpUntilIdle();
  if (body) body();
}

// Runs body once the modal loop that start enters has shown its window.
inline void During(const std::function<void()>& start, std::function<void()> body) {
  PendingBody() = std::move(body);
  SetTimer(nullptr, 0, 10, RunPendingBody);
  start();
}

// The dialog's result.
inline int RunModal(Dialog* dialog, Widget* owner, std::function<void()> body) {
  int result = -1;
  During([&] { result = dialog->ShowModal(owner); }, std::move(body));
  return result;
}

// Presses a dialog's button the way a click does.
inline void Press(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

inline std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// The first visible descendant of parent with this exact caption, or null.
inline HWND FindByCaption(HWND parent, const std::wstring& caption) {
  struct Search {
    std::wstring caption;
    HWND found = nullptr;
  } search{caption};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (IsWindowVisible(child) && TextOf(child) == s->caption) {
          s->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The active window of the thread when it is a dialog box other than except, else null.
inline HWND ActiveDialogOtherThan(HWND except) {
  HWND active = GetActiveWindow();
  wchar_t cls[64] = {};
  if (active) GetClassNameW(active, cls, 64);
  return active && active != except && std::wstring(cls) == L"#32770" ? active : nullptr;
}

// What a box showed: the captions and texts of its windows.
struct BoxSeen {
  bool shown = false;
  std::vector<std::wstring> texts;
  bool Holds(const std::wstring& text) const {
    for (const std::wstring& t : texts)
      if (t.find(text) != std::wstring::npos) return true;
    return false;
  }
};

// The next box (a dialog other than except) that opens is recorded and answered by act, which
// ends it; a body then continues after the click that opened it.
inline void AnswerNextBox(HWND except, BoxSeen* seen, std::function<void(HWND box)> act) {
  static HWND skip;
  static BoxSeen* record;
  static std::function<void(HWND)> answer;
  skip = except;
  record = seen;
  answer = std::move(act);
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = ActiveDialogOtherThan(skip);
    if (!box || !IsWindowVisible(box)) return;
    KillTimer(nullptr, timer);
    testsupport::PumpUntilIdle();
    if (record) {
      record->shown = true;
      record->texts.push_back(TextOf(box));
      EnumChildWindows(
          box,
          [](HWND child, LPARAM) -> BOOL {
            record->texts.push_back(TextOf(child));
            return TRUE;
          },
          0);
    }
    std::function<void(HWND)> act = std::move(answer);
    act(box);
  });
}

// Answers a box by the button of that caption.
inline void AnswerNextBoxWith(HWND except, BoxSeen* seen, const std::wstring& button) {
  AnswerNextBox(except, seen, [button](HWND box) {
    HWND b = FindByCaption(box, button);
    if (b) PostMessageW(b, BM_CLICK, 0, 0);
    else PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  });
}

}  // namespace prefstest
