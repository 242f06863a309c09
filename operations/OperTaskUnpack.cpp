#include "operations/OperTaskUnpack.h"

#include <vector>

#include "folders/FileStats.h"
#include "folders/FolderArchive.h"
#include "folders/FolderDirFd.h"
#include "operations/OperAskDlgUnpack.h"

OperTaskUnpack::OperTaskUnpack() = default;

OperTaskUnpack::~OperTaskUnpack() { DisposeOnce(); }

void OperTaskUnpack::Prepare() {
  FolderPtrList archives;
  for (int i = 0; i < Request.Sources.Count_Get(); ++i)
    if (FolderBase::IsArchive(Request.Sources.Item_Get(i))) archives.Add(Request.Sources.Item_Get(i));
  Request.Sources.Assign(archives);
  if (RefusedBeforeDialog()) return;
  if (!AcceptsDirectoryTarget()) {
    Finish();
    return;
  }
  if (!(Request.Flags & OperFlagNoDialog)) {
    RefPtr<OperAskDlgUnpack> dialog;
    dialog.Attach(new OperAskDlgUnpack());
    dialog->Task = this;
    if (dialog->ShowModal(nullptr) != IDOK || !AcceptsDirectoryTarget()) {
      Finish();
      return;
    }
  }
  // A name would make the copy rename a single file.
  Request.Name.Clear();
}

bool OperTaskUnpack::ListArchive(FolderArchive* archive) {
  archive->Refresh(false);
  while (archive->ListingResult_Get().status != Result::StatusSuccess) {
    if (!ShouldGoOn() || !AskRetryCopy(archive->Name_Get())) return false;
    archive->Refresh(true);
  }
  return true;
}

void OperTaskUnpack::Run() {
  FolderDirFd* target = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  if (!target || FolderBase::IsArcItem(target)) return;
  target->Refresh(true);
  BeginTargetWalk(target, true);
  FileStats stats;
  stats.Cancel = &Progress;
  std::vector<int32_t> listed;
  for (int32_t i = 0; i < Request.Sources.Count_Get() && ShouldGoOn(); ++i) {
    FolderArchive* archive = dynamic_cast<FolderArchive*>(Request.Sources.Item_Get(i));
    if (!archive || !ListArchive(archive)) continue;
    listed.push_back(i);
    for (FolderBase* entry = archive->Children.First_Get(); entry && !stats.IsCancelled(); entry = entry->Next_Get())
      if (entry->Exists_Get()) entry->AddSizes(stats);
  }
  if (ShouldGoOn()) Progress.OverallSize_Set(stats.Bytes.Value);
  for (size_t i = 0; i < listed.size() && ShouldGoOn(); ++i) {
    // This archive and the ones after it are still read: no entry may be written over them.
    ReadingFrom = listed[i];
    FolderArchive* archive = dynamic_cast<FolderArchive*>(Request.Sources.Item_Get(listed[i]));
    // The entries as they are now: a copy lists the archive again on its way.
    FolderPtrList entries;
    for (FolderBase* entry = archive->Children.First_Get(); entry; entry = entry->Next_Get())
      if (entry->Exists_Get()) entries.Add(entry);
    for (int j = 0; j < entries.Count_Get() && ShouldGoOn(); ++j) {
      FolderBase* entry = entries.Item_Get(j);
      // A nested archive is copied as the file it is.
      if (FolderBase::IsPlainDirectoryFolder(entry)) CopyDirectory(entry, TargetDir);
      else if (FolderBase::IsFile(entry)) CopyFile(entry, TargetDir);
    }
  }
  EndTargetWalk();
}
