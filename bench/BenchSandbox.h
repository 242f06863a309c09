#pragma once
// The sandbox folder that the project's Wine wrapper maps as drive S:, the one place benchmarks
// write to.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// The sandbox root without a trailing backslash; ends the benchmark when it is not set.
inline std::wstring SandboxRoot() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"KORV_TEST_SANDBOX", buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    std::fprintf(stderr, "KORV_TEST_SANDBOX is not set: run through scripts/wine-run\n");
    std::exit(1);
  }
  std::wstring root(buf, n);
  while (!root.empty() && root.back() == L'\\') root.pop_back();
  return root;
}

// Takes away what a benchmark's own configuration storage left: the settings file of path, its
// "Settings" folder inside folder, folder itself and the product's registry key.
inline void RemoveConfigTraces(const std::wstring& path, const std::wstring& folder, const std::wstring& product) {
  DeleteFileW(path.c_str());
  RemoveDirectoryW((folder + L"\\Settings").c_str());
  RemoveDirectoryW(folder.c_str());
  std::wstring key = L"SOFTWARE\\" + product;
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
}

}  // namespace bench
