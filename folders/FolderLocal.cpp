/*
 * Carries out attribute and time operations of local items by their path, and judges paths and
 * names. The item methods first fetch the file system service and skip the call when it is null,
 * leaving the error in out. The disk checks tell the state at the moment of asking, while the name
 * check works on the text alone.
 */
#include "folders/FolderLocal.h"

#include <cwchar>

#include "foundation/FileSystem.h"

FileSystem* LocalFileSystem(Result& out) {
  FileSystem* fs = FileSystem::Instance();
  if (!fs) out = ErrorObjectNotCreated(L"FileSystem");
  return fs;
}

bool IsDirectoryOnDisk(const wchar_t* path) {
  DWORD attributes = GetFileAttributesW(path);
  // The failure value has every bit set, so without the first test a missing path would pass as a
  // directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFileOnDisk(const wchar_t* path) {
  // The service also finds files that refuse their attributes to a plain query.
  if (FileSystem* fs = FileSystem::Instance()) return fs->FileExists(path);
  DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void FolderFdLocal::GetAttributes(Result& out, uint32_t* attributes) {
  // The value GetFileAttributesW returns for failure, so a caller gets it as well when the service
  // is missing.
  uint32_t value = 0xFFFFFFFF;
  if (FileSystem* fs = LocalFileSystem(out)) fs->GetFileDirAttributes(out, FilePath_Get().Ptr(), value);
  if (attributes) *attributes = value;
}

void FolderFdLocal::SetAttributes(Result& out, uint32_t attributes) {
  if (FileSystem* fs = LocalFileSystem(out)) fs->SetFileDirAttributes(out, FilePath_Get().Ptr(), attributes);
}

void FolderFdLocal::ModifyAttributes(Result& out, uint32_t bitsToSet, uint32_t bitsToClear) {
  if (FileSystem* fs = LocalFileSystem(out)) fs->ModifyFileDirAttributes(out, FilePath_Get().Ptr(), bitsToSet, bitsToClear);
}

void FolderFdLocal::SetFileDirTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                                    const DateTime* lastWrite) {
  if (FileSystem* fs = LocalFileSystem(out)) fs->SetFileDirTimes(out, FilePath_Get().Ptr(), creation, lastAccess, lastWrite);
}

bool IsPlainEntryName(const wchar_t* name) {
  // An empty name must leave here, since the last-character test below reads name[length - 1].
  if (!name || !*name) return false;
  // Every listed entry passes here: a table decides the ASCII characters.
  static const bool* const refused = [] {
    static bool table[128] = {};
    for (int c = 0; c < 32; ++c) table[c] = true;
    for (const wchar_t* p = L"\\/:*?\"<>|"; *p; ++p) table[*p] = true;
    return table;
  }();
  size_t length = 0;
  for (; name[length]; ++length)
    if (name[length] < 128 && refused[name[length]]) return false;
  // Also covers "." and "..": both end with a dot.
  if (name[length - 1] == L'.' || name[length - 1] == L' ') return false;
  // Device names are reserved in every folder, also before an extension ("nul.txt").
  size_t base = 0;
  while (base < length && name[base] != L'.') ++base;
  while (base > 0 && name[base - 1] == L' ') --base;
  // The shortest and longest reserved names are CON (3) and CONOUT$ (7). For "nul .txt" base stops
  // at 4, drops the blank to 3 and so matches NUL.
  if (base < 3 || base > 7) return true;
  static const wchar_t* const devices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
  for (const wchar_t* device : devices)
    if (wcslen(device) == base && _wcsnicmp(name, device, base) == 0) return false;
  // Windows takes superscript 1, 2 and 3 as port digits too. COM1 is refused, while COM10 has a
  // base of 5 and passes.
  if (base == 4 && (_wcsnicmp(name, L"COM", 3) == 0 || _wcsnicmp(name, L"LPT", 3) == 0) &&
      ((name[3] >= L'0' && name[3] <= L'9') || name[3] == 0xB9 || name[3] == 0xB2 || name[3] == 0xB3))
    return false;
  return true;
}

void SetBadNameResult(Result& out, const wchar_t* name) {
  String text(L"\"");
  text.Append(name);
  text.Append(L"\" is not a plain file name (a folder, drive, device or wildcard part is not allowed)");
  out = ErrorInvalidArg(text.Ptr());
}
