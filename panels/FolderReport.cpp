// The details view: columns in step with a column set, cell texts, header clicks and sort marks.
#include "panels/FolderReport.h"

#include <commctrl.h>

#include "controls/commands/CmdList.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "foundation/Path.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImage.h"

FolderReport::FolderReport() : _sortMarks(this) {
  _sortMarks.Bind(this, &FolderReport::OnSortMarks);
  Header->ItemClick.Bind(this, &FolderReport::OnHeaderClick);
  Header->WidthTracked.Bind(this, &FolderReport::OnWidthTracked);
}

FolderReport::~FolderReport() { DisposeOnce(); }

void FolderReport::Dispose() {
  // A posted update of the sort marks is withdrawn first, so it cannot arrive once the view is
  // being taken down.
  _sortMarks.CancelPost();
  Header->ItemClick.Unbind(this);
  Header->WidthTracked.Unbind(this);
  FolderListList::Dispose();
}

void FolderReport::OnCreate() {
  FolderListList::OnCreate();
  // The margin is set by a message, which needs the header's window to exist. The 1 is the margin
  // in pixels around a bitmap, here the sort mark.
  Header->EnsureHandle();
  Header->SendMessage(HDM_SETBITMAPMARGIN, 1, 0);
}

// Only the id is kept, not a reference: once the set is gone, ColumnSet_Get gives null, and the
// methods that use it have to cope with that.
void FolderReport::ColumnSet_Set(ConfigFileColumns* set) { _columnSet = set ? set->ObjectId_Get() : ObjectId(); }

ConfigFileColumns* FolderReport::ColumnSet_Get() const { return ObjectIndex::Find<ConfigFileColumns>(_columnSet); }

// Inserts the header item and its column at the same index, because a column's place in _columns
// is also the number that header clicks and cell texts go by. The index must lie between 0 and the
// column count. A mark update is posted, as the new column may be the sorted one.
FolderReport::FileColumn* FolderReport::AddColumn(int index, FileColumnType type) {
  FileColumn* column = new FileColumn();
  column->Type = type;
  column->Item = RefPtr<HeaderItem>(Header->Items.Insert(index));
  _columns.InsertAt(index, column);
  // The list holds its own reference by now; this gives up the one from new, and the column stays
  // valid for the lines below.
  column->ReleaseRef();
  _sortMarks.Post();
  return column;
}

FolderReport::FileColumn* FolderReport::FindColumn(FileColumnType type) const {
  for (int i = 0; i < _columns.Count_Get(); ++i)
    if (_columns[i]->Type == type) return _columns[i];
  return nullptr;
}

void FolderReport::SyncColumns() {
  ConfigFileColumns* set = ColumnSet_Get();
  if (!set) return;
  // From the last to the first, so a deletion does not shift the columns still to be looked at.
  for (int i = _columns.Count_Get() - 1; i >= 0; --i) {
    if (set->Find(_columns[i]->Type)) continue;
    Header->Items.Delete(i);
    _columns.RemoveAt(i);
  }
  for (int i = 0; i < set->Count_Get(); ++i) {
    ConfigFileColumn* wanted = dynamic_cast<ConfigFileColumn*>(set->Item_Get(i));
    if (!wanted) continue;
    FileColumn* column = FindColumn(wanted->Type_Get());
    // Skipped entries can leave fewer columns than i: at i = 3 with 2 columns present, the new one
    // goes in at 2.
    if (!column) column = AddColumn(std::min(i, _columns.Count_Get()), wanted->Type_Get());
    column->Item->Width_Set(wanted->Width_Get());
  }
  ApplyTexts();
}

void FolderReport::ApplyTexts() {
  ConfigFileColumns* set = ColumnSet_Get();
  for (int i = 0; i < _columns.Count_Get(); ++i) {
    ConfigFileColumn* column = set ? set->Find(_columns[i]->Type) : nullptr;
    _columns[i]->Item->Text_Set(column ? column->Title_Get().Text() : L"");
  }
}

// The way opposite to SyncColumns: widths go from the header to the set, held between MinWidth and
// MaxWidth. Columns the set does not have are passed over, and equal widths are not set again.
void FolderReport::WriteWidthsBack() {
  ConfigFileColumns* set = ColumnSet_Get();
  if (!set) return;
  for (int i = 0; i < _columns.Count_Get(); ++i) {
    ConfigFileColumn* column = set->Find(_columns[i]->Type);
    if (!column) continue;
    int width = std::max(HeaderCtrl::MinWidth, std::min(_columns[i]->Item->Width, static_cast<int>(HeaderCtrl::MaxWidth)));
    if (width != column->Width_Get()) column->Width_Set(width);
  }
}

void FolderReport::OnWidthTracked(Object*&, EventArgs&) { WriteWidthsBack(); }

FolderSortType FolderReport::SortTypeOf(FileColumnType type) {
  switch (type) {
    case FileColumnType::Name: return FolderSortType::Name;
    case FileColumnType::Ext: return FolderSortType::Ext;
    case FileColumnType::Directory: return FolderSortType::Directory;
    case FileColumnType::Size: return FolderSortType::Size;
    case FileColumnType::Time: return FolderSortType::Time;
    case FileColumnType::LastUsedTime: return FolderSortType::LastUsedTime;
    case FileColumnType::OldName: return FolderSortType::OldName;
    case FileColumnType::NewName: return FolderSortType::NewName;
    default: return FolderSortType::Unsorted;
  }
}

