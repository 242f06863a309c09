#pragma once
// FtpFile: a stream over one remote file, opened in binary mode without the WinINet cache. While it
// is open its session is held - its own, or one its caller holds for it - so no listing can run on
// the same session in the middle of the transfer.
//
// Wine's WinINet keeps a copy of every download in its cache folder although the file is opened
// with INTERNET_FLAG_NO_CACHE_WRITE, and never enters it in the cache's index, so the cache's own
// calls neither list nor delete it. The file asks WinINet for that copy's name when it opens and
// deletes the copy when it closes, whatever the end of the transfer: no remote data stays outside
// the folder the user copies to.
#include <windows.h>
#include <wininet.h>

#include <cstdint>

#include "folders/ftp/FtpSession.h"
#include "foundation/Holder.h"
#include "foundation/InStream.h"

class FtpFile : public InStream {
public:
  FtpFile();
  ~FtpFile() override;

  // Opens path (backslashes become slashes) with the access rights (Win32 file rights: the generic
  // read, write and execute sets pass as WinINet's GENERIC_ bits) on a connection that is logged
  // in. The file holds a session of its own from a successful open to its Close; another job's
  // session makes the open fail as busy.
  void Open(Result& out, FtpConnection* connection, String path, uint32_t access);
  // The same on a session the caller holds, and goes on holding past the file's Close: the file
  // only uses it.
  void Open(Result& out, FtpSession& session, String path, uint32_t access);

  void Write(Result& out, const void* data, uint32_t length) override;
  // Reads until length bytes or the end of the file; fewer bytes at the end are no error.
  void Read(Result& out, void* data, uint32_t length) override;
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  uint64_t Position_Get() override { return _position; }
  void Position_Set(uint64_t position) override;
  // The server's size, asked once per open; 0 when the server does not tell it.
  uint64_t Size_Get() override;
  void Size_Set(uint64_t) override {}
  DateTime Time_Get() override { return DateTime(); }
  // Closes the handle. For a file opened for writing the server reports only now whether it
  // stored the file: anything but a 2xx reply (426 transfer aborted, or no reply at all from a
  // server that died) fails with the server's last words, since the remote file is incomplete.
  void Close(Result& out) override;

  // For a download whose size nobody told: its end counts only when the server confirms it with a
  // 2xx reply at the close, as an upload's does (a server that died mid-file ends the data alike).
  void RequireConfirmedEnd() { _confirmEnd = true; }

  bool IsOpen() const { return _handle != nullptr; }
  const String& Path_Get() const { return _path; }
  // The WinINet error of the last failed call; 0 when none.
  DWORD Error_Get() const { return _error; }
  // The WinINet access bits for Win32 file rights, given as generic rights or as their file sets.
  static DWORD AccessFlags(uint32_t access);
  // The three-digit code of the last line of a server's reply that carries one; 0 when none.
  static int ReplyCode(const String& reply);
  // The size of the remote file path as the server tells it now (SIZE, in binary mode), asked on a
  // session that has no transfer open; false when the server does not tell it.
  static bool RemoteSize(FtpSession& session, String path, uint64_t& size);
  // Sends "verb path" (SIZE, MDTM) in binary mode on a session that has no transfer open; the
  // code of the server's reply, with its text in reply, or 0 when the command could not be sent
  // or no reply came (the connection is gone).
  static int AskAboutPath(FtpSession& session, const wchar_t* verb, String path, String& reply);
  // The number of a "213" reply to SIZE; false for any other reply.
  static bool SizeFromReply(const String& reply, uint64_t& size);
  // What follows the code on the last line of a reply, the blanks after the code skipped: where
  // SIZE and MDTM put what they tell. Null when that line is too short to hold a code and more.
  static const wchar_t* LastLineValue(const String& reply);

private:
  void OpenOn(Result& out, HINTERNET session, String path, uint32_t access);

  HINTERNET _handle = nullptr;
  FtpSession _ownSession;
  String _path;
  String _cacheCopy;  // WinINet's copy of the data, deleted at the close; empty when none
  uint64_t _size = 0;
  bool _sizeKnown = false;
  uint64_t _position = 0;
  DWORD _error = 0;
  bool _writing = false;
  bool _confirmEnd = false;
};
