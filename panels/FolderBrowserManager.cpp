/*
 * Notices when the active panel's folder becomes another object and raises ActiveFolderChanged.
 * CheckFolderChanged is reached from the update pass, from the active panel's own FolderChanged
 * and from a switch of panels, which also moves that subscription from the old panel to the new.
 * While the registry exists, the history commands also get their active panel through it.
 */
#include "panels/FolderBrowserManager.h"

#include "folders/FolderDirectory.h"
#include "panels/FolderBrowser.h"

namespace {

IFolderBrowserHistory* ActiveHistory() {
  FolderBrowserManager* registry = FolderBrowserManager::Instance();
  return registry ? registry->Active_Get() : nullptr;
}

}  // namespace

FolderBrowserManager::FolderBrowserManager() { FolderBrowserHistory::Active = ActiveHistory; }

FolderBrowserManager::~FolderBrowserManager() {
  if (FolderBrowserHistory::Active == ActiveHistory) FolderBrowserHistory::Active = nullptr;
  if (FolderBrowser* active = Active_Get()) active->FolderChanged.Listeners.Unbind(this);
}

void FolderBrowserManager::CheckFolderChanged() {
  FolderBrowser* active = Active_Get();
  FolderDirectory* folder = active ? active->CurrentFolder_Get() : nullptr;
  IndexedObject* last = ObjectIndex::Find(_lastFolder);
  IndexedObject* now = folder;
  if (now == last) return;
  // Stored before the event goes out, so a handler that ends up here again finds no difference and
  // raises nothing.
  _lastFolder = folder ? folder->ObjectId_Get() : ObjectId();
  if (ActiveFolderChanged.HasHandlers()) ActiveFolderChanged.Invoke();
}

void FolderBrowserManager::RaiseActiveChanged(FolderBrowser* old, FolderBrowser* now) {
  if (old) old->FolderChanged.Listeners.Unbind(this);
  if (now) now->FolderChanged.Listeners.Bind(this, &FolderBrowserManager::OnActiveFolderChanged);
  CheckFolderChanged();
  SideCtrlsManager::RaiseActiveChanged(old, now);
}

void FolderBrowserManager::OnUpdate() {
  CheckFolderChanged();
  UpdateActive();
}

void FolderBrowserManager::OnActiveFolderChanged(Object*&, EventArgs&) { CheckFolderChanged(); }
