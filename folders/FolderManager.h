#pragma once
// FolderManager hands folders of the GUI thread's tree to worker threads: a worker gets its own
// copies of the items (and of their ancestors) in its own tree, made while the GUI thread is held
// still inside a posted call. It also tells whether a directory may receive items (copy or move).
//
// Neither side can hang the other: a worker waiting for the GUI thread gives up when its own
// thread is asked to stop, and a transfer given up on is never waited for by the GUI thread.
#include <atomic>
#include <cstdint>

#include "folders/FolderPtr.h"
#include "foundation/CriticalSection.h"
#include "foundation/Event.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/Strings.h"

class FolderBase;
class FolderDirectory;
class FolderRoot;

class FolderManager : public ObjectSingleton<FolderManager> {
public:
  // Created on the GUI thread.
  FolderManager();
  ~FolderManager() override;

  // Handles on the calling thread's own copies of items of the GUI tree: on the GUI thread the
  // items themselves. Empty when the worker's thread was asked to stop meanwhile.
  void TransferFolders(const IList<FolderBase*>& sources, FolderPtrList& result);
  // The same for one item; the result is set only when exactly one copy resulted.
  void TransferFolder(const FolderPtr& source, FolderPtr& result);

  // Whether target may receive the sources: on the GUI thread, a file-system style directory that
  // is not inside an archive, and not a source, below a source or the folder a source is in, by
  // captions paths and, for a local target, by file-system paths and identity on disk (other
  // letters, letter case, links).
  bool IsValidTarget(FolderDirectory* target, const IList<FolderBase*>& sources);
  // The same with sources given as path texts (dropped file names), resolved on the calling
  // thread's Desktop; texts that resolve to nothing are skipped.
  bool IsValidTargetForTexts(FolderDirectory* target, const Strings& texts);

  // The GUI side of a transfer: holds the GUI thread until the worker is done.
  void OnTransferCall(Object*& sender, EventArgs& args);

  // The change counter: advanced by each refresh the user asks for (and by the refresh when the
  // program is activated) before the followers refresh. An archive listed under an older value
  // reads its file again even when the file's time did not change. Read on any thread.
  uint64_t Generation_Get() const { return _generation.load(std::memory_order_acquire); }
  void AdvanceGeneration() { _generation.fetch_add(1, std::memory_order_acq_rel); }

  // The outside test of IsValidTarget.
  static bool IsOutside(const String& target, const Strings& sources);
  // The same test on local paths by the identities of the items on disk: false when the target
  // is the folder a source is in, or the target or a folder on its path is a source.
  static bool IsOutsideOnDisk(const String& target, const Strings& sources);
  // The copy of item in the tree of workerRoot, made with all its ancestors below the root;
  // null for an item outside the GUI tree.
  static FolderBase* MapFolder(FolderBase* item, FolderRoot* guiRoot, FolderRoot* workerRoot);

private:
  enum TransferState { Idle, Requested, Held, Abandoned };

  // Waits for GuiHeld; false when the calling thread was asked to stop first.
  bool WaitForGui();

  Messenger _call;
  CriticalSection _transferLock;  // one transfer at a time
  Event _guiHeld;
  Event _transferDone;
  // Set by the GUI thread once it has left a hold: the next transfer resets the events only then,
  // or a done signal the GUI had not yet waited for would be lost and the GUI held for ever.
  Event _guiReleased;
  std::atomic<int> _state{Idle};
  std::atomic<uint64_t> _generation{1};
};
