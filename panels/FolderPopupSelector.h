#pragma once
// A popup body in which the user ticks any number of folders in a folder tree, with a button that
// ticks every local hard drive at once, and confirms with OK (the popup ends with 1) or Cancel (2).
// The tree keeps its nodes and ticks between showings, so the last choice is offered again.
#include "controls/Button.h"
#include "controls/GuiCtrl.h"
#include "controls/StockButtons.h"
#include "folders/FolderPtr.h"
#include "foundation/Holder.h"
#include "panels/FolderExplorer.h"

class FolderDrive;

class FolderPopupSelector : public GuiCtrl {
public:
  enum { ResultOk = 1, ResultCancel = 2 };

  FolderPopupSelector();
  ~FolderPopupSelector() override;

  void OnCreate() override;
  void OnLayout() override;

  // Ticks exactly the fixed drives: every other tick goes, deeper ones included. The Desktop and
  // My Computer are opened on the way, which brings the drives into the tree.
  void TickLocalDrives();
  // The folders of the ticked nodes that are containers, in display order, parents first.
  void TickedFolders_Get(FolderPtrList& out);

  FolderExplorer& Explorer_Get() { return *_tree; }
  Button& DrivesButton_Get() { return *_drives; }
  ButtonOK& OkButton_Get() { return *_ok; }
  ButtonCancel& CancelButton_Get() { return *_cancel; }

  // The type of a drive (as GetDriveTypeW gives it); tests put their own drives here.
  static UINT (*DriveType)(FolderDrive* drive);

private:
  void OnDrivesClick(Object*& sender, EventArgs& args);
  void OnOkClick(Object*& sender, EventArgs& args);
  void OnCancelClick(Object*& sender, EventArgs& args);
  void Paint(DC& dc, const RECT& update) override;

  Holder<FolderExplorer> _tree;
  Holder<Button> _drives;
  Holder<ButtonOK> _ok;
  Holder<ButtonCancel> _cancel;
};
