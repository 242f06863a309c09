/*
 * Unpacks one RAR entry straight into a target stream, borrowing the archive's already open handle
 * where it can. Open takes that handle from a running reading session or opens a new one, CopyTo
 * does the extraction, and Close gives the handle back or closes it. The _extracted flag links the
 * last two: it is set only after a successful CopyTo.
 */
#include "folders/archive/FolderArcItemFileRarStream.h"

FolderArcItemFileRarStream::FolderArcItemFileRarStream(FolderArcItemFileRar* item) : FolderFileStream(item) {
  Item.Assign(item);
  if (item) Archive.Assign(item->RarArchive_Get());
  Extractor.PasswordRequested.Bind(this, &FolderArcItemFileRarStream::OnPasswordRequested);
}

FolderArcItemFileRarStream::~FolderArcItemFileRarStream() {
  Result closed;
  Close(closed);
}

void FolderArcItemFileRarStream::OnPasswordRequested(Object*&, StringArgs& args) {
  Result asked;
  AskPassword(asked, args.Text);
}

void FolderArcItemFileRarStream::Write(Result& out, const void*, uint32_t) {
  if (IsOpen) out = Result::Error();
  else out = ErrorObjectNotCreated(L"FolderArcItemFileRarStream::Write");
}

void FolderArcItemFileRarStream::Read(Result& out, void*, uint32_t) {
  if (IsOpen) out = Result::Error();
  else out = ErrorObjectNotCreated(L"FolderArcItemFileRarStream::Read");
}

uint64_t FolderArcItemFileRarStream::Size_Get() { return IsOpen && Item ? Item->Info_Get().Size.Value : 0; }

void FolderArcItemFileRarStream::Open(Result& out, uint32_t, uint32_t, uint32_t) {
  Result closed;
  Close(closed);
  out = Result::Error();
  if (!Item || !Archive) {
    out = ErrorObjectNotCreated(L"FolderArcItemFileRarStream::Open");
    return;
  }
  ArchivePath = FolderFd::FilePath_Get(Archive.Get());
  // A listed item may be shown as "name (2)", so the library is asked for the stored path, not the
  // one built from item names.
  EntryPath = Item->StoredPath.IsEmpty() ? FolderArcItem::InArchivePath_Get(Item.Get()) : Item->StoredPath;
  _extracted = false;
  // On false, TakeReader has closed the session's kept handle. With 5 headers read, that handle
  // serves entries of index 5 or higher; for index 3 the archive is opened afresh.
  _reused = Archive->TakeReader(Extractor, ArchivePath, Item->HeaderIndex);
  if (_reused) out = Result::Success();
  else Extractor.Open(out, ArchivePath.Ptr(), RarWrapper::OpenExtract);
  IsOpen = out.status == Result::StatusSuccess;
}

void FolderArcItemFileRarStream::Close(Result& out) {
  // After a good extraction the handle stands right behind the entry: a reading session of the
  // archive continues from there with the next entry.
  if (Extractor.IsOpen()) {
    if (_extracted && Archive) Archive->ReturnReader(Extractor);
    else Extractor.Close();
  }
  _extracted = false;
  _reused = false;
  IsOpen = false;
  out = Result::Success();
}

void FolderArcItemFileRarStream::CopyTo(Result& out, InStream& target, uint64_t count, StreamProgressCallback* progress) {
  if (count != Size_Get()) {
    InStream::CopyTo(out, target, count, progress);
    return;
  }
  // Cleared first, so that after a failed extraction Close closes the handle and no later entry
  // continues from it.
  _extracted = false;
  // An entry no listing has seen is looked for by its path alone.
  uint32_t fromHeader = Item && !Item->StoredPath.IsEmpty() ? Item->HeaderIndex : 0;
  Extractor.BeginExtract(out, EntryPath.Ptr(), &target, progress, count, fromHeader);
  // An error that carries reasons is not retried and reaches the caller as it is.
  if (_reused && out.status == Result::StatusError && out.reasons.Count_Get() == 0 && Extractor.IsOpen() &&
      Extractor.HeadersRead > 0) {
    // The session's handle had passed the entry after all: look for it from the start once more.
    _reused = false;
    Extractor.Open(out, ArchivePath.Ptr(), RarWrapper::OpenExtract);
    if (out.status == Result::StatusSuccess) Extractor.BeginExtract(out, EntryPath.Ptr(), &target, progress, count, fromHeader);
  }
  _extracted = out.status == Result::StatusSuccess;
}
