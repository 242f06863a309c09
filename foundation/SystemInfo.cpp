#include "foundation/SystemInfo.h"

#include <windows.h>

#include "foundation/WinInetWrapper.h"

bool LastErrorText(StringT<wchar_t>& out) {
  DWORD code = GetLastError();
  out.Clear();
  if (code == 0) return true;
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, code, 0,
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (!buffer) return false;
  out.Assign(static_cast<int>(n), buffer);
  LocalFree(buffer);
  return true;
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
