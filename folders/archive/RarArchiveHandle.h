#pragma once
// RarArchiveHandle: one open archive handle of unrar.dll with its callback and the password
// question. One handle serves one pass through the archive: the listing walks it once, an
// extraction walks it forward to the wanted entry and hands that entry's data to a target stream.
// It lives inside the object that uses it (or on the stack); the library calls back into it
// during RARReadHeaderEx and RARProcessFile on the thread that made the call.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "folders/StringArgs.h"
#include "folders/archive/Rar4Names.h"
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
  // The header flag of a file's continuation in a later volume: when an extracting handle skips a
  // file that goes on in the next volume, it reads that part's header as one more entry.
  static const unsigned int FlagSplitBefore = 0x01;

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
  // Exactly expectedSize bytes must reach target, or the extraction fails: the library reports
  // success for entries whose data it does not unpack. A link entry has no data of its own: a
  // symbolic link delivers its target's text (UTF-8), a hard link or file copy the data of the
  // entry it names, found from the archive's start; where neither can be had it is refused.
  void BeginExtract(Result& out, const wchar_t* entryPath, InStream* target, StreamProgressCallback* progress,
                    uint64_t expectedSize, uint32_t fromHeader = 0);

  // Moves other's open handle, with its position and password state, into this object (which
  // closes what it had); other is left closed. The callback follows the handle.
  void TakeFrom(RarArchiveHandle& other);

  // The library's callback; userData is the RarArchiveHandle.
  static int CALLBACK OnRarCallback(UINT message, LPARAM userData, LPARAM param1, LPARAM param2);

  // The name of a header as a path inside the archive: "/" becomes "\".
  static String EntryPathOf(const RarHeaderDataEx& header);
  // Kinds of link entries (the header's RedirType).
  enum LinkKind : unsigned int { LinkNone = 0, LinkUnixSymbolic, LinkWindowsSymbolic, LinkJunction, LinkHard, LinkFileCopy };
  static bool IsSymbolicLink(const RarHeaderDataEx& header) {
    return header.RedirType == LinkUnixSymbolic || header.RedirType == LinkWindowsSymbolic || header.RedirType == LinkJunction;
  }
  // What a symbolic link entry copies out as: its target's text in UTF-8, as a ZIP archive stores
  // a link's target for its data. Empty when the header names no target (a RAR 4 link keeps it in
  // the data the library does not unpack for links).
  static StringA SymbolicLinkData(const RarHeaderDataEx& header);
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
  uint64_t Delivered = 0;    // bytes the last extraction handed to its target

private:
  int OnPassword(wchar_t* wideBuffer, char* buffer, size_t size);
  int OnData(const void* data, size_t length);
  // Hands bytes to Target with progress and cancel, counting them; false to stop.
  bool Deliver(const void* data, size_t length);
  // Finds the next header of a file at path (not before fromHeader); the plain failed Result
  // when the archive ends first.
  void Seek(Result& out, const wchar_t* path, uint32_t fromHeader, RarHeaderDataEx& header);
  // Unpacks the entry whose header was read last, all of it to Target.
  void Unpack(Result& out, uint64_t expectedSize);
  // The entry a hard link or file copy names: from the archive's start, its data to Target.
  void ExtractLinked(Result& out, const String& linkPath, const String& linkedPath, uint64_t expectedSize);
  // The result of a failed library call: the target's or the cancel's first, else by code.
  void FailureOf(Result& out, int code);

  Result _writeFailure;         // the target's failed write, kept for the caller
  bool _cancelled = false;      // the progress callback asked to stop
  bool _volumeMissing = false;  // a volume request was refused
  bool _wideAsked = false;      // the wide password question just went unanswered
  bool _extracting = false;     // data messages belong to an extraction in progress
  // The stored 8-bit names of an archive of the older format, which the library reads lossily.
  std::unique_ptr<Rar4Names> _names;
  // Where the library puts a link entry's target, for the header read last.
  wchar_t _redirName[2048] = {};
};
