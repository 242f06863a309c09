// Copying one file. An existing target is never deleted first: the new content goes to a
// temporary name beside it and replaces it only once it is complete, closed and of the right
// size, so a failed, skipped or cancelled copy leaves the old file as it was. A move removes its
// source only after that check (or after a rename on the disk, which moves no bytes).
#include <windows.h>

#include <memory>
#include <string>

#include "folders/FolderDirFd.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFile.h"
#include "folders/FolderIdentity.h"
#include "folders/FolderLocal.h"
#include "folders/FolderPath.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "operations/OperTaskCopyMove.h"

namespace {

// FILE_GENERIC_READ: what the source is opened with.
const uint32_t SourceAccess = 0x120089;

bool Succeeded(const Result& result) { return result.status == Result::StatusSuccess; }

// Copies what source holds from its position to its end, which its ReadAvailable tells by
// delivering fewer bytes than asked; copied counts the bytes.
void CopyRest(Result& out, InStream& source, InStream& target, StreamProgressCallback* progress, uint64_t& copied) {
  out = Result::Success();
  copied = 0;
  uint32_t chunk = source.CopyBufferSize < target.CopyBufferSize ? source.CopyBufferSize : target.CopyBufferSize;
  if (chunk == 0) chunk = InStream::DefaultCopyBufferSize;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[chunk]);
  for (;;) {
    uint32_t got = 0;
    source.ReadAvailable(out, buffer.get(), chunk, got);
    if (!Succeeded(out)) return;
    if (got > chunk) got = chunk;
    if (got > 0) {
      target.Write(out, buffer.get(), got);
      if (!Succeeded(out)) return;
      copied += got;
      if (progress) progress->AddDone(got);
    }
    if (got < chunk) return;
    if (progress && progress->IsCancelled()) {
      out = Result::Cancelled();
      return;
    }
  }
}

}  // namespace

bool OperTaskCopyMove::CopyFile(FolderBase* sourceItem, FolderDirFd* target) {
  FolderFileFd* source = dynamic_cast<FolderFileFd*>(sourceItem);
  if (!source) return false;
  FileDirInfo info(source->Info_Get());
  String name = source->Name_Get();
  if (Request.Sources.Count_Get() == 1 && Request.Sources.Item_Get(0) == sourceItem && !Request.Name.IsEmpty())
    name = Request.Name;
  Progress.ItemDone_Set(0);
  Progress.ItemSize_Set(info.Size.Value);
  Progress.CurrentName_Set(source->Name_Get().Ptr());
  ShowFolders(source->Parent_Get(), target);
  if (!ShouldGoOn()) return false;

  bool local = dynamic_cast<FolderFdLocal*>(source) && dynamic_cast<FolderDirLocal*>(target);
  // Only a move renames on the disk, and only it needs the two paths.
  String sourcePath, folderPath;
  if (Request.Code == OperCodeMove) {
    sourcePath = source->FilePath_Get();
    folderPath = FolderFd::FilePath_Get(target);
  }
  FolderFileFd* existing = target->Children.FindFile(false, name.Ptr());
  if (existing && !existing->Exists_Get()) existing = nullptr;
  bool onItself = existing && IsSameItem(source, existing);
  // An archive being unpacked beside its own entries, or a source still to come: writing over it
  // would lose what the task has yet to read from it.
  if (onItself || (existing && IsStillRead(existing))) {
    // A move that changes only the letter case of the name is a rename of the file itself.
    if (onItself && Request.Code == OperCodeMove && local && wcscmp(existing->Name_Get().Ptr(), name.Ptr()) != 0) {
      if (WayStandsOrAsk(sourcePath, false) != OperAnswerOK) return false;
      Result renamed;
      FileSystem::Instance()->MoveFile(renamed, sourcePath.Ptr(), CombinePath(folderPath.Ptr(), name.Ptr()).Ptr());
      if (Succeeded(renamed)) return true;
    }
    // Anything else would write the file over itself.
    if (!AskRetryCopy(source->Name_Get())) return false;
    target->Refresh(true);
    return CopyFile(sourceItem, target);
  }
  String writeName;
  bool replacing = false;
  if (!WhereToWrite(target, existing, name, writeName, replacing)) return false;
  FileDirInfo written(info);
  written.Name_Set(writeName.Ptr());

  bool renamedOnDisk = false;
  if (Request.Code == OperCodeMove && local) {
    // The rename takes the source away by its path: only through the folder the user saw.
    if (WayStandsOrAsk(sourcePath, false) != OperAnswerOK) return false;
    // On one volume a rename; across volumes it fails and the checked copy below runs.
    Result moved;
    FileSystem::Instance()->MoveFile(moved, sourcePath.Ptr(), CombinePath(folderPath.Ptr(), writeName.Ptr()).Ptr());
    renamedOnDisk = Succeeded(moved);
  }
  if (!renamedOnDisk) {
    PasswordIndex = 0;
    PasswordAsked = 0;
    Outcome outcome;
    do outcome = CopyContents(source, target, written, !replacing);
    while (outcome == Outcome::Retry);
    if (outcome != Outcome::Done) return false;
  }
  if (replacing) {
    bool keepTemp = false;
    if (!PutInPlace(target, writeName, name, info, keepTemp)) {
      if (renamedOnDisk) {
        // The source goes back where it was; should that fail too, it still lies beside the target
        // under the temporary name.
        Result back;
        FileSystem::Instance()->MoveFile(back, CombinePath(folderPath.Ptr(), writeName.Ptr()).Ptr(), sourcePath.Ptr());
      } else if (!keepTemp) {
        DeleteTarget(target, writeName);
      }
      return false;
    }
  }
  if (Request.Code == OperCodeMove && !renamedOnDisk) return DeleteFile(source) == OperAnswerOK;
  return true;
}

