#include "uninstall/RemovalRules.h"

#include <windows.h>

#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/SpecFolderList.h"

namespace {

bool Same(const String& a, const String& b) { return !a.IsEmpty() && a.EqualsNoCase(b.Text()); }
// The installation's own folder is known by its exact text: the setup records every item under the
// very text the uninstaller is started from, and where the file system tells letter case apart
// "KORVANE" beside "Korvane" is another folder (a link, say) that must not pass for it.
bool SameText(const String& a, const String& b) { return !a.IsEmpty() && a.Equals(b.Text()); }

String WithoutSlash(const String& path) {
  String s(path);
  RemoveTrailingBackslash(s);
  return s;
}

// path lies strictly below folder; exact: letter case counts.
bool StrictlyBelow(const String& path, const String& folder, bool exact = false) {
  String base = WithoutSlash(folder);
  int n = base.Length_Get();
  if (n <= 0 || path.Length_Get() <= n + 1 || path.Text()[n] != L'\\') return false;
  return exact ? wcsncmp(path.Text(), base.Text(), static_cast<size_t>(n)) == 0
               : strdetail::CompareNoCaseN(path.Text(), base.Text(), static_cast<size_t>(n)) == 0;
}

bool IsPlainPart(const wchar_t* start, int length) {
  if (length == 0) return false;
  if ((length == 1 && start[0] == L'.') || (length == 2 && start[0] == L'.' && start[1] == L'.')) return false;
  for (int i = 0; i < length; ++i)
    if (start[i] < 32 || wcschr(L"<>:\"/\\|?*", start[i])) return false;
  return start[length - 1] != L'.' && start[length - 1] != L' ';
}

// A link on path's way, path itself included. plainFolders holds the folders found plain before:
// the walk stops at one, since every level above it was found plain with it. They are matched by
// their exact text: where letter case counts, "KORVANE" beside a plain "Korvane" may be a link.
bool LinkOnTheWay(const String& path, std::vector<String>& plainFolders) {
  String level(path);
  // Remembered only once the whole way is found plain: a folder below a link is no plain folder.
  std::vector<String> walked;
  while (level.Length_Get() > 3) {
    bool known = false;
    for (const String& plain : plainFolders)
      if (plain.Equals(level.Text())) known = true;
    if (known) break;
    DWORD attributes = GetFileAttributesW(level.Text());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    if (level.Length_Get() < path.Length_Get()) walked.push_back(level);
    String parent = GetParentDir(level.Text());
    if (parent.Length_Get() >= level.Length_Get()) break;
    level = parent;
  }
  plainFolders.insert(plainFolders.end(), walked.begin(), walked.end());
  return false;
}

}  // namespace

RemovalRules::RemovalRules(const String& folder, const String& product, const String& shortName)
    : _folder(WithoutSlash(folder)),
      _product(product),
      _shortName(shortName),
      // Asked once: each answer is a look-up of the shell's folders in the registry.
      _quickLaunch(WithoutSlash(SpecFolderList::GetQuickLaunchFolder())) {}

bool RemovalRules::IsPlainAbsolute(const String& path) {
  const wchar_t* t = path.Text();
  int n = path.Length_Get();
  if (n < 4 || !iswalpha(t[0]) || t[1] != L':' || t[2] != L'\\') return false;
  int start = 3;
  for (int i = 3; i <= n; ++i) {
    if (i < n && t[i] != L'\\') continue;
    if (!IsPlainPart(t + start, i - start)) return false;
    start = i + 1;
  }
  return true;
}

bool RemovalRules::ReachedThroughLink(const String& path) const { return LinkOnTheWay(path, _plainFolders); }

void RemovalRules::TakePlaces(const InstallManifest& manifest, const String& settingsFolder) {
  _settings = WithoutSlash(settingsFolder);
  _groups.clear();
  SpecFolderList* folders = SpecFolderList::Instance();
  if (!folders) return;
  String productLink(_product);
  productLink.Append(L".lnk");
  for (const InstallManifest::Entry& e : manifest.Entries) {
    if (e.kind != InstallManifest::KindLink) continue;
    String name = GetFileName(e.path.Text());
    if (!name.EqualsNoCase(productLink.Text()) && !name.EqualsNoCase(L"Uninstall.lnk")) continue;
    String parent = GetParentDir(e.path.Text());
    if (StrictlyBelow(parent, folders->Programs) || StrictlyBelow(parent, folders->CommonPrograms)) _groups.push_back(parent);
  }
}

