// From CreateProcessW to the main window's first paint with both panels' lists filled, on a saved
// settings file whose panels show a sandbox folder of 1,000 files each: the test build of korvx
// (its probe signals the paint) against a bare Win32 program that shows a report list view of 200
// rows and signals after its own first paint. Both run from the same sandbox folder; one untimed
// start of each first lets Wine load what it caches.
#include <windows.h>

#include <cstdio>

#include "BenchStart.h"
#include "BenchTimer.h"
#include "e2e/driver/UiDriver.h"

namespace {

const int Starts = 3;

// A folder of count small files.
bool FillFolder(const std::wstring& folder, int count) {
  if (!CreateDirectoryW(folder.c_str(), nullptr)) return false;
  for (int i = 0; i < count; ++i) {
    wchar_t name[32];
    swprintf(name, 32, L"\\file%04d.txt", i);
    HANDLE h = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(h, name, 16, &written, nullptr);
    CloseHandle(h);
  }
  return true;
}

}  // namespace

int main() {
  uidriver::Sandbox sandbox(L"bench-startup");
  std::wstring left = sandbox.Folder() + L"\\left", right = sandbox.Folder() + L"\\right";
  if (!FillFolder(left, 1000) || !FillFolder(right, 1000)) {
    std::fprintf(stderr, "the panels' folders could not be made\n");
    return 1;
  }
  sandbox.WriteSettings(uidriver::TwoPanelSettings("Layout1", "0.5", left, right));
  // A run stopped during its load would make the next start ask whether to load the file.
  const wchar_t ok[] = L"OK";
  RegSetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Korvane\\LastConfigLoadStatus", REG_SZ, ok, sizeof(ok) - sizeof(wchar_t));
  return bench::CompareStarts(
      Starts,
      [&] {
        uidriver::Program korvx;
        double p = bench::TimeStart(korvx, sandbox.Program(), sandbox.Folder());
        // Closing saves the settings file the next start reads.
        return korvx.Close() == 0 ? p : -1;
      },
      bench::WinePath(BASELINE_EXE), sandbox.Folder());
}
