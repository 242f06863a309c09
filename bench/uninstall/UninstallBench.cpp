// 20 removals of an installation as the setup leaves it (its files, settings, four shortcuts,
// the Start Menu folder, the settings folder, the product's key and the uninstall entry),
// alternating with DeleteFileW, RemoveDirectoryW and RegDeleteTreeW of the same items. The
// uninstaller's own file stays on both sides.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "shell/app/InstallManifest.h"
#include "uninstall/UninstallerApp.h"

namespace {

const wchar_t Product[] = L"KorvaneBenchRemoval";
const int Runs = 20;
const wchar_t* const Names[] = {L"korvx.exe", L"resctrl.dll", L"resgui.dll", L"unrar.dll", L"korvx.chm", L"License.txt", L"uninstall.exe"};

// Changes with every run; OwnFile reads it when called, so one function pointer serves all the
// folders.
std::wstring own;
String OwnFile() { return String(own.c_str()); }

// path starts empty, so a folder the system cannot name yields an empty string, not garbage.
std::wstring ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
  return path;
}

void Write(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// Lay creates an installation and records its paths; RemoveBare and Removed work from that record,
// so they always refer to the latest Lay.
struct Installation {
  std::wstring dest, group, appFolder;
  std::vector<std::wstring> files, links;
  std::wstring entryKey = std::wstring(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + Product;
  std::wstring productKey = std::wstring(L"SOFTWARE\\") + Product;

  void Lay(const std::wstring& folder) {
    dest = folder;
    group = ShellFolder(CSIDL_COMMON_PROGRAMS) + L"\\" + Product + L" Group";
    appFolder = ShellFolder(CSIDL_APPDATA) + L"\\" + Product;
    std::wstring quickLaunch = ShellFolder(CSIDL_APPDATA) + L"\\Microsoft\\Internet Explorer\\Quick Launch";
    // SHCreateDirectoryExW also makes missing parents, so this one call creates dest and its
    // Settings folder.
    SHCreateDirectoryExW(nullptr, (dest + L"\\Settings").c_str(), nullptr);
    SHCreateDirectoryExW(nullptr, group.c_str(), nullptr);
    SHCreateDirectoryExW(nullptr, appFolder.c_str(), nullptr);
    SHCreateDirectoryExW(nullptr, quickLaunch.c_str(), nullptr);
    std::string bytes(256 * 1024, 'x');
    InstallManifest manifest;
    // The same object is laid again for each run; without clearing, files would still list the
    // previous run's paths.
    files.clear();
    links.clear();
    for (const wchar_t* name : Names) {
      Write(dest + L"\\" + name, bytes);
      manifest.Add(InstallManifest::KindFile, String((dest + L"\\" + name).c_str()));
      // The manifest names uninstall.exe but files does not, so the bare removal leaves it and
      // Removed does not count it as left behind.
      if (std::wstring(name) != L"uninstall.exe") files.push_back(dest + L"\\" + name);
    }
    // The log is listed in the manifest before it exists; it is written further down, when the
    // manifest has all its entries.
    files.push_back(dest + L"\\install.log");
    manifest.Add(InstallManifest::KindFile, String((dest + L"\\install.log").c_str()));
    // Goes into files but not into the manifest, so the uninstaller cannot learn of it from the
    // log.
    Write(dest + L"\\Settings\\Default.cfg", "<Configuration/>");
    files.push_back(dest + L"\\Settings\\Default.cfg");
    links = {group + L"\\" + Product + L".lnk", group + L"\\Uninstall.lnk",
             ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + Product + L".lnk", quickLaunch + L"\\" + Product + L".lnk"};
    for (const std::wstring& link : links) {
      // The links are 1 KB of filler, enough for deleting; nothing resolves them.
      Write(link, std::string(1024, 'l'));
      manifest.Add(InstallManifest::KindLink, String(link.c_str()));
    }
    manifest.Add(InstallManifest::KindFolder, String(dest.c_str()));
    manifest.Add(InstallManifest::KindFolder, String(group.c_str()));
    Write(dest + L"\\install.log", manifest.Utf8());
    Write(appFolder + L"\\Default.cfg", "settings");
    HKEY key = nullptr;
    // Creating the subkey creates the product's key above it as well.
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, (productKey + L"\\LoadingConfig").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegCloseKey(key);
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, entryKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    // The size is in bytes and includes the terminator: a path of 10 characters gives (10 + 1) * 2
    // = 22.
    for (const wchar_t* name : {L"DisplayName", L"UninstallString", L"StartMenuFolder", L"InstallationFolder"})
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(dest.c_str()), static_cast<DWORD>((dest.size() + 1) * 2));
    RegCloseKey(key);
  }

  // The same items with the system's calls.
  void RemoveBare() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, productKey.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, productKey.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, entryKey.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, entryKey.c_str());
    DeleteFileW((appFolder + L"\\Default.cfg").c_str());
    RemoveDirectoryW(appFolder.c_str());
    // Files and links go before their folders, because RemoveDirectoryW refuses a folder that is
    // not empty. For the same reason the last call leaves dest in place: uninstall.exe is still in
    // it.
    for (const std::wstring& f : files) DeleteFileW(f.c_str());
    for (const std::wstring& l : links) DeleteFileW(l.c_str());
    RemoveDirectoryW((dest + L"\\Settings").c_str());
    RemoveDirectoryW(group.c_str());
    RemoveDirectoryW(dest.c_str());
  }

  // Left on both sides: the uninstaller's own file and its folder.
  bool Removed() const {
    for (const std::wstring& f : files)
      if (GetFileAttributesW(f.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    return GetFileAttributesW(group.c_str()) == INVALID_FILE_ATTRIBUTES && GetFileAttributesW(appFolder.c_str()) == INVALID_FILE_ATTRIBUTES;
  }
};

}  // namespace

int main() {
  // Set before the application object is made, so it is in place for whatever asks for the path.
  UninstallerApp::OwnFile = &OwnFile;
  RefPtr<UninstallerApp> app;
  app.Attach(new UninstallerApp());
  // The product name is replaced before Init, so the run works on the benchmark's own name.
  app->ProgramInfo_Get()->productName = Product;
  app->Init();
  std::wstring root = bench::SandboxRoot() + L"\\bench-uninstall-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(root.c_str(), nullptr);
  double project = 0, baseline = 0;
  bool ok = true;
  Installation inst;
  // The first removal that leaves something behind ends the loop, and no result is reported.
  for (int i = 0; i < 2 * Runs && ok; ++i) {
    std::wstring dest = root + L"\\run" + std::to_wstring(i);
    inst.Lay(dest);
    own = dest + L"\\uninstall.exe";
    // Swaps the order in every second pair: runs 0 to 3 go project, bare, bare, project. Over 40
    // runs each side gets 20, and neither is always first.
    bool projectSide = (i % 2 == 0) == ((i / 2) % 2 == 0);
    if (projectSide)
      project += bench::Time([&] { app->Remove(); });
    else
      baseline += bench::Time([&] { inst.RemoveBare(); });
    // Checked after the clock has stopped, so the attribute queries cost neither side.
    ok = inst.Removed() && app->Remaining.empty();
    // Takes away what both sides leave, so dest can go now and the root after the loop.
    DeleteFileW(own.c_str());
    RemoveDirectoryW(dest.c_str());
  }
  app->Exit();
  RemoveDirectoryW(root.c_str());
  if (!ok) {
    std::fprintf(stderr, "a removal left items behind\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
