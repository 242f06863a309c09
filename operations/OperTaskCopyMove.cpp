// The checks before a copy or move, and the walk over the sources and their directories. The
// copying of one file lives in OperTaskCopyMoveFile.cpp.
#include "operations/OperTaskCopyMove.h"

#include <algorithm>

#include "folders/FileStats.h"
#include "folders/FolderArchive.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFile.h"
#include "folders/FolderIdentity.h"
#include "folders/FolderManager.h"
#include "folders/FolderPath.h"
#include "foundation/FileLinks.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "operations/OperAskDlgCopyMove.h"
#include "operations/OperTaskManager.h"

OperTaskCopyMove::OperTaskCopyMove() = default;

OperTaskCopyMove::~OperTaskCopyMove() { DisposeOnce(); }

void OperTaskCopyMove::Register(OperTaskManager& manager) {
  auto create = []() -> OperTask* { return new OperTaskCopyMove(); };
  manager.Creator_Set(OperCodeCopy, create);
  manager.Creator_Set(OperCodeMove, create);
}

void OperTaskCopyMove::Prepare() {
  if (RefusedBeforeDialog()) return;
  if (!(Request.Flags & OperFlagNoDialog)) {
    RefPtr<OperAskDlgCopyMove> dialog;
    dialog.Attach(new OperAskDlgCopyMove());
    dialog->Task = this;
    int result = dialog->ShowModal(nullptr);
    if (result != IDOK || Request.Target.IsEmpty()) {
      Finish();
      return;
    }
  }
  FolderBase* target = Request.Target.Folder_Get();
  if (Request.Code == OperCodeMove) {
    for (int i = 0; i < Request.Sources.Count_Get(); ++i) {
      FolderBase* source = Request.Sources.Item_Get(i);
      if (FolderBase::IsArcItem(source) && !FolderBase::IsArchive(source)) {
        ShowNotSupported();
        Finish();
        return;
      }
    }
  }
  if (FolderBase::IsArcItem(target)) {
    ShowNotSupported();
    Finish();
    return;
  }
  // Only a directory that can hold files receives them, whatever road led here.
  FolderDirFd* directory = dynamic_cast<FolderDirFd*>(target);
  bool valid = directory != nullptr;
  if (valid) {
    FolderBase* only = Request.Sources.Count_Get() == 1 ? Request.Sources.Item_Get(0) : nullptr;
    bool renamedCopy = only && dynamic_cast<FolderFd*>(only) && FolderBase::IsFile(only) && !Request.Name.IsEmpty() &&
                       wcscmp(Request.Name.Ptr(), only->Name_Get().Ptr()) != 0;
    // A single file under a new name may go into its own folder; the run still refuses to write
    // it over itself.
    if (!renamedCopy) {
      FolderManager* folders = FolderManager::Instance();
      valid = folders && folders->IsValidTarget(directory, Request.Sources);
    }
  }
  if (!valid) {
    ShowCannotCopyToFolder();
    Finish();
  }
}

void OperTaskCopyMove::Run() {
  FolderDirFd* target = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  if (!target) return;
  target->Refresh(true);
  BeginTargetWalk(target, !FolderBase::IsArcItem(target));
  FileStats stats;
  stats.Cancel = &Progress;
  for (int i = 0; i < Request.Sources.Count_Get() && !stats.IsCancelled(); ++i)
    if (!LeftOut(Request.Sources.Item_Get(i))) Request.Sources.Item_Get(i)->AddSizes(stats);
  Progress.OverallSize_Set(stats.Bytes.Value);
  for (int i = 0; i < Request.Sources.Count_Get() && ShouldGoOn(); ++i) {
    FolderBase* source = Request.Sources.Item_Get(i);
    ReadingFrom = i;
    if (LeftOut(source)) continue;
    // A move reaches the source by its path through the folder the user saw it in: a new way is
    // checked before its first removal, the same way again after any question since (the task's
    // dialog was the first).
    if (Request.Code == OperCodeMove) _way.Follow(SourceWay(source));
    if (FolderBase::IsPlainDirectoryFolder(source)) CopyDirectory(source, TargetDir);
    else if (FolderBase::IsFile(source)) CopyFile(source, TargetDir);
  }
  EndTargetWalk();
  _way.Clear();
}

