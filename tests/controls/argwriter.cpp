// A small program for the toolbar tests: writes its arguments, one a line in UTF-8, to the file
// that KORV_ARGS_OUT names (written aside and moved in place, so a reader never sees half of it).
#include <windows.h>
#include <shellapi.h>

#include <string>

int main() {
  wchar_t out[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"KORV_ARGS_OUT", out, MAX_PATH)) return 2;
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string text;
  for (int i = 1; args && i < count; ++i) {
    char buffer[4 * MAX_PATH] = {};
    WideCharToMultiByte(CP_UTF8, 0, args[i], -1, buffer, sizeof(buffer), nullptr, nullptr);
    text += buffer;
    text += "\n";
  }
  std::wstring aside = std::wstring(out) + L".tmp";
  HANDLE file = CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return MoveFileExW(aside.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
