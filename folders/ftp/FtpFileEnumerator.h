#pragma once
// FtpFileEnumerator: reads one remote directory into FileDirInfo records through WinINet's FTP
// listing. Entries "." and "..", and names that are not safe as names (separators, control
// characters), never come out. A listing that breaks off after it started (a refused directory,
// a dropped connection) is an error, not a shorter listing: only WinINet's end of the entries
// ends it. Runs on the calling thread, on the handle of the session it was opened on: a job given
// up that still lists never reaches the connection's newer handle.
#include <windows.h>
#include <wininet.h>

#include "folders/ftp/FtpSession.h"
#include "foundation/FileEnumerator.h"
#include "foundation/InternetHandle.h"
#include "foundation/ProgressCallback.h"
#include "foundation/StructArray.h"

class FtpFileEnumerator : public IFileEnumerator {
public:
  FtpFileEnumerator();
  ~FtpFileEnumerator() override;

  // Opens the listing of the directory at relativePath (backslashes, as FolderFtpFd::RemotePath_Get
  // makes it) below the session's start directory. The session must be logged in, and stays held
  // while the enumerator is open.
  void Open(Result& out, const wchar_t* relativePath, FtpSession& session);
  using IFileEnumerator::Open;
  void Close() override;
  // Starts the search again.
  void Reset(Result& out) override;
  // The next entry; the plain error Result (no reason) at the end; an error with reasons when the
  // listing failed.
  void Next(Result& out, FileDirInfo* entry) override;
  // Every entry into entries; success, cancelled (nothing kept) or the listing's failure (nothing
  // kept).
  void ReadAll(Result& out, StructArray<FileDirInfo>& entries, IProgressCallback* cancel);

  const String& FtpFolder_Get() const { return _folder; }
  const String& FtpPattern_Get() const { return _pattern; }
  // The WinINet error of the failure that ended the listing; 0 when none.
  DWORD Error_Get() const { return _error; }

  // The pattern for a relative path and a start directory (the slash form the server gets).
  static String MakePattern(const wchar_t* relativePath, const String& startDirectory);
  // What FtpFindFirstFileW gets to list the entries of a remote directory: Wine's WinINet lists
  // the folder of the pattern and keeps the entries that match its last part, so a directory's
  // own entries are asked for as "dir/*". The empty text (the current directory) stays empty.
  static String SearchPattern(const String& directory);

private:
  enum PendingCall { PendingNone, PendingFirst, PendingNext };
  void SearchStep();
  void CloseFind();

  HINTERNET _session = nullptr;  // the session's handle; not owned
  String _folder;
  String _mask;
  String _pattern;
  HINTERNET _find = nullptr;
  bool _entryBuffered = false;
  PendingCall _pending = PendingNone;
  WIN32_FIND_DATAW _findData;
  bool _nextSucceeded = false;
  bool _opened = false;
  bool _ended = false;
  DWORD _error = 0;
};
