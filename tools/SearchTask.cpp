#include "tools/SearchTask.h"

#include "config/sections/GuiConfig.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderExactLookup.h"
#include "folders/FolderTree.h"
#include "folders/ftp/FolderFtpFd.h"
#include "tools/SearchRun.h"

SearchTask::SearchTask() {
  ItemFound.Sender_Set(this);
  FolderEntered.Sender_Set(this);
  Finished.Sender_Set(this);
}

SearchTask::~SearchTask() { DisposeOnce(); }

void SearchTask::Dispose() {
  Stop();
  _run.Release();
}

void SearchTask::Start(const SearchOptions& options) {
  Stop();
  bool showHidden = true;
  bool showSystem = true;
  if (GuiConfig* config = GuiConfig::Instance()) {
    showHidden = config->FileView->ShowHidFiles->Value_Get();
    showSystem = config->FileView->ShowSysFiles->Value_Get();
  }
  _run.Attach(new SearchRun(this, options, showHidden, showSystem, WorkerHook));
  // The worker's reference: it comes back to this thread with the run's finished post.
  _run->AddRef();
  if (!_thread->Start(_run.Get())) {
    _run->Done = true;
    _run->ReleaseRef();
    Finished.Invoke();
  }
}

void SearchTask::Stop() {
  if (_run.IsNull()) return;
  _run->StopFlag = true;
  _thread->Stop();
}

bool SearchTask::IsRunning() const { return !_run.IsNull() && !_run->Done.load(); }

FolderPtr SearchTask::ResolveHit(FolderDesktop* desktop, const FolderPathArgs& hit) {
  const FolderPath& path = hit.Path;
  int count = path.Count_Get();
  FolderPtr found;
  if (!desktop || count == 0) return found;
  // The steps the tree holds already are taken as they are; an FTP folder knows only what it
  // listed, so a step below one is made from the hit's file data. Anything else goes through the
  // exact lookup, which reaches the medium.
  FolderBase* current = desktop;
  for (int i = 1; i < count && current; ++i) {
    FolderDirectory* dir = FolderTree::AsDirectory(current);
    const FolderPathItem* step = path[i];
    FolderBase* child = dir ? dir->Children.Find(step->Name.Ptr(), step->Kind) : nullptr;
    size_t fromHit = static_cast<size_t>(count - 1 - i);
    if (!child && fromHit < hit.Infos.size())
      if (FolderFtpDir* ftp = dynamic_cast<FolderFtpDir*>(dir))
        child = ftp->ChildFromListing(hit.Infos[fromHit], (step->Kind & FolderKind::Directory) != 0);
    if (!child || !child->Exists_Get() || !child->HasKind(step->Kind)) return FindFolderExactly(desktop, path);
    current = child;
  }
  if (!current) return found;
  // A local item the tree knew may have gone since: the GUI's tree learns of it from the disk.
  current->CheckExists();
  if (current->Exists_Get()) found.Assign(current);
  return found;
}
