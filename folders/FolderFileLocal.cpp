#include "folders/FolderFileLocal.h"

#include "foundation/FileSystem.h"

FolderBase* FolderFileLocal::CreateInstance() { return new FolderFileLocal(); }

void FolderFileLocal::CheckExists() {
  if (!Exists_Get()) return;
  String path = FilePath_Get();
  bool exists;
  if (FileSystem* fs = FileSystem::Instance()) {
    exists = fs->FileExists(path.Ptr());
  } else {
    DWORD attributes = GetFileAttributesW(path.Ptr());
    exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  if (!exists) SetExists(false);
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

void FolderFileLocalStream::SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                                         const DateTime* lastWrite) {
  _file->SetFileTimes(out, creation, lastAccess, lastWrite);
}
