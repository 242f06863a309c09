#include "shell/RunnableFileTypes.h"

#include <windows.h>
#include <shlwapi.h>

#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace {

// What the command processor uses when PATHEXT is not set.
const wchar_t DefaultPathExt[] = L".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC";

// Types that run, install or change the system when opened, though PATHEXT does not list them.
const wchar_t* const AlwaysRunnable[] = {L"scr", L"pif", L"cpl", L"msi", L"msp", L"msc", L"hta", L"lnk",
                                         L"url", L"reg", L"ps1", L"jar", L"inf", L"scf", L"wsc"};

bool InPathExt(const String& ext) {
  wchar_t buffer[1024];
  DWORD n = GetEnvironmentVariableW(L"PATHEXT", buffer, ARRAYSIZE(buffer));
  const wchar_t* list = n > 0 && n < ARRAYSIZE(buffer) ? buffer : DefaultPathExt;
  Strings entries;
  entries.Split(list, L';');
  for (int i = 0; i < entries.Count_Get(); ++i) {
    String entry = entries[i];
    entry.TrimChar(L' ');
    if (!entry.IsEmpty() && entry[0] == L'.') entry.Remove(0, 1);
    if (!entry.IsEmpty() && entry.EqualsNoCase(ext.Text())) return true;
  }
  return false;
}

}  // namespace

bool IsRunnableFileName(const wchar_t* name) {
  String ext;
  if (!ExtractExtension(name, ext) || ext.IsEmpty()) return false;
  for (const wchar_t* always : AlwaysRunnable)
    if (ext.EqualsNoCase(always)) return true;
  if (InPathExt(ext)) return true;
  String dotted(L".");
  dotted.Append(ext);
  return AssocIsDangerous(dotted.Text()) != FALSE;
}
