#pragma once
// FolderFtpFileStream: the stream of an FTP file item. It opens its FtpFile through the connection
// of the item's site and moves data in 64 KiB pieces.
//
// WinINet does not always tell the size of a remote file (FtpGetFileSize gives 0 under Wine), and
// a server that dies in the middle of a download looks like an ordinary end of the file. The
// stream therefore asks the server for the size (SIZE) when it opens a file for reading, falls
// back on the size the listing gave only when the server does not answer, and reports a download
// that ends short of that size as an error, never as a complete file. A file that grows while it
// is read runs on past the size: copies read on to its end. Where neither the server nor the
// listing tells the size, it is unknown, not 0: the download is read to its end, and that end
// counts only when the server confirms it at the close.
//
// The stream holds its site's session from a successful Open to its Close: the file only uses it.
//
// Every call that waits for the server runs under an InetWaitGuard with the stream's
// ProgressCallback: Cancel ends a download that stalls, an upload whose server stops reading or a
// reply that never comes at once, and a server silent for the silence limit ends it with an
// error. A transfer given up that way leaves the control connection in the middle of a reply, so
// the stream's Close logs the session out; the next job logs in anew.
#include <cstdint>

#include "folders/FolderFileStream.h"
#include "folders/ftp/FtpFile.h"
#include "foundation/Holder.h"
#include "foundation/InetWaitGuard.h"

class FolderFtpFile;

class FolderFtpFileStream : public FolderFileStream {
public:
  static const uint32_t TransferChunk = 0x10000;
  // How long the server may send nothing while a transfer waits for it: a minute, as long as the
  // control connection is given.
  static const uint32_t DefaultSilenceLimitMs = 60000;
  static uint32_t SilenceLimitMs_Get();
  // For tests, which cannot wait a minute; 0 restores the default.
  static void SilenceLimitMs_Set(uint32_t ms);

  explicit FolderFtpFileStream(FolderFtpFile* owner);
  ~FolderFtpFileStream() override;

  // Connects when needed and opens the file; share mode and disposition mean nothing to FTP.
  // Opening for reading logs in once more when the server had dropped the connection.
  void Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) override;
  void SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                    const DateTime* lastWrite) override;

  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  uint64_t Position_Get() override { return _file->Position_Get(); }
  void Position_Set(uint64_t position) override { _file->Position_Set(position); }
  // The server's size when the file was opened, or the listing's when the server gives none.
  uint64_t Size_Get() override;
  bool MayRunPastSize() const override { return true; }
  // Known when the server told it (SIZE) or the listing could read it.
  bool SizeKnown() override;
  void Size_Set(uint64_t size) override { _file->Size_Set(size); }
  DateTime Time_Get() override { return _file->Time_Get(); }
  // Closes the file, then gives the session back.
  void Close(Result& out) override;

  FtpFile* File_Get() const { return _file.Get(); }
  const String& Path_Get() const { return _path; }

private:
  // Runs call under a guard; a wait it gave up turns out into the cancelled Result or the error
  // of a silent server, and is remembered for the clean-up.
  template <class F> void Guarded(Result& out, F call);

  FtpSession _session;
  InetWaitGuard::Outcome _gaveUp = InetWaitGuard::Outcome::Waiting;
  Holder<FtpFile> _file;
  String _path;
  uint64_t _listedSize = 0;
  bool _listedSizeKnown = true;
  uint64_t _serverSize = 0;
  bool _serverSizeKnown = false;
  bool _reading = false;
};
