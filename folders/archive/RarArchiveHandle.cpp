// The library reports through result codes and a callback. Failures are turned into Results that
// say what went wrong (no library, encrypted file names, wrong password, damage, a missing volume),
// and a failure of the target stream or a cancel travels up as it was, not as the library's code.
#include "folders/archive/RarArchiveHandle.h"

#include <cstring>

namespace {

const wchar_t kEncryptedNames[] = L"the file names of this archive are encrypted: it cannot be opened without its password";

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
  out = Result::Success();
}

void RarArchiveHandle::Close() {
  if (!Handle) return;
  if (RarWrapper* wrapper = Library()) wrapper->RARCloseArchive(Handle);
  Handle = nullptr;
  HeadersRead = 0;
}

void RarArchiveHandle::TakeFrom(RarArchiveHandle& other) {
  if (&other == this) return;
  Close();
  Handle = other.Handle;
  ArchivePath = other.ArchivePath;
  HeadersRead = other.HeadersRead;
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
  // The library requires the reserved part zeroed; the redirection name stays unasked for.
  std::memset(&header, 0, sizeof header);
  _volumeMissing = false;
  int code = wrapper->RARReadHeaderEx(Handle, &header);
  if (code == RarWrapper::Success) {
    ++HeadersRead;
    out = Result::Success();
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
                                    StreamProgressCallback* progress, uint32_t fromHeader) {
  RarWrapper* wrapper = Library();
  if (!Handle || !wrapper) {
    out = ErrorObjectNotCreated(L"RarArchiveHandle::BeginExtract");
    return;
  }
  EntryPath.Assign(entryPath);
  Target = target;
  Progress = progress;
  out = Result::Error();

  RarHeaderDataEx header;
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
    if (!(header.Flags & FlagDirectory) && HeadersRead > fromHeader && EntryPathOf(header).Equals(EntryPath.Text()))
      break;
    Skip(step);
    if (step.status != Result::StatusSuccess) {
      out = step;
      return;
    }
  }

  _writeFailure = Result::Success();
  _cancelled = false;
  _volumeMissing = false;
  _extracting = true;
  int code = wrapper->RARProcessFile(Handle, RarWrapper::OperationTest, nullptr, nullptr);
  _extracting = false;
  Target = nullptr;
  Progress = nullptr;
  if (code == RarWrapper::Success && !_cancelled && _writeFailure.status == Result::StatusSuccess)
    out = Result::Success();
  else
    FailureOf(out, code);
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
  if (Progress && Progress->IsCancelled()) {
    _cancelled = true;
    return -1;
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
      return -1;
    }
    if (Progress) Progress->AddDone(chunk);
    bytes += chunk;
    length -= chunk;
  }
  if (Progress && Progress->IsCancelled()) {
    _cancelled = true;
    return -1;
  }
  return 1;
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
