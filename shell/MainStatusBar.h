#pragma once
// The main window's status bar: the drive panel (the free space of the active panel's drive) and
// the selection panel, which stretches to the right edge (counts and sizes of the active list's
// files and folders, all and selected). Every trigger only posts the update; one pass over the
// active list runs per burst, and a panel's text goes to the window only when it changed.
#include "controls/StatusBar.h"
#include "foundation/Messenger.h"
#include "panels/FolderBrowsable.h"

class FolderBase;
class IFolderSelectable;

class MainStatusBar : public StatusBar, public FolderBrowsable {
public:
  MainStatusBar();
  ~MainStatusBar() override;

  Panel* DrivePanel_Get() const { return _drive; }
  Panel* SelectionPanel_Get() const { return _selection; }

  // Posts the update; nothing more while one is pending.
  void RequestUpdate();
  // The update: both panels' texts from the active panel and list now.
  void UpdateText();
  // Passes over a list the updates made, for checks.
  int Passes_Get() const { return _passes; }

  // The drive panel's text for a folder: its drive's name, free bytes and size; empty without a
  // drive or when its space cannot be read.
  static String DriveText(FolderBase* folder);
  // The selection panel's text for a list: its files and folders, all and selected, with the
  // files' sizes; the parent row is not counted.
  static String SelectionText(IFolderSelectable* list);

  void OnCreate() override;
  // The Refresh command: the free space may have changed.
  void OnActivated(bool forced) override;

protected:
  void Dispose() override;

private:
  void OnUpdateMessenger(Object*& sender, EventArgs& args);
  // A new active list or a new selection in it; the rows of the active list are followed too.
  void OnActiveListChanged(Object*& sender, EventArgs& args);
  void OnRowsChanged(Object*& sender, EventArgs& args);
  void FollowRowsOf(IFolderSelectable* list);
  static void SetText(Panel* panel, const String& text);

  Panel* _drive;
  Panel* _selection;
  Messenger _update;
  // The list whose rows are followed; resolved again on use.
  ObjectId _followed;
  int _passes = 0;
};
