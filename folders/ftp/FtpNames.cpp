#include "folders/ftp/FtpNames.h"

#include "foundation/String.h"

bool IsSafeFtpName(const wchar_t* name) {
  if (!name || !*name) return false;
  if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) return false;
  for (const wchar_t* p = name; *p; ++p) {
    wchar_t ch = *p;
    if (ch < 0x20 || ch == 0x7F || ch == L'/' || ch == L'\\' || ch == L':') return false;
  }
  return true;
}

bool CheckFtpName(Result& out, const wchar_t* name) {
  if (IsSafeFtpName(name)) return true;
  String text(L"Not a usable name on an FTP server: \"");
  // Control characters are not shown as they are.
  for (const wchar_t* p = name ? name : L""; *p; ++p) {
    wchar_t ch[2] = {*p < 0x20 || *p == 0x7F ? L'?' : *p, 0};
    text.Append(ch);
  }
  text.Append(L"\"");
  out = ErrorInvalidArg(text.Ptr());
  return false;
}
