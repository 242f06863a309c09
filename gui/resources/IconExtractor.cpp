#include "gui/resources/IconExtractor.h"

#include <shlwapi.h>

#include <cwchar>

#include "foundation/FileSystem.h"
#include "foundation/Guid.h"
#include "foundation/InExtractIcon.h"
#include "foundation/Path.h"
#include "foundation/RegKey.h"
#include "gui/resources/Icon.h"
#include "gui/resources/ShellIconPosition.h"

namespace {

// ExtractIconExW of up to one icon per slot. A failed call (0, or UINT_MAX for a missing file)
// may leave stray values in the slots (measured under Wine): they are cleared, never used.
UINT ExtractOne(const wchar_t* path, int index, HICON* big, HICON* small) {
  if (big) *big = nullptr;
  if (small) *small = nullptr;
  UINT got = ExtractIconExW(path, index, big, small, 1);
  if (got == 0 || got == UINT_MAX) {
    if (big) *big = nullptr;
    if (small) *small = nullptr;
    return 0;
  }
  return got;
}

void ReleaseBoth(Icon* small, Icon* big) {
  if (small) small->Release();
  if (big) big->Release();
}

bool IsTrimmed(wchar_t c, wchar_t what) { return c == what; }

// Drops every leading and trailing what from text.
void TrimChar(String& text, wchar_t what) {
  const wchar_t* p = text.Ptr();
  if (!p) return;
  int begin = 0, end = text.Length_Get();
  while (begin < end && IsTrimmed(p[begin], what)) ++begin;
  while (end > begin && IsTrimmed(p[end - 1], what)) --end;
  String rest;
  rest.Assign(end - begin, p + begin);
  text = rest;
}

int LeadingNumber(const wchar_t* text) { return static_cast<int>(wcstol(text, nullptr, 10)); }

// The icon handler's icons into the asked icons: location first, then extraction of both sizes.
void ExtractThroughHandler(Result& out, InExtractIcon& handler, Icon* small, Icon* big) {
  String location;
  int index = 0;
  handler.GetIconLocation(&index, out, location, GIL_FORSHELL);
  if (out.status != Result::StatusSuccess) return;
  HICON bigHandle = nullptr, smallHandle = nullptr;
  handler.Extract(out, location.Ptr(), index, &bigHandle, &smallHandle);
  // The caller owns what came back: hand over what is asked, destroy the rest.
  if (big) big->SetHandle(bigHandle);
  else if (bigHandle) DestroyIcon(bigHandle);
  if (small) small->SetHandle(smallHandle);
  else if (smallHandle) DestroyIcon(smallHandle);
}

}  // namespace

String IconExtractor::ShellDllPath() {
  if (FileSystem* fs = FileSystem::Instance()) return fs->Shell32Path;
  return SystemFolderFile(L"shell32.dll");
}

