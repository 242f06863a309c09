/*
 * Builds the readable error of a failed WinINet call from the code's own text and the server's
 * last reply.
 */
#include "foundation/InternetHandle.h"

#include "foundation/SystemInfo.h"

String InternetErrorText(DWORD code) {
  String text;
  if (code == 0) return text;
  bool found = false;
  if (code >= INTERNET_ERROR_BASE && code <= INTERNET_ERROR_LAST) {
    // GetModuleHandleW finds only a DLL that is already loaded; without it found stays false and
    // the system's table is asked instead.
    if (HMODULE wininet = GetModuleHandleW(L"wininet.dll")) found = SystemMessageText(code, nullptr, text, wininet);
  }
  if (!found) SystemMessageText(code, nullptr, text);
  text.TrimAny(L"\r\n ");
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
    // Reached only when both parts are empty, so code 12029 would give "Internet error 12029".
    text.Assign(L"Internet error ");
    text.Append(IntToString(static_cast<int>(code)));
  }
  out = Result(text.Ptr());
}
