#include "operations/OperTaskPack.h"

#include "settings/texts/LangGui.h"
#include "folders/FileStats.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFile.h"
#include "folders/FolderIdentity.h"
#include "folders/FolderPath.h"
#include "folders/archive/FolderArchiveZip.h"
#include "foundation/FileSize.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "operations/OperAskDlgPack.h"

OperTaskPack::OperTaskPack() = default;

OperTaskPack::~OperTaskPack() { DisposeOnce(); }

void OperTaskPack::Prepare() {
  if (RefusedBeforeDialog()) return;
  if (!AcceptsDirectoryTarget()) {
    Finish();
    return;
  }
  // One item gives its own name, several the name of the folder they are in.
  FolderBase* first = Request.Sources.Item_Get(0);
  String caption;
  if (Request.Sources.Count_Get() == 1) caption = first->Caption_Get();
  else if (first->Parent_Get()) caption = first->Parent_Get()->Caption_Get();
  String title;
  ExtractFileTitle(title, caption.Ptr());
  if (!title.IsEmpty()) AppendExtension(title, L"zip");
  Request.Name = title;
  if (!(Request.Flags & OperFlagNoDialog)) {
    RefPtr<OperAskDlgPack> dialog;
    dialog.Attach(new OperAskDlgPack());
    dialog->Task = this;
    if (dialog->ShowModal(nullptr) != IDOK || !AcceptsDirectoryTarget()) {
      Finish();
      return;
    }
  }
}

void OperTaskPack::Run() {
  Archive = nullptr;
  ArchiveDir = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  if (!ArchiveDir || FolderBase::IsArcItem(ArchiveDir) || Request.Name.IsEmpty()) return;
  FolderPtr keepDir(ArchiveDir);
  ArchiveDir->Refresh(false);
  FileStats stats;
  stats.Cancel = &Progress;
  for (int i = 0; i < Request.Sources.Count_Get() && !stats.IsCancelled(); ++i)
    Request.Sources.Item_Get(i)->AddSizes(stats);
  if (!ShouldGoOn()) return;
  if (stats.Bytes.Value > WarnAboveBytes) {
    String text = LangGui::Instance()->Operate.WarningArchiveOver2GB.Text_Get();
    text.ReplaceFirstS(FileSize(stats.Bytes.Value).ToText(1, 0).Ptr());
    if (Ask(text.Ptr(), OperAnswerYes | OperAnswerNo) != OperAnswerYes) {
      Cancel();
      return;
    }
  }
  Progress.OverallSize_Set(stats.Bytes.Value);

  String name = Request.Name;
  _name = name;
  FileDirInfo info;
  info.Name_Set(name.Ptr());
  bool made = false;
  if (!MakeArchiveFile(info, made)) return;
  ArchiveDir->Refresh(true);
  FolderFileFd* file = ArchiveDir->Children.FindFile(false, name.Ptr());
  if (!file || !file->Exists_Get()) {
    ShowUnexpectedError();
    Drop(made);
    return;
  }
  FolderPtr keepArchive(file);
  // Only a name the archive kinds take for ZIP is an archive this task can write.
  Archive = dynamic_cast<FolderArchiveZip*>(file);
  Result begun;
  if (Archive) {
    // The entries of an old archive are not written again: the new one holds only what is packed.
    Archive->ReleaseChildren();
    Archive->BeginModify(begun, 1);
  }
  if (!Archive || begun.status != Result::StatusSuccess) {
    ShowUnexpectedError();
    Drop(made);
    return;
  }
  _tempName = GetFileName(Archive->OutputPath_Get().Ptr());
  Request.Target.Assign(Archive);
  Request.Name.Clear();
  OperTaskCopyMove::Run();
  while (ShouldGoOn()) {
    Result ended;
    if (Commit(ended)) {
      Archive = nullptr;
      return;
    }
    // The new archive could not be finished (a full disk, a size only ZIP64 could hold) or put in
    // place (the old one held open, or a link): Retry tries that again, anything else drops it.
    bool again = AskRetryCopy(name, &ended);
    if (!again || !Archive->Modifying_Get()) {
      Cancel();
      break;
    }
  }
  Drop(made);
}

bool OperTaskPack::Commit(Result& ended) {
  // An old archive that is read-only was let go by the user at the overwrite question; it keeps
  // the bit should the new one not take its place.
  String path = Archive->FilePath_Get();
  bool readOnly = LetGoReadOnly(path);
  Archive->EndModify(ended);
  if (ended.status == Result::StatusSuccess) return true;
  Result ignored;
  if (readOnly) FileSystem::Instance()->ModifyFileDirAttributes(ignored, path.Ptr(), FILE_ATTRIBUTE_READONLY, 0);
  return false;
}

bool OperTaskPack::MakeArchiveFile(const FileDirInfo& info, bool& made) {
  made = false;
  FolderFileFd* existing = ArchiveDir->Children.FindFile(false, info.Name.Ptr());
  if (existing && existing->Exists_Get()) {
    // The old archive stays until the new one is complete: the modification writes beside it.
    return ConfirmReplace(ArchiveDir, existing, existing->Name_Get());
  }
  String path = CombinePath(GetFolderFdPath(ArchiveDir).Ptr(), info.Name.Ptr());
  for (;;) {
    Result created;
    ArchiveDir->CreateFile(created, info);
    if (created.status == Result::StatusSuccess) break;
    uint32_t answer = AskCannotCreateFile(path.Ptr());
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) Cancel();
    return false;
  }
  made = true;
  _made = FileIdentity::Of(path.Ptr());
  return true;
}

void OperTaskPack::Drop(bool made) {
  if (Archive) {
    Result ignored;
    Archive->CancelModify(ignored);
    Archive = nullptr;
  }
  if (!made) return;
  if (!dynamic_cast<FolderDirLocal*>(ArchiveDir)) {
    DeleteTarget(ArchiveDir, _name);
    return;
  }
  // Only the very file made here: a file that took its name since is another task's.
  Result ignored;
  DeleteFileIfSame(ignored, CombinePath(GetFolderFdPath(ArchiveDir).Ptr(), _name.Ptr()).Ptr(), _made);
}

bool OperTaskPack::LeftOut(FolderBase* source) {
  if (!Archive || !FolderBase::IsFile(source)) return false;
  if (source == Archive) return true;
  // By name first: the identity of a file costs a handle.
  const wchar_t* name = source->Name_Get().Ptr();
  if (_wcsicmp(name, Archive->Name_Get().Ptr()) == 0) return IsSameItem(source, Archive);
  return !_tempName.IsEmpty() && _wcsicmp(name, _tempName.Ptr()) == 0 && source->Parent_Get() &&
         IsSameItem(source->Parent_Get(), ArchiveDir);
}
