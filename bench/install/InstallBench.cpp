// 20 installations with every option into fresh sandbox folders, alternating with a bare program
// that writes the same carried bytes with CreateFileW and WriteFile, the same four shortcuts
// through IShellLinkW and the same values with RegSetValueExW. The worker runs without the pauses
// that are there for the eye.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstdio>
#include <string>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "foundation/ProgramInfo.h"
#include "setup/InstallInfo.h"
#include "setup/InstallWorker.h"
#include "setup/InstallerApp.h"
#include "setup/StepInstall.h"

namespace {

// Names the shortcuts, the Start menu group and the uninstall key, so what clean() deletes carries
// this name.
const wchar_t Product[] = L"KorvaneBenchInstall";
const int Runs = 20;

// Each entry is a resource of the running program, found by type and id, and the file name its
// bytes are written under.
struct Carried {
  const wchar_t* type;
  unsigned id;
  const wchar_t* name;
} carried[] = {{L"file_exe", 131, L"korvx.exe"}, {L"file_dll", 132, L"resctrl.dll"}, {L"file_dll", 133, L"resgui.dll"},
               {L"file_dll", 134, L"unrar.dll"}, {L"file_chm", 138, L"korvx.chm"},   {L"file_txt", 135, L"License.txt"},
               {L"file_exe", 136, L"uninstall.exe"}};

// The path starts as an empty string, so a failed lookup does not return uninitialized text.
std::wstring ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
  return path;
}

std::wstring KeyPath() { return std::wstring(setup::InstallWorker::UninstallKey) + L"\\" + Product; }

// Needs COM initialized on the calling thread, which main does before the first run. Returns true
// only when the link file was saved.
bool Link(const std::wstring& link, const std::wstring& target, const std::wstring& folder) {
  IShellLinkW* shell = nullptr;
  if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, reinterpret_cast<void**>(&shell)) != S_OK)
    return false;
  shell->SetPath(target.c_str());
  shell->SetArguments(L"");
  shell->SetWorkingDirectory(folder.c_str());
  shell->SetIconLocation(target.c_str(), 0);
  IPersistFile* file = nullptr;
  // A failed QueryInterface skips the save and leaves file null, so only the shell object is
  // released then.
  bool ok = shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)) == S_OK && file->Save(link.c_str(), TRUE) == S_OK;
  if (file) file->Release();
  shell->Release();
  return ok;
}

