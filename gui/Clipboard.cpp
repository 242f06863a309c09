// The clipboard's text: both forms, so text outside the ANSI code page survives a paste.
#include "gui/Clipboard.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {
// A movable block holding size bytes of data, or null.
HGLOBAL BlockOf(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size + 16);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, data, size);
  GlobalUnlock(block);
  return block;
}
}  // namespace

bool CopyTextToClipboard(const wchar_t* text) {
  if (!text) text = L"";
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  int ansiSize = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(ansiSize > 0 ? ansiSize : 1), '\0');
  if (ansiSize > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], ansiSize, nullptr, nullptr);
  HGLOBAL narrow = BlockOf(ansi.data(), ansi.size());
  // Names outside the ANSI code page arrive as "?" in the 8-bit form: the Unicode form keeps them.
  HGLOBAL wide = BlockOf(text, (wcslen(text) + 1) * sizeof(wchar_t));
  bool ok = narrow && wide;
  if (ok) {
    if (!SetClipboardData(CF_TEXT, narrow)) GlobalFree(narrow);
    if (!SetClipboardData(CF_UNICODETEXT, wide)) GlobalFree(wide);
  } else {
    if (narrow) GlobalFree(narrow);
    if (wide) GlobalFree(wide);
  }
  CloseClipboard();
  return ok;
}
