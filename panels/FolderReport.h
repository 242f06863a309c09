#pragma once
// The details view of the folder lists: a header of file columns, each showing one property of the
// rows' folder objects. Which columns show, in which order and how wide follows a column set of
// the settings, held weakly; widths the user drags go back into the set. A header click runs the
// sort commands; the sorted column carries the direction's mark.
#include "config/sections/ConfigFileColumns.h"
#include "foundation/Localizable.h"
#include "panels/FolderListList.h"

class FolderReport : public FolderListList, public Localizable {
public:
  // The sort marks: bitmaps of the resource library "resgui".
  static constexpr unsigned AscendMarkId = 112;
  static constexpr unsigned DescendMarkId = 113;

  class FileColumn : public HeapedObject {
  public:
    FileColumnType Type = FileColumnType::None;
    RefPtr<HeaderItem> Item;
    // The mark shown: 0, AscendMarkId or DescendMarkId.
    unsigned Mark = 0;
  };

  FolderReport();
  ~FolderReport() override;

  // The column set the columns follow; they change on the next SyncColumns.
  void ColumnSet_Set(ConfigFileColumns* set);
  ConfigFileColumns* ColumnSet_Get() const;

  // The column list.
  int ColumnCount_Get() const { return _columns.Count_Get(); }
  FileColumn* Column_Get(int index) const { return _columns[index]; }
  // A new column of that type at index, with its header item at the same index.
  FileColumn* AddColumn(int index, FileColumnType type);
  // The first column of that type, or null.
  FileColumn* FindColumn(FileColumnType type) const;

  // Brings the columns in line with the set: columns the set lacks go, the set's columns stand in
  // its order with its widths. Nothing while the set does not resolve.
  void SyncColumns();
  // Writes the header's widths (within 5..4096) back into the set where they differ.
  void WriteWidthsBack();
  // Header column c clicked: the sort command of its type, then the direction's command.
  void OnColumnClick(int column);
  // The marks of the header follow the sort settings now.
  void UpdateSortMarks();

  // The sort type of a column type and back; 0 for the others.
  static FolderSortType SortTypeOf(FileColumnType type);
  static FileColumnType ColumnTypeOf(FolderSortType type);

  void OnCreate() override;
  void OnSorted() override;
  void ApplyTexts() override;
  void GetItemText(int index, int column, String& text) override;
  // The text of one cell of the details view.
  void CellText(FolderBase* folder, FileColumnType type, String& text);

protected:
  void Dispose() override;

private:
  void OnHeaderClick(Object*& sender, ItemEventArgs& args);
  void OnWidthTracked(Object*& sender, EventArgs& args);
  void OnSortMarks(Object*& sender, EventArgs& args);

  AutoPtrList<FileColumn> _columns;
  ObjectId _columnSet;
  Messenger _sortMarks;
};
