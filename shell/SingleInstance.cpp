/*
 * Decides whether a second copy is forbidden by searching the raw settings file for one literal.
 * The program folder comes from the command line, the path from the storage's own folder rule, and
 * the bytes are compared without parsing any XML. A file that cannot be opened or read gives the
 * same answer as the setting being off.
 */
#include "shell/SingleInstance.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

#include "foundation/CommandLine.h"
#include "foundation/ConfigStorage.h"
#include "foundation/SpecFolderList.h"
#include "shell/app/KorvaneBaseApp.h"

const char SingleInstance::SettingLiteral[] = "<AllowOnlyOneInstance Value=\"True\">";

namespace {
// Asked of the system through the foundation's reading, which keeps the paths for the
// configuration storage that asks for the same two later.
String ShellFolder(int csidl) {
  Result ignored;
  String path;
  GetSpecialFolderPath(ignored, path, csidl);
  return path;
}
}  // namespace

String SingleInstance::SettingsFile(const wchar_t* programFolder) {
  wchar_t windows[MAX_PATH] = {};
  if (!GetWindowsDirectoryW(windows, MAX_PATH)) windows[0] = 0;
  String folder = ConfigStorage::SettingsFolder(programFolder, windows, ShellFolder(CSIDL_PROGRAM_FILES).Text(),
                                                ShellFolder(CSIDL_APPDATA).Text(), KorvaneBaseApp::ProductName);
  folder.Append(L"\\Default.cfg");
  return folder;
}

bool SingleInstance::FileAllowsOnlyOne(const wchar_t* path) {
  // Sharing reads, writes and deletes lets this open succeed beside a running copy's handle and
  // does not stop that copy from replacing the file.
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  LARGE_INTEGER size = {};
  // A file the storage would not read counts as the setting off.
  if (GetFileSizeEx(file, &size) && static_cast<uint64_t>(size.QuadPart) <= ConfigStorage::MaxFileSize) {
    std::vector<char> text(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (text.empty() || ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) {
      // A file that shrank since its size was taken yields fewer bytes; only those read are
      // searched.
      text.resize(read);
      const size_t n = sizeof(SettingLiteral) - 1;
      // Adding n instead of subtracting it avoids unsigned wrap-around: for a 10-byte file, 0 + 35
      // <= 10 fails at once.
      for (size_t i = 0; !found && i + n <= text.size(); ++i) found = std::memcmp(&text[i], SettingLiteral, n) == 0;
    }
  }
  CloseHandle(file);
  return found;
}

bool SingleInstance::IsOnlyOneInstanceAllowed() {
  CommandLine line;
  return FileAllowsOnlyOne(SettingsFile(line.ProgramFolder_Get().Text()).Text());
}
