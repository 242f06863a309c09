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
  void Stop();

  // The served folder, a Windows path in the sandbox.
  std::wstring Root() const { return _control + L"\\root"; }
  int MainPort = 0;
  int IdlePort = 0;
  int DyingPort = 0;
  int SilentPort = 0;
  std::string Error;

private:
  std::wstring _control;
  bool _started = false;
};

// The Unix path of a Windows path (Wine's own export); empty when not under Wine.
std::string UnixPathOf(const std::wstring& windowsPath);
