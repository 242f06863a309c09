/*
 * Tests names against the rule for local entries plus DEL, turns a refusal into an error text, and
 * joins a relative server path to the session's start directory.
 */
#include "folders/ftp/FtpNames.h"

#include "folders/FolderLocal.h"
#include "folders/ftp/FtpTexts.h"
#include "foundation/String.h"

bool IsSafeFtpName(const wchar_t* name) {
  // The rule of local entries covers all but DEL.
  if (!IsPlainEntryName(name)) return false;
  for (const wchar_t* p = name; *p; ++p)
    if (*p == 0x7F) return false;
  return true;
}

bool CheckFtpName(Result& out, const wchar_t* name) {
  if (IsSafeFtpName(name)) return true;
  // Control characters are not shown as they are.
  String shown;
  for (const wchar_t* p = name ? name : L""; *p; ++p) {
    wchar_t ch[2] = {*p < 0x20 || *p == 0x7F ? L'?' : *p, 0};
    shown.Append(ch);
  }
  out = ErrorInvalidArg(FtpTexts::NotAName.Fill({shown}).Ptr());
  return false;
}

String FtpFullPath(const wchar_t* relativePath, const String& startDirectory) {
  String path(startDirectory);
  String relative(relativePath);
  relative.ReplaceChar(L'\\', L'/');
  relative.TrimAny(L"/");
  if (relative.IsEmpty()) return path.IsEmpty() ? String(L"/") : path;
  // A separator is added only where the start directory does not end in one: "a\b" below "/pub"
  // gives "/pub/a/b", and below "/" gives "/a/b".
  if (path.IsEmpty() || path[path.Length_Get() - 1] != L'/') path.Append(L"/");
  path.Append(relative);
  return path;
}
