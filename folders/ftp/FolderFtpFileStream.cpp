#include "folders/ftp/FolderFtpFileStream.h"

#include "folders/ftp/FolderFtpItem.h"

FolderFtpFileStream::FolderFtpFileStream(FolderFtpFile* owner) : FolderFileStream(owner) {
  CopyBufferSize = TransferChunk;
  if (owner) {
    _path = owner->RemotePath_Get();
    _listedSize = owner->Info_Get().Size.Value;
  }
}

void FolderFtpFileStream::Open(Result& out, uint32_t access, uint32_t, uint32_t) {
  out = Result::Error();
  FolderFtpFile* owner = dynamic_cast<FolderFtpFile*>(Owner_Get());
  FolderFtpSite* site = owner ? owner->Site_Get() : nullptr;
  if (!site || !site->Connection_Ptr()) return;
  DWORD flags = FtpFile::AccessFlags(access);
  _reading = (flags & GENERIC_READ) != 0;
  bool writing = (flags & GENERIC_WRITE) != 0;
  FtpConnection* connection = site->Connection_Ptr();
  // The session first: no other job may connect or talk on this connection while the file is open.
  if (!connection->BeginSession(out)) {
    AddFtpSiteContext(out, site);
    return;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    site->Connection_Get(out, static_cast<FtpConnection**>(nullptr), ProgressCallback);
    if (out.status != Result::StatusSuccess) break;
    _file->Open(out, connection, _path, access, true);
    if (out.status == Result::StatusSuccess) return;  // the file keeps the session
    // Only a read is tried again: a store may have reached the server before it broke off.
    if (writing || !FtpConnection::IsLostConnection(_file->Error_Get())) break;
    connection->Disconnect();
  }
  connection->EndSession();
  AddFtpSiteContext(out, site);
}

void FolderFtpFileStream::SetFileTimes(Result& out, const DateTime*, const DateTime*, const DateTime*) {
  out = ErrorNotImplemented(L"FolderFtpFileStream::SetFileTimes");
}

uint64_t FolderFtpFileStream::Size_Get() {
  uint64_t size = _file->Size_Get();
  return size != 0 ? size : (_file->IsOpen() ? _listedSize : 0);
}

void FolderFtpFileStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  _file->ReadAvailable(out, data, length, delivered);
  if (out.status != Result::StatusSuccess || delivered == length || !_reading) return;
  uint64_t expected = Size_Get();
  uint64_t position = _file->Position_Get();
  if (position < expected) {
    String text(L"The transfer of \"");
    text.Append(_path);
    text.Append(L"\" broke off after ");
    String got;
    got.AssignUInt64(position, 10);
    String total;
    total.AssignUInt64(expected, 10);
    text.Append(got);
    text.Append(L" of ");
    text.Append(total);
    text.Append(L" bytes: the file is incomplete");
    out = Result(text.Ptr());
  }
}

void FolderFtpFileStream::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  ReadAvailable(out, data, length, delivered);
}
