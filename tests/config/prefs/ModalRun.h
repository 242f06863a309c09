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

struct CaptionSearch {
  std::wstring caption;
  HWND found = nullptr;
};

inline BOOL CALLBACK MatchCaption(HWND child, LPARAM p) {
  auto* s = reinterpret_cast<CaptionSearch*>(p);
  if (IsWindowVisible(child) && TextOf(child) == s->caption) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

// The first visible descendant of parent with this exact caption, or null.
inline HWND FindByCaption(HWND parent, const std::wstring& caption) {
  CaptionSearch search{caption};
  EnumChildWindows(parent, MatchCaption, reinterpret_cast<LPARAM>(&search));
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
struct PendingAnswer {
  HWND skip = nullptr;
  BoxSeen* record = nullptr;
  std::function<void(HWND)> answer;
};

inline PendingAnswer& NextAnswer() {
  static PendingAnswer pending;
  return pending;
}

inline BOOL CALLBACK RecordText(HWND child, LPARAM) {
  NextAnswer().record->texts.push_back(TextOf(child));
  return TRUE;
}

inline void CALLBACK AnswerWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
  PendingAnswer& next = NextAnswer();
  HWND box = ActiveDialogOtherThan(next.skip);
  if (!box || !IsWindowVisible(box)) return;
  KillTimer(nullptr, timer);
  testsupport::PumpUntilIdle();
  if (next.record) {
    next.record->shown = true;
    next.record->texts.push_back(TextOf(box));
    EnumChildWindows(box, RecordText, 0);
  }
  std::function<void(HWND)> act = std::move(next.answer);
  act(box);
}

inline void AnswerNextBox(HWND except, BoxSeen* seen, std::function<void(HWND box)> act) {
  NextAnswer().skip = except;
  NextAnswer().record = seen;
  NextAnswer().answer = std::move(act);
  SetTimer(nullptr, 0, 20, AnswerWhenShown);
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