// One size per extraction: Wine's extraction of both sizes at once draws the small icon
// differently from the small one alone.
void IconExtractor::ExtractFromShellDll(Result& out, int index, Icon& icon, bool small) {
  icon.Release();
  HICON handle = nullptr;
  String path = ShellDllPath();
  UINT got = ExtractOne(path.Ptr(), ShellIconPosition::Of(path, index), small ? nullptr : &handle, small ? &handle : nullptr);
  if (got == 0 || !handle) {
    out = Result(L"IconExtractor::ExtractFromShellDll");
    return;
  }
  // The extraction makes the icon in the system's size for its slot, so its bitmaps need not be
  // asked for it (a copy of both, and round trips, per icon).
  if (small) icon.SetHandle(handle, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  else icon.SetHandle(handle, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  out = Result::Success();
}

void IconExtractor::ExtractIconsForFile(Result& out, const wchar_t* name, Icon* small, Icon* big) {
  if (!small && !big) {
    out = ErrorInvalidArg(L"IconExtractor::ExtractIconsForFile: !iconSmall && !iconBig");
    return;
  }
  // A file that carries icons of its own (a program, an icon file) shows its first one. The shell
  // of Wine answers every program with the generic application icon, named file or not, so the
  // file's own icons are asked for first; a shortcut or a file without icons goes to the shell.
  HICON bigHandle = nullptr, smallHandle = nullptr;
  if (PathIsFile(name) && ExtractOne(name, 0, big ? &bigHandle : nullptr, small ? &smallHandle : nullptr) != 0 &&
      (!small || smallHandle) && (!big || bigHandle)) {
    if (small) small->SetHandle(smallHandle, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (big) big->SetHandle(bigHandle, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    out = Result::Success();
    return;
  }
  if (smallHandle) DestroyIcon(smallHandle);
  if (bigHandle) DestroyIcon(bigHandle);
  for (int pass = 0; pass < 2; ++pass) {
    Icon* icon = pass == 0 ? small : big;
    if (!icon) continue;
    SHFILEINFOW info{};
    UINT flags = SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | (pass == 0 ? SHGFI_SMALLICON : 0);
    SHGetFileInfoW(name, 0, &info, sizeof info, flags);
    icon->SetHandle(info.hIcon);
  }
  if (small && (small->Width_Get() == 32 || small->Height_Get() == 32)) {
    Result ignored;
    small->ReduceToSmall(ignored);
  }
  out = Result::Success();
}

void IconExtractor::ExtractIconsFromFile(Result& out, const wchar_t* path, int index, Icon* small, Icon* big,
                                         bool fallback) {
  if (!small && !big) {
    out = ErrorInvalidArg(L"IconExtractor::ExtractIconsFromFile: !iconSmall && !iconBig");
    return;
  }
  HICON bigHandle = nullptr, smallHandle = nullptr;
  SetLastError(0);
  UINT got = ExtractOne(path, index, big ? &bigHandle : nullptr, small ? &smallHandle : nullptr);
  if (got == 0 && fallback) got = ExtractOne(path, 0, big ? &bigHandle : nullptr, small ? &smallHandle : nullptr);
  DWORD error = GetLastError();
  if (big) big->SetHandle(bigHandle);
  if (small) small->SetHandle(smallHandle);
  if (got == 0) {
    out.FromWin32Error(error ? error : ERROR_FILE_NOT_FOUND, path);
    return;
  }
  out = Result::Success();
}

void IconExtractor::ExtractIconPath(Result& out, const wchar_t* text, String& path, int& index) {
  path.Clear();
  index = 0;
  if (!text || !*text) {
    out = Result::Error();
    return;
  }
  if (text[0] == L'"') {
    const wchar_t* start = text + 1;
    const wchar_t* close = wcschr(start, L'"');
    if (!close) {
      out = ErrorInvalidArg(L"IconExtractor::ExtractIconPath: cmdStr");
      return;
    }
    path.Assign(static_cast<int>(close - start), start);
    String rest(close + 1);
    for (wchar_t c : {L' ', L'"', L'%', L','}) TrimChar(rest, c);
    if (rest.IsEmpty()) {
      path.Clear();
      out = ErrorInvalidArg(L"IconExtractor::ExtractIconPath: cmdStr");
      return;
    }
    index = LeadingNumber(rest.Ptr());
    out = Result::Success();
    return;
  }
  const wchar_t* comma = wcsrchr(text + 1, L',');
  if (comma) {
    path.Assign(static_cast<int>(comma - text), text);
    index = LeadingNumber(comma + 1);
    out = Result::Success();
    return;
  }
  const wchar_t* percent = wcsrchr(text, L'%');
  if (percent) {
    if (text[0] == L'%') {
      out = Result::Error();
      return;
    }
    path.Assign(static_cast<int>(percent - text), text);
    TrimChar(path, L' ');
    index = LeadingNumber(percent + 1);
    out = Result::Success();
    return;
  }
  path.Assign(text);
  out = Result::Success();
}

void IconExtractor::ExtractDefaultIconsForFile(Result& out, const wchar_t* extension, Icon* small, Icon* big) {
  if (!small && !big) {
    out = ErrorInvalidArg(L"IconExtractor::ExtractDefaultIconsForFile: !iconSmall && !iconBig");
    return;
  }
  ReleaseBoth(small, big);
  String typeKey(L".");
  typeKey.Append(extension ? extension : L"");
  String programId;
  RegKey::ClassesRoot.GetValue(out, programId, typeKey.Ptr());
  if (out.status != Result::StatusSuccess) return;
  RegKey type;
  Result opened;
  type.Open(opened, RegKey::ClassesRoot, programId.Ptr(), KEY_READ);
  if (opened.status != Result::StatusSuccess) {
    out = Result::Success();
    return;
  }
  // An icon location may name its file through environment variables (REG_EXPAND_SZ): the
  // system does not expand them for ExtractIconExW, so they are expanded before the text is split.
  String value;
  type.GetValueExpanded(out, value, L"DefaultIcon");
  if (out.status != Result::StatusSuccess) type.GetValueExpanded(out, value, L"Shell\\Open\\Command");
  if (out.status == Result::StatusSuccess) {
    if (value.IsEmpty()) return;
    String path;
    int index = 0;
    ExtractIconPath(out, value.Ptr(), path, index);
    if (out.status == Result::StatusSuccess) ExtractIconsFromFile(out, path.Ptr(), index, small, big, true);
  }
  if (out.status == Result::StatusSuccess) return;

  String handlerText;
  type.GetValue(out, handlerText, L"shellex\\IconHandler");
  if (out.status != Result::StatusSuccess) return;
  Guid handlerId;
  if (!handlerId.Parse(handlerText.Ptr())) {
    out = ErrorInvalidArg(L"IconExtractor::ExtractDefaultIconsForFile: IconHandler");
    return;
  }
  InExtractIcon handler;
  InUnknown::CreateComInstance(handlerId.Value, out, handler);
  if (out.status != Result::StatusSuccess) return;
  ExtractThroughHandler(out, handler, small, big);
}

void IconExtractor::ExtractIconsByPidl(Result& out, InShellFolder& folder, const ItemIdList& item,
                                       const wchar_t* name, Icon* small, Icon* big) {
  ReleaseBoth(small, big);
  if (item.IsEmpty() || (!small && !big)) {
    out = ErrorInvalidArg(L"IconExtractor::ExtractIconsByPidl: !idl.IsCreated || (!iconSmall && !iconBig)");
    return;
  }
  InExtractIcon handler;
  folder.GetUIObjectOf(out, item, handler);
  if (out.status != Result::StatusSuccess) return;
  Result attributeResult;
  SFGAOF attributes = SFGAO_FOLDER;
  folder.GetAttributesOf(attributeResult, item, attributes);
  String location;
  int index = 0;
  handler.GetIconLocation(&index, out, location, GIL_FORSHELL);
  if (out.status != Result::StatusSuccess) return;
  // The shell's generic document icon: the file type's own icon is better.
  if (attributeResult.status == Result::StatusSuccess && !(attributes & SFGAO_FOLDER) && index == 3 && location.Ptr() &&
      StrStrIW(location.Ptr(), L"\\shell32.dll")) {
    String extension;
    if (name && ExtractExtension(name, extension) && !extension.IsEmpty()) {
      ExtractDefaultIconsForFile(out, extension.Ptr(), small, big);
      return;
    }
  }
  HICON bigHandle = nullptr, smallHandle = nullptr;
  handler.Extract(out, location.Ptr(), index, big ? &bigHandle : nullptr, small ? &smallHandle : nullptr);
  if (out.status == Result::StatusSuccess && !bigHandle && !smallHandle) {
    UINT got = ExtractOne(location.Ptr(), index, big ? &bigHandle : nullptr, small ? &smallHandle : nullptr);
    if (got == 0) out.FromLastErrorOr(ERROR_FILE_NOT_FOUND, location.Ptr());
  }
  if (big) big->SetHandle(bigHandle);
  else if (bigHandle) DestroyIcon(bigHandle);
  if (small) small->SetHandle(smallHandle);
  else if (smallHandle) DestroyIcon(smallHandle);
}