OperTaskCopyMove::Outcome OperTaskCopyMove::CopyContents(FolderFileFd* source, FolderDirFd* target,
                                                         const FileDirInfo& info, bool final) {
  PasswordRequested = 0;
  WrongPassword = 0;
  RefPtr<FolderFileStream> in;
  Result got;
  Factory().SourceStream(got, source, in);
  if (!Succeeded(got) || !in) {
    ShowUnexpectedError();
    return Outcome::Failed;
  }
  in->PasswordRequest.Bind(this, &OperTaskCopyMove::OnStreamPassword);
  // A source that waits for a server (a site that stalls) ends its wait when the task is cancelled.
  in->ProgressCallback = &Progress;
  // A moved source is read without anyone writing to it: what is checked is what is deleted.
  uint32_t share = Request.Code == OperCodeMove ? FILE_SHARE_READ | FILE_SHARE_DELETE
                                                : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  Result opened;
  in->Open(opened, SourceAccess, share, OPEN_EXISTING);
  if (!Succeeded(opened)) {
    uint32_t answer = AskCannotOpenFile(GetFolderFdPath(source).Ptr());
    if (answer == OperAnswerRetry) return Outcome::Retry;
    if (answer == OperAnswerCancel) Cancel();
    return Outcome::Failed;
  }
  RefPtr<FolderFileStream> out;
  Result ignored;
  for (;;) {
    Result created;
    Factory().TargetStream(created, target, info, out);
    if (Succeeded(created) && out) break;
    out.Release();
    uint32_t answer = AskCannotCreateFile(CombinePath(GetFolderFdPath(target).Ptr(), info.Name.Ptr()).Ptr());
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) Cancel();
    in->Close(ignored);
    return Outcome::Failed;
  }
  // A target that waits for a server (one that stops reading an upload) ends its wait on Cancel.
  out->ProgressCallback = &Progress;
  // A size nobody could tell is no size of 0: the file is read to its end.
  bool sizeKnown = in->SizeKnown();
  uint64_t size = sizeKnown ? in->Size_Get() : 0;
  // The listing's size may be older than the file, which can have grown or shrunk since: the
  // progress follows what is read.
  uint64_t shown = Progress.ItemSize_Get();
  if (size != shown && !in->MayRunPastSize()) {
    uint64_t overall = Progress.OverallSize_Get();
    Progress.ItemSize_Set(size);
    Progress.OverallSize_Set(overall - (shown < overall ? shown : overall) + size);
  }
  Result copied;
  in->CopyTo(copied, *out, size, &Progress);
  bool ok = Succeeded(copied);
  // A source whose data may run past its size (a remote file that grew since the server told
  // it) is read to its end. A copy keeps all of it; a move, which deletes the source, has not
  // read what it would delete and fails: the source stays. Without a size all of it is the rest,
  // and the server's end of the data and its last reply (at the source's close) vouch for it.
  uint64_t carried = size;
  if (ok && (in->MayRunPastSize() || !sizeKnown)) {
    uint64_t more = 0;
    CopyRest(copied, *in, *out, &Progress, more);
    carried += more;
    ok = Succeeded(copied) && !(more > 0 && sizeKnown && Request.Code == OperCodeMove);
  }
  if (!ok && PasswordRequested && !PasswordAsked) WrongPassword = 1;
  if (ok) {
    out->SetFileTimes(ignored, &info.CreationTime, &info.LastAccessTime, &info.LastWriteTime);
    // A temporary file gets its attributes once it is in place: a read-only one could not be put
    // there. A new file on a disk already has the archive bit alone, the attributes of most files.
    uint32_t attributes = info.Attributes & ~FILE_ATTRIBUTE_DIRECTORY;
    bool asMade = attributes == FILE_ATTRIBUTE_ARCHIVE && dynamic_cast<FolderDirLocal*>(target);
    if (final && !asMade) out->SetAttributes(ignored, attributes);
  }
  // The server may still refuse a download at its end (a 426 after the last byte): then the
  // bytes are not the file.
  Result sourceClosed;
  in->Close(sourceClosed);
  if (!Succeeded(sourceClosed)) ok = false;
  in.Release();
  // Only a closed file of the full size counts: a close can still fail (a full disk, an upload
  // the server refused).
  ok = CloseWhole(target, *out, info.Name, carried, ok);
  out.Release();
  if (ok) return Outcome::Done;
  DeleteTarget(target, info.Name);
  if (!ShouldGoOn()) return Outcome::Failed;
  if (WrongPassword) return Outcome::Retry;
  return AskRetryCopy(source->Name_Get()) ? Outcome::Retry : Outcome::Failed;
}
