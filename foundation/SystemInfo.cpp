#include "foundation/SystemInfo.h"

#include <windows.h>

#include "foundation/WinInetWrapper.h"

const wchar_t* const SystemMessageNoSubject = L"the file";

bool SystemMessageText(DWORD code, const wchar_t* subject, StringT<wchar_t>& out, HMODULE module) {
  out.Clear();
  // One argument per possible insert (%1 to %99), each the subject: a message reads as many as
  // it names and never runs past the array, whatever its table holds.
  DWORD_PTR inserts[99];
  const wchar_t* fill = subject && *subject ? subject : SystemMessageNoSubject;
  for (DWORD_PTR& insert : inserts) insert = reinterpret_cast<DWORD_PTR>(fill);
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY |
                (module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM);
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(flags, module, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0,
                           reinterpret_cast<va_list*>(inserts));
  if (!buffer) return false;
  out.Assign(static_cast<int>(n), buffer);
  LocalFree(buffer);
  return n > 0;
}

bool LastErrorText(StringT<wchar_t>& out) {
  DWORD code = GetLastError();
  out.Clear();
  if (code == 0) return true;
  return SystemMessageText(code, nullptr, out);
}

StringT<wchar_t> InternetLastResponseText() {
  const DWORD capacity = 1000;
  wchar_t buffer[capacity + 1] = {};
  DWORD error = 0, length = capacity;
  // Without WinINet there was no server to reply.
  WinInetWrapper& net = WinInetWrapper::Api();
  if (!net.Loaded_Get() || !net.InternetGetLastResponseInfoW(&error, buffer, &length)) buffer[0] = 0;
  buffer[capacity] = 0;
  return StringT<wchar_t>(buffer);
}
