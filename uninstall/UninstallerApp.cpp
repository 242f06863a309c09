// The removal trusts nothing it reads: the registry entry and the manifest could have been edited
// by anyone with rights to them. The installation folder is this program's own folder, and only
// what the manifest there names and the rules allow goes (RemovalRules); without a manifest that
// names this very file, or with the folder reached through a link, nothing at all is removed.
// Folders go only when empty. What the manifest names and the rules refuse is not the
// installation's when it lies outside every place the installation writes (its folder, its
// settings folder, its Start Menu group, its shortcuts): it is left alone, named once and dropped
// from the manifest, so a damaged record never keeps the product from being removed. Inside those
// places it is the product's all the same (a group reached through a link, a folder on a share):
// it stays recorded and named, as a locked file does. Files go through the file layer, which
// leaves a link in place where the system would delete its target instead. The manifest, the settings, the product's key and
// Windows' entry go last, and only once every file and link the manifest names is gone and no
// settings folder stays behind a link: after a run that left something, the manifest names what
// is left and the entry still starts the next try.
#include "uninstall/UninstallerApp.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>

#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/RegKey.h"
#include "foundation/RegistryManager.h"
#include "foundation/SpecFolderList.h"
#include "gui/resources/ResourceManager.h"
#include "shell/app/AdminRights.h"
#include "shell/app/InstallManifest.h"
#include "uninstall/RemovalRules.h"

namespace {

const wchar_t UninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

String ModuleFile() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? String(path) : String();
}

const wchar_t* SystemCommandLine() { return GetCommandLineW(); }

bool Exists(const String& path) { return GetFileAttributesW(path.Text()) != INVALID_FILE_ATTRIBUTES; }

String UserAppData() {
  Result got;
  String path;
  GetSpecialFolderPath(got, path, CSIDL_APPDATA);
  return got.status == Result::StatusSuccess ? path : String();
}

}  // namespace

bool (*UninstallerApp::AdminCheck)() = &IsUserAdmin;
String (*UninstallerApp::OwnFile)() = &ModuleFile;
const wchar_t* (*UninstallerApp::CommandLineText)() = &SystemCommandLine;
String (*UninstallerApp::AppDataFolder)() = &UserAppData;

UninstallerApp::UninstallerApp() = default;
UninstallerApp::~UninstallerApp() = default;

String UninstallerApp::ArgumentsOf(const wchar_t* commandLine) {
  String args = ExtractCommandLineArgs(String(commandLine));
  String out;
  for (const wchar_t* p = args.Text(); *p; ++p)
    if (*p != L'"') out.Append(1, p);
  return out;
}

void UninstallerApp::Init() {
  InfraApp::Init();
  ControlsApp::Init();
  KorvaneBaseApp::Init();
}

void UninstallerApp::Exit() {
  KorvaneBaseApp::Exit();
  ControlsApp::Exit();
  InfraApp::Exit();
}

