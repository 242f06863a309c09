#pragma once
// My Computer: a shell folder whose refresh also keeps the ordered list of the drives that exist
// now (the drives bar and typed paths find drives through it). The same drive objects survive
// refreshes; a drive the shell stops listing leaves the list at the next refresh.
#include "folders/FolderDrive.h"
#include "folders/FolderShell.h"
#include "foundation/AutoPtrList.h"

class FolderMyComp : public virtual FolderShellDir {
public:
  FolderMyComp();

  FolderBase* CreateInstance() override;
  // The shell refresh, then SyncDrives.
  void DoRefresh(bool force) override;
  // A pinned My Computer keeps its shell watch when its last handle closes.
  void OnClose() override;

  // Opens the folder for good: its shell watch runs as long as it lives.
  void PinOpen();
  // Brings the drive list in step with the children: the existing drives in child order.
  void SyncDrives();
  // The first listed drive of that letter (a to z compared upper-cased), or null.
  FolderDrive* DriveByLetter(wchar_t letter) const;

  const AutoPtrList<FolderDrive>& Drives_Get() const { return _drives; }
  bool Pinned_Get() const { return _pinned; }

private:
  AutoPtrList<FolderDrive> _drives;  // one reference per drive
  bool _pinned = false;
};
