#pragma once
// RarArchiveHandle: one open archive handle of unrar.dll with its callback and the password
// question. One handle serves one pass through the archive: the listing walks it once, an
// extraction walks it forward to the wanted entry and hands that entry's data to a target stream.
// It lives inside the object that uses it (or on the stack); the library calls back into it
// during RARReadHeaderEx and RARProcessFile on the thread that made the call.
#include <windows.h>

#include <cstdint>

#include "folders/StringArgs.h"
#include "foundation/HeapedObject.h"
#include "foundation/InStream.h"
#include "foundation/MultiDelegate.h"
#include "foundation/RarWrapper.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class RarArchiveHandle : public BaseObject {
public:
  // The header flag of a directory entry.
  static const unsigned int FlagDirectory = 0x20;

  RarArchiveHandle() = default;
  RarArchiveHandle(const RarArchiveHandle&) = delete;
  RarArchiveHandle& operator=(const RarArchiveHandle&) = delete;
  ~RarArchiveHandle() override { Close(); }

  // Closes what was open, then opens path (RarWrapper::OpenList or OpenExtract) and installs the
  // callback. A failure names its cause: no library, encrypted file names, not an archive, ...
  void Open(Result& out, const wchar_t* path, unsigned int mode);
  void Close();
  bool IsOpen() const { return Handle != nullptr; }

  // The next entry's header. Success with the header; the end-of-items Result at the archive's
  // regular end; an error for a damaged archive or a missing volume.
  void ReadHeader(Result& out, RarHeaderDataEx& header);
  // Passes over the data of the entry whose header was read last.
  void Skip(Result& out);

  // Walks forward to the entry at entryPath (a path inside the archive, "\" between its parts;
  // "/" in the archive matches "\") and writes its unpacked data to target, reporting to
  // progress (may be null). The entry must lie ahead of the handle's position: when the archive
  // ends first the result is the plain failed Result. A wrong password, damaged data, a missing
  // volume or a failing target are errors; a cancel through progress gives the cancelled Result.
  // Headers before fromHeader (counted from 0) never match: an archive may store one path twice.
  void BeginExtract(Result& out, const wchar_t* entryPath, InStream* target, StreamProgressCallback* progress,
                    uint32_t fromHeader = 0);

  // Moves other's open handle, with its position and password state, into this object (which
  // closes what it had); other is left closed. The callback follows the handle.
  void TakeFrom(RarArchiveHandle& other);

  // The library's callback; userData is the RarArchiveHandle.
  static int CALLBACK OnRarCallback(UINT message, LPARAM userData, LPARAM param1, LPARAM param2);

  // The name of a header as a path inside the archive: "/" becomes "\".
  static String EntryPathOf(const RarHeaderDataEx& header);
  // An error Result for a result code of the library.
  static void ErrorFromCode(Result& out, int code);

  // Raised when the library needs a password; a handler puts it into the argument's text.
  MultiDelegate<StringArgs> PasswordRequested;

  HANDLE Handle = nullptr;
  String ArchivePath;  // the archive's path given to Open
  String EntryPath;    // the entry being extracted
  InStream* Target = nullptr;                       // not owned
  StreamProgressCallback* Progress = nullptr;       // not owned; may be null
  uint32_t HeadersRead = 0;  // entries whose header this handle has read since it was opened

private:
  int OnPassword(wchar_t* wideBuffer, char* buffer, size_t size);
  int OnData(const void* data, size_t length);
  // The result of a failed library call: the target's or the cancel's first, else by code.
  void FailureOf(Result& out, int code);

  Result _writeFailure;         // the target's failed write, kept for the caller
  bool _cancelled = false;      // the progress callback asked to stop
  bool _volumeMissing = false;  // a volume request was refused
  bool _wideAsked = false;      // the wide password question just went unanswered
  bool _extracting = false;     // data messages belong to an extraction in progress
};
