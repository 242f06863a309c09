/*
 * Gathers a directory's container children and sorts them in place, through a comparer given the
 * same rows the sorter swaps.
 */
#include "panels/FolderRows.h"

#include "folders/FolderDirectory.h"
#include "foundation/Sorter.h"
#include "panels/GuiFolderComparer.h"

void SortByDefault(FolderRows& rows) {
  if (rows.Count_Get() < 2) return;
  RefPtr<FolderSortSettings> settings;
  // New settings mean by name, ascending, directories first, whatever a file list is set to.
  FolderSortSettings::Create(settings);
  RefPtr<GuiFolderComparer> comparer;
  GuiFolderComparer::Create(comparer, &rows, settings.Get());
  Sorter::Sort(&rows, comparer.Get());
}

void CollectContainers(FolderDirectory* dir, FolderRows& rows) {
  rows.Items.Clear();
  if (!dir) return;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get() && FolderBase::IsDirectory(child)) rows.Items.Add(child);
  SortByDefault(rows);
}
