// The delete task: the refusals and the dialog on the owner thread, then the walk on the worker,
// on the worker's own copies of the sources.
#include "operations/OperTaskDelete.h"

#include <cwchar>
#include <vector>

#include "folders/FileStats.h"
#include "folders/FolderArchive.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderKind.h"
#include "folders/FolderPath.h"
#include "foundation/FileLinks.h"
#include "foundation/FileLinksAhead.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "gui/WindowMap.h"
#include "operations/OperAskDlgDelete.h"

OperTaskDelete::~OperTaskDelete() { DisposeOnce(); }

namespace {

// An entry inside an archive that is not itself an archive file: the archive would have to be
// rewritten, which deleting does not do.
bool IsEntryOnly(FolderBase* item) { return FolderBase::IsArcItem(item) && !FolderBase::IsArchive(item); }

// The files of a local folder that the walk deletes for good, announced in the walk's order so
// that they are opened and checked ahead of it (see FileLinksAhead); left when the walk leaves
// the folder, however it does.
class FilesAhead {
public:
  FilesAhead(FileLinksAhead* ahead, FolderBase* folder, const FolderPtrList& children) {
    if (!ahead || !(folder->Kind_Get() & FolderKind::Local)) return;
    String folderPath = GetFolderFdPath(folder);
    std::vector<String> paths;
    for (int i = 0; i < children.Count_Get(); ++i) {
      FolderBase* child = children.Item_Get(i);
      if (!FolderBase::IsPlainDirectoryFolder(child)) paths.push_back(CombinePath(folderPath.Ptr(), child->Name_Get().Ptr()));
    }
    if (paths.size() < 2) return;
    ahead->Enter(paths);
    _ahead = ahead;
  }
  ~FilesAhead() {
    if (_ahead) _ahead->Leave();
  }
  FilesAhead(const FilesAhead&) = delete;
  FilesAhead& operator=(const FilesAhead&) = delete;

private:
  FileLinksAhead* _ahead = nullptr;
};

// A local folder on the chain, with the identity it was seen with, while a walk stands in it (or
// sends it whole); none when chain is null or the folder lies on no disk of this machine.
class ChainLink {
public:
  ChainLink(RemovalWay* chain, FolderBase* folder, const FileIdentity& seen)
      : _chain(folder && (folder->Kind_Get() & FolderKind::Local) ? chain : nullptr) {
    if (_chain) _chain->Push(GetFolderFdPath(folder), seen);
  }
  ~ChainLink() {
    if (_chain) _chain->Pop();
  }
  ChainLink(const ChainLink&) = delete;
  ChainLink& operator=(const ChainLink&) = delete;

private:
  RemovalWay* _chain;
};

// Whether the folder at path holds no entry at all; false when it cannot be listed.
bool IsEmptyDirectory(const wchar_t* path) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(CombinePath(path, L"*").Ptr(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0) empty = false;
  } while (empty && FindNextFileW(h, &found));
  FindClose(h);
  return empty;
}

}  // namespace

int OperTaskDelete::Confirm() {
  RefPtr<OperAskDlgDelete> dialog;
  dialog.Attach(new OperAskDlgDelete());
  dialog->Task = this;
  return dialog->ShowModal(WindowMap::Find(GetActiveWindow()));
}

void OperTaskDelete::Prepare() {
  if (Request.Sources.Count_Get() == 0) {
    ShowNoFilesSelected();
    Finish();
    return;
  }
  // A drive row, My Computer or a shell item would otherwise reach the walk: deleting a drive's
  // "children" empties the drive. Nothing is asked about what cannot be deleted.
  for (int i = 0; i < Request.Sources.Count_Get(); ++i) {
    FolderBase* source = Request.Sources.Item_Get(i);
    if (!source->IsModifiable() && !IsEntryOnly(source)) {
      ShowNotSupported();
      Finish();
      return;
    }
  }
  ObjectId self = ObjectId_Get();
  int answer = Confirm();
  if (!ObjectIndex::Find(self) || IsFinished_Get()) return;
  if (answer != IDYES) {
    Finish();
    return;
  }
  for (int i = 0; i < Request.Sources.Count_Get(); ++i) {
    if (IsEntryOnly(Request.Sources.Item_Get(i))) {
      ShowNotSupported();
      Finish();
      return;
    }
  }
  // An FTP server has no recycle bin: its files go for good, as the dialog showed.
  if (!OperAskDlgDelete::CanRecycle(Request.Sources)) Request.ToRecycleBin = false;
}