int UninstallerApp::Run() {
  Init();
  Arguments = ArgumentsOf(CommandLineText());
  const wchar_t* product = ProgramInfo_Get()->productName.Text();
  int exitCode = 0;
  // The installation folder is this program's own: the file manager must not run from there.
  String korvx(ProgramInfo_Get()->shortName);
  korvx.Append(L".exe");
  if (!CheckNotRunningAt(CombinePath(GetParentDir(OwnFile().Text()).Text(), korvx.Text()))) {
    exitCode = 1;
  } else if (!AdminCheck()) {
    ShowAdminRightsError();
    exitCode = 1;
  } else {
    bool removed = true;
    if (Arguments.IsEmpty()) {
      String question(L"Are you sure you want to completely remove %s and all of its components?");
      question.ReplaceFirstS(product);
      removed = MessageBoxW(nullptr, question.Text(), product, MB_YESNO | MB_ICONQUESTION) == IDYES;
      if (removed) Remove();
    }
    if (removed && (!Refusal.IsEmpty() || !Remaining.empty())) {
      // The closing message would say the product is gone: it says why not and what stays instead.
      String text(Refusal);
      if (text.IsEmpty()) {
        text.Assign(L"%s could not be removed completely. These items remain:");
        text.ReplaceFirstS(product);
      }
      for (const String& item : Remaining) {
        text.Append(L"\r\n");
        text.Append(item);
      }
      AppendLeftAlone(text);
      MessageBoxW(nullptr, text.Text(), product, MB_OK | MB_ICONERROR);
      exitCode = 1;
    } else if (removed) {
      String text(L"%s has been successully removed from your computer.");
      text.ReplaceFirstS(product);
      AppendLeftAlone(text);
      String page(ProgramInfo_Get()->homePage);
      // The feedback question leads to the home page: without one there is nothing to ask.
      if (page.IsEmpty()) {
        MessageBoxW(nullptr, text.Text(), product, MB_OK | MB_ICONINFORMATION);
      } else {
        String line(L"\r\nWould you like to let us know if you were not satisfied with %s?");
        line.ReplaceFirstS(product);
        text.Append(line);
        text.Append(L"\r\nIt will help us improve our program.");
        if (MessageBoxW(nullptr, text.Text(), product, MB_YESNOCANCEL | MB_ICONINFORMATION) == IDYES) {
          RemoveTrailingBackslash(page);
          if (page.Length_Get() > 0 && page.Text()[page.Length_Get() - 1] == L'/') page.Length_Set(page.Length_Get() - 1);
          page.Append(L"/Uninstall.aspx");
          Result opened;
          FileSystem::Instance()->OpenInBrowser(opened, page);
        }
      }
    }
  }
  Exit();
  return exitCode;
}

void UninstallerApp::Remove() {
  Remaining.clear();
  LeftAlone.clear();
  Refusal.Clear();
  _settingsFolder = SettingsFolder();
  const wchar_t* product = ProgramInfo_Get()->productName.Text();
  String own = OwnFile();
  String folder = GetParentDir(own.Text());
  String manifestPath = CombinePath(folder.Text(), InstallManifest::FileName);
  // Through a link the rules below would refuse every item, while the settings and the entries
  // would go: the product would look removed with all its files still there.
  InstallManifest manifest;
  Result loaded;
  // One set of rules for the whole removal: it remembers the folders found to be no links.
  RemovalRules rules(folder, ProgramInfo_Get()->productName, ProgramInfo_Get()->shortName);
  if (rules.ReachedThroughLink(folder)) {
    Refusal.Assign(L"%s cannot be removed: its installation folder \"%s\" is reached through a link. Nothing has been removed; these items remain:");
    Refusal.ReplaceFirstS(product);
    Refusal.ReplaceFirstS(folder.Text());
  } else {
    manifest.Load(loaded, manifestPath);
    if (loaded.status != Result::StatusSuccess || !manifest.Contains(InstallManifest::KindFile, own)) {
      Refusal.Assign(L"%s cannot be removed: its installation record \"%s\" is missing or does not name this program. Nothing has been removed; these items remain:");
      Refusal.ReplaceFirstS(product);
      Refusal.ReplaceFirstS(manifestPath.Text());
    }
  }
  if (!Refusal.IsEmpty()) {
    ListInstalledPlaces(folder);
    return;
  }
  // The control library is loaded from this program's folder, which is about to be emptied.
  if (ResourceManager* resources = ResourceManager::Instance()) resources->ReleaseControlLibrary();
  InstallManifest left = RemoveRecorded(folder, manifest, rules);
  if (Remaining.empty()) RemoveSettingsFolder(rules);
  if (Remaining.empty()) {
    if (RegistryManager* registry = RegistryManager::Instance()) registry->DeleteProductKey();
    RemoveUninstallEntry();
  }
  if (Remaining.empty()) {
    Result deleted;
    FileSystem::Instance()->DeleteFile(deleted, manifestPath.Text(), false, false);
    if (Exists(manifestPath)) AddRemaining(manifestPath);
  } else {
    KeepRecord(manifestPath, left);
  }
}

