// The removal trusts nothing it reads: the registry entry and the manifest could have been edited
// by anyone with rights to them. The installation folder is this program's own folder, and only
// what the manifest there names and the rules allow goes (RemovalRules); without a manifest that
// names this very file nothing in the folder is touched. Folders go only when empty.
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

}  // namespace

bool (*UninstallerApp::AdminCheck)() = &IsUserAdmin;
String (*UninstallerApp::OwnFile)() = &ModuleFile;
const wchar_t* (*UninstallerApp::CommandLineText)() = &SystemCommandLine;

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
  } else if (!AdminCheck()) {
    ShowAdminRightsError();
  } else {
    bool removed = true;
    if (Arguments.IsEmpty()) {
      String question(L"Are you sure you want to completely remove %s and all of its components?");
      question.ReplaceFirstS(product);
      removed = MessageBoxW(nullptr, question.Text(), product, MB_YESNO | MB_ICONQUESTION) == IDYES;
      if (removed) Remove();
    }
    if (removed && !Remaining.empty()) {
      // The closing message would say the product is gone: it says what stays instead.
      String text(L"%s could not be removed completely. These items remain:");
      text.ReplaceFirstS(product);
      for (const String& item : Remaining) {
        text.Append(L"\r\n");
        text.Append(item);
      }
      MessageBoxW(nullptr, text.Text(), product, MB_OK | MB_ICONERROR);
      exitCode = 1;
    } else if (removed) {
      String text(L"%s has been successully removed from your computer.");
      text.ReplaceFirstS(product);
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
  // The control library is loaded from this program's folder, which is about to be emptied.
  if (ResourceManager* resources = ResourceManager::Instance()) resources->ReleaseControlLibrary();
  RemoveSettingsFolder();
  if (RegistryManager* registry = RegistryManager::Instance()) registry->DeleteProductKey();
  RemoveUninstallEntry();
  String own = OwnFile();
  RemoveRecorded(GetParentDir(own.Text()));
}

void UninstallerApp::RemoveSettingsFolder() {
  // Only below an absolute application-data folder: an empty one would make a relative path.
  Result got;
  String appData;
  GetSpecialFolderPath(got, appData, CSIDL_APPDATA);
  if (got.status != Result::StatusSuccess || !RemovalRules::IsPlainAbsolute(appData)) return;
  String folder = CombinePath(appData.Text(), ProgramInfo_Get()->productName.Text());
  if (!PathIsDirectoryW(folder.Text()) || RemovalRules::PassesLink(appData)) return;
  FileSystem::Instance()->DeleteDirectoryTree(folder.Text());
  if (Exists(folder)) Remaining.push_back(folder);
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
      Remaining.push_back(item);
    }
  }
}

void UninstallerApp::RemoveRecorded(const String& folder) {
  String own = OwnFile();
  InstallManifest manifest;
  Result loaded;
  String manifestPath = CombinePath(folder.Text(), InstallManifest::FileName);
  if (RemovalRules::PassesLink(manifestPath)) return;
  manifest.Load(loaded, manifestPath);
  if (loaded.status != Result::StatusSuccess || !manifest.Contains(InstallManifest::KindFile, own)) return;
  RemovalRules rules(folder, ProgramInfo_Get()->productName, ProgramInfo_Get()->shortName);
  std::vector<InstallManifest::Entry> entries = manifest.Entries;
  // The settings beside the program go with it; the folder made for them only when empty.
  String settings = CombinePath(folder.Text(), L"Settings");
  entries.push_back({InstallManifest::KindFile, CombinePath(settings.Text(), L"Default.cfg")});
  entries.push_back({InstallManifest::KindFolder, settings});
  // Files and links first, then folders from the deepest; the manifest itself last of the files.
  std::stable_sort(entries.begin(), entries.end(), [&](const InstallManifest::Entry& a, const InstallManifest::Entry& b) {
    bool af = a.kind == InstallManifest::KindFolder, bf = b.kind == InstallManifest::KindFolder;
    if (af != bf) return bf;
    if (af) return a.path.Length_Get() > b.path.Length_Get();
    return !a.path.EqualsNoCase(manifestPath.Text()) && b.path.EqualsNoCase(manifestPath.Text());
  });
  for (const InstallManifest::Entry& e : entries) {
    if (e.path.EqualsNoCase(own.Text()) || !rules.MayRemove(e)) continue;
    DeleteItem(e.path, e.kind == InstallManifest::KindFolder);
  }
}

void UninstallerApp::DeleteItem(const String& path, bool folder) {
  DWORD attributes = GetFileAttributesW(path.Text());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (folder) {
    // Only an empty folder goes; one that still holds anything stays without complaint, as does
    // the folder of this program, which is in use.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryW(path.Text());
    return;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return;
  if (!DeleteFileW(path.Text()) && Exists(path)) Remaining.push_back(path);
}