void OperTaskDelete::Run() {
  FileStats stats;
  stats.Cancel = &Progress;
  for (int i = 0; i < Request.Sources.Count_Get() && ShouldGoOn(); ++i) _listings.Count(Request.Sources.Item_Get(i), stats);
  Progress.OverallSize_Set(static_cast<uint64_t>(stats.ItemCount));
  // Files going to the recycle bin take the shell's way, which opens them itself.
  FileLinksAhead ahead;
  Ahead = Request.ToRecycleBin ? nullptr : &ahead;
  for (int i = 0; i < Request.Sources.Count_Get() && ShouldGoOn(); ++i) {
    FolderBase* source = Request.Sources.Item_Get(i);
    // The item is reached by its path through the folder the user saw it in: another folder in
    // its place (a link swapped in, a plain folder put there while a question was open) would
    // lead the path elsewhere. Whichever way the folder above it leads there (a link of the
    // user's own, say), it must still be that folder. The delete's own dialog was such a pause,
    // and so was a question about an earlier item on the same way: a new way is checked before
    // its first removal, the same way after any question since.
    _chain.Follow(SourceWay(source));
    // A chosen folder must still be the one chosen, as it stood before the dialog.
    FileIdentity chosen = SeenIdentity(GetFolderFdPath(source));
    if (!FolderBase::IsPlainDirectoryFolder(source)) {
      DeleteOneFile(source);
    } else if (Request.ToRecycleBin && (source->Kind_Get() & FolderKind::Local)) {
      FileIdentity seen;
      Binned binned = ConfirmTree(source, &chosen, seen);
      if (binned == Binned::Whole) SendToBin(source, true, false, &seen);
      else if (binned == Binned::Link) SendToBin(source, true);
    } else {
      DeleteTree(source, &chosen);
    }
  }
  _chain.Clear();
  Ahead = nullptr;
  _listings.Clear();
}

void OperTaskDelete::DeleteOneFile(FolderBase* file, bool listedNow) {
  if (!ShouldGoOn()) return;
  CountDone();
  Progress.FromText_Set(GetFolderFdPath(file).Ptr());
  DeleteFile(file, listedNow);
}

void OperTaskDelete::RemoveQuietly(FolderBase* directory) {
  FolderDirectory* parent = directory->Parent_Get();
  if (!parent) return;
  Result removed;
  parent->DeleteDir(removed, directory->Name_Get().Ptr());
}

void OperTaskDelete::DeleteTree(FolderBase* directory, const FileIdentity* chosen) {
  if (!ShouldGoOn()) return;
  FolderDirectory* folder = dynamic_cast<FolderDirectory*>(directory);
  Progress.FromText_Set(GetFolderFdPath(directory).Ptr());
  // A link, as listed or as it stands on the disk now, goes as an entry; where the system would
  // empty or delete its target instead, the file system leaves it and the removal asks.
  FileIdentity seen;
  if (FolderBase::IsLink(directory) || !_listings.Refresh(folder, true, &seen)) {
    CountDone();
    DeleteDirectory(directory);
    return;
  }
  if (!ListedWhole(folder, GetFolderFdPath(directory).Ptr(), true)) {
    folder->ReleaseChildren();
    return;
  }
  // After a question the walk goes by paths that may have changed while it was open: it checks
  // the folders on its way down before the next removal (WayDownStands).
  ChainLink link(&_chain, directory, chosen ? *chosen : seen);
  {
    // The children are held while the walk goes through them: a deletion marks an item, it does
    // not take it out of the list, but the list must not change under the loop.
    FolderPtrList children;
    for (FolderBase* child = folder->Children.First_Get(); child; child = child->Next_Get())
      if (child->Exists_Get()) children.Add(child);
    FilesAhead ahead(Ahead, folder, children);
    for (int i = 0; i < children.Count_Get(); ++i) {
      if (!ShouldGoOn()) {
        // Stopped before this child: the folder still holds it and stays.
        children.Count_Set(0);
        folder->ReleaseChildren();
        return;
      }
      // The way down leads elsewhere now: nothing more goes by it, and the folder's removal below
      // refuses and asks, so the user learns that it stayed.
      if (!WayDownStands()) break;
      FolderBase* child = children.Item_Get(i);
      if (FolderBase::IsPlainDirectoryFolder(child)) DeleteTree(child);
      else DeleteOneFile(child, true);
    }
  }
  if (ShouldGoOn()) {
    CountDone();
    DeleteDirectory(directory);
  } else {
    // Stopped during the last child: an emptied folder still goes, without a question the
    // stopped task could not ask, while its way down stands.
    if (WayDownStands()) RemoveQuietly(directory);
  }
  folder->ReleaseChildren();
}