void UninstallerApp::ListInstalledPlaces(const String& folder) {
  // Only shown, never acted on: the entry's values say where the setup put the shortcuts.
  Remaining.push_back(folder);
  String key = CombinePath(UninstallKey, ProgramInfo_Get()->productName.Text());
  for (const wchar_t* name : {L"StartMenuFolder", L"DesktopShortcut", L"QuickLaunchShortcut"}) {
    wchar_t text[MAX_PATH] = L"";
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.Text(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) continue;
    if (text[0] && Exists(String(text))) AddRemaining(String(text));
  }
}

void UninstallerApp::AddRemaining(const String& path) {
  for (const String& item : Remaining)
    if (item.EqualsNoCase(path.Text())) return;
  Remaining.push_back(path);
}

void UninstallerApp::AddLeftAlone(const String& path) {
  for (const String& item : LeftAlone)
    if (item.EqualsNoCase(path.Text())) return;
  LeftAlone.push_back(path);
}

void UninstallerApp::AppendLeftAlone(String& text) const {
  if (LeftAlone.empty()) return;
  String line(L"\r\nThese items are not part of %s and were left alone:");
  line.ReplaceFirstS(ProgramInfo_Get()->productName.Text());
  text.Append(line);
  for (const String& item : LeftAlone) {
    text.Append(L"\r\n");
    text.Append(item);
  }
}