bool OperTaskCopyMove::WayDownStands() const {
  return Request.Code != OperCodeMove || _way.StandsSince(QuestionsAsked_Get(), WayRefusal);
}

void OperTaskCopyMove::BeginTargetWalk(FolderDirFd* target, bool wholeWay) {
  TargetDir = target;
  // The target's way up is read once: each directory entered is checked against it.
  _targetChain.clear();
  for (FolderBase* folder = target; folder; folder = wholeWay ? folder->Parent_Get() : nullptr)
    _targetChain.emplace_back(folder);
  std::reverse(_targetChain.begin(), _targetChain.end());
  _targetChainOf = target;
}

void OperTaskCopyMove::EndTargetWalk() {
  TargetDir = nullptr;
  _targetChain.clear();
  _targetChainOf = nullptr;
}

bool OperTaskCopyMove::LeftOut(FolderBase*) { return false; }

bool OperTaskCopyMove::IsStillRead(FolderBase* item) {
  if (!_sourceFilesRead) {
    _sourceFilesRead = true;
    for (int32_t i = 0; i < Request.Sources.Count_Get(); ++i)
      if (FolderBase::IsFile(Request.Sources.Item_Get(i)))
        _sourceFiles.emplace_back(i, FolderIdentity(Request.Sources.Item_Get(i)));
  }
  if (_sourceFiles.empty()) return false;
  FolderIdentity identity(item);
  for (const auto& source : _sourceFiles)
    if (source.first >= ReadingFrom && identity.SameAs(source.second)) return true;
  return false;
}

bool OperTaskCopyMove::AcceptsDirectoryTarget() {
  FolderBase* target = Request.Target.Folder_Get();
  if (target && FolderBase::IsArcItem(target)) {
    ShowNotSupported();
    return false;
  }
  // My Computer or a network folder would end the work as done without a file written.
  if (!dynamic_cast<FolderDirFd*>(target)) {
    ShowNoDestination();
    return false;
  }
  return true;
}

void OperTaskCopyMove::ShowFolders(FolderBase* from, FolderDirFd* to) {
  ObjectId fromId = from ? from->ObjectId_Get() : ObjectId();
  ObjectId toId = to ? to->ObjectId_Get() : ObjectId();
  if (from && to && fromId == _shownFrom && toId == _shownTo) return;
  Progress.FromText_Set(GetFolderPathText(from, true, false).Ptr());
  Progress.ToText_Set(GetFolderPathText(to, true, false).Ptr());
  _shownFrom = fromId;
  _shownTo = toId;
}

bool OperTaskCopyMove::IsOnTargetWay(FolderDirFd* target, const FolderIdentity& source) const {
  if (_targetChainOf != target) return source.IsSelfOrAncestorOf(target);
  for (const FolderIdentity& step : _targetChain)
    if (source.SameAs(step)) return true;
  return false;
}