OperTaskDelete::Binned OperTaskDelete::ConfirmTree(FolderBase* directory, const FileIdentity* chosen,
                                                   FileIdentity& seen) {
  seen = FileIdentity();
  if (!ShouldGoOn()) return Binned::Stopped;
  FolderDirectory* folder = dynamic_cast<FolderDirectory*>(directory);
  Progress.FromText_Set(GetFolderFdPath(directory).Ptr());
  // A link goes to the bin as an entry; its target stays whole.
  if (FolderBase::IsLink(directory) || !_listings.Refresh(folder, true, &seen)) {
    Progress.AddDone(1);
    return Binned::Link;
  }
  if (chosen) seen = *chosen;
  ChainLink link(&_chain, directory, seen);
  return ConfirmChildren(folder);
}

OperTaskDelete::Binned OperTaskDelete::ConfirmChildren(FolderDirectory* folder) {
  FolderBase* directory = folder;
  FolderPtrList children;
  for (FolderBase* child = folder->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get()) children.Add(child);
  std::vector<bool> mayGo(static_cast<size_t>(children.Count_Get()), false);
  // The folders below that may go whole, as their walk knew them: sent only while they still are.
  std::vector<FileIdentity> seen(mayGo.size());
  std::vector<bool> tree(mayGo.size(), false);
  // The files the user let go with their read-only bit, which the bin takes as they are.
  std::vector<bool> readOnly(mayGo.size(), false);
  bool whole = true;
  for (int i = 0; i < children.Count_Get(); ++i) {
    FolderBase* child = children.Item_Get(i);
    if (FolderBase::IsPlainDirectoryFolder(child)) {
      Binned binned = ConfirmTree(child, nullptr, seen[i]);
      if (binned == Binned::Stopped || binned == Binned::Link) whole = false;
      mayGo[i] = binned == Binned::Whole || binned == Binned::Link;
      tree[i] = binned == Binned::Whole;
    } else if (ShouldGoOn()) {
      Progress.AddDone(1);
      Progress.FromText_Set(GetFolderFdPath(child).Ptr());
      String path;
      uint32_t attributes = 0;
      // The attributes as the file has them now: nothing stops a read-only file on its way to the bin.
      mayGo[i] = ConfirmDeleteItem(child, false, path, attributes) == OperAnswerOK;
      readOnly[i] = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    }
    // A folder holding a link never goes whole: a call that removes it for good might walk into
    // the link. The link goes alone, as an entry.
    if (FolderBase::IsLink(child)) whole = false;
    if (!ShouldGoOn()) {
      // Stopped: nothing of this tree goes, what was asked about included.
      children.Count_Set(0);
      folder->ReleaseChildren();
      return Binned::Stopped;
    }
    whole = whole && mayGo[i];
  }
  Progress.AddDone(1);
  if (!whole) {
    // Nothing goes through a folder that is another one since it was walked: its items now are
    // another folder's.
    for (int i = 0; i < children.Count_Get() && ShouldGoOn() && ChainStands(); ++i) {
      if (!mayGo[i]) continue;
      FolderBase* child = children.Item_Get(i);
      SendToBin(child, FolderBase::IsPlainDirectoryFolder(child), readOnly[i], tree[i] ? &seen[i] : nullptr);
    }
    if (ShouldGoOn()) KeepFolder(directory);
  }
  children.Count_Set(0);
  folder->ReleaseChildren();
  return whole ? Binned::Whole : Binned::Partly;
}

