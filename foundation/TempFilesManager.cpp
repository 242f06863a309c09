#include "foundation/TempFilesManager.h"

#include <windows.h>

#include "foundation/AppInstanceList.h"
#include "foundation/Directory.h"
#include "foundation/Exception.h"
#include "foundation/FileDirInfo.h"
#include "foundation/FileEnumerator.h"
#include "foundation/FileSystem.h"
#include "foundation/HeapedBox.h"
#include "foundation/Path.h"

namespace {

bool StartsWith(const String& text, const String& prefix) {
  int n = prefix.Length_Get();
  return n > 0 && text.Length_Get() >= n && wcsncmp(text.Text(), prefix.Text(), static_cast<size_t>(n)) == 0;
}

bool IsDeviceName(const String& name) {
  // The part before the first dot decides: "con.txt" names the console as well.
  String stem(name);
  int dot = stem.Find(L".");
  if (dot >= 0) stem.Truncate(dot);
  stem.TrimChar(L' ');
  static const wchar_t* const devices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* d : devices)
    if (stem.EqualsNoCase(d)) return true;
  if (stem.Length_Get() == 4 && stem[3] >= L'0' && stem[3] <= L'9') {
    String head = String::Left(stem.Text(), 3);
    if (head.EqualsNoCase(L"COM") || head.EqualsNoCase(L"LPT")) return true;
  }
  return false;
}

}  // namespace

TempFilesManager::TempFilesManager(const wchar_t* productName) {
  AppInstanceList* instances = AppInstanceList::Instance();
  if (!instances || !FileSystem::Instance())
    throw Exception(L"TempFilesManager::TempFilesManager: AppInstanceList and FileSystem must exist first");

  wchar_t buf[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH, buf);
  if (n == 0 || n > MAX_PATH) return;
  String temp;
  temp.Assign(static_cast<int>(n), buf);
  TempRoot = temp;
  RemoveTrailingBackslash(TempRoot);
  ProductFolder = CombinePath(TempRoot.Text(), productName);
  InstanceFolder = CombinePath(ProductFolder.Text(), instances->InstanceId_Get().Text());

  CleanUp(temp);
  Result r;
  ForceDirectories(InstanceFolder.Text(), r);
}

void TempFilesManager::CleanUp(const String& tempPrefix) {
  // Nothing outside the temporary folder is ever deleted.
  if (!StartsWith(ProductFolder, tempPrefix)) return;
  FileSystem* fs = FileSystem::Instance();
  // A folder left by an ended copy that drew the same id as this one.
  if (StartsWith(InstanceFolder, tempPrefix)) fs->DeleteDirectoryTree(InstanceFolder.Text());

  // The names are listed first and removed afterwards, so removals cannot disturb the listing.
  HeapedBoxList<String> names;
  FileEnumerator e;
  Result r;
  e.Open(r, ProductFolder.Text(), nullptr);
  if (r.status != Result::StatusSuccess) return;
  FileDirInfo info;
  for (e.Next(r, &info); r.status == Result::StatusSuccess; e.Next(r, &info))
    names.InsertNew(names.Count_Get())->value = info.Name;
  e.Close();
  for (int i = 0; i < names.Count_Get(); ++i) {
    if (AppInstanceList::IsRunning(names[i].Text())) continue;
    String path = CombinePath(ProductFolder.Text(), names[i].Text());
    // Only folders go this way: a plain file there stays.
    if (StartsWith(path, tempPrefix)) fs->DeleteDirectoryTree(path.Text());
  }
}

String TempFilesManager::SanitizeFileName(const wchar_t* name) {
  String raw(name);
  // The last component only: a name handed in may carry folders (an archive entry's path) or a
  // drive, and none of that may lead out of the instance folder.
  int start = 0;
  for (int i = 0; i < raw.Length_Get(); ++i)
    if (raw[i] == L'\\' || raw[i] == L'/' || raw[i] == L':') start = i + 1;
  String s = raw.Mid(start);
  String clean;
  for (int i = 0; i < s.Length_Get(); ++i) {
    wchar_t c = s[i];
    if (c < 32 || wcschr(L"<>\"|?*", c)) continue;
    clean.Append(1, &c);
  }
  // Windows drops trailing dots and blanks from names, which would make two names the same file.
  int len = clean.Length_Get();
  while (len > 0 && (clean[len - 1] == L'.' || clean[len - 1] == L' ')) --len;
  clean.Truncate(len);
  while (!clean.IsEmpty() && clean[0] == L' ') clean.Remove(0, 1);
  if (!clean.IsEmpty() && IsDeviceName(clean)) clean.InsertText(0, L"_");
  return clean;
}

String TempFilesManager::MakeTempFilePath(const wchar_t* wantedName) {
  String path;
  // Without a temporary folder there is no place to put the file: an empty path fails clearly
  // where a path built from nothing would point at the root of the current drive.
  if (InstanceFolder.IsEmpty()) return path;
  String name = SanitizeFileName(wantedName);
  if (name.IsEmpty()) name.Assign(L"file.tmp");
  String title, ext;
  ExtractFileTitle(title, name.Text());
  bool hasExt = ExtractExtension(name.Text(), ext) && !ext.IsEmpty();
  FileSystem* fs = FileSystem::Instance();
  CriticalSectionLock lock(_handedOutLock);
  for (uint32_t k = 0;; ++k) {
    path = CombinePath(InstanceFolder.Text(), title.Text());
    if (k > 0) {
      String num;
      num.AssignUInt64(k, 10);
      path.Append(num);
    }
    if (hasExt) {
      path.Append(L".");
      path.Append(ext);
    }
    // A folder of that name takes the name too: a file could not be made there.
    if (!fs->Exists(path.Text()) && !HandedOut(path)) break;
  }
  _handedOut.Add(path.Text());
  Result r;
  ForceDirectories(InstanceFolder.Text(), r);
  return path;
}

bool TempFilesManager::HandedOut(const String& path) const {
  for (int i = 0; i < _handedOut.Count_Get(); ++i)
    if (_handedOut[i].EqualsNoCase(path.Text())) return true;
  return false;
}
