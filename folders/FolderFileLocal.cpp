/*
 * Binds a local file item to its stream: the item checks the disk and hands out closed streams,
 * and a stream passes its work to its own File, which Open must first open on the path stored at
 * construction.
 */
#include "folders/FolderFileLocal.h"

FolderBase* FolderFileLocal::CreateInstance() { return new FolderFileLocal(); }

void FolderFileLocal::CheckExists() {
  // An item already marked missing stays so; this check can only clear the mark.
  if (!Exists_Get()) return;
  if (!IsFileOnDisk(FilePath_Get().Ptr())) SetExists(false);
}

void FolderFileLocal::GetStream(Result& out, RefPtr<FolderFileStream>& stream) {
  stream.Attach(new FolderFileLocalStream(this));
  out = Result::Success();
}

FolderFileLocalStream::FolderFileLocalStream(FolderFileLocal* owner)
    : FolderFileStream(owner), _path(FolderFd::FilePath_Get(owner)) {}

void FolderFileLocalStream::Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) {
  _file->Open(out, _path, access, shareMode, creationDisposition);
}

void FolderFileLocalStream::SetAttributes(Result& out, uint32_t attributes) {
  if (_file->IsOpen()) _file->SetAttributes(out, attributes);
  else FolderFileStream::SetAttributes(out, attributes);
}

void FolderFileLocalStream::SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                                         const DateTime* lastWrite) {
  _file->SetFileTimes(out, creation, lastAccess, lastWrite);
}