uint32_t OperTaskDelete::SendToBin(FolderBase* item, bool directory, bool readOnlyLetGo, const FileIdentity* seen) {
  // A folder sent whole takes its whole tree along: it must still be the folder whose tree was
  // asked about, checked as the last step of its way.
  ChainLink self(seen ? &_chain : nullptr, item, seen ? *seen : FileIdentity());
  return RemoveItem(item, GetFolderFdPath(item), directory, true, readOnlyLetGo);
}

void OperTaskDelete::KeepFolder(FolderBase* directory) {
  String path = GetFolderFdPath(directory);
  for (;;) {
    // Only an empty folder goes: the bin must not take what the user kept along with it, nor a
    // link swapped in for it or for a folder above it.
    bool stands = ChainStands();
    if (stands && IsEmptyDirectory(path.Ptr())) {
      SendToBin(directory, true);
      return;
    }
    Progress.FromText_Set(path.Ptr());
    Result why = WayRefusal;
    uint32_t answer = AskCannotDeleteDirectory(path.Ptr(), stands ? nullptr : &why);
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) Cancel();
    return;
  }
}

bool OperTaskDelete::WayDownStands() const {
  // The walk to the bin and the permanent walk after its question check before every removal;
  // the direct walk checks after a question only, the one pause it makes: a check per folder
  // entered there would cost a lookup per folder of the chain for every file.
  return _chain.StandsSince(QuestionsAsked_Get(), WayRefusal, Request.ToRecycleBin || _recounting);
}

bool OperTaskDelete::ChainStands() const { return _chain.Stands(WayRefusal); }

void OperTaskDelete::CountDone() {
  if (!_recounting) Progress.AddDone(1);
}

uint32_t OperTaskDelete::RemoveForGood(FolderBase* item, const String& path, bool directory, bool readOnlyLetGo) {
  if (!directory || !FolderBase::IsPlainDirectoryFolder(item))
    return OperTask::RemoveForGood(item, path, directory, readOnlyLetGo);
  for (;;) {
    if (WayDownStands()) {
      // The permanent walk, which never enters a link. The tree's files were asked about on the
      // way to the bin; those answers stand, and the items were counted then.
      bool toBin = Request.ToRecycleBin, readOnlyAll = Request.ReadOnlyDeleteAll,
           systemHiddenAll = Request.SystemHiddenDeleteAll, recounting = _recounting;
      Request.ToRecycleBin = false;
      Request.ReadOnlyDeleteAll = true;
      Request.SystemHiddenDeleteAll = true;
      _recounting = true;
      DeleteTree(item);
      Request.ToRecycleBin = toBin;
      Request.ReadOnlyDeleteAll = readOnlyAll;
      Request.SystemHiddenDeleteAll = systemHiddenAll;
      _recounting = recounting;
      if (!ShouldGoOn()) return OperAnswerCancel;
      // The walk asked about whatever stayed, the item itself included where its way down broke;
      // a path whose way broke says nothing of the item, nor does a case twin the path reaches.
      return WayDownStands() && !IsListedAsNamed(path.Ptr()) ? OperAnswerOK : OperAnswerSkip;
    }
    // A folder on the way down is another one since the question was open or during the walk:
    // the item's path leads into that one, and nothing more goes by it.
    Progress.FromText_Set(path.Ptr());
    Result why = WayRefusal;
    uint32_t answer = AskCannotDeleteDirectory(path.Ptr(), &why);
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) {
      Cancel();
      return OperAnswerCancel;
    }
    return OperAnswerSkip;
  }
}
