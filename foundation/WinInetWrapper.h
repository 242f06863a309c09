#pragma once
// WinINet bound on first use: only FTP sites need it, and importing it (with the network
// libraries it pulls in) slowed every start. InternetManager loads it before the first root
// handle, so every caller that holds a WinINet handle finds the entry points bound.
#include <windows.h>
#include <wininet.h>

#include "foundation/SystemLibrary.h"

class WinInetWrapper : public SystemLibraryOf<WinInetWrapper> {
public:
  decltype(&::FtpCommandW) FtpCommandW = nullptr;
  decltype(&::FtpCreateDirectoryW) FtpCreateDirectoryW = nullptr;
  decltype(&::FtpDeleteFileW) FtpDeleteFileW = nullptr;
  decltype(&::FtpFindFirstFileW) FtpFindFirstFileW = nullptr;
  decltype(&::FtpGetCurrentDirectoryW) FtpGetCurrentDirectoryW = nullptr;
  decltype(&::FtpGetFileSize) FtpGetFileSize = nullptr;
  decltype(&::FtpOpenFileW) FtpOpenFileW = nullptr;
  decltype(&::FtpRemoveDirectoryW) FtpRemoveDirectoryW = nullptr;
  decltype(&::FtpRenameFileW) FtpRenameFileW = nullptr;
  decltype(&::InternetAttemptConnect) InternetAttemptConnect = nullptr;
  decltype(&::InternetCloseHandle) InternetCloseHandle = nullptr;
  decltype(&::InternetConnectW) InternetConnectW = nullptr;
  decltype(&::InternetFindNextFileW) InternetFindNextFileW = nullptr;
  decltype(&::InternetGetLastResponseInfoW) InternetGetLastResponseInfoW = nullptr;
  decltype(&::InternetOpenW) InternetOpenW = nullptr;
  decltype(&::InternetReadFile) InternetReadFile = nullptr;
  decltype(&::InternetSetFilePointer) InternetSetFilePointer = nullptr;
  decltype(&::InternetWriteFile) InternetWriteFile = nullptr;

private:
  friend class SystemLibraryOf<WinInetWrapper>;
  WinInetWrapper() : SystemLibraryOf(L"wininet.dll") {}
  void BindEntryPoints() override;
};
