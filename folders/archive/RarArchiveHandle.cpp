// The library reports through result codes and a callback. Failures are turned into Results that
// say what went wrong (no library, encrypted file names, wrong password, damage, a missing volume),
// and a failure of the target stream or a cancel travels up as it was, not as the library's code.
#include "folders/archive/RarArchiveHandle.h"

#include <cstring>

namespace {

const wchar_t kEncryptedNames[] = L"the file names of this archive are encrypted: it cannot be opened without its password";

// before + "path" + after.
String Quoted(const wchar_t* before, const String& path, const wchar_t* after) {
  String text(before);
  text.Append(L"\"");
  text.Append(path);
  text.Append(L"\"");
  text.Append(after);
  return text;
}

RarWrapper* Library() {
  RarWrapper* wrapper = RarWrapper::Instance();
  return wrapper && wrapper->EnsureLoaded() ? wrapper : nullptr;
}

}  // namespace

void RarArchiveHandle::Open(Result& out, const wchar_t* path, unsigned int mode) {
  Close();
  ArchivePath.Assign(path);
  HeadersRead = 0;
  RarWrapper* wrapper = RarWrapper::Instance();
  int code = RarWrapper::NoLibrary;
  SetLastError(0);
  Handle = wrapper ? wrapper->OpenArchive(path, mode, &code) : nullptr;
  if (!Handle) {
    // An archive that cannot be opened as a file reports the system's reason for it.
    if (code == RarWrapper::OpenError && GetLastError() != 0) {
      out.FromLastError();
      return;
    }
    // Opening asks no password: an archive whose file names are encrypted cannot be listed.
    if (code == RarWrapper::MissingPassword || code == RarWrapper::BadPassword)
      out = ErrorInArchive(kEncryptedNames);
    else
      ErrorFromCode(out, code);
    return;
  }
  wrapper->RARSetCallback(Handle, &RarArchiveHandle::OnRarCallback, reinterpret_cast<LPARAM>(this));
  _names = Rar4Names::Open(path);
  out = Result::Success();
}

void RarArchiveHandle::Close() {
  if (!Handle) return;
  if (RarWrapper* wrapper = Library()) wrapper->RARCloseArchive(Handle);
  Handle = nullptr;
  HeadersRead = 0;
  _names.reset();
}

void RarArchiveHandle::TakeFrom(RarArchiveHandle& other) {
  if (&other == this) return;
  Close();
  Handle = other.Handle;
  ArchivePath = other.ArchivePath;
  HeadersRead = other.HeadersRead;
  _names = std::move(other._names);
  other.Handle = nullptr;
  other.HeadersRead = 0;
  if (Handle) {
    if (RarWrapper* wrapper = Library())
      wrapper->RARSetCallback(Handle, &RarArchiveHandle::OnRarCallback, reinterpret_cast<LPARAM>(this));
  }
}

void RarArchiveHandle::ReadHeader(Result& out, RarHeaderDataEx& header) {
  RarWrapper* wrapper = Library();
  if (!Handle || !wrapper) {
    out = ErrorObjectNotCreated(L"RarArchiveHandle::ReadHeader");
    return;
  }
  // The library requires the reserved part zeroed. A link's target comes into the handle's own
  // buffer, valid until the next header is read.
  std::memset(&header, 0, sizeof header);
  _redirName[0] = 0;
  header.RedirName = _redirName;
  header.RedirNameSize = static_cast<unsigned int>(sizeof _redirName / sizeof _redirName[0]);
  _volumeMissing = false;
  int code = wrapper->RARReadHeaderEx(Handle, &header);
  if (code == RarWrapper::Success) {
    ++HeadersRead;
    out = Result::Success();
    if (_names) _names->Apply(out, HeadersRead - 1, header);
  } else if (code == RarWrapper::EndArchive) {
    out = Result::End();
  } else if ((code == RarWrapper::MissingPassword || code == RarWrapper::BadPassword) && !PasswordRequested.HasHandlers()) {
    // Only encrypted headers need a password to be read, and a listing asks none.
    out = ErrorInArchive(kEncryptedNames);
  } else {
    FailureOf(out, code);
  }
}

void RarArchiveHandle::Skip(Result& out) {
  RarWrapper* wrapper = Library();
  if (!Handle || !wrapper) {
    out = ErrorObjectNotCreated(L"RarArchiveHandle::Skip");
    return;
  }
  _volumeMissing = false;
  _cancelled = false;
  _writeFailure = Result::Success();
  int code = wrapper->RARProcessFile(Handle, RarWrapper::OperationSkip, nullptr, nullptr);
  if (code == RarWrapper::Success) out = Result::Success();
  else FailureOf(out, code);
}

