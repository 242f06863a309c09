// folderprobe with FTP sites: --site adds a site to the book, ftp:NAME\rest reaches its folders
// the way a typed path does; list and copy against the real server.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FtpFixture.h"
#include "support/Sandbox.h"

namespace {

struct ProbeRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
  std::string err;
};

std::string ReadAll(HANDLE h) {
  std::string data;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) data.append(buf, got);
  return data;
}

// folderprobe is built beside the folder tests.
std::wstring ProbePath() {
  wchar_t self[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"..\\folders\\folderprobe.exe";
}

ProbeRun Probe(const std::vector<std::wstring>& args) {
  ProbeRun run;
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  CreatePipe(&outRead, &outWrite, &sa, 0);
  CreatePipe(&errRead, &errWrite, &sa, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  std::wstring command = L"\"" + ProbePath() + L"\"";
  for (const std::wstring& a : args) command += L" \"" + a + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = outWrite;
  si.hStdError = errWrite;
  PROCESS_INFORMATION pi = {};
  std::vector<wchar_t> line(command.begin(), command.end());
  line.push_back(0);
  BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (started) {
    run.err = ReadAll(errRead);
    run.out = ReadAll(outRead);
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &run.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  } else {
    ADD_FAILURE() << "folderprobe did not start";
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return run;
}

std::string Content(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7919) >> 3);
  return data;
}

TEST(FtpProbe, ListsAndCopiesThroughASite) {
  std::wstring control = testsupport::FreshDir(L"ftp-probe");
  CreateDirectoryW((control + L"\\root").c_str(), nullptr);
  CreateDirectoryW((control + L"\\root\\dir").c_str(), nullptr);
  std::string data = Content(3 * 1024 * 1024 + 17);
  testsupport::WriteFileBytes(control + L"\\root\\dir\\data.bin", data);
  FtpFixture fixture;
  ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
  std::wstring site = L"Local,127.0.0.1," + std::to_wstring(fixture.MainPort) + L",korv,secret";

  ProbeRun list = Probe({L"--site", site, L"list", L"ftp:Local\\dir"});
  ASSERT_EQ(list.exitCode, 0u) << list.err;
  EXPECT_NE(list.out.find("0x1000a\tdata.bin\t3145745\t"), std::string::npos) << list.out;

  std::wstring target = control + L"\\copied.bin";
  ProbeRun copy = Probe({L"--site", site, L"copy", L"ftp:Local\\dir\\data.bin", target});
  ASSERT_EQ(copy.exitCode, 0u) << copy.err;
  EXPECT_TRUE(testsupport::ReadFileBytes(target) == data);

  // A wrong password: a clear error that names the site, no file left behind.
  std::wstring bad = L"Local,127.0.0.1," + std::to_wstring(fixture.MainPort) + L",korv,wrong";
  std::wstring failed = control + L"\\failed.bin";
  ProbeRun refused = Probe({L"--site", bad, L"copy", L"ftp:Local\\dir\\data.bin", failed});
  EXPECT_NE(refused.exitCode, 0u);
  EXPECT_NE(refused.err.find("FTP site \"Local\""), std::string::npos) << refused.err;
  EXPECT_EQ(GetFileAttributesW(failed.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
