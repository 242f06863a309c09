/*
 * Gives a ZIP entry's data as one stream that either inflates from the archive file or deflates
 * into the file being written. Open picks the direction from the access mask and points _current
 * at the inflater or the deflater, which then serves position, size and writes. Reads go through
 * ReadAvailable, which settles the password first. A write must end with Close: only then do the
 * CRC-32 and sizes reach the entry's local header record and the archive learns the result.
 */
#include "folders/archive/FolderArcItemFileZipStream.h"

#include "folders/archive/FolderArcItemZip.h"
#include "folders/archive/FolderArchiveZip.h"
#include "folders/archive/ZipNames.h"

FolderArcItemFileZipStream::FolderArcItemFileZipStream(FolderArcItemFileZip* item) : FolderFileStream(item) {
  _item.Assign(item);
  _archive.Assign(item->ZipArchive_Get());
  if (_archive) {
    // The result is dropped here; Open reports a missing archive or archive stream as access
    // denied.
    Result ignored;
    _archive->GetStream(ignored, _archiveStream);
  }
}

FolderArcItemFileZipStream::~FolderArcItemFileZipStream() {
  Result ignored;
  Close(ignored);
}

void FolderArcItemFileZipStream::Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) {
  Close(out);
  out = Result::Success();
  if (!_archiveStream || !_archive) {
    out = ErrorAccessDenied();
    return;
  }
  // A mask with both directions, such as GENERIC_READ | GENERIC_WRITE, means writing, and
  // ReadAvailable then refuses to read.
  if (access & (FILE_WRITE_DATA | GENERIC_WRITE | GENERIC_ALL)) {
    if (!_archive->CanWriteEntry(_item.Get())) {
      out = ErrorInArchive(L"only the entry added last can be written, once, while the archive is being modified");
      return;
    }
    File* output = _archive->OutputFile_Get();
    _deflater->Begin(out, output, output->Position_Get());
    if (out.status != Result::StatusSuccess) return;
    _current = _deflater.Get();
    // Announced only once Begin has succeeded; Close answers it with WriterClosed while the
    // deflater is active.
    _archive->WriterOpened(this);
    _isOpen = true;
    return;
  }
  OpenForReading(out, access, shareMode, creationDisposition);
}

void FolderArcItemFileZipStream::OpenForReading(Result& out, uint32_t access, uint32_t shareMode,
                                                uint32_t creationDisposition) {
  const ZipCentralRecord& central = _item->Central;
  if (central.Method != ZipFormat::MethodStored && central.Method != ZipFormat::MethodDeflated) {
    String text(L"the entry is compressed with method ");
    String number;
    number.AssignUInt64(central.Method, 10);
    text.Append(number);
    text.Append(L", which is not supported (only stored and deflated entries are)");
    out = ErrorInArchive(text.Ptr());
    return;
  }
  if (central.Flags & ZipFormat::FlagStrongEncryption) {
    out = ErrorInArchive(L"the entry uses strong encryption, which is not supported");
    return;
  }
  // The archive file is only ever read here, whatever the caller asked for: a creating
  // disposition would empty the archive.
  (void)access;
  (void)creationDisposition;
  _archiveStream->Open(out, GENERIC_READ, shareMode | FILE_SHARE_READ, OPEN_EXISTING);
  if (out.status != Result::StatusSuccess) return;
  // The data follows the local header's own name and extra field, whose lengths may differ from
  // the central record's.
  _archiveStream->Position_Set(central.LocalHeaderOffset);
  ZipLocalHeader local;
  ZipLocalHeader::Read(out, *_archiveStream.Get(), local);
  if (out.status == Result::StatusSuccess && local.Signature != ZipFormat::LocalSignature)
    out = ErrorInArchive(L"the entry's local header is damaged");
  ZipEntryData entry;
  // A local header at offset 1000 with its 30 fixed bytes, an 8-byte name and a 12-byte extra
  // field puts the data at 1050. The cast makes the sum 64-bit, so an offset near 4 GB cannot
  // wrap.
  entry.DataOffset = static_cast<uint64_t>(central.LocalHeaderOffset) + ZipLocalHeader::Size + local.NameLength + local.ExtraLength;
  // Sizes and CRC come from the central record, because a local header followed by a data
  // descriptor may hold zeros for them.
  entry.CompressedSize = central.CompressedSize;
  entry.Size = central.UncompressedSize;
  entry.Compressed = central.Method != ZipFormat::MethodStored;
  entry.Crc = central.Crc;
  // Writers that put a data descriptor after the data check the password against the time.
  entry.CheckByte = static_cast<unsigned char>((central.Flags & ZipFormat::FlagDataDescriptor) ? central.Time >> 8 : central.Crc >> 24);
  if (out.status == Result::StatusSuccess && entry.DataOffset + entry.CompressedSize > _archiveStream->Size_Get())
    out = ErrorInArchive(L"the entry's data runs past the end of the archive");
  if (out.status == Result::StatusSuccess) _inflater->Begin(out, _archiveStream.Get(), entry);
  if (out.status != Result::StatusSuccess) {
    // Close sets its result to success, so it gets one of its own and the error in out survives.
    Result closed;
    Close(closed);
    return;
  }
  _current = _inflater.Get();
  _isOpen = true;
}