// The bare installation: the same files, links and values, nothing kept aside or recorded.
bool Bare(const std::wstring& dest, const std::wstring& group, const std::wstring& desktopLink, const std::wstring& quickLink) {
  // Creates the missing parent folders too; dest lies two levels below the sandbox folder that
  // clean() has just removed.
  SHCreateDirectoryExW(nullptr, dest.c_str(), nullptr);
  for (const Carried& c : carried) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(c.id), c.type);
    DWORD size = found ? SizeofResource(nullptr, found) : 0;
    // The pointer leads into the loaded module, so there is nothing to free. A missing or empty
    // resource gives null and fails the run below.
    const void* bytes = size ? LockResource(LoadResource(nullptr, found)) : nullptr;
    HANDLE h = CreateFileW((dest + L"\\" + c.name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (!bytes || h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(h, bytes, size, &written, nullptr);
    CloseHandle(h);
  }
  SHCreateDirectoryExW(nullptr, group.c_str(), nullptr);
  std::wstring korvx = dest + L"\\korvx.exe";
  // The links are made in order and the first failure skips the rest; the registry values are
  // still written, and the false result ends the benchmark.
  bool ok = Link(group + L"\\" + Product + L".lnk", korvx, dest) && Link(group + L"\\Uninstall.lnk", dest + L"\\uninstall.exe", dest) &&
            Link(desktopLink, korvx, dest) && Link(quickLink, korvx, dest);
  HKEY key = nullptr;
  // Writing below HKEY_LOCAL_MACHINE normally needs an elevated process; without it the run fails
  // here.
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, KeyPath().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  std::wstring values[][2] = {{L"DisplayName", Product},          {L"UninstallString", L"\"" + dest + L"\\uninstall.exe\""},
                              {L"StartMenuFolder", group},         {L"InstallationFolder", dest},
                              {L"DesktopShortcut", desktopLink},   {L"QuickLaunchShortcut", quickLink}};
  // The length of a REG_SZ value is given in bytes with the terminator: the 19 characters of
  // Product make (19 + 1) * 2 = 40.
  for (auto& v : values)
    RegSetValueExW(key, v[0].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v[1].c_str()),
                   static_cast<DWORD>((v[1].size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return ok;
}

// Deletes the contents first, since RemoveDirectoryW only removes an empty folder. A path that
// does not exist is passed over without an error, as on the first clean().
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      // In a do-while loop continue jumps to the condition, so FindNextFileW still moves on to the
      // next entry.
      if (name == L"." || name == L"..") continue;
      std::wstring item = path + L"\\" + name;
      // A junction or directory link is not entered, so files outside the tree are not deleted
      // through it.
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveTree(item);
      else
        DeleteFileW(item.c_str());
    } while (FindNextFileW(find, &data));
    // The search handle must be closed before the folder is removed, because an open one keeps the
    // folder in place.
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

int main() {
  RefPtr<setup::InstallerApp> app;
  app.Attach(new setup::InstallerApp());
  app->Init();
  ProgramInfo::MainInstance()->productName = Product;
  CoInitialize(nullptr);
  std::wstring root = bench::SandboxRoot() + L"\\bench-install-" + std::to_wstring(GetCurrentProcessId());
  // The same group name goes to SetStartMenuFolder below; the two must agree, or clean() would
  // miss the project's group.
  std::wstring group = ShellFolder(CSIDL_COMMON_PROGRAMS) + L"\\" + Product + L" Group";
  std::wstring desktopLink = ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + Product + L".lnk";
  std::wstring quickLaunch = ShellFolder(CSIDL_APPDATA) + L"\\Microsoft\\Internet Explorer\\Quick Launch";
  std::wstring quickLink = quickLaunch + L"\\" + Product + L".lnk";
  // The folder may be missing in a fresh profile, and saving a link does not create it.
  SHCreateDirectoryExW(nullptr, quickLaunch.c_str(), nullptr);
  setup::InstallInfo* info = setup::InstallInfo::Instance();
  info->SetAllUsers(true);
  info->SetStartMenuFolder((std::wstring(Product) + L" Group").c_str());
  double project = 0, baseline = 0;
  bool ok = true;
  // Takes away all that either side installs, so each run starts without the files, links and key
  // of the one before. It runs outside the timed calls.
  auto clean = [&] {
    RemoveTree(root);
    RemoveTree(group);
    DeleteFileW(desktopLink.c_str());
    DeleteFileW(quickLink.c_str());
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, KeyPath().c_str());
  };
  // Makes 20 runs for each side and stops at the first failure.
  for (int i = 0; i < 2 * Runs && ok; ++i) {
    clean();
    std::wstring dest = root + L"\\run" + std::to_wstring(i) + L"\\Korvane";
    // Swaps the order from pair to pair: runs 0 to 3 go project, bare, bare, project, and so on.
    // Each side thus comes first in half of the pairs.
    bool projectSide = (i % 2 == 0) == ((i / 2) % 2 == 0);
    if (projectSide) {
      info->SetDestFolder(dest.c_str());
      RefPtr<setup::StepInstall> step;
      step.Attach(new setup::StepInstall());
      step->StepDelay = 0;
      // The worker reports through its step, so success is read afterwards from an empty
      // ErrorText.
      project += bench::Time([&] { setup::InstallWorker(*step).Run(); });
      ok = step->ErrorText.IsEmpty();
    } else {
      baseline += bench::Time([&] { ok = Bare(dest, group, desktopLink, quickLink); });
    }
  }
  clean();
  CoUninitialize();
  app->Info.Release();
  app->Exit();
  // After a failure the two sums may cover different numbers of runs, so no result is reported.
  if (!ok) {
    std::fprintf(stderr, "an installation failed\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
