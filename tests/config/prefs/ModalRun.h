#pragma once
// Runs a test's body inside a dialog's own modal loop, and answers the boxes a body's click
// opens: each starts from a thread timer once the window stands (outside any messenger delivery,
// so the toolkit's posted calls run in the nested pumps as they do in the real loop).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/Dialog.h"
#include "support/PumpUntilIdle.h"

namespace prefstest {

// The topmost shown dialog box of this thread other than except, or null. Found by the thread's
// windows rather than by activation: under a loaded suite another program's window may be
// active while the box stands.
struct DialogSearch {
  HWND except = nullptr;
  HWND found = nullptr;
};

inline BOOL CALLBACK MatchDialog(HWND window, LPARAM p) {
  auto* s = reinterpret_cast<DialogSearch*>(p);
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (window != s->except && IsWindowVisible(window) && std::wstring(cls) == L"#32770") {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

inline HWND ShownDialogOtherThan(HWND except) {
  DialogSearch search{except};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::function<void()>& PendingBody() {
  static std::function<void()> body;
  return body;
}

// The dialog that stood on top when the body was set up: the body waits for another one.
inline HWND& DialogBefore() {
  static HWND before = nullptr;
  return before;
}

inline void CALLBACK RunPendingBody(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND shown = ShownDialogOtherThan(nullptr);
  if (!shown || shown == DialogBefore()) return;
  KillTimer(nullptr, timer);
  std::function<void()> body = std::move(PendingBody());
  PendingBody() = nullptr;
  testsupport::PumpUntilIdle();
  if (body) body();
}

// Runs body once the modal loop that start enters has shown its window. A start that returns
// without one fails the test rather than leaving the body for some later loop.
inline void During(const std::function<void()>& start, std::function<void()> body) {
  PendingBody() = std::move(body);
  DialogBefore() = ShownDialogOtherThan(nullptr);
  UINT_PTR timer = SetTimer(nullptr, 0, 10, RunPendingBody);
  start();
  if (PendingBody()) {
    KillTimer(nullptr, timer);
    PendingBody() = nullptr;
    ADD_FAILURE() << "no modal window came up";
  }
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
  HWND box = ShownDialogOtherThan(next.skip);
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