// Runs before every read but asks once per opening, so opening an entry alone never prompts. A
// missing password is kept in _failure, which ReadAvailable checks instead of out, so later reads
// fail the same way without asking again.
void FolderArcItemFileZipStream::PasswordStep(Result& out) {
  out = Result::Success();
  if (_passwordAsked) return;
  _passwordAsked = true;
  if (!(_item->Central.Flags & ZipFormat::FlagEncrypted)) return;
  String password;
  AskPassword(out, password);
  if (password.IsEmpty()) {
    _failure = ErrorInArchive(L"the entry is encrypted and no password was given");
    return;
  }
  // A wrong password is kept by the inflater: every read reports it.
  Result ignored;
  _inflater->SetPassword(ignored, password);
}

void FolderArcItemFileZipStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  delivered = 0;
  if (!_isOpen) {
    out = ErrorObjectNotCreated(L"FolderArcItemFileZipStream::Read");
    return;
  }
  if (_current != _inflater.Get()) {
    out = ErrorNotImplemented(L"ZipDeflateStream::Read");
    return;
  }
  PasswordStep(out);
  if (_failure.status != Result::StatusSuccess) {
    out = _failure;
    return;
  }
  _inflater->ReadAvailable(out, data, length, delivered);
}

void FolderArcItemFileZipStream::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  ReadAvailable(out, data, length, delivered);
  // Read is all or nothing: 10 bytes delivered of 16 asked is an error, while ReadAvailable
  // reports the 10 as a success.
  if (out.status == Result::StatusSuccess && delivered != length)
    out = ErrorInArchive(L"ZipInflateStream::Read: read past the end of the entry");
}

void FolderArcItemFileZipStream::Write(Result& out, const void* data, uint32_t length) {
  if (!_isOpen) {
    out = ErrorObjectNotCreated(L"FolderArcItemFileZipStream::Write");
    return;
  }
  _current->Write(out, data, length);
}

void FolderArcItemFileZipStream::SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                                              const DateTime* lastWrite) {
  // Times must be set between Open for writing and Close. They go into the local header record,
  // and when all three are null it stays unchanged.
  if (!_deflater->Active_Get()) {
    out = ErrorInArchive(L"times are recorded only while the entry is written");
    return;
  }
  const DateTime* time = lastWrite ? lastWrite : creation ? creation : lastAccess;
  if (time) ZipDosTime(*time, _item->Local.Date, _item->Local.Time);
  out = Result::Success();
}

void FolderArcItemFileZipStream::Close(Result& out) {
  out = Result::Success();
  if (_deflater->Active_Get()) {
    _deflater->Close(out);
    // The record is filled in before WriterClosed, so the archive finds the final CRC and sizes
    // there, along with the deflater's result in out.
    ZipLocalHeader& local = _item->Local;
    local.Crc = _deflater->ResultCrc;
    local.UncompressedSize = _deflater->ResultSize;
    local.CompressedSize = _deflater->ResultCompressedSize;
    if (_archive) _archive->WriterClosed(this, _item.Get(), out);
  }
  // The remaining closes report into a separate result, so they cannot hide a failed write. With
  // nothing open they do no more than reset the state, which lets Open and the destructor call
  // Close at any time.
  Result ignored;
  _inflater->Close(ignored);
  _deflater->Close(ignored);
  _current = nullptr;
  if (_archiveStream) _archiveStream->Close(ignored);
  _isOpen = false;
  _passwordAsked = false;
  _failure = Result::Success();
}
