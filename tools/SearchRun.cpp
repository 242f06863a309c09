// The worker side of a search. The walk is a loop over the folder tree rather than a recursion,
// so an archive whose entries nest tens of thousands of folders deep ends like any other tree; a
// link is entered like any folder unless it leads to a folder on its own way up (the start
// folder, one above it or one the walk came through), which would walk the same files again and
// again.
#include "tools/SearchRun.h"

#include <windows.h>

#include <vector>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderExactLookup.h"
#include "folders/FolderFile.h"
#include "folders/FolderManager.h"
#include "folders/FolderTree.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FolderFtpFd.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/FileIdentity.h"
#include "foundation/Path.h"

namespace {

// How long one delivery hands hits to the GUI before it lets other messages in.
constexpr ULONGLONG HitSliceMs = 30;
// How many hits leave the queue under one hold of the lock.
constexpr size_t HitBatch = 256;
// The shortest time between two folders reported to the GUI: nobody reads faster, and the path
// and text of a folder cost its depth.
constexpr ULONGLONG FolderReportMs = 50;
// The pause between two looks at an FTP session that another job holds.
constexpr DWORD BusyPollMs = 20;

// The text the progress strip shows for a folder.
String FolderText(FolderBase* dir) {
  if (dynamic_cast<FolderFd*>(dir)) return FolderFd::FilePath_Get(dir);
  return FolderBase::DisplayPath_Get(dir);
}

bool ReadIdentity(FolderBase* item, FileIdentity& identity) {
  String path = FolderFd::FilePath_Get(item);
  if (path.IsEmpty()) return false;
  // A drive's path is its letter and colon, which alone names the drive's current folder.
  if (IsRootOfDrive(path.Ptr())) AppendBackslash(path);
  Result ignored;
  return identity.Read(ignored, path.Ptr());
}

}  // namespace

SearchRun::SearchRun(SearchTask* task, const SearchOptions& options, bool showHidden, bool showSystem,
                     std::function<void(FolderBase*)> hook)
    : _options(options),
      _showHidden(showHidden),
      _showSystem(showSystem),
      _hook(std::move(hook)),
      _hitsMessenger(this),
      _folderMessenger(this),
      _finishedMessenger(this) {
  _task.Assign(task);
  // A start folder that no longer resolves is dropped, never searched through a stand-in.
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  for (int i = 0; i < _options.StartFolders.Count_Get(); ++i) {
    FolderPtr start = FindFolderExactly(desktop, _options.StartFolders[i]);
    if (!start.IsEmpty()) _starts.Add(start.Folder_Get());
  }
  _hitsMessenger.Bind(this, &SearchRun::OnHitsPosted);
  _folderMessenger.Bind(this, &SearchRun::OnFolderPosted);
  _finishedMessenger.Bind(this, &SearchRun::OnFinishedPosted);
}

SearchRun::~SearchRun() {
  _hitsMessenger.CancelPost();
  _folderMessenger.CancelPost();
  _finishedMessenger.CancelPost();
}

void SearchRun::Run() {
  {
    // The worker's own copies of the start folders (an FTP folder knows only what its tree
    // listed: the GUI's tree has the site and the folders the user went through).
    FolderPtrList starts;
    if (FolderManager* folders = FolderManager::Instance()) folders->TransferFolders(_starts, starts);
    for (int i = 0; i < starts.Count_Get() && !Stopped(); ++i)
      if (FolderDirectory* dir = FolderTree::AsDirectory(starts.Item_Get(i))) Walk(dir);
  }
  Done = true;
  // The worker's reference goes back with this post and is released on the GUI thread. Without a
  // GUI thread to take it (the program is ending) the run is left to the process's end.
  _finishedMessenger.Post();
}

void SearchRun::Enter(FolderDirectory* dir) {
  CurrentFolder_Set(dir);
  // The entries of an archive are listed all at once with the archive; a folder among them would
  // only look at the archive's file again, once per folder.
  if (FolderBase::IsArcItem(dir) && !FolderBase::IsArchive(dir)) return;
  dir->Refresh(false);
  FolderFtpDir* ftp = dynamic_cast<FolderFtpDir*>(dir);
  if (!ftp) return;
  while (!dir->ListingOk_Get() && !Stopped()) {
    FolderFtpSite* site = ftp->Site_Get();
    FtpConnection* connection = site ? site->Connection_Ptr() : nullptr;
    if (!connection || !connection->SessionBusy_Get()) return;
    while (connection->SessionBusy_Get() && !Stopped()) Sleep(BusyPollMs);
    if (!Stopped()) dir->Refresh(true);
  }
}

bool SearchRun::LeadsToOwnPath(FolderBase* link) const {
  FileIdentity target;
  // A link that leads nowhere has nothing to list.
  if (!ReadIdentity(link, target)) return true;
  for (FolderBase* step = link->Parent_Get(); step; step = step->Parent_Get()) {
    FileIdentity identity;
    if (ReadIdentity(step, identity) && identity.SameAs(target)) return true;
  }
  return false;
}

bool SearchRun::IsShown(FolderBase* item) const {
  if (_showHidden && _showSystem) return true;
  if (!FolderBase::IsFile(item)) return true;
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(item);
  if (!file) return true;
  DWORD attributes = file->Info_Get().Attributes;
  if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !_showSystem) return false;
  if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !_showHidden) return false;
  return true;
}

