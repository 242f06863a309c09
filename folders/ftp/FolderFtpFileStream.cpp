#include "folders/ftp/FolderFtpFileStream.h"

#include <atomic>
#include <initializer_list>

#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpNames.h"
#include "foundation/LangItem.h"

namespace {

std::atomic<uint32_t> silenceLimitMs{FolderFtpFileStream::DefaultSilenceLimitMs};

// The ids of the stream's texts in the general text table, and the texts where no table is loaded.
const int SilentTextId = 11016;
const wchar_t SilentText[] = L"The FTP server sent nothing for %s seconds: the transfer of \"%s\" was given up";
const int BrokeOffTextId = 11017;
const wchar_t BrokeOffText[] = L"The transfer of \"%s\" broke off after %s of %s bytes: the file is incomplete";

Result TableError(int id, const wchar_t* fallback, std::initializer_list<String> parts) {
  return Result(LangItem::Fill(id, fallback, parts).Text());
}

String Decimal(uint64_t value) {
  String text;
  text.AssignUInt64(value, 10);
  return text;
}

}  // namespace

uint32_t FolderFtpFileStream::SilenceLimitMs_Get() { return silenceLimitMs.load(); }

void FolderFtpFileStream::SilenceLimitMs_Set(uint32_t ms) { silenceLimitMs = ms ? ms : DefaultSilenceLimitMs; }

FolderFtpFileStream::FolderFtpFileStream(FolderFtpFile* owner) : FolderFileStream(owner) {
  CopyBufferSize = TransferChunk;
  if (owner) {
    _path = owner->RemotePath_Get();
    _listedSize = owner->Info_Get().Size.Value;
    _listedSizeKnown = !owner->Info_Get().SizeUnknown;
  }
}

FolderFtpFileStream::~FolderFtpFileStream() {
  Result ignored;
  Close(ignored);
}

template <class F> void FolderFtpFileStream::Guarded(Result& out, F call) {
  InetWaitGuard guard(ProgressCallback, SilenceLimitMs_Get(), _gaveUp);
  call();
  if (!guard.GaveUp()) return;
  _gaveUp = guard.Outcome_Get();
  if (_gaveUp == InetWaitGuard::Outcome::Cancelled) {
    out = Result::Cancelled();
    return;
  }
  out = TableError(SilentTextId, SilentText, {Decimal((SilenceLimitMs_Get() + 999) / 1000), _path});
}

void FolderFtpFileStream::Close(Result& out) {
  // After a wait given up every wait fails at once, so neither close can block; the control
  // connection is then in the middle of a reply and is of no use to the next job.
  InetWaitGuard guard(ProgressCallback, SilenceLimitMs_Get(), _gaveUp);
  _file->Close(out);
  if (guard.GaveUp()) _session.DropHandle();
  _session.End();
  _gaveUp = InetWaitGuard::Outcome::Waiting;
  _serverSize = 0;
  _serverSizeKnown = false;
}

void FolderFtpFileStream::Open(Result& out, uint32_t access, uint32_t, uint32_t) {
  Result ignored;
  Close(ignored);
  out = Result::Error();
  FolderFtpFile* owner = dynamic_cast<FolderFtpFile*>(Owner_Get());
  RefPtr<FolderFtpSite> site(owner ? owner->Site_Get() : nullptr);
  if (!site || !site->Connection_Ptr()) return;
  DWORD flags = FtpFile::AccessFlags(access);
  _reading = (flags & GENERIC_READ) != 0;
  bool writing = (flags & GENERIC_WRITE) != 0;
  // The session first: no other job may connect or talk on this connection while the file is open.
  if (!_session.Begin(out, site->Connection_Ptr())) {
    AddFtpSiteContext(out, site.Get());
    return;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    _session.Connect(out, ProgressCallback);
    if (out.status != Result::StatusSuccess) break;
    // By its full path: the session may stand in whatever folder it listed last.
    String remote = FtpFullPath(_path.Text(), _session.StartDirectory_Get());
    Guarded(out, [&] {
      // The size as it is now, not as it was listed: the file may have changed since. Only before
      // the transfer opens: the session talks of nothing else while it runs.
      if (_reading) _serverSizeKnown = FtpFile::RemoteSize(_session, remote, _serverSize);
      if (_gaveUp == InetWaitGuard::Outcome::Waiting) _file->Open(out, _session, remote, access);
    });
    if (out.status == Result::StatusSuccess) {
      if (_reading && !_serverSizeKnown && !_listedSizeKnown) _file->RequireConfirmedEnd();
      return;
    }
    if (_gaveUp != InetWaitGuard::Outcome::Waiting) break;
    // Only a read is tried again: a store may have reached the server before it broke off.
    if (writing || !FtpConnection::IsLostConnection(_file->Error_Get())) break;
    _session.DropHandle();
  }
  if (_gaveUp != InetWaitGuard::Outcome::Waiting) {
    InetWaitGuard closing(ProgressCallback, SilenceLimitMs_Get(), _gaveUp);
    _session.DropHandle();
    _gaveUp = InetWaitGuard::Outcome::Waiting;
  }
  _session.End();
  AddFtpSiteContext(out, site.Get());
}

void FolderFtpFileStream::SetFileTimes(Result& out, const DateTime*, const DateTime*, const DateTime*) {
  out = ErrorNotImplemented(L"FolderFtpFileStream::SetFileTimes");
}

uint64_t FolderFtpFileStream::Size_Get() {
  uint64_t size = _file->Size_Get();
  if (size != 0 || !_file->IsOpen()) return size;
  return _serverSizeKnown ? _serverSize : _listedSize;
}

bool FolderFtpFileStream::SizeKnown() {
  return _file->Size_Get() != 0 || _serverSizeKnown || _listedSizeKnown;
}

void FolderFtpFileStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  Guarded(out, [&] { _file->ReadAvailable(out, data, length, delivered); });
  if (out.status != Result::StatusSuccess || delivered == length || !_reading) return;
  uint64_t expected = Size_Get();
  uint64_t position = _file->Position_Get();
  if (position < expected) out = TableError(BrokeOffTextId, BrokeOffText, {_path, Decimal(position), Decimal(expected)});
}

void FolderFtpFileStream::Write(Result& out, const void* data, uint32_t length) {
  Guarded(out, [&] { _file->Write(out, data, length); });
}

void FolderFtpFileStream::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  ReadAvailable(out, data, length, delivered);
}