void UninstallerApp::KeepRecord(const String& manifestPath, const InstallManifest& left) {
  // Written beside and then put in place: a failed write leaves the old record, which names more
  // than is left but nothing that was not the product's.
  std::string text = left.Utf8();
  String temp = FileSystem::Instance()->MakeUniqueName(CombinePath(GetParentDir(manifestPath.Text()).Text(), L"install.log.new~"));
  HANDLE file = CreateFileW(temp.Text(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  bool wrote = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  wrote = CloseHandle(file) && wrote;
  if (!wrote || !MoveFileExW(temp.Text(), manifestPath.Text(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    DeleteFileW(temp.Text());
}

String UninstallerApp::SettingsFolder() {
  // Only below an absolute application-data folder: an empty one would make a relative path.
  String appData = AppDataFolder();
  if (!RemovalRules::IsPlainAbsolute(appData)) return String();
  return CombinePath(appData.Text(), ProgramInfo_Get()->productName.Text());
}

void UninstallerApp::RemoveSettingsFolder(const RemovalRules& rules) {
  const String& folder = _settingsFolder;
  if (folder.IsEmpty()) return;
  DWORD attributes = GetFileAttributesW(folder.Text());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Behind a link the settings may be anyone's: the folder is not entered, and it stays named.
  if (rules.ReachedThroughLink(folder)) {
    AddRemaining(folder);
    return;
  }
  // Most often it holds the settings file alone: that goes, then the folder; only a folder that
  // still holds something is walked (listing it costs as much as both deletions).
  Result removed;
  FileSystem::Instance()->DeleteFile(removed, CombinePath(folder.Text(), RemovalRules::SettingsFile).Text(), false, false);
  FileSystem::Instance()->RemoveDirectory(removed, folder.Text());
  if (removed.status == Result::StatusSuccess) return;
  FileSystem::Instance()->DeleteDirectoryTree(folder.Text());
  if (Exists(folder)) AddRemaining(folder);
}

void UninstallerApp::RemoveUninstallEntry() {
  // Its values name what the setup made, but the manifest says the same from the folder itself;
  // values that differ from it are never acted on.
  RegKey parent;
  Result opened;
  parent.Open(opened, RegKey::LocalMachine, UninstallKey, KEY_READ);
  if (opened.status != Result::StatusSuccess) return;
  Result deleted;
  parent.DeleteKeyTree(deleted, ProgramInfo_Get()->productName.Text());
  if (deleted.status != Result::StatusSuccess) {
    String key = CombinePath(UninstallKey, ProgramInfo_Get()->productName.Text());
    HKEY check = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.Text(), 0, KEY_READ, &check) == ERROR_SUCCESS) {
      RegCloseKey(check);
      String item(L"HKEY_LOCAL_MACHINE\\");
      item.Append(key);
      AddRemaining(item);
    }
  }
}

InstallManifest UninstallerApp::RemoveRecorded(const String& folder, const InstallManifest& manifest, RemovalRules& rules) {
  String own = OwnFile();
  String manifestPath = CombinePath(folder.Text(), InstallManifest::FileName);
  std::vector<InstallManifest::Entry> entries = manifest.Entries;
  // The settings beside the program go with it; the folder made for them only when empty. A
  // settings folder that is a link is not entered: it stays, named, with what the record names
  // in it.
  String settings = CombinePath(folder.Text(), L"Settings");
  rules.TakePlaces(manifest, _settingsFolder);
  bool settingsLinked = rules.ReachedThroughLink(settings);
  if (settingsLinked) {
    AddRemaining(settings);
  } else {
    entries.push_back({InstallManifest::KindFile, CombinePath(settings.Text(), RemovalRules::SettingsFile)});
    entries.push_back({InstallManifest::KindFolder, settings});
  }
  // Files and links first, then folders from the deepest.
  std::stable_sort(entries.begin(), entries.end(), [](const InstallManifest::Entry& a, const InstallManifest::Entry& b) {
    bool af = a.kind == InstallManifest::KindFolder, bf = b.kind == InstallManifest::KindFolder;
    if (af != bf) return bf;
    return af && a.path.Length_Get() > b.path.Length_Get();
  });
  // What is still there after the walk, for the record a later run reads: this program and the
  // record itself always.
  InstallManifest left;
  left.Add(InstallManifest::KindFile, own);
  for (const InstallManifest::Entry& e : entries) {
    if (e.path.EqualsNoCase(own.Text()) || e.path.EqualsNoCase(manifestPath.Text())) continue;
    if (settingsLinked && RemovalRules::IsAtOrBelow(e.path, settings)) {
      if (Exists(e.path)) left.Add(e.kind, e.path);
      continue;
    }
    if (!rules.MayRemove(e)) {
      if (!Exists(e.path)) continue;
      // Within the places the installation writes, a line that may not be removed (through a
      // link, on a share) is still the product's: it stays recorded and named.
      if (rules.IsInPlaces(e.path)) {
        left.Add(e.kind, e.path);
        AddRemaining(e.path);
      } else {
        AddLeftAlone(e.path);
      }
      continue;
    }
    bool folderEntry = e.kind == InstallManifest::KindFolder;
    if (DeleteItem(e.path, folderEntry)) continue;
    left.Add(e.kind, e.path);
    // A folder that still holds anything stays without complaint (another program's data, or
    // this program's own folder); a file or link that stays, locked, read-only or a link the
    // system cannot remove as one, is named.
    if (!folderEntry) AddRemaining(e.path);
  }
  left.Add(InstallManifest::KindFile, manifestPath);
  return left;
}

bool UninstallerApp::DeleteItem(const String& path, bool folder) {
  // Through the file layer: where the system would delete what a link leads to in the link's
  // place, the link stays, and the caller names it. A folder is removed only when empty and a
  // file never as a folder, so a line of the wrong kind fails and changes nothing.
  Result removed;
  if (folder) FileSystem::Instance()->RemoveDirectory(removed, path.Text());
  else FileSystem::Instance()->DeleteFile(removed, path.Text(), false, false);
  return removed.status == Result::StatusSuccess || !Exists(path);
}