void RarArchiveHandle::BeginExtract(Result& out, const wchar_t* entryPath, InStream* target,
                                    StreamProgressCallback* progress, uint64_t expectedSize, uint32_t fromHeader) {
  if (!Handle || !Library()) {
    out = ErrorObjectNotCreated(L"RarArchiveHandle::BeginExtract");
    return;
  }
  EntryPath.Assign(entryPath);
  Target = target;
  Progress = progress;
  Delivered = 0;
  RarHeaderDataEx header;
  Seek(out, EntryPath.Ptr(), fromHeader, header);
  if (out.status == Result::StatusSuccess) {
    if (header.RedirType == LinkNone) {
      Unpack(out, expectedSize);
    } else if (IsSymbolicLink(header)) {
      StringA data = SymbolicLinkData(header);
      Result skipped;
      if (data.IsEmpty()) {
        out = ErrorInArchive(Quoted(L"the target of the symbolic link ", EntryPath, L" cannot be read from this archive").Ptr());
      } else if (static_cast<uint64_t>(data.Length_Get()) != expectedSize) {
        out = ErrorInArchive(Quoted(L"the symbolic link ", EntryPath, L" does not hold the target its size promises").Ptr());
      } else {
        _writeFailure = Result::Success();
        _cancelled = false;
        if (Deliver(data.Ptr(), static_cast<size_t>(data.Length_Get()))) {
          // Past the entry, so that a reading session goes on from the next one.
          Skip(skipped);
          out = skipped;
        } else {
          FailureOf(out, RarWrapper::Success);
        }
      }
    } else if (header.RedirType == LinkHard || header.RedirType == LinkFileCopy) {
      String linked(_redirName);
      for (int i = 0; i < linked.Length_Get(); ++i)
        if (linked[i] == L'/') linked[i] = L'\\';
      String link = EntryPath;
      ExtractLinked(out, link, linked, expectedSize);
    } else {
      out = ErrorInArchive(Quoted(L"the entry ", EntryPath, L" is a link of a kind this program does not know").Ptr());
    }
  }
  Target = nullptr;
  Progress = nullptr;
}

void RarArchiveHandle::Seek(Result& out, const wchar_t* path, uint32_t fromHeader, RarHeaderDataEx& header) {
  out = Result::Error();
  for (;;) {
    Result step;
    ReadHeader(step, header);
    if (step.status == Result::StatusEnd) return;  // not in the archive (any more)
    if (step.status != Result::StatusSuccess) {
      out = step;
      return;
    }
    // The same path exactly, letter case included; a directory of that name is no match, nor is
    // an entry of that path stored before the wanted one.
    if (!(header.Flags & FlagDirectory) && HeadersRead > fromHeader && EntryPathOf(header).Equals(path)) {
      out = Result::Success();
      return;
    }
    Skip(step);
    if (step.status != Result::StatusSuccess) {
      out = step;
      return;
    }
  }
}

void RarArchiveHandle::Unpack(Result& out, uint64_t expectedSize) {
  RarWrapper* wrapper = Library();
  _writeFailure = Result::Success();
  _cancelled = false;
  _volumeMissing = false;
  Delivered = 0;
  _extracting = true;
  int code = wrapper ? wrapper->RARProcessFile(Handle, RarWrapper::OperationTest, nullptr, nullptr) : RarWrapper::NoLibrary;
  _extracting = false;
  if (code != RarWrapper::Success || _cancelled || _writeFailure.status != Result::StatusSuccess) {
    FailureOf(out, code);
  } else if (Delivered != expectedSize) {
    // The library tells success for entries it has no data for: only a whole copy is one.
    String text = Quoted(L"the entry ", EntryPath, L" came out with ");
    String number;
    number.AssignUInt64(Delivered, 10);
    text.Append(number);
    text.Append(L" of its ");
    number.AssignUInt64(expectedSize, 10);
    text.Append(number);
    text.Append(L" bytes");
    out = ErrorInArchive(text.Ptr());
  } else {
    out = Result::Success();
  }
}