void SearchRun::Walk(FolderDirectory* root) {
  Enter(root);
  // A start folder inside an archive lists the archive.
  if (FolderBase::IsArcItem(root)) root->Refresh(false);
  FolderBase* item = root->Children.First_Get();
  while (item && !Stopped()) {
    if (_folderBehind && FolderReportDue()) CurrentFolder_Set(item->Parent_Get());
    if (_hook) _hook(item);
    if (IsShown(item) && _options.Matches(item, &StopFlag)) QueueHit(item);
    if (Stopped()) break;

    if (_options.SearchSubfolders && item->Exists_Get() && FolderBase::IsPlainDirectoryFolder(item) &&
        !(FolderBase::IsLink(item) && LeadsToOwnPath(item))) {
      FolderDirectory* dir = FolderTree::AsDirectory(item);
      if (dir) {
        Enter(dir);
        if (FolderBase* first = dir->Children.First_Get()) {
          item = first;
          continue;
        }
        dir->ReleaseChildren();
      }
    }
    // On to the next sibling, leaving every directory whose children are done: a finished
    // directory keeps no child objects.
    for (;;) {
      if (FolderBase* next = item->Next_Get()) {
        item = next;
        break;
      }
      FolderDirectory* parent = item->Parent_Get();
      if (!parent || parent == root) {
        item = nullptr;
        break;
      }
      item = parent;
      parent->ReleaseChildren();
    }
  }
  // A stopped walk leaves the directories on its way as they are: each goes with its parent.
  root->ReleaseChildren();
}

void SearchRun::QueueHit(FolderBase* item) {
  FolderPathArgs hit;
  item->Path_Get(hit.Path);
  // The file data of the hit, and for an FTP item that of each step up to its site: the GUI's
  // tree may never have listed those folders.
  bool remote = dynamic_cast<FolderFtpFd*>(item) != nullptr;
  for (FolderBase* step = item; step; step = remote ? step->Parent_Get() : nullptr) {
    FolderFd* fd = dynamic_cast<FolderFd*>(step);
    if (!fd) break;
    hit.Infos.push_back(fd->Info_Get());
  }
  {
    CriticalSectionLock lock(_lock);
    _hits.push_back(std::move(hit));
  }
  _hitsMessenger.Post();
}

void SearchRun::CurrentFolder_Set(FolderDirectory* dir) {
  // While the GUI has not taken the last folder, or took it only a moment ago, a new one is only
  // noted: its path and text cost its depth, and archives nest folders tens of thousands deep.
  // The walk reports the folder it is in once the time has come.
  if (!FolderReportDue()) {
    _folderBehind = true;
    return;
  }
  _folderBehind = false;
  _folderReported = GetTickCount64();
  FolderPathArgs folder;
  dir->Path_Get(folder.Path);
  folder.Text = FolderText(dir);
  {
    CriticalSectionLock lock(_lock);
    _folder.Path = std::move(folder.Path);
    _folder.Text = std::move(folder.Text);
  }
  _folderMessenger.Post();
}

bool SearchRun::FolderReportDue() const {
  return !_folderMessenger.IsPending() && (_folderReported == 0 || GetTickCount64() - _folderReported >= FolderReportMs);
}

SearchTask* SearchRun::Task_Get() const {
  SearchTask* task = ObjectIndex::Find<SearchTask>(_task);
  return task && task->IsCurrent(this) ? task : nullptr;
}

void SearchRun::OnHitsPosted(Object*&, EventArgs&) {
  ULONGLONG start = GetTickCount64();
  std::vector<FolderPathArgs> batch;
  for (;;) {
    batch.clear();
    bool more;
    {
      CriticalSectionLock lock(_lock);
      while (!_hits.empty() && batch.size() < HitBatch) {
        batch.push_back(std::move(_hits.front()));
        _hits.pop_front();
      }
      more = !_hits.empty();
    }
    // A handler may stop the search, start another one or drop the task: each hit asks again
    // whether this run is still the task's current one.
    RefPtr<SearchRun> keep(this);
    for (FolderPathArgs& hit : batch) {
      SearchTask* task = Task_Get();
      if (!task) {
        // A run the task no longer follows: what it found is of no use to anybody.
        CriticalSectionLock lock(_lock);
        _hits.clear();
        return;
      }
      if (task->ItemFound.HasHandlers()) task->ItemFound.Invoke(hit);
    }
    if (!more) return;
    // The rest waits for the next delivery, so the window stays responsive under a flood.
    if (GetTickCount64() - start >= HitSliceMs) {
      _hitsMessenger.Post();
      return;
    }
  }
}

void SearchRun::OnFolderPosted(Object*&, EventArgs&) {
  SearchTask* task = Task_Get();
  if (!task || !task->FolderEntered.HasHandlers()) return;
  FolderPathArgs folder;
  {
    CriticalSectionLock lock(_lock);
    folder.Path = _folder.Path;
    folder.Text = _folder.Text;
  }
  RefPtr<SearchRun> keep(this);
  task->FolderEntered.Invoke(folder);
}

void SearchRun::OnFinishedPosted(Object*&, EventArgs&) {
  // Hits queued before the end come first.
  Object* sender = this;
  EventArgs none;
  OnHitsPosted(sender, none);
  bool pending;
  {
    CriticalSectionLock lock(_lock);
    pending = !_hits.empty();
  }
  // A slice ran out before the last hit: the end waits for the next delivery, and the worker's
  // reference stays with the run meanwhile.
  if (pending && Task_Get()) {
    _finishedMessenger.Post();
    return;
  }
  // The worker's reference, handed back; released when this call ends.
  RefPtr<SearchRun> worker;
  worker.Attach(this);
  if (SearchTask* task = Task_Get()) task->Finished.Invoke();
}
