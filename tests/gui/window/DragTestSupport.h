#pragma once
// Real OLE drags driven by SendInput from a second thread: a drop source that tells the thread
// when the drag loop runs, and absolute mouse input.
#include <windows.h>

#include "gui/DropSource.h"

namespace wintest {

// Signals the test's input thread once the drag loop asks whether to go on.
class SignallingSource : public DropSource {
public:
  HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~SignallingSource() override { CloseHandle(started); }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    SetEvent(started);
    return DropSource::QueryContinueDrag(escapePressed, keyState);
  }
};

inline void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &input, sizeof(input));
}

}  // namespace wintest
