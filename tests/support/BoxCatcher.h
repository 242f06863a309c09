#pragma once
// Catches the message boxes of this thread while it lives: each is recorded, photographed under
// build/screenshots when a name is given, and answered with a button once it shows.
#include <windows.h>

#include <string>

#include "support/Screenshot.h"

namespace testsupport {

struct CaughtBox {
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  bool hasNo = false;
  bool shot = false;
};

class BoxCatcher {
public:
  explicit BoxCatcher(int answer, const wchar_t* shotName = nullptr) : _answer(answer), _shotName(shotName) {
    current = this;
    _hook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
  }
  ~BoxCatcher() {
    UnhookWindowsHookEx(_hook);
    current = nullptr;
  }
  BoxCatcher(const BoxCatcher&) = delete;
  BoxCatcher& operator=(const BoxCatcher&) = delete;

  CaughtBox seen;

private:
  static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
    BoxCatcher* self = current;
    if (code == HCBT_ACTIVATE && self) {
      HWND box = reinterpret_cast<HWND>(wParam);
      wchar_t kind[32] = {}, text[512] = {};
      GetClassNameW(box, kind, 32);
      if (lstrcmpW(kind, L"#32770") == 0) {
        self->seen.owner = GetWindow(box, GW_OWNER);
        GetWindowTextW(box, text, 512);
        self->seen.caption = text;
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        self->seen.text = text;
        self->seen.hasNo = GetDlgItem(box, IDNO) != nullptr;
        // Answered once it has shown, so that a picture of it can be taken.
        SetTimer(box, 1, 50, OnShown);
      }
    }
    return CallNextHookEx(self ? self->_hook : nullptr, code, wParam, lParam);
  }
  static void CALLBACK OnShown(HWND box, UINT, UINT_PTR, DWORD) {
    KillTimer(box, 1);
    BoxCatcher* self = current;
    if (!self) return;
    if (self->_shotName) {
      RECT area;
      GetWindowRect(box, &area);
      self->seen.shot = SaveScreenArea(area, self->_shotName);
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(self->_answer, BN_CLICKED), 0);
  }

  static inline BoxCatcher* current = nullptr;
  HHOOK _hook = nullptr;
  int _answer;
  const wchar_t* _shotName;
};

}  // namespace testsupport
