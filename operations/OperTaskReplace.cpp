// Replacing a file: the new content goes to a temporary name beside the old file and takes its
// place only once it is complete, closed and of the right size. Copy, split and combine share it.
#include <windows.h>

#include <string>

#include "folders/FolderDirFd.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/ReplacementFile.h"
#include "operations/OperTask.h"
#include "operations/RemovalWay.h"

namespace {

bool Succeeded(const Result& result) { return result.status == Result::StatusSuccess; }

}  // namespace

void CopyStreamFactory::SourceStream(Result& out, FolderFileFd* source, RefPtr<FolderFileStream>& stream) {
  source->GetStream(out, stream);
}

void CopyStreamFactory::TargetStream(Result& out, FolderDirFd* folder, const FileDirInfo& info,
                                     RefPtr<FolderFileStream>& stream) {
  folder->CreateAndOpenFile(out, info, stream);
}

CopyStreamFactory& OperTask::Factory() {
  static CopyStreamFactory folderModel;
  return _factory ? *_factory : folderModel;
}

bool OperTask::ConfirmReplace(FolderDirFd* target, FolderFileFd* existing, const String& name) {
  uint32_t answer = AskOverwrite(GetFolderPathText(target, true, false).Ptr(), name.Ptr());
  if (answer == OperAnswerCancel) Cancel();
  if (answer != OperAnswerOK && answer != OperAnswerOverwrite) return false;
  // A file the listing left out has no item to read attributes from; the media that leave
  // names out (servers) keep none.
  if (!existing) return true;
  uint32_t attributes = 0;
  Result read;
  existing->GetAttributes(read, &attributes);
  if (!Succeeded(read) || attributes == INVALID_FILE_ATTRIBUTES) attributes = 0;
  String path = GetFolderFdPath(existing);
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    answer = AskDeleteReadOnly(path.Ptr());
    if (answer == OperAnswerCancel) Cancel();
    if (answer != OperAnswerOK) return false;
  }
  if (attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN)) {
    answer = AskDeleteSystemHidden(path.Ptr());
    if (answer == OperAnswerCancel) Cancel();
    if (answer != OperAnswerOK) return false;
  }
  return true;
}

bool OperTask::WhereToWrite(FolderDirFd* target, FolderFileFd* existing, const String& name, String& writeName,
                            bool& replacing) {
  writeName = name;
  replacing = existing != nullptr;
  // A listing may leave out a file that is there (a server hiding names that begin with a dot, a
  // line it could not read): writing name then would store over it unasked.
  while (!replacing) {
    Result why;
    uint64_t size = 0;
    bool sized = false;
    FolderDirFd::FileAnswer answer = target->AskForFile(why, name, size, sized);
    if (answer == FolderDirFd::FileAnswer::Present) replacing = true;
    else if (answer != FolderDirFd::FileAnswer::Unknown) return true;
    else if (!AskRetryCopy(name, &why)) return false;
  }
  if (!ConfirmReplace(target, existing, name)) return false;
  while ((writeName = TempName(target, name)).IsEmpty())
    if (!AskRetryCopy(name)) return false;
  return true;
}

bool OperTask::LetGoReadOnly(const String& path) {
  FileSystem* files = FileSystem::Instance();
  Result ignored;
  uint32_t old = INVALID_FILE_ATTRIBUTES;
  files->GetFileDirAttributes(ignored, path.Ptr(), old);
  bool readOnly = old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY);
  if (readOnly) files->ModifyFileDirAttributes(ignored, path.Ptr(), 0, FILE_ATTRIBUTE_READONLY);
  return readOnly;
}

