/*
 * Keeps a list of the existing drives among its children, in child order, brought up to date after
 * each refresh and searched by letter. Once pinned open, it ignores closing.
 */
#include "folders/FolderMyComp.h"

FolderMyComp::FolderMyComp() {
  Kind_Add(FolderKind::MyComp);
  KeepChildren_Set(true);
}

FolderBase* FolderMyComp::CreateInstance() { return new FolderMyComp(); }

void FolderMyComp::DoRefresh(bool force) {
  FolderShellDir::DoRefresh(force);
  SyncDrives();
}

void FolderMyComp::OnClose() {
  if (!_pinned) FolderShellDir::OnClose();
}

void FolderMyComp::PinOpen() {
  if (_pinned) return;
  _pinned = true;
  OnOpen();
}

void FolderMyComp::SyncDrives() {
  int i = 0;
  for (FolderBase* child = Children.First_Get(); child; child = child->Next_Get()) {
    FolderDrive* drive = dynamic_cast<FolderDrive*>(child);
    if (!drive || !drive->Exists_Get()) continue;
    // With C, D, E in _drives and children C, E, F: E moves up to 1, F is inserted at 2, and D,
    // pushed to the end, is cut off after the loop.
    int at = -1;
    for (int k = i; k < _drives.Count_Get(); ++k)
      if (_drives[k] == drive) {
        at = k;
        break;
      }
    if (at > i) _drives.Move(i, at);
    else if (at < 0) _drives.InsertAt(i, drive);
    ++i;
  }
  while (_drives.Count_Get() > i) _drives.RemoveAt(_drives.Count_Get() - 1);
}

FolderDrive* FolderMyComp::DriveByLetter(wchar_t letter) const {
  // Only a to z are folded; the drive's Letter is compared as stored.
  wchar_t upper = (letter >= L'a' && letter <= L'z') ? static_cast<wchar_t>(letter - L'a' + L'A') : letter;
  for (int i = 0; i < _drives.Count_Get(); ++i)
    if (_drives[i]->Info_Get().Letter == upper) return _drives[i];
  return nullptr;
}
