#include "foundation/InternetHandle.h"

String InternetErrorText(DWORD code) {
  String text;
  if (code == 0) return text;
  wchar_t* buffer = nullptr;
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = 0;
  if (code >= INTERNET_ERROR_BASE && code <= INTERNET_ERROR_LAST) {
    if (HMODULE wininet = GetModuleHandleW(L"wininet.dll"))
      length = FormatMessageW(flags | FORMAT_MESSAGE_FROM_HMODULE, wininet, code, 0,
                              reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  }
  if (length == 0)
    length = FormatMessageW(flags | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer),
                            0, nullptr);
  if (length && buffer) {
    text.Assign(static_cast<int>(length), buffer);
    text.TrimAny(L"\r\n ");
  }
  if (buffer) LocalFree(buffer);
  return text;
}

String InternetResponseText() {
  Result response;
  response.FromInternetResponse();
  String text;
  if (response.reasons.Count_Get() > 0) text = response.reasons[0]->text;
  text.TrimAny(L"\r\n ");
  return text;
}

void InternetFailure(Result& out, DWORD code) {
  String text = InternetErrorText(code);
  String response = InternetResponseText();
  if (!response.IsEmpty()) {
    if (!text.IsEmpty()) text.Append(L"; ");
    text.Append(response);
  }
  if (text.IsEmpty()) {
    text.Assign(L"Internet error ");
    text.Append(IntToString(static_cast<int>(code)));
  }
  out = Result(text.Ptr());
}
