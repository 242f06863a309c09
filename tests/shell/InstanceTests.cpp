// Two starts of the real program in one folder: with the setting on the second one wakes the
// first window and ends with 0; with it off both run. Each run uses a folder of its own, so its
// settings file is its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/StartProcess.h"

namespace {

const wchar_t* const Files[] = {L"korvx.exe", L"resgui.dll", L"resctrl.dll"};

struct Sandbox {
  std::wstring folder;

  explicit Sandbox(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\Settings").c_str(), nullptr);
    std::wstring from = KORVX_DIR;
    for (auto& c : from)
      if (c == L'/') c = L'\\';
    for (const wchar_t* f : Files) CopyFileW((from + L"\\" + f).c_str(), (folder + L"\\" + f).c_str(), FALSE);
    // A program ended during an earlier load leaves the guard set: the start would ask first.
    RegSetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Korvane\\LastConfigLoadStatus", REG_SZ, L"OK", 2 * sizeof(wchar_t));
  }
  ~Sandbox() {
    DeleteFileW((folder + L"\\Settings\\Default.cfg").c_str());
    RemoveDirectoryW((folder + L"\\Settings").c_str());
    for (const wchar_t* f : Files) DeleteFileW((folder + L"\\" + f).c_str());
    RemoveDirectoryW(folder.c_str());
  }
  // A settings file whose General section holds the option in the form given.
  void WriteSettings(const char* option) {
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Settings Version=\"26\">"
                                   "<Configuration><Items><General><Items>") +
                       option + "</Items></General></Items></Configuration></Settings>";
    HANDLE f = CreateFileW((folder + L"\\Settings\\Default.cfg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
  }
  // Starts the program and waits until its message loop waits for input.
  HANDLE Start() {
    std::wstring exe = folder + L"\\korvx.exe";
    std::wstring line = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!testsupport::StartProcess(exe.c_str(), &line[0], FALSE, 0, folder.c_str(), &si, &pi))
      return nullptr;
    CloseHandle(pi.hThread);
    WaitForInputIdle(pi.hProcess, 30000);
    return pi.hProcess;
  }
};

std::vector<HWND> MainWindows() {
  std::vector<HWND> found;
  HWND h = nullptr;
  while ((h = FindWindowExW(nullptr, h, L"Quellmark_KorvaneForm", nullptr)) != nullptr) found.push_back(h);
  return found;
}

// Lets the program's queue run: a sent message is answered only when its loop takes messages.
void Sync(HWND h) {
  DWORD_PTR ignored;
  SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
}

void CloseAll(const std::vector<HANDLE>& processes) {
  for (HWND h : MainWindows()) PostMessageW(h, WM_CLOSE, 0, 0);
  for (HANDLE p : processes) {
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(p, 30000));
    CloseHandle(p);
  }
}

TEST(Instances, WithTheSettingOnASecondStartWakesTheFirst) {
  ASSERT_TRUE(MainWindows().empty());
  Sandbox box(L"korv-instance-on");
  box.WriteSettings("<AllowOnlyOneInstance Value=\"True\"></AllowOnlyOneInstance>");
  HANDLE first = box.Start();
  ASSERT_NE(nullptr, first);
  std::vector<HWND> windows = MainWindows();
  ASSERT_EQ(1u, windows.size());
  HWND h = windows[0];
  wchar_t caption[64] = {};
  GetWindowTextW(h, caption, 64);
  EXPECT_STREQ(L"Korvane", caption);
  // Minimised by the system (not through the window's minimise command): no tray icon.
  ShowWindow(h, SW_MINIMIZE);
  Sync(h);
  ASSERT_TRUE(IsIconic(h));

  auto startSecond = [&] {
    HANDLE second = box.Start();
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second, 30000));
    DWORD code = 1;
    GetExitCodeProcess(second, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(second);
    for (int round = 0; round < 100 && (IsIconic(h) || !IsWindowVisible(h)); ++round) Sync(h);
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(1u, MainWindows().size());
  };
  startSecond();
  CloseAll({first});
}

TEST(Instances, WithTheSettingOffTwoWindowsRun) {
  ASSERT_TRUE(MainWindows().empty());
  Sandbox box(L"korv-instance-off");
  box.WriteSettings("<AllowOnlyOneInstance Value=\"true\"></AllowOnlyOneInstance>");
  HANDLE first = box.Start();
  HANDLE second = box.Start();
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(2u, MainWindows().size());
  CloseAll({first, second});
}

}  // namespace
