// Transfers of folders between the GUI thread's tree and a worker's, and the target check of copy
// and move.
#include "folders/FolderManager.h"

#include <vector>


#include "folders/FolderArchive.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderKind.h"
#include "folders/FolderTree.h"
#include "folders/RootFolders.h"
#include "foundation/FileIdentity.h"
#include "foundation/Path.h"
#include "foundation/Thread.h"
#include "foundation/ThreadList.h"

FolderManager::FolderManager() : _call(this) {
  _call.Bind(this, &FolderManager::OnTransferCall);
  _guiHeld.Create();
  _transferDone.Create();
  _guiReleased.Create();
}

FolderManager::~FolderManager() { _call.CancelPost(); }

void FolderManager::OnTransferCall(Object*&, EventArgs&) {
  int expected = Requested;
  // A transfer its worker gave up on (or that was served already) holds nothing.
  if (!_state.compare_exchange_strong(expected, Held)) return;
  _guiHeld.Set();
  WaitForSingleObject(_transferDone.Handle_Get(), INFINITE);
  _guiReleased.Set();
}

bool FolderManager::WaitForGui() {
  ThreadList* threads = ThreadList::Instance();
  Thread* self = threads ? threads->CurrentThread() : nullptr;
  HANDLE held = _guiHeld.Handle_Get();
  for (;;) {
    // Stop clears the running flag, wakes the thread and posts it WM_QUIT: any of them ends the
    // wait. The message is left in the queue for the thread's own loop.
    DWORD r = MsgWaitForMultipleObjects(1, &held, FALSE, 50, QS_POSTMESSAGE);
    if (r == WAIT_OBJECT_0) return true;
    if (self && !self->IsRunning()) return false;
    MSG msg;
    if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return false;
  }
}

void FolderManager::TransferFolders(const IList<FolderBase*>& sources, FolderPtrList& result) {
  result.Count_Set(0);
  if (sources.Count_Get() == 0) return;
  if (IsMainThread()) {
    result.Assign(sources);
    return;
  }
  CriticalSectionLock lock(_transferLock);
  _guiHeld.Reset();
  _transferDone.Reset();
  _guiReleased.Reset();
  _state = Requested;
  bool held = _call.Post() && WaitForGui();
  if (!held) {
    int expected = Requested;
    // The GUI thread may have taken the call just now: then it waits for TransferDone.
    if (!_state.compare_exchange_strong(expected, Abandoned)) {
      _transferDone.Set();
      WaitForSingleObject(_guiReleased.Handle_Get(), INFINITE);
    }
    _state = Abandoned;
    return;
  }
  // The GUI thread runs nothing else until TransferDone: its items may be read here.
  RootFolders* roots = RootFolders::Instance();
  FolderRoot* workerRoot = RootFolders::ThreadRoot_Get();
  FolderRoot* guiRoot = roots && MainThread.Get() ? roots->RootOf(MainThread->Id()) : nullptr;
  if (workerRoot && guiRoot) {
    for (int i = 0; i < sources.Count_Get(); ++i) {
      FolderBase* copy = MapFolder(sources.Item_Get(i), guiRoot, workerRoot);
      if (copy) result.Add(copy);
    }
  }
  _state = Idle;
  _transferDone.Set();
  WaitForSingleObject(_guiReleased.Handle_Get(), INFINITE);
}

void FolderManager::TransferFolder(const FolderPtr& source, FolderPtr& result) {
  result.Assign(nullptr);
  if (source.IsEmpty()) return;
  FolderPtrList sources, copies;
  sources.Add(source.Folder_Get());
  TransferFolders(sources, copies);
  if (copies.Count_Get() == 1) result.Assign(copies[0].Folder_Get());
}

FolderBase* FolderManager::MapFolder(FolderBase* item, FolderRoot* guiRoot, FolderRoot* workerRoot) {
  if (!item) return nullptr;
  // The ancestors below the GUI root, then their copies made top first: a loop, as the item may
  // lie as deep as an archive's entry paths.
  std::vector<FolderBase*> chain;
  FolderTree::Chain(item, [guiRoot](FolderBase* current) { return current == guiRoot; }, chain);
  if (!chain.empty() && chain.back()->Parent_Get() != guiRoot) return nullptr;  // not in the GUI tree
  FolderBase* mapped = workerRoot;
  for (size_t k = chain.size(); k-- > 0;) {
    FolderDirectory* mappedParent = dynamic_cast<FolderDirectory*>(mapped);
    if (!mappedParent) return nullptr;
    FolderPtr copy;
    chain[k]->Clone(copy);
    mappedParent->Children.Add(copy.Folder_Get());
    mapped = copy.Folder_Get();  // the parent's list holds it
  }
  return mapped;
}

