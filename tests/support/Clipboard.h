#pragma once
// The clipboard as the shell's "copy" leaves it: a file list (CF_HDROP).
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace testsupport {

// The first path of the CF_HDROP on the clipboard; empty when there is none.
inline std::wstring ClipboardDrop() {
  std::wstring path;
  if (!OpenClipboard(nullptr)) return path;
  if (HANDLE data = GetClipboardData(CF_HDROP)) {
    wchar_t buffer[MAX_PATH] = {};
    if (DragQueryFileW(static_cast<HDROP>(data), 0, buffer, MAX_PATH)) path = buffer;
  }
  CloseClipboard();
  return path;
}

inline void EmptyTheClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

}  // namespace testsupport
