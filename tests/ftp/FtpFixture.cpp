#include "FtpFixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/Sandbox.h"
#include "support/StartProcess.h"

#ifndef KORV_FTP_FIXTURE
#error "KORV_FTP_FIXTURE names the fixture script"
#endif

std::string UnixPathOf(const std::wstring& windowsPath) {
  typedef char*(CDECL * Convert)(const wchar_t*);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  FARPROC found = kernel ? GetProcAddress(kernel, "wine_get_unix_file_name") : nullptr;
  Convert convert = nullptr;
  if (found) memcpy(&convert, &found, sizeof convert);
  if (!convert) return std::string();
  char* path = convert(windowsPath.c_str());
  if (!path) return std::string();
  std::string result(path);
  HeapFree(GetProcessHeap(), 0, path);
  return result;
}

FtpFixture::FtpFixture() {}

FtpFixture::~FtpFixture() { Stop(); }

bool FtpFixture::Start(const std::wstring& controlDir) {
  _control = controlDir;
  std::string unixControl = UnixPathOf(controlDir);
  if (unixControl.empty()) {
    Error = "no Unix path for the control folder (not under Wine?)";
    return false;
  }
  // Files of an earlier run must not be taken for this one's.
  DeleteFileW((controlDir + L"\\ports.txt").c_str());
  DeleteFileW((controlDir + L"\\stop").c_str());
  // Wine starts a Unix program given by its Unix path as it is.
  std::string command = std::string("/usr/bin/python3 ") + KORV_FTP_FIXTURE + " \"" + unixControl + "\" --lifetime 600";
  std::wstring wide(command.begin(), command.end());
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!testsupport::StartProcess(L"Z:\\usr\\bin\\python3", &wide[0], FALSE, 0, nullptr, &si, &pi)) {
    Error = "cannot start /usr/bin/python3: error " + std::to_string(GetLastError());
    return false;
  }
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  _started = true;
  std::wstring ports = controlDir + L"\\ports.txt";
  for (int i = 0; i < 400; ++i) {
    std::ifstream in(ports.c_str());
    if (in) {
      std::string line;
      while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        int port = std::atoi(line.c_str() + eq + 1);
        std::string key = line.substr(0, eq);
        if (key == "main") MainPort = port;
        else if (key == "idle") IdlePort = port;
        else if (key == "dying") DyingPort = port;
        else if (key == "silent") SilentPort = port;
      }
      if (MainPort) return true;
    }
    Sleep(50);
  }
  Error = "the FTP fixture did not report its ports within 20 s (its output is in fixture.log in the control folder)";
  return false;
}

bool FtpFixture::StartServing(const std::wstring& name, const std::wstring& file, const std::string& bytes) {
  std::wstring control = testsupport::FreshDir(name);
  CreateDirectoryW((control + L"\\root").c_str(), nullptr);
  testsupport::WriteFileBytes(control + L"\\root\\" + file, bytes);
  _ownsControl = true;
  return Start(control);
}

void FtpFixture::Stop() {
  if (!_started) return;
  _started = false;
  std::ofstream stop((_control + L"\\stop").c_str());
  stop << "stop\n";
  stop.close();
  // The fixture looks for the file five times a second.
  Sleep(400);
  // A folder of its own goes with the servers: left on S:, it would change what later tests'
  // folder browsers and lists show.
  if (_ownsControl) testsupport::RemoveTree(_control);
}

namespace {

// How long a signal of the fixture may take on a loaded machine; the waits end as soon as it comes.
const int SignalLimitMs = 30000;
const int PollMs = 20;

}  // namespace

void FtpFixture::Command(const wchar_t* name) {
  std::wstring path = _control + L"\\" + name;
  std::ofstream out((path + L".tmp").c_str());
  out << "1\n";
  out.close();
  // Whole or not at all: the fixture may look at any moment.
  MoveFileExW((path + L".tmp").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void FtpFixture::Forget(const wchar_t* name) { DeleteFileW((_control + L"\\" + name).c_str()); }

bool FtpFixture::WaitForFile(const wchar_t* name) {
  std::wstring path = _control + L"\\" + name;
  for (int waited = 0; waited < SignalLimitMs; waited += PollMs) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(PollMs);
  }
  return false;
}

std::string FtpFixture::Events() const {
  std::ifstream in((_control + L"\\events.txt").c_str());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FtpFixture::WaitForEvent(const std::string& line) {
  for (int waited = 0; waited < SignalLimitMs; waited += PollMs) {
    std::istringstream lines(Events());
    std::string got;
    while (std::getline(lines, got))
      if (got == line) return true;
    Sleep(PollMs);
  }
  return false;
}
