#pragma once
// The clipboard as tests read it: the shell's file list (CF_HDROP) and Unicode text.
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

// The clipboard's Unicode text; "<none>" when it holds none.
inline std::wstring ClipboardUnicode() {
  std::wstring text = L"<none>";
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

inline void EmptyTheClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

}  // namespace testsupport