// Asks SortTypeOf for the values 1 to 8, so the pairing is written down once. A column type
// numbered above 8 would not be found until the bound is raised.
FileColumnType FolderReport::ColumnTypeOf(FolderSortType type) {
  for (int t = 1; t <= 8; ++t)
    if (SortTypeOf(static_cast<FileColumnType>(t)) == type) return static_cast<FileColumnType>(t);
  return FileColumnType::None;
}

void FolderReport::OnHeaderClick(Object*&, ItemEventArgs& args) { OnColumnClick(args.Index); }

void FolderReport::OnColumnClick(int c) {
  if (c < 0 || c >= _columns.Count_Get()) return;
  FolderSortType type = SortTypeOf(_columns[c]->Type);
  FolderSortSettings* settings = SortSettings_Get();
  // Settled before the commands run, since the first may change the settings compared here. Name
  // sorted ascending and clicked again turns descending; from there a click on Time starts
  // descending, one on Ext ascending.
  bool descending = type == settings->Type_Get() ? settings->Direction_Get() == SortDirection::Ascend
                                                 : type == FolderSortType::Time || type == FolderSortType::LastUsedTime;
  // Indexed by the number of the FolderSortType, so the order here has to follow that enum, and a
  // new sort type needs an entry.
  static const CmdType commands[] = {CmdType::FileSortUnsorted, CmdType::FileSortByName, CmdType::FileSortByExt,
                                     CmdType::FileSortByDirectory, CmdType::FileSortByTime, CmdType::FileSortBySize,
                                     CmdType::FileSortLastUsedTime, CmdType::FileSortOldName, CmdType::FileSortNewName};
  CmdList::ExecuteById(commands[static_cast<int>(type)]);
  CmdList::ExecuteById(descending ? CmdType::FileSortDescending : CmdType::FileSortAscending);
}

void FolderReport::OnSorted() { _sortMarks.Post(); }

void FolderReport::OnSortMarks(Object*&, EventArgs&) { UpdateSortMarks(); }

void FolderReport::UpdateSortMarks() {
  FolderSortSettings* settings = SortSettings_Get();
  FileColumnType sorted = ColumnTypeOf(settings->Type_Get());
  unsigned mark = settings->Direction_Get() == SortDirection::Descend ? DescendMarkId : AscendMarkId;
  ResourceManager* resources = ResourceManager::Instance();
  for (int i = 0; i < _columns.Count_Get(); ++i) {
    FileColumn* column = _columns[i];
    // Columns other than the sorted one get 0 and a null image, which takes the mark off the
    // column sorted before.
    column->Mark = column->Type == sorted && sorted != FileColumnType::None ? mark : 0;
    SharedImage* image = column->Mark && resources ? resources->GetImage(column->Mark, L"resgui") : nullptr;
    column->Item->Image_Set(image);
  }
}

void FolderReport::GetItemText(int index, int column, String& text) {
  if (ViewType != ListViewDetails) return FolderListList::GetItemText(index, column, text);
  text.Clear();
  if (ParentRow_Get() && index == 0) {
    if (column == 0) text.Assign(L"  ..");
    return;
  }
  if (column < 0 || column >= _columns.Count_Get()) return;
  if (FolderBase* folder = FolderAt(index)) CellText(folder, _columns[column]->Type, text);
}

namespace {

// A file time as the user's short date and time, in local time; empty for an invalid time.
void TimeText(DateTime time, String& text) {
  text.Clear();
  if (time.IsEmpty()) return;
  text = DateTime::ToText(DateTime::ToLocal(time), DateTime::TextDate | DateTime::TextTime);
}

}  // namespace

void FolderReport::CellText(FolderBase* folder, FileColumnType type, String& text) {
  // Cleared first, so a case that does not apply leaves an empty cell: a folder that is no file
  // has no Ext or Size, and one without a parent no Directory.
  text.Clear();
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(folder);
  switch (type) {
    case FileColumnType::Name:
      if (file) ExtractFileTitle(text, file->FileName_Get().Text());
      else text = RowName(folder);
      break;
    case FileColumnType::Ext:
      if (file) text = file->Extension_Get();
      break;
    case FileColumnType::Directory:
      if (folder->Parent_Get()) text = GetFolderPathText(folder->Parent_Get(), false, false);
      break;
    case FileColumnType::Size:
      if (file) text = file->Info_Get().Size.ToText(1, 0);
      break;
    case FileColumnType::Time:
      // Tests for FolderFd rather than using file, so the time is not limited to files.
      if (FolderFd* fd = dynamic_cast<FolderFd*>(folder)) TimeText(fd->Info_Get().LastWriteTime, text);
      break;
    case FileColumnType::LastUsedTime:
      TimeText(DateTime(folder->LastUsedTime), text);
      break;
    case FileColumnType::OldName: text = folder->Name_Get(); break;
    case FileColumnType::NewName: text = folder->NewName; break;
    default: break;
  }
}