bool OperTaskCopyMove::CopyDirectory(FolderBase* sourceItem, FolderDirFd* target) {
  FolderDirectory* source = dynamic_cast<FolderDirectory*>(sourceItem);
  if (!source || !ShouldGoOn()) return false;
  // A local directory the walk is inside was listed when the walk entered it, and what the walk
  // made there since is in that listing: listing it again for each folder below it made copying
  // a wide folder quadratic. A folder made there by someone else meanwhile is still merged with,
  // never overwritten: the disk is asked when the folder is created.
  if (target != _enteredLocal) target->Refresh(true);
  String name = source->Name_Get();
  String targetPath = CombinePath(FolderFd::FilePath_Get(target).Ptr(), name.Ptr());
  String sourcePath = FolderFd::FilePath_Get(source);
  Progress.CurrentName_Set(name.Ptr());
  ShowFolders(source->Parent_Get(), target);
  // What a link points to lies outside what was chosen: a move through it would empty it.
  if (FolderBase::IsLink(source)) return CopyLinkEntry(source, target, name, sourcePath, targetPath);
  // An archive's directories come from its listing, read once: the worker's copy of an archive
  // starts unlisted, and its directories would otherwise copy as empty folders.
  source->Refresh(!FolderBase::IsArcItem(source));
  if (!ListedWhole(source, name.Ptr(), false)) return false;

  // What goes into the target or an ancestor of it would go into itself, without end: the same
  // folder under another letter or spelling.
  FolderIdentity identity(source);
  while (IsOnTargetWay(target, identity)) {
    if (!AskRetryCopy(name)) return false;
    identity = FolderIdentity(source);
  }
  // A way back to a directory this walk is already inside.
  for (const FolderIdentity& outer : _chain)
    if (outer.SameAs(identity)) {
      AskRetryCopy(name);
      return false;
    }
  _chain.push_back(identity);
  // A move removes what it moved through this folder's path: a chosen folder must still be the
  // one chosen, a folder below it the one the walk listed just now.
  bool onWay = Request.Code == OperCodeMove && dynamic_cast<FolderDirLocal*>(source);
  if (onWay) {
    FileIdentity seen;
    if (!SeenIdentity(sourcePath, seen)) seen = dynamic_cast<FolderDirLocal*>(source)->Identity_Get();
    _way.Push(sourcePath, seen);
    // Another folder in the chosen one's place: nothing of it is copied, nothing removed.
    if (WayStandsOrAsk(sourcePath, true) != OperAnswerOK) {
      _way.Pop();
      _chain.pop_back();
      return false;
    }
  }
  bool all = CopyDirectoryEntered(source, target, name, sourcePath, targetPath);
  if (onWay) _way.Pop();
  _chain.pop_back();
  return all;
}

bool OperTaskCopyMove::CopyDirectoryEntered(FolderDirectory* source, FolderDirFd* target, const String& name,
                                            const String& sourcePath, const String& targetPath) {

  FolderDirectory* existing = target->Children.FindDir(name.Ptr());
  if (existing && !existing->Exists_Get()) existing = nullptr;
  // The folder itself under another letter or spelling: merging it into itself deletes nothing
  // only as long as nothing is written.
  while (existing && IsSameItem(source, existing))
    if (!AskRetryCopy(name)) return false;
  bool localTarget = dynamic_cast<FolderDirLocal*>(target) != nullptr;
  bool local = dynamic_cast<FolderDirLocal*>(source) && localTarget;
  if (!existing) {
    if (Request.Code == OperCodeMove && local) {
      if (WayStandsOrAsk(sourcePath, true) != OperAnswerOK) return false;
      // One volume: a rename. Across volumes it fails and the copy below runs.
      Result moved;
      FileSystem::Instance()->MoveFile(moved, sourcePath.Ptr(), targetPath.Ptr());
      if (moved.status == Result::StatusSuccess) {
        source->ReleaseChildren();
        return true;
      }
    }
    FileDirInfo info(dynamic_cast<FolderFd*>(source) ? dynamic_cast<FolderFd*>(source)->Info_Get() : FileDirInfo());
    info.Name_Set(name.Ptr());
    info.Attributes |= FILE_ATTRIBUTE_DIRECTORY;
    for (;;) {
      Result created;
      target->ForceDir(created, info);
      if (created.status == Result::StatusSuccess) break;
      if (Request.CreateDirSkipAll) return false;
      uint32_t answer = AskCannotCreateDirectory(targetPath.Ptr(), false);
      if (answer == OperAnswerRetry) continue;
      if (answer == OperAnswerCancel) Cancel();
      return false;
    }
    // A local folder enters the new directory into its listing as it creates it.
    if (!localTarget) target->Refresh(true);
  }
  FolderDirFd* made = dynamic_cast<FolderDirFd*>(target->Children.FindDir(name.Ptr()));
  if (!existing && localTarget && !(made && made->Exists_Get())) {
    target->Refresh(true);
    made = dynamic_cast<FolderDirFd*>(target->Children.FindDir(name.Ptr()));
  }
  if (!made) {
    ShowUnexpectedError();
    return false;
  }
  made->Refresh(true);
  if (!existing) {
    FolderFd* sourceFd = dynamic_cast<FolderFd*>(source);
    uint32_t attributes = sourceFd ? sourceFd->Info_Get().Attributes : 0;
    // A local folder was made with these attributes; a plain one has none to set.
    if (sourceFd && !(localTarget && (attributes & ~FILE_ATTRIBUTE_DIRECTORY) == 0)) {
      Result set;
      made->SetAttributes(set, attributes);
    }
  }
  // The children as they are now: a move takes them out of the list as it goes.
  FolderPtrList children;
  for (FolderBase* child = source->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get()) children.Add(child);
  bool all = true;
  FolderDirFd* outerEntered = _enteredLocal;
  _enteredLocal = dynamic_cast<FolderDirLocal*>(made) ? made : nullptr;
  bool onWay = _targetChainOf == target;
  if (onWay) {
    _targetChain.emplace_back(made);
    _targetChainOf = made;
  }
  for (int i = 0; i < children.Count_Get() && ShouldGoOn(); ++i) {
    // A move whose way broke during a question takes nothing more out of this folder, which
    // stays with what is left in it; the question says why.
    if (WayStandsOrAsk(sourcePath, true) != OperAnswerOK) {
      all = false;
      break;
    }
    FolderBase* child = children.Item_Get(i);
    if (LeftOut(child)) {
      all = false;
      continue;
    }
    if (FolderBase::IsPlainDirectoryFolder(child)) all = CopyDirectory(child, made) && all;
    else if (FolderBase::IsFile(child)) all = CopyFile(child, made) && all;
  }
  if (onWay) {
    _targetChain.pop_back();
    _targetChainOf = target;
  }
  _enteredLocal = outerEntered;
  all = all && ShouldGoOn();
  children.Count_Set(0);
  source->ReleaseChildren();
  made->ReleaseChildren();
  // A folder that still holds something the user skipped stays, without a question about it.
  if (Request.Code == OperCodeMove && all) return DeleteDirectory(source) == OperAnswerOK;
  return all;
}

