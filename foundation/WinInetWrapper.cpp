/*
 * Fills the wrapper's function pointers, pairing each WinINet export name with the member that
 * receives its address.
 */
#include "foundation/WinInetWrapper.h"

// Unqualified names here mean the class's own pointer members, which hide the global WinINet
// functions; each string must keep the exact exported spelling, W suffix included.
void WinInetWrapper::BindEntryPoints() {
  Bind("FtpCommandW", FtpCommandW);
  Bind("FtpCreateDirectoryW", FtpCreateDirectoryW);
  Bind("FtpDeleteFileW", FtpDeleteFileW);
  Bind("FtpFindFirstFileW", FtpFindFirstFileW);
  Bind("FtpGetCurrentDirectoryW", FtpGetCurrentDirectoryW);
  Bind("FtpGetFileSize", FtpGetFileSize);
  Bind("FtpOpenFileW", FtpOpenFileW);
  Bind("FtpRemoveDirectoryW", FtpRemoveDirectoryW);
  Bind("FtpRenameFileW", FtpRenameFileW);
  Bind("InternetAttemptConnect", InternetAttemptConnect);
  Bind("InternetCloseHandle", InternetCloseHandle);
  Bind("InternetConnectW", InternetConnectW);
  Bind("InternetFindNextFileW", InternetFindNextFileW);
  Bind("InternetGetLastResponseInfoW", InternetGetLastResponseInfoW);
  Bind("InternetOpenW", InternetOpenW);
  Bind("InternetReadFile", InternetReadFile);
  Bind("InternetSetFilePointer", InternetSetFilePointer);
  Bind("InternetWriteFile", InternetWriteFile);
}