bool OperTask::PutInPlace(FolderDirFd* target, const String& tempName, const String& name,
                                  const FileDirInfo& info, bool& keepTemp) {
  keepTemp = false;
  String folderPath = GetFolderFdPath(target);
  String finalPath = CombinePath(folderPath.Ptr(), name.Ptr());
  String tempPath = CombinePath(folderPath.Ptr(), tempName.Ptr());
  FileSystem* files = FileSystem::Instance();
  if (FolderDirLocal* local = dynamic_cast<FolderDirLocal*>(target)) {
    // The file replaced is the one the folder's listing showed, which the question was about: a
    // folder in its place since (a link swapped in, another folder of the name) keeps its file.
    RemovalWay way;
    if (local->Identity_Get().IsKnown()) way.Push(folderPath, local->Identity_Get());
    for (;;) {
      Result stands;
      if (!way.Stands(stands)) {
        if (!AskRetryCopy(name, &stands)) return false;
        continue;
      }
      Result ignored;
      bool readOnly = !keepTemp && LetGoReadOnly(finalPath);
      // A replace the system reports half done (the old file gone, the new one not in its place)
      // leaves the temporary file the only copy: the replacement keeps it then, moves it to the
      // free name on a retry, and the question names it. Any other failure changed nothing.
      ReplacementFile replacement(finalPath.Ptr());
      replacement.Adopt(nullptr, tempPath);
      Result replaced;
      replacement.Commit(replaced, true);
      if (replacement.KeepsTemp_Get()) keepTemp = true;
      if (Succeeded(replaced)) {
        files->SetFileDirTimes(ignored, finalPath.Ptr(), &info.CreationTime, &info.LastAccessTime,
                               &info.LastWriteTime);
        uint32_t attributes = info.Attributes & ~FILE_ATTRIBUTE_DIRECTORY;
        files->SetFileDirAttributes(ignored, finalPath.Ptr(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
        return true;
      }
      if (readOnly) files->ModifyFileDirAttributes(ignored, finalPath.Ptr(), FILE_ATTRIBUTE_READONLY, 0);
      // The cause goes with the question: an old file that is a link stays until the user deals
      // with it, and Retry tries again.
      if (!AskRetryCopy(keepTemp ? tempPath : name, &replaced)) return false;
    }
  }
  // Elsewhere (FTP) the old file goes first, then the new one takes its name.
  for (;;) {
    Result removed;
    target->DeleteFile(removed, name.Ptr(), false, true);
    if (Succeeded(removed)) break;
    if (!AskRetryCopy(name)) return false;
  }
  for (;;) {
    Result renamed;
    target->RenameFile(renamed, tempName, name);
    if (Succeeded(renamed)) return true;
    // The temporary file now holds the only copy: it stays, and the question names it.
    keepTemp = true;
    if (!AskRetryCopy(tempPath)) return false;
  }
}

bool OperTask::ClosedWhole(FolderDirFd* target, const String& name, uint64_t size) {
  if (dynamic_cast<FolderDirLocal*>(target)) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    String path = CombinePath(GetFolderFdPath(target).Ptr(), name.Ptr());
    if (!GetFileAttributesExW(path.Ptr(), GetFileExInfoStandard, &data)) return false;
    return ((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) == size;
  }
  // A server is asked by name first: its listing may leave the new file out (a name that begins
  // with a dot), and a file it does not show is no file that did not arrive. Nor is a file it
  // denies just after storing it: some servers answer 550 to SIZE for every name, so the listing
  // still has its word.
  Result why;
  uint64_t told = 0;
  bool sized = false;
  FolderDirFd::FileAnswer answer = target->AskForFile(why, name, told, sized);
  if (answer == FolderDirFd::FileAnswer::Present && sized) return told == size;
  target->Refresh(true);
  FolderFileFd* file = target->Children.FindFile(true, name.Ptr());
  if (file && file->Exists_Get() && !file->Info_Get().SizeUnknown) return file->Info_Get().Size.Value == size;
  // A server that tells the file is there but neither sizes nor lists it readably: the reply that
  // confirmed the upload at its close is its word on the size. One that cannot tell at all refuses.
  return answer == FolderDirFd::FileAnswer::Present;
}

bool OperTask::CloseWhole(FolderDirFd* target, FolderFileStream& out, const String& name, uint64_t size,
                          bool written) {
  bool local = written && dynamic_cast<FolderDirLocal*>(target) != nullptr;
  uint64_t onHandle = local ? out.Size_Get() : 0;
  Result closed;
  out.Close(closed);
  if (!written || !Succeeded(closed)) return false;
  if (local) return onHandle == size;
  return ClosedWhole(target, name, size);
}

String OperTask::TempName(FolderDirFd* target, const String&) {
  if (dynamic_cast<FolderDirLocal*>(target)) return GetFileName(FreeTempPathIn(GetFolderFdPath(target).Ptr()).Ptr());
  // The medium is asked as well: its listing may leave a file of that name out. A server that
  // claims every name gets no temporary file.
  for (int tries = 0; tries < 100; ++tries) {
    String candidate = NextTempFileName();
    if (target->Children.FindFile(false, candidate.Ptr())) continue;
    Result why;
    uint64_t size = 0;
    bool sized = false;
    if (target->AskForFile(why, candidate, size, sized) != FolderDirFd::FileAnswer::Present) return candidate;
  }
  return String();
}

void OperTask::DeleteTarget(FolderDirFd* target, const String& name) {
  // A server that dropped the session in the middle of the file: under Wine the first call after
  // it fails with the transfer's stale reply, the second finds the connection reset and lets it
  // go, the third logs in anew. So the partial file does not stay.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Result removed;
    target->DeleteFile(removed, name.Ptr(), false, true);
    if (Succeeded(removed) || dynamic_cast<FolderDirLocal*>(target)) return;
  }
}
bool OperTask::AskRetryCopy(const String& name, const Result* why) {
  uint32_t answer = AskCopyError(name.Ptr(), why);
  if (answer == OperAnswerRetry) return true;
  if (answer == OperAnswerCancel) Cancel();
  return false;
}

