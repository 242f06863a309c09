#pragma once
// The FTP servers of the tests: ftp-fixture.py (Debian's python3 with pyftpdlib), started by the
// test on 127.0.0.1 with a control folder in the sandbox and stopped through a file in it. The
// servers also stop by themselves after a few minutes.
#include <windows.h>

#include <string>

class FtpFixture {
public:
  FtpFixture();
  ~FtpFixture();
  FtpFixture(const FtpFixture&) = delete;
  FtpFixture& operator=(const FtpFixture&) = delete;

  // Starts the servers; false (with the reason in Error) when they did not come up.
  bool Start(const std::wstring& controlDir);
  // Starts them on a fresh sandbox folder of that name whose served folder holds one file.
  bool StartServing(const std::wstring& name, const std::wstring& file, const std::string& bytes);
  void Stop();

  // The served folder, a Windows path in the sandbox.
  std::wstring Root() const { return _control + L"\\root"; }

  // The stall's controls and signals (see ftp-fixture.py): Command makes the file name in the
  // control folder, Forget removes it, WaitForFile waits for the fixture to make one.
  void Command(const wchar_t* name);
  void Forget(const wchar_t* name);
  bool WaitForFile(const wchar_t* name);
  // The main and idle servers' record of their control connections: "login N", "stall N",
  // "closed N" lines.
  std::string Events() const;
  // Waits until the record holds line; false when it does not within the fixture's limit.
  bool WaitForEvent(const std::string& line);
  int MainPort = 0;
  int IdlePort = 0;
  int DyingPort = 0;
  int SilentPort = 0;
  std::string Error;

private:
  std::wstring _control;
  bool _started = false;
  bool _ownsControl = false;  // made by StartServing, removed by Stop
};

// The Unix path of a Windows path (Wine's own export); empty when not under Wine.
std::string UnixPathOf(const std::wstring& windowsPath);
