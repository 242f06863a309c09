#pragma once
// FtpFileEnumerator: reads one remote directory into FileDirInfo records. The program reads the
// listing itself: PASV (or EPSV) and LIST go over the session's WinINet control connection, the
// data comes over a data connection of its own (FtpPassiveData) and FtpListParser reads it, so no
// reply can crash the program or change a name. Entries "." and "..", and names that are not safe
// as names (FtpNames), never come out.
//
// Only a listing the server closed with its 2xx reply counts: a bad PASV reply, a data connection
// that breaks or stays silent for the connection's data time-out, a 426 or a dropped control
// connection is the error "the listing of <folder> was cut off", never a shorter listing. So is a
// listing past its bounds (MaxBytes of text, MaxEntries entries): a server that never ends its
// data cannot fill the memory. A listing that holds lines naming entries that cannot be read is
// delivered with the entries that can, and Incomplete_Get says why it is not the whole folder; so
// is one that names entries whose names are not safe (they are left out).
//
// WinINet reads one reply for each command it sends, but a LIST has two (the start and the end of
// the transfer): the end is read with a NOOP, whose own reply WinINet then leaves unread. The
// enumerator reads that reply itself, byte by byte off WinINet's control connection as WinINet
// does, so the session stays in step for the next job. When it cannot (no reply, a wrong one, no
// guard on the connection, as on Windows), the session is spent: the enumerator closes its
// handle, and the next job logs in anew. Runs on the calling thread.
//
// The replies to PASV, LIST and NOOP are waited for under an InetWaitGuard with the listing's
// cancel flag and the connection's data time-out: a server that holds a reply back gives way to
// Cancel, or ends the listing as cut off once it stayed silent that long.
#include <windows.h>
#include <wininet.h>

#include "folders/ftp/FtpSession.h"
#include "foundation/FileEnumerator.h"
#include "foundation/InetWaitGuard.h"
#include "foundation/ProgressCallback.h"
#include "foundation/StructArray.h"

class FtpFileEnumerator : public IFileEnumerator {
public:
  // The id of the text "the listing of %s was cut off" in the text tables.
  static const int CutOffTextId = 11013;
  // The bounds of one listing.
  static constexpr uint64_t DefaultMaxBytes = 256ull * 1024 * 1024;
  static constexpr int DefaultMaxEntries = 1000000;
  static uint64_t MaxBytes_Get();
  static int MaxEntries_Get();
  // For tests, which cannot send 256 MiB; 0 restores a default.
  static void Limits_Set(uint64_t maxBytes, int maxEntries);

  FtpFileEnumerator();
  ~FtpFileEnumerator() override;

  // Opens the listing of the directory at relativePath (backslashes, as FolderFtpFd::RemotePath_Get
  // makes it) below the session's start directory. The session must be logged in, and stays held
  // while the enumerator is open.
  void Open(Result& out, const wchar_t* relativePath, FtpSession& session);
  // The same for a full remote path ("/a/b"; empty: the root).
  void OpenRemote(Result& out, const String& remotePath, FtpSession& session);
  using IFileEnumerator::Open;
  void Close() override;
  // Starts the listing again: the next Next reads it anew.
  void Reset(Result& out) override;
  // The next entry; the plain error Result (no reason) at the end; an error with reasons when the
  // listing failed.
  void Next(Result& out, FileDirInfo* entry) override;
  // Every entry into entries; success, cancelled (nothing kept) or the listing's failure (nothing
  // kept). cancel is looked at while the data comes.
  void ReadAll(Result& out, StructArray<FileDirInfo>& entries, IProgressCallback* cancel);

  const String& FtpFolder_Get() const { return _folder; }
  // The WinINet error of a failure that came before the server took the LIST (a connection the
  // server had dropped shows here); 0 when none.
  DWORD Error_Get() const { return _error; }
  // Success when the last listing delivered every entry it named; else the cut-off error with the
  // count of lines that named an entry but could not be read, and of names that were left out.
  const Result& Incomplete_Get() const { return _incomplete; }

  // "the listing of <folder> was cut off", with reason after it when not empty.
  static Result CutOff(const String& folder, const wchar_t* reason);

private:
  void Start(const String& remotePath, FtpSession& session);
  // Reads the whole listing into into (emptied first), or its failure into _failure (into empty).
  void Fetch(IProgressCallback* cancel, StructArray<FileDirInfo>& into);
  void Transfer(HINTERNET handle, IProgressCallback* cancel, StructArray<FileDirInfo>& into, bool& spent,
                InetWaitGuard::Outcome& gaveUp);

  FtpSession* _session = nullptr;  // not owned
  String _folder;
  String _mask;
  String _remotePath;  // the folder's full path on the server
  bool _opened = false;
  bool _fetched = false;
  StructArray<FileDirInfo> _records;
  int _index = 0;
  Result _failure{Result::StatusSuccess};
  DWORD _error = 0;
  Result _incomplete{Result::StatusSuccess};
};