bool OperTaskCopyMove::CopyLinkEntry(FolderDirectory* source, FolderDirFd* target, const String& name,
                                     const String& sourcePath, const String& targetPath) {
  bool local = dynamic_cast<FolderDirLocal*>(source) && dynamic_cast<FolderDirLocal*>(target);
  if (Request.Code == OperCodeMove && local) {
    if (WayStandsOrAsk(sourcePath, true) != OperAnswerOK) return false;
    // One volume: the link itself is renamed.
    Result moved;
    FileSystem::Instance()->MoveFile(moved, sourcePath.Ptr(), targetPath.Ptr());
    if (moved.status == Result::StatusSuccess) return true;
  }
  // Only a local folder holds links; anywhere else, and where the volume cannot hold this one,
  // the link is reported and stays where it is.
  for (;;) {
    Result made;
    if (local) CopyLink(made, sourcePath.Ptr(), targetPath.Ptr());
    if (local && made.status == Result::StatusSuccess) break;
    if (!AskRetryCopy(name)) return false;
  }
  target->Refresh(true);
  // The link goes as an entry of its own, never through what it points to.
  if (Request.Code == OperCodeMove) return DeleteDirectory(source) == OperAnswerOK;
  return true;
}

void OperTaskCopyMove::OnStreamPassword(Object*& sender, StringArgs& args) {
  FolderFileStream* stream = dynamic_cast<FolderFileStream*>(sender);
  String name;
  if (stream && stream->Owner_Get()) name = stream->Owner_Get()->Name_Get();
  String password;
  if (PasswordIndex < Passwords.Count_Get()) {
    password = Passwords[PasswordIndex];
  } else {
    AskPassword(name.Ptr(), password);
    PasswordAsked = 1;
    if (!password.IsEmpty()) Passwords.Add(password.Ptr());
  }
  ++PasswordIndex;
  args.Text = password;
  PasswordRequested = 1;
}
