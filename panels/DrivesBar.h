#pragma once
// The row of drive buttons at the top of a panel: one button per drive of My Computer in letter
// order, labelled with the letter and the drive's icon; the drive that holds the panel's folder is
// pressed. A click asks for the drive to be opened - or, when the panel on the other side shows a
// folder on that drive, for that folder.
#include "controls/commands/Toolbar.h"
#include "folders/FolderPtr.h"
#include "panels/DriveListCtrl.h"

class FolderDirectory;
class FolderDrive;

// What the drives bar asks of the panel it belongs to. The folder browser implements it.
class IDrivesBarOwner : public virtual IndexedObject {
public:
  virtual ~IDrivesBarOwner() = default;
  // The folder the panel shows; null when none.
  virtual FolderDirectory* CurrentFolder_Get() = 0;
  // The panel's side: 0 none, 1 left, 2 right.
  virtual uint32_t PanelSide_Get() = 0;
  // Posted whenever the panel's folder changes.
  virtual MultiMessenger& FolderChanged_Get() = 0;
  // Raises the panel's open request for a folder.
  virtual void RequestOpen(FolderBase* folder) = 0;
  // Posts the panel's deferred state update.
  virtual void PostPanelState() = 0;
};

class DrivesBar : public DriveListCtrl {
public:
  DrivesBar();
  ~DrivesBar() override;

  // The panel that shows the current drive; its folder changes post an update of the bar.
  void Attach(IDrivesBarOwner* owner);
  IDrivesBarOwner* Owner_Get() const;

  // Rebuilds the buttons.
  void OnUpdate(uint32_t flags) override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  // The height the bar's layout gives it at that width, its buttons wrapped onto rows (the drives
  // listed first), 0 before it has its window: the panel places it once at that height instead of
  // letting it shrink in a second move.
  int Height_Get(int width);
  void OnCreate() override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;

  Toolbar& Bar_Get() { return *_bar; }
  // The drive of a button; null for a button without one.
  static FolderDrive* DriveOf(ToolItem* item);
  // What a click on a drive's button does.
  void OpenDrive(FolderDrive* drive);

  // The first shown panel of a side, as the tool registry knows it; until that registry answers,
  // the bar's own panel stands for its side and the other side has none.
  static inline IDrivesBarOwner* (*SidePanel)(uint32_t side) = nullptr;

protected:
  // The drives of My Computer; tests give fixed records.
  virtual void CollectDrives(FolderPtrList& drives);

private:
  void OnOwnerFolderChanged(Object*& sender, EventArgs& args);
  void OnButtonClick(Object*& sender, ToolBarArgs& args);
  void OnToolTip(Object*& sender, ToolBarArgs& args);
  void SetIcon(ToolButton* button);

  Holder<Toolbar> _bar;
  ObjectId _owner;
  int _rowsHeight = -1;  // the toolbar's height at the width last laid out or asked for
};
