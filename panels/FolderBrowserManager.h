#pragma once
// The registry of folder browser panels: which one is active, which one is shown on each side,
// the panel on the other side of the active one (the default target of copy and move), and when
// the folder of the active panel changes, by navigation or by another panel becoming active.
//
// The panel itself is only declared here, so the application can make the registry without the
// list toolkit's headers; users of the panels include panels/FolderBrowser.h.
#include "controls/CtrlsManagerBase.h"

class FolderBrowser;

class FolderBrowserManager : public SideCtrlsManager<FolderBrowser, FolderBrowserManager> {
public:
  FolderBrowserManager();
  ~FolderBrowserManager() override;

  // Raised at once when the active panel's folder is another object than the one last seen.
  MultiDelegate<EventArgs> ActiveFolderChanged;

  // Compares the active panel's folder with the one last seen, raises ActiveFolderChanged when
  // they differ and remembers the folder.
  void CheckFolderChanged();

protected:
  void RaiseActiveChanged(FolderBrowser* old, FolderBrowser* now) override;
  // Every update checks the folder, also when the active panel stays.
  void OnUpdate() override;

private:
  void OnActiveFolderChanged(Object*& sender, EventArgs& args);

  ObjectId _lastFolder;
};