bool RemovalRules::IsInPlaces(const String& path) const {
  // Judged by where the line leads, so that ".." cannot make a line outside look inside.
  wchar_t full[MAX_PATH];
  DWORD n = GetFullPathNameW(path.Text(), MAX_PATH, full, nullptr);
  if (n == 0 || n >= MAX_PATH) return false;
  String p = WithoutSlash(String(full));
  if (SameText(p, _folder) || StrictlyBelow(p, _folder, true) || (!_settings.IsEmpty() && IsAtOrBelow(p, _settings)))
    return true;
  for (const String& group : _groups)
    if (IsAtOrBelow(p, group)) return true;
  // A shortcut on the desktop or in Quick Launch is the product's by its name and folder alone.
  String productLink(_product);
  productLink.Append(L".lnk");
  if (!GetFileName(p.Text()).EqualsNoCase(productLink.Text())) return false;
  String parent = GetParentDir(p.Text());
  SpecFolderList* folders = SpecFolderList::Instance();
  return (folders && (Same(parent, WithoutSlash(folders->Desktop)) || Same(parent, WithoutSlash(folders->CommonDesktop)))) ||
         Same(parent, _quickLaunch);
}

bool RemovalRules::IsAtOrBelow(const String& path, const String& folder) {
  String base = WithoutSlash(folder);
  return Same(path, base) || StrictlyBelow(path, base);
}

bool RemovalRules::IsProtectedFolder(const String& path) const {
  String p = WithoutSlash(path);
  if (p.Length_Get() <= 3) return true;
  if (FileSystem* files = FileSystem::Instance()) {
    if (Same(p, WithoutSlash(files->WindowsFolder)) || Same(p, WithoutSlash(files->SystemFolder))) return true;
  }
  if (SpecFolderList* folders = SpecFolderList::Instance()) {
    for (int i = 0; i < folders->Folders.Count_Get(); ++i)
      if (Same(p, WithoutSlash(folders->Folders[i]->Path))) return true;
    for (const String* s : {&folders->CommonPrograms, &folders->Programs, &folders->CommonDesktop, &folders->Desktop})
      if (Same(p, WithoutSlash(*s))) return true;
  }
  return Same(p, _quickLaunch);
}

bool RemovalRules::IsCarriedFile(const String& path) const {
  if (SameText(path, CombinePath(CombinePath(_folder.Text(), L"Settings").Text(), SettingsFile))) return true;
  if (!SameText(GetParentDir(path.Text()), _folder)) return false;
  String name = GetFileName(path.Text());
  String exe(_shortName), chm(_shortName);
  exe.Append(L".exe");
  chm.Append(L".chm");
  for (const wchar_t* carried : {exe.Text(), chm.Text(), L"resctrl.dll", L"resgui.dll", L"unrar.dll", L"License.txt",
                                 L"uninstall.exe", L"Gdiplus.dll", InstallManifest::FileName})
    if (name.Equals(carried)) return true;
  return false;
}

bool RemovalRules::IsProductLink(const String& path) const {
  String name = GetFileName(path.Text());
  String parent = GetParentDir(path.Text());
  String productLink(_product);
  productLink.Append(L".lnk");
  bool product = name.EqualsNoCase(productLink.Text());
  if (!product && !name.EqualsNoCase(L"Uninstall.lnk")) return false;
  SpecFolderList* folders = SpecFolderList::Instance();
  if (!folders) return false;
  if (StrictlyBelow(parent, folders->Programs) || StrictlyBelow(parent, folders->CommonPrograms)) return true;
  if (!product) return false;
  return Same(parent, WithoutSlash(folders->Desktop)) || Same(parent, WithoutSlash(folders->CommonDesktop)) ||
         Same(parent, _quickLaunch);
}

bool RemovalRules::IsRemovableFolder(const String& path) const {
  if (IsProtectedFolder(path)) return false;
  if (SameText(path, _folder) || StrictlyBelow(_folder, path, true)) return true;
  if (SameText(path, CombinePath(_folder.Text(), L"Settings"))) return true;
  SpecFolderList* folders = SpecFolderList::Instance();
  return folders && (StrictlyBelow(path, folders->Programs) || StrictlyBelow(path, folders->CommonPrograms));
}

bool RemovalRules::MayRemove(const InstallManifest::Entry& entry) const {
  if (!IsPlainAbsolute(entry.path) || ReachedThroughLink(entry.path)) return false;
  switch (entry.kind) {
    case InstallManifest::KindFile: return IsCarriedFile(entry.path);
    case InstallManifest::KindLink: return IsProductLink(entry.path);
    case InstallManifest::KindFolder: return IsRemovableFolder(entry.path);
  }
  return false;
}