void RarArchiveHandle::ExtractLinked(Result& out, const String& linkPath, const String& linkedPath, uint64_t expectedSize) {
  if (linkedPath.IsEmpty()) {
    out = ErrorInArchive(Quoted(L"the link ", linkPath, L" names no entry").Ptr());
    return;
  }
  // A link stands for the file that unpacking the archive in order has left at that path when it
  // comes to the link: the last entry of the path before it, for an archive may store one path
  // twice. This handle cannot go back: the entries before the link are looked through from the
  // start, and the archive opened once more to unpack the one found. Where none lies before the
  // link, the first one after it is taken.
  const uint32_t linkIndex = HeadersRead - 1;
  String archive = ArchivePath;
  Open(out, archive.Ptr(), RarWrapper::OpenExtract);
  if (out.status != Result::StatusSuccess) return;
  RarHeaderDataEx header;
  bool before = false;
  uint32_t found = 0;
  while (HeadersRead < linkIndex) {
    Result step;
    ReadHeader(step, header);
    if (step.status == Result::StatusSuccess && !(header.Flags & (FlagDirectory | FlagSplitBefore)) &&
        EntryPathOf(header).Equals(linkedPath.Ptr())) {
      before = true;
      found = HeadersRead - 1;
    }
    if (step.status == Result::StatusSuccess) Skip(step);
    if (step.status != Result::StatusSuccess) {
      // The archive ends or fails before its link: it has changed since, or is damaged.
      bool plain = step.status == Result::StatusEnd || (step.status == Result::StatusError && step.reasons.Count_Get() == 0);
      out = plain ? ErrorInArchive(Quoted(L"the archive changed while the link ", linkPath, L" was read").Ptr()) : step;
      return;
    }
  }
  if (before) {
    Open(out, archive.Ptr(), RarWrapper::OpenExtract);
    if (out.status != Result::StatusSuccess) return;
  }
  EntryPath = linkedPath;
  Seek(out, linkedPath.Ptr(), found, header);
  String text = Quoted(L"the link ", linkPath, L" leads to ");
  if (out.status == Result::StatusError && out.reasons.Count_Get() == 0) {
    text.Append(Quoted(L"", linkedPath, L", which is not in the archive"));
    out = ErrorInArchive(text.Ptr());
  } else if (out.status == Result::StatusSuccess && header.RedirType != LinkNone) {
    // Links are not followed on: a chain could lead anywhere, or round.
    text.Append(Quoted(L"", linkedPath, L", which is itself a link"));
    out = ErrorInArchive(text.Ptr());
  } else if (out.status == Result::StatusSuccess) {
    Unpack(out, expectedSize);
  }
  EntryPath = linkPath;
}

void RarArchiveHandle::FailureOf(Result& out, int code) {
  if (_cancelled) out = Result::Cancelled();
  else if (_writeFailure.status != Result::StatusSuccess) out = _writeFailure;
  else if (_volumeMissing) out = ErrorInArchive(L"a volume of the archive is missing");
  else ErrorFromCode(out, code);
}

void RarArchiveHandle::ErrorFromCode(Result& out, int code) {
  switch (code) {
  case RarWrapper::Success:
    out = Result::Success();
    return;
  case RarWrapper::NoLibrary:
    out = Result(L"RAR archives cannot be opened: unrar.dll is not in the program's folder");
    return;
  case RarWrapper::MissingPassword:
    out = ErrorInArchive(L"a password is needed");
    return;
  case RarWrapper::BadPassword:
    out = ErrorInArchive(L"wrong password");
    return;
  case RarWrapper::BadData:
    out = ErrorInArchive(L"the archive is damaged (bad checksum)");
    return;
  case RarWrapper::BadArchive:
    out = ErrorInArchive(L"not a RAR archive, or a damaged one");
    return;
  case RarWrapper::UnknownFormat:
    out = ErrorInArchive(L"unknown archive format");
    return;
  case RarWrapper::OpenError:
    out = ErrorInArchive(L"the archive or one of its volumes cannot be opened");
    return;
  case RarWrapper::ReadError:
    out = ErrorInArchive(L"read error");
    return;
  case RarWrapper::NoMemory:
    out = ErrorInArchive(L"not enough memory");
    return;
  case RarWrapper::ReferenceError:
    out = ErrorInArchive(L"the file that this entry refers to cannot be found");
    return;
  default: {
    String text(L"unrar.dll error ");
    String number;
    number.AssignUInt64(static_cast<uint64_t>(static_cast<uint32_t>(code)), 10);
    text.Append(number);
    out = ErrorInArchive(text.Ptr());
    return;
  }
  }
}

StringA RarArchiveHandle::SymbolicLinkData(const RarHeaderDataEx& header) {
  StringA data;
  if (!IsSymbolicLink(header) || !header.RedirName) return data;
  int length = 0;
  const int limit = static_cast<int>(header.RedirNameSize);
  while (length < limit && header.RedirName[length]) ++length;
  // None, or one that fills the buffer: the library keeps no more than that of a target and cuts a
  // longer one to it, and a cut target is not the link's.
  if (length == 0 || length + 1 >= limit) return data;
  String target;
  target.Assign(length, header.RedirName);
  // The library turns "/" into "\" in every target; a Unix link's separator is "/".
  if (header.RedirType == LinkUnixSymbolic)
    for (int i = 0; i < target.Length_Get(); ++i)
      if (target[i] == L'\\') target[i] = L'/';
  data.AssignWide(target.Ptr(), CP_UTF8);
  return data;
}