bool FolderManager::IsOutside(const String& target, const Strings& sources) {
  if (target.IsEmpty() || sources.Count_Get() == 0) return false;
  int tl = target.Length_Get();
  for (int i = 0; i < sources.Count_Get(); ++i) {
    const String& s = sources[i];
    int sl = s.Length_Get();
    if (target.Equals(s.Ptr())) return false;
    if (tl >= sl && sl > 0 && wcsncmp(target.Ptr(), s.Ptr(), static_cast<size_t>(sl)) == 0) return false;
    String parent;
    GetParentDir(parent, s.Ptr());
    if (!parent.IsEmpty() && target.Equals(parent.Ptr())) return false;
  }
  return true;
}

bool FolderManager::IsValidTarget(FolderDirectory* target, const IList<FolderBase*>& sources) {
  if (!IsMainThread() || !target || sources.Count_Get() == 0) return false;
  if (!dynamic_cast<FolderDirFd*>(target) || FolderBase::IsArcItem(target)) return false;
  Strings captions, paths;
  for (int i = 0; i < sources.Count_Get(); ++i) {
    FolderBase* source = sources.Item_Get(i);
    if (!dynamic_cast<FolderFd*>(source)) continue;
    String caption = FolderBase::DisplayPath_Get(source);
    if (!caption.IsEmpty()) captions.Add(caption.Ptr());
    String path = FolderFd::FilePath_Get(source);
    if (!path.IsEmpty()) paths.Add(path.Ptr());
  }
  if (!IsOutside(FolderBase::DisplayPath_Get(target), captions)) return false;
  // Only a local target has a file-system path to compare: an FTP folder's is relative to its
  // site, empty for the site itself, and says nothing about where the sources lie. Its captions
  // path above places it.
  if (!(target->Kind_Get() & FolderKind::Local)) return true;
  if (!IsOutside(FolderFd::FilePath_Get(target), paths)) return false;
  // The texts miss other spellings of the same places (another drive letter, other letter case,
  // a link): local items are compared by their identities on disk as well.
  Strings localPaths;
  for (int i = 0; i < sources.Count_Get(); ++i) {
    FolderBase* source = sources.Item_Get(i);
    if (!dynamic_cast<FolderFd*>(source) || !(source->Kind_Get() & FolderKind::Local)) continue;
    String path = FolderFd::FilePath_Get(source);
    if (!path.IsEmpty()) localPaths.Add(path.Ptr());
  }
  return IsOutsideOnDisk(FolderFd::FilePath_Get(target), localPaths);
}

bool FolderManager::IsOutsideOnDisk(const String& target, const Strings& sources) {
  if (target.IsEmpty() || sources.Count_Get() == 0) return true;
  std::vector<FileIdentity> items, folders;
  for (int i = 0; i < sources.Count_Get(); ++i) {
    items.push_back(FileIdentity::Of(sources[i].Ptr()));
    String parent;
    if (GetParentDir(parent, sources[i].Ptr())) folders.push_back(FileIdentity::Of(parent.Ptr()));
  }
  FileIdentity own = FileIdentity::Of(target.Ptr());
  for (const FileIdentity& folder : folders)
    if (own.SameAs(folder)) return false;
  // The target and each folder its path passes through: none may be a source.
  String step = target;
  for (;;) {
    FileIdentity here = FileIdentity::Of(step.Ptr());
    for (const FileIdentity& item : items)
      if (here.SameAs(item)) return false;
    String up;
    if (!GetParentDir(up, step.Ptr()) || up.IsEmpty()) break;
    step = up;
  }
  return true;
}

bool FolderManager::IsValidTargetForTexts(FolderDirectory* target, const Strings& texts) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  if (!desktop) return false;
  FolderPtrList items;
  desktop->FoldersFromTexts(texts, items);
  return IsValidTarget(target, items);
}
