/*
 * Keeps visited folders in one list and moves Index through it. Add cuts the list after Index and
 * appends, while Back, Forward and GoTo shift Index and hand out the entry there. The Prev and
 * Next views turn positions counted outward from the current entry into list indexes. Index is -1
 * while the list is empty.
 */
#include "panels/DirHistory.h"

#include "folders/FolderDirectory.h"

void DirHistory::Add(FolderBase* folder) {
  if (!folder) return;
  if (Index >= 0 && Items[Index]->Folder.Folder_Get() == folder) return;
  if (Index >= 0)
    while (Items.Count_Get() > Index + 1) Items.RemoveAt(Items.Count_Get() - 1);
  // The list now ends at Index, so the new entry lands at Index + 1 and the increment makes it
  // current.
  Items.InsertNew(Items.Count_Get())->Folder.Assign(folder);
  ++Index;
  if (Index > 0) Trim();
}

FolderDirectory* DirHistory::Back() {
  if (Index <= 0) return nullptr;
  --Index;
  return Current();
}

FolderDirectory* DirHistory::Forward() {
  if (Index >= Items.Count_Get() - 1) return nullptr;
  ++Index;
  Trim();
  return Current();
}

FolderDirectory* DirHistory::GoTo(int position) {
  if (position < 0 || position >= Items.Count_Get()) return nullptr;
  Index = position;
  Trim();
  return Current();
}

void DirHistory::Trim() {
  // Removing entry 0 moves the rest down, so Index drops too and the same folder stays current.
  // With Capacity 64, the 66th entry added makes Index 65, and one removal brings it back to 64.
  while (Prev.Count_Get() > Capacity) {
    Items.RemoveAt(0);
    --Index;
  }
}

FolderDirectory* DirHistory::Current() {
  if (Index < 0 || Index >= Items.Count_Get()) return nullptr;
  return dynamic_cast<FolderDirectory*>(Items[Index]->Folder.Folder_Get());
}

int DirHistory::PrevItems::Count_Get() { return _owner->Index > 0 ? _owner->Index : 0; }

FolderDirectory* DirHistory::PrevItems::Folder_Get(int position) {
  // With Index 3, position 0 gives entry 2 and position 2 gives entry 0; position 3 gives -1,
  // hence null.
  int index = _owner->Index - position - 1;
  if (position < 0 || index < 0) return nullptr;
  return dynamic_cast<FolderDirectory*>(_owner->Entry_Get(index));
}

FolderDirectory* DirHistory::PrevItems::GoTo(int position) { return _owner->GoTo(_owner->Index - position - 1); }

int DirHistory::NextItems::Count_Get() {
  int count = _owner->Count_Get() - (_owner->Index + 1);
  return count > 0 ? count : 0;
}

FolderDirectory* DirHistory::NextItems::Folder_Get(int position) {
  int index = _owner->Index + position + 1;
  if (position < 0 || index >= _owner->Count_Get()) return nullptr;
  return dynamic_cast<FolderDirectory*>(_owner->Entry_Get(index));
}

FolderDirectory* DirHistory::NextItems::GoTo(int position) { return _owner->GoTo(_owner->Index + position + 1); }