String RarArchiveHandle::EntryPathOf(const RarHeaderDataEx& header) {
  String path;
  int length = 0;
  const int limit = static_cast<int>(sizeof header.FileNameW / sizeof header.FileNameW[0]);
  while (length < limit && header.FileNameW[length]) ++length;
  if (length > 0) {
    path.Assign(length, header.FileNameW);
  } else {
    // A library without wide names: the 8-bit name is in the OEM code page.
    int bytes = 0;
    while (bytes < static_cast<int>(sizeof header.FileName) && header.FileName[bytes]) ++bytes;
    if (bytes > 0) path.AssignMultiByte(header.FileName, bytes, CP_OEMCP);
  }
  for (int i = 0; i < path.Length_Get(); ++i)
    if (path[i] == L'/') path[i] = L'\\';
  return path;
}

int RarArchiveHandle::OnPassword(wchar_t* wideBuffer, char* buffer, size_t size) {
  if (size == 0 || !PasswordRequested.HasHandlers()) return 0;
  StringArgs args;
  PasswordRequested.Invoke(args);
  const String& answer = args.Text;
  int result = 0;
  if (wideBuffer) {
    // The terminating zero always lies within the buffer: a longer answer is cut, and then fails
    // as a wrong password rather than running past the buffer.
    size_t n = static_cast<size_t>(answer.Length_Get());
    if (n > size - 1) n = size - 1;
    if (n) std::memcpy(wideBuffer, answer.Ptr(), n * sizeof(wchar_t));
    wideBuffer[n] = 0;
    result = n ? 1 : 0;
  } else {
    StringA ansi;
    ansi.AssignFromWide(answer.Ptr());
    size_t n = static_cast<size_t>(ansi.Length_Get());
    if (n > size - 1) n = size - 1;
    if (n) std::memcpy(buffer, ansi.Ptr(), n);
    buffer[n] = 0;
    result = n ? 1 : 0;
    ansi.Wipe();
  }
  args.Text.Wipe();
  return result;
}

int RarArchiveHandle::OnData(const void* data, size_t length) {
  if (!_extracting || !Target) return 1;
  return Deliver(data, length) ? 1 : -1;
}

bool RarArchiveHandle::Deliver(const void* data, size_t length) {
  if (Progress && Progress->IsCancelled()) {
    _cancelled = true;
    return false;
  }
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  while (length > 0) {
    uint32_t chunk = length > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(length);
    Result written;
    Target->Write(written, bytes, chunk);
    if (written.status != Result::StatusSuccess) {
      _writeFailure = written.status == Result::StatusError && written.reasons.Count_Get() == 0
                          ? Result(L"the extracted data could not be written")
                          : written;
      return false;
    }
    Delivered += chunk;
    if (Progress) Progress->AddDone(chunk);
    bytes += chunk;
    length -= chunk;
  }
  if (Progress && Progress->IsCancelled()) {
    _cancelled = true;
    return false;
  }
  return true;
}

int CALLBACK RarArchiveHandle::OnRarCallback(UINT message, LPARAM userData, LPARAM param1, LPARAM param2) {
  RarArchiveHandle* self = reinterpret_cast<RarArchiveHandle*>(userData);
  if (!self) return -1;
  switch (message) {
  case RarWrapper::MessageProcessData:
    return self->OnData(reinterpret_cast<const void*>(param1), static_cast<size_t>(param2));
  case RarWrapper::MessageNeedPasswordW:
    // The wide question comes first; only when it gets no answer does the 8-bit one follow, and
    // the handlers are not asked twice for the same password.
    self->_wideAsked = true;
    if (self->OnPassword(reinterpret_cast<wchar_t*>(param1), nullptr, static_cast<size_t>(param2))) self->_wideAsked = false;
    return 0;
  case RarWrapper::MessageNeedPassword:
    if (self->_wideAsked) {
      self->_wideAsked = false;
      return 0;
    }
    self->OnPassword(nullptr, reinterpret_cast<char*>(param1), static_cast<size_t>(param2));
    return 0;
  case RarWrapper::MessageChangeVolume:
  case RarWrapper::MessageChangeVolumeW:
    // Asked for a volume that is not there: stop. Any other answer makes the library ask again
    // for ever. A notice that the next volume is being opened needs no answer.
    if (param2 == RarWrapper::VolumeAsk) {
      self->_volumeMissing = true;
      return -1;
    }
    return 0;
  default:
    return 0;
  }
}
