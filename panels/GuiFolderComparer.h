#pragma once
// The display order of folder objects: folders first, drives by their file-system names, the FTP
// root after the other directories, then the key chain of the sort type, reversed for Descend
// except for the folders-first and FTP root rules. Archives count as files throughout.
#include "foundation/HeapedObject.h"
#include "foundation/Holder.h"
#include "foundation/IList.h"
#include "foundation/ISortable.h"
#include "panels/FolderSortSettings.h"

class FolderBase;

class GuiFolderComparer : public HeapedObject, public IComparator {
public:
  GuiFolderComparer() = default;
  GuiFolderComparer(IList<FolderBase*>* rows, FolderSortSettings* settings) : _rows(rows), _settings(settings) {}

  // Negative when row i comes first, positive when row j does, 0 when the rows do not tell (also
  // without rows or settings, so a sort then keeps the order).
  int Compare(int i, int j) override;
  // Around one sort: the rows and what a subclass looks up for them do not change in between.
  virtual void SortStarting() {}
  virtual void SortEnded() {}
  // The same order for two folder objects.
  int CompareFolders(FolderBase* a, FolderBase* b);

  void Rows_Set(IList<FolderBase*>* rows) { _rows = rows; }
  IList<FolderBase*>* Rows_Get() const { return _rows; }
  void Settings_Set(FolderSortSettings* settings) { _settings = RefPtr<FolderSortSettings>(settings); }
  FolderSortSettings* Settings_Get() const { return _settings.Get(); }

  // A new comparer on these rows and settings in place of the previous one.
  static void Create(RefPtr<GuiFolderComparer>& holder, IList<FolderBase*>* rows, FolderSortSettings* settings);

  // Code units compared after folding A to Z to a to z only; the empty text first.
  static int CompareNames(const wchar_t* a, const wchar_t* b);

private:
  IList<FolderBase*>* _rows = nullptr;  // not owned
  RefPtr<FolderSortSettings> _settings;
};
