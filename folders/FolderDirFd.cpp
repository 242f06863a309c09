/*
 * Gives directory kinds a default two-step file creation, their own CreateFile and then an open of
 * the new child's stream, and a default answer that leaves file lookups to the listing.
 */
#include "folders/FolderDirFd.h"

#include "folders/FolderFile.h"
#include "folders/FolderFileStream.h"

void FolderDirFd::CreateAndOpenFile(Result& out, const FileDirInfo& info, RefPtr<FolderFileStream>& stream) {
  stream.Release();
  // Made writable: the attributes come when the data is in.
  FileDirInfo plain;
  plain.CopyFrom(info);
  plain.Attributes = 0;
  CreateFile(out, plain);
  if (out.status != Result::StatusSuccess) return;
  // CreateFile must also have left a child spelled exactly like info.Name; success without one
  // becomes an error.
  FolderFileFd* file = Children.FindFile(true, info.Name.Ptr());
  if (!file) {
    out = ErrorObjectNotCreated(L"FolderDirFd::CreateAndOpenFile");
    return;
  }
  RefPtr<FolderBase> keep(file);
  file->GetStream(out, stream);
  // OPEN_EXISTING, because CreateFile has already made the file.
  if (out.status == Result::StatusSuccess && stream)
    stream->Open(out, FILE_GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
  // A failed open hands back no stream, though the created file stays.
  if (out.status != Result::StatusSuccess) stream.Release();
}

FolderDirFd::FileAnswer FolderDirFd::AskForFile(Result& why, const String&, uint64_t& size, bool& sizeKnown) {
  why = Result::Success();
  size = 0;
  sizeKnown = false;
  return FileAnswer::Listed;
}
