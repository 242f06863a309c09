// The folder list view on real windows: the details columns and their set, header clicks and sort
// marks, cell texts, the saved form, select-later, rename, tooltips, and the two mends of long
// lists (one sweep for many removed rows, appended rows merged into a sorted list).
#include <gtest/gtest.h>

#include <algorithm>

#include "ListTestSupport.h"
#include "folders/FolderFileLocal.h"

using namespace listtest;

namespace {

typedef ShownCtrl<FolderListView> ShownView;

RefPtr<ConfigFileColumnsBrowser> BrowserSet() {
  RefPtr<ConfigFileColumnsBrowser> set;
  set.Attach(new ConfigFileColumnsBrowser());
  return set;
}

// Gives "type:width" for each column, such as "1:160|2:50", and checks on the way that columns and
// header items match in number and position. A column dropped without its header item fails here.
std::string ColumnTypes(FolderReport& report) {
  std::string out;
  for (int i = 0; i < report.ColumnCount_Get(); ++i) {
    FolderReport::FileColumn* c = report.Column_Get(i);
    out += (i ? "|" : "") + std::to_string(static_cast<int>(c->Type)) + ":" + std::to_string(c->Item->Width);
    EXPECT_EQ(c->Item->Index, i) << "column i shows in header item i";
  }
  EXPECT_EQ(report.Header->Items.Count_Get(), report.ColumnCount_Get());
  return out;
}

std::string Cell(FolderListView& view, int row, int column) {
  String text;
  view.GetItemText(row, column, text);
  return testsupport::Narrow(text.Text());
}

// Makes a file object that has just a name, with no directory object above it and nothing written
// to disk. This keeps lists of thousands of rows cheap to build.
RefPtr<FolderBase> Unparented(const std::wstring& name) {
  RefPtr<FolderFileLocal> file;
  file.Attach(new FolderFileLocal());
  file->Name_Set(name.c_str());
  return RefPtr<FolderBase>(file.Get());
}

// Counts the comparisons of the display order.
class CountingComparer : public GuiFolderComparer {
public:
  // Counts the call and leaves the answer to the base class, so the order is the one the list
  // would have with its normal comparer.
  int Compare(int i, int j) override {
    ++count;
    return GuiFolderComparer::Compare(i, j);
  }
  int count = 0;
};

}  // namespace

TEST(FolderReport, ColumnsFollowTheSetAndWidthsGoBack) {
  ShownView s;
  auto set = BrowserSet();
  FolderListView& view = *s.ctrl;
  view.ColumnSet_Set(set.Get());
  view.ApplyConfig();
  EXPECT_EQ(ColumnTypes(view), "1:160|2:50|4:80|5:80");
  EXPECT_EQ(testsupport::Narrow(view.Column_Get(0)->Item->Text_Get().Text()), "Name");

  std::wstring dir = testsupport::FreshDir(L"columns");
  testsupport::WriteFileBytes(dir + L"\\a.txt", std::string(2048, 'x'));
  FolderPtr file = Local(dir + L"\\a.txt");
  ASSERT_FALSE(file.IsEmpty());
  view.Folders_Get().Add(file.Folder_Get());

  // Ext sat at column 1, so Size and Time each move one place to the left. The file of 2048 bytes
  // must then show "2 KB" in column 1, which proves that cells follow the column's type and not
  // its old position.
  set->RemoveChild(set->Find(FileColumnType::Ext));
  view.ApplyConfig();
  EXPECT_EQ(ColumnTypes(view), "1:160|4:80|5:80") << "the Ext column and its header item go together";
  EXPECT_EQ(Cell(view, 0, 1), "2 KB") << "the Size column that followed still shows sizes";

  // Widths the user drags are written back within 5..4096.
  view.Column_Get(1)->Item->Width = 3;
  // With Ext gone, column 1 is Size and column 2 is Time. The width 3 is therefore raised to 5 in
  // the set, and 5000 is cut to 4096.
  view.Column_Get(2)->Item->Width = 5000;
  view.WriteWidthsBack();
  EXPECT_EQ(set->Find(FileColumnType::Size)->Width_Get(), 5);
  EXPECT_EQ(set->Find(FileColumnType::Time)->Width_Get(), 4096);

  // A set that is gone leaves the columns as they are.
  set.Release();
  view.ApplyConfig();
  EXPECT_EQ(view.ColumnCount_Get(), 3);
}

TEST(FolderReport, HeaderClicksRunTheSortCommandsAndTheMarksFollow) {
  // The table below holds bare command numbers. Checking the ids at both ends of the range first
  // stops the test with a clear message if the enumeration has shifted.
  ASSERT_EQ(static_cast<int>(CmdType::FileSortByName), 7);
  ASSERT_EQ(static_cast<int>(CmdType::FileSortDescending), 17);
  ShownView s;
  auto set = BrowserSet();
  FolderListView& view = *s.ctrl;
  view.ColumnSet_Set(set.Get());
  view.ApplyConfig();
  FolderSortSettings* sort = view.SortSettings_Get();
  struct Case {
    FolderSortType type;
    SortDirection direction;
    // Index of the clicked column in the default set: 0 is Name, 1 Ext, 2 Size and 3 Time.
    int column;
    // Expected ids in the order they are run: first the command for the sort type, then 16 for
    // ascending or 17 for descending.
    std::vector<int> commands;
  };
  // Clicking the column already sorted by turns the direction round: Name ascending gives 17, Name
  // descending gives 16. Another column starts in its own direction and ignores the current one,
  // so clicking Ext while Size is descending gives 8 and then 16.
  const Case cases[] = {
      {FolderSortType::Name, SortDirection::Ascend, 0, {7, 17}},   // the sorted column flips
      {FolderSortType::Name, SortDirection::Descend, 0, {7, 16}},
      {FolderSortType::Name, SortDirection::Ascend, 3, {9, 17}},   // a new time column: newest first
      {FolderSortType::Name, SortDirection::Ascend, 2, {10, 16}},  // a new size column: ascending
      {FolderSortType::Size, SortDirection::Descend, 1, {8, 16}},
  };
  for (const Case& c : cases) {
    sort->Type_Set(c.type);
    sort->Direction_Set(c.direction);
    // A new recorder for each case, made after the settings are put in place, so its ids hold what
    // this click ran and nothing from the case before.
    CommandRecorder recorder;
    view.OnColumnClick(c.column);
    EXPECT_EQ(recorder.ids, c.commands) << "column " << c.column;
  }
  sort->Type_Set(FolderSortType::Size);
  sort->Direction_Set(SortDirection::Descend);
  // The header marks follow the settings once pending messages have run, so they are read after
  // the pump. A mark of 0 means that the column shows none.
  testsupport::PumpUntilIdle();
  EXPECT_EQ(view.FindColumn(FileColumnType::Size)->Mark, FolderReport::DescendMarkId);
  EXPECT_EQ(view.FindColumn(FileColumnType::Name)->Mark, 0u);
  sort->Type_Set(FolderSortType::Time);
  sort->Direction_Set(SortDirection::Ascend);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(view.FindColumn(FileColumnType::Time)->Mark, FolderReport::AscendMarkId);
  EXPECT_EQ(view.FindColumn(FileColumnType::Size)->Mark, 0u);
}

TEST(FolderReport, CellTexts) {
  std::wstring dir = testsupport::FreshDir(L"cells");
  testsupport::WriteFileBytes(dir + L"\\report.txt", std::string(1536, 'x'));
  testsupport::WriteFileBytes(dir + L"\\noext", "12");
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\sub.d").c_str(), nullptr));
  FolderPtr shown = Local(dir);
  ASSERT_FALSE(shown.IsEmpty());
  // Fills Children from the disk; the FindByCaption calls below look the rows up there.
  shown.As<FolderDirectory>()->Refresh(true);
  ShownView s;
  auto set = BrowserSet();
  set->AddColumn(FileColumnType::Directory, 100);
  FolderListView& view = *s.ctrl;
  view.ColumnSet_Set(set.Get());
  view.ApplyConfig();
  view.ParentRow_Set(true);
  // The directory itself goes in first because row 0 is the parent row. Its real name is not
  // shown, and its other cells stay empty.
  view.Folders_Get().Add(shown.Folder_Get());
  for (const wchar_t* name : {L"report.txt", L"sub.d", L"noext"})
    view.Folders_Get().Add(shown.As<FolderDirectory>()->Children.FindByCaption(name, true));
  ASSERT_EQ(view.Count_Get(), 4);
  std::string parentPath = testsupport::Narrow(dir.c_str());
  struct Case {
    int row;
    std::string name, ext, size;
    bool time;
    std::string directory;
  };
  // In Details the name and the extension are split, so report.txt gives "report" and "txt", and
  // 1536 bytes give 1.5 KB. A directory keeps its whole name: the dot in sub.d does not make an
  // extension, and it shows no size.
  const Case cases[] = {{0, "  ..", "", "", false, ""},
                        {1, "report", "txt", "1.5 KB", true, parentPath},
                        {2, "sub.d", "", "", true, parentPath},
                        {3, "noext", "", "2 B", true, parentPath}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cell(view, c.row, 0), c.name) << c.row;
    EXPECT_EQ(Cell(view, c.row, 1), c.ext) << c.row;
    EXPECT_EQ(Cell(view, c.row, 2), c.size) << c.row;
    // Just the presence of a time is checked, since its text depends on when the test runs.
    EXPECT_EQ(!Cell(view, c.row, 3).empty(), c.time) << c.row;
    EXPECT_EQ(Cell(view, c.row, 4), c.directory) << c.row;
  }
  view.ViewType_Set(ListViewList);
  EXPECT_EQ(Cell(view, 0, 0), " ..") << "outside Details the folder layer's text";
  EXPECT_EQ(Cell(view, 1, 0), "report.txt");
}

TEST(FolderListView, SavedFormAndPartialRead) {
  ShownView s;
  FolderListView& view = *s.ctrl;
  EXPECT_EQ(view.ViewType, ListViewDetails) << "a new window shows Details";
  RefPtr<XmlNode> doc;
  doc.Attach(new XmlNode());
  XmlNode* element = XmlNode::AddNode(doc->children, L"FileListView");
  view.WriteXml(element);
  EXPECT_EQ(testsupport::Narrow(XmlNode::FindItem(element->attributes, L"ViewType")->value.Text()), "Details");
  XmlNode* sort = XmlNode::FindItem(element->children, L"SortSettings");
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(testsupport::Narrow(XmlNode::FindItem(sort->attributes, L"Type")->value.Text()), "Name");
  EXPECT_EQ(testsupport::Narrow(XmlNode::FindItem(sort->attributes, L"Direction")->value.Text()), "Ascend");

  // Edits the saved form in place and reads it back. Both values differ from those of a new
  // window, so a read that did nothing would show.
  XmlNode::SetAttribute(element->attributes, L"ViewType", L"Thumbs");
  XmlNode::SetAttribute(sort->attributes, L"Type", L"Size");
  view.ReadXml(element);
  EXPECT_EQ(view.ViewType, ListViewThumbs);
  EXPECT_EQ(view.SortSettings_Get()->Type_Get(), FolderSortType::Size);
  // An element with neither attributes nor a SortSettings child: the mode and the sort type read
  // before must both survive.
  XmlNode* bare = XmlNode::AddNode(doc->children, L"Bare");
  view.ReadXml(bare);
  EXPECT_EQ(view.ViewType, ListViewThumbs) << "no attribute leaves the mode";
  EXPECT_EQ(view.SortSettings_Get()->Type_Get(), FolderSortType::Size);
  // A mode the list does not have would draw nothing: it reads as no attribute.
  for (const wchar_t* odd : {L"Nonsense", L"None", L"0", L"0x9"}) {
    // The view is in Thumbs at this point, which is not the mode of a new window. A fallback to
    // Details would therefore be caught as well as a mode taken from the odd text.
    XmlNode::SetAttribute(element->attributes, L"ViewType", odd);
    view.ReadXml(element);
    EXPECT_EQ(view.ViewType, ListViewThumbs) << testsupport::Narrow(odd);
  }
}

TEST(FolderListView, SelectLaterTakesTheLastRequest) {
  ShownView s;
  FolderListView& view = *s.ctrl;
  auto a = Unparented(L"a"), b = Unparented(L"b"), c = Unparented(L"c"), stray = Unparented(L"stray");
  for (auto* f : {a.Get(), b.Get(), c.Get()}) view.Folders_Get().Add(f);
  testsupport::PumpUntilIdle();
  // Two requests before a single pump: the second replaces the first. The count of 1 below shows
  // that a is not selected along with c.
  view.SelectLater(a.Get());
  view.SelectLater(c.Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(view.SelectedItems.Count_Get(), 1);
  EXPECT_TRUE(view.SelectedFolders_Get().IsSelected(c.Get()));
  EXPECT_EQ(view.FocusedFolder_Get(), c.Get());
  // stray was never added to the list. When its request runs there is no row to find, and the
  // earlier selection and focus have to stay.
  view.SelectLater(stray.Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(view.FocusedFolder_Get(), c.Get()) << "a folder without a row changes nothing";
  EXPECT_TRUE(view.SelectedFolders_Get().IsSelected(c.Get()));
}

TEST(FolderListView, RenameInPlaceRunsRenameButNotOnTheParentRow) {
  ASSERT_EQ(static_cast<int>(CmdType::Rename), 38);
  std::wstring dir = testsupport::FreshDir(L"rename");
  testsupport::WriteFileBytes(dir + L"\\old.txt", "x");
  FolderPtr shown = Local(dir);
  FolderPtr file = Local(dir + L"\\old.txt");
  ASSERT_FALSE(file.IsEmpty());
  ShownView s;
  FolderListView& view = *s.ctrl;
  // Turns row 0, the directory, into the parent row; the file then sits at row 1 and is the one
  // that may be renamed.
  view.ParentRow_Set(true);
  view.Folders_Get().Add(shown.Folder_Get());
  view.Folders_Get().Add(file.Folder_Get());
  testsupport::PumpUntilIdle();
  view.BeginItemRename(0);
  EXPECT_FALSE(view.IsEditing()) << "the parent row is not renamed";
  view.BeginItemRename(1);
  ASSERT_TRUE(view.IsEditing());
  EXPECT_EQ(testsupport::Narrow(view.LabelEditor->GetText().Text()), "old.txt");
  CommandRecorder recorder;
  view.LabelEditor->SetText(L"new.txt");
  // The argument tells whether the edit is cancelled: false takes the new text and runs the
  // command, true drops it.
  view.EndLabelEdit(false);
  ASSERT_EQ(recorder.ids, std::vector<int>{38});
  // The command carries the typed name as its parameter and the row's folder object as its source,
  // so the receiver need not ask the list which row was edited.
  EXPECT_EQ(recorder.params[0], "new.txt");
  EXPECT_EQ(recorder.sources[0], file.Folder_Get());
  view.BeginItemRename(1);
  view.EndLabelEdit(true);
  EXPECT_EQ(recorder.ids.size(), 1u) << "a cancelled edit renames nothing";
}

TEST(FolderListView, TooltipRules) {
  std::wstring dir = testsupport::FreshDir(L"tips");
  testsupport::WriteFileBytes(dir + L"\\a-rather-long-file-name-for-a-narrow-column.txt", "x");
  FolderPtr file = Local(dir + L"\\a-rather-long-file-name-for-a-narrow-column.txt");
  ShownView s;
  auto set = BrowserSet();
  FolderListView& view = *s.ctrl;
  view.ColumnSet_Set(set.Get());
  view.ApplyConfig();
  view.Folders_Get().Add(file.Folder_Get());
  testsupport::PumpUntilIdle();
  struct Case {
    bool always, notDetails, truncated;
    int mode;
    int nameWidth;
    bool tip;
  };
  // The first option gives a tip in any case. The second gives one outside Details. The third adds
  // Details rows whose name does not fit: the long name fits in 400 pixels but not in 40. With all
  // three off, even the narrow width gives none.
  const Case cases[] = {
      {true, false, false, ListViewDetails, 400, true},
      {false, true, false, ListViewIcons, 400, true},
      {false, true, false, ListViewDetails, 400, false},
      {false, true, true, ListViewDetails, 400, false},  // the text fits
      {false, true, true, ListViewDetails, 40, true},    // cut off
      {false, false, false, ListViewIcons, 40, false},
  };
  for (const Case& c : cases) {
    SetTipOptions(c.always, c.notDetails, c.truncated);
    view.ViewType_Set(c.mode);
    view.Column_Get(0)->Item->Width_Set(c.nameWidth);
    testsupport::PumpUntilIdle();
    String tip;
    view.InfoTip(0, tip);
    EXPECT_EQ(!tip.IsEmpty(), c.tip) << c.always << c.notDetails << c.truncated << " mode " << c.mode << " width "
                                     << c.nameWidth;
    if (c.tip) {
      // rfind with start position 0 can match just at the beginning, so this checks that the tip
      // starts with the file name.
      EXPECT_EQ(testsupport::Narrow(tip.Text()).rfind("a-rather-long", 0), 0u) << "the information lines";
    }
  }
  String outside;
  // Row 5 is past the end of this one-row list, and the tip has to stay empty.
  view.InfoTip(5, outside);
  EXPECT_TRUE(outside.IsEmpty());
  // The options belong to no single view and outlast this test, so the values of the last case are
  // not left behind for the next one.
  SetTipOptions(false, true, true);
}

// Appended rows of a pass are sorted on their own and merged in when the kept rows are still in
// order: far fewer comparisons than sorting everything again, with the same order.
TEST(FolderListBase, AppendedRowsAreMergedIn) {
  RefPtr<FolderListView> view;
  view.Attach(new FolderListView());
  RefPtr<CountingComparer> comparer;
  comparer.Attach(new CountingComparer());
  view->Comparer_Set(comparer.Get());
  std::vector<RefPtr<FolderBase>> items;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    // 7919 shares no factor with 4000, so i * 7919 % n gives each number from 0 to 3999 once in
    // scattered order: 0, 3919, 3838 and so on. The names are unique and the first sort has real
    // work to do.
    items.push_back(Unparented(L"f" + std::to_wstring((i * 7919) % n) + L".txt"));
    view->Folders_Get().Add(items.back().Get());
  }
  testsupport::PumpUntilIdle();
  ASSERT_EQ(view->SortedCount_Get(), n);
  int fullSort = comparer->count;
  for (int i = 0; i < 40; ++i) {
    // The same trick with 37 and 40. The g names belong after every f name, while a.txt below
    // belongs before them, so the merge has to place rows at both ends.
    items.push_back(Unparented(L"g" + std::to_wstring(i * 37 % 40) + L".txt"));
    view->Folders_Get().Add(items.back().Get());
  }
  items.push_back(Unparented(L"a.txt"));
  view->Folders_Get().Add(items.back().Get());
  // Reset after the 41 rows are added and before the sort is requested, so the count covers this
  // pass alone.
  comparer->count = 0;
  view->PostUpdate(FolderListBase::UpdateSort);
  testsupport::PumpUntilIdle();
  // Checking 4000 kept rows and merging 41 new ones take about n comparisons each, which fits in 3
  // * n = 12000. Sorting everything again would pass the 6 * n = 24000 that the first sort is
  // known to exceed.
  EXPECT_LT(comparer->count, 3 * n) << "a full sort took " << fullSort;
  EXPECT_GT(fullSort, 6 * n);
  // Compares neighbours through the base class by its qualified name, so these checks do not add
  // to the count.
  for (int i = 0; i + 1 < view->Count_Get(); ++i)
    ASSERT_LE(comparer->GuiFolderComparer::Compare(i, i + 1), 0) << "row " << i;
  String first;
  view->GetItemText(0, 0, first);
  EXPECT_EQ(testsupport::Narrow(first.Text()), "a.txt");

  // As many appended rows as kept ones merge in one linear pass.
  for (int i = 0; i < n; ++i) {
    items.push_back(Unparented(L"h" + std::to_wstring((i * 7919) % n) + L".txt"));
    view->Folders_Get().Add(items.back().Get());
  }
  comparer->count = 0;
  view->PostUpdate(FolderListBase::UpdateSort);
  testsupport::PumpUntilIdle();
  // Sorting the 4000 new rows costs about as much as the first sort of 4000. The further half
  // allows for checking the kept rows and merging.
  EXPECT_LT(comparer->count, fullSort * 3 / 2);
  for (int i = 0; i + 1 < view->Count_Get(); ++i)
    ASSERT_LE(comparer->GuiFolderComparer::Compare(i, i + 1), 0) << "row " << i;
  EXPECT_EQ(view->Count_Get(), 2 * n + 41);
}

// Half the rows leaving in one pass close up once: every kept row moves at most once.
TEST(FolderListCtrl, HalfTheRowsLeaveInOneSweep) {
  ShownCtrl<FolderListCtrl> s;
  FolderListCtrl& ctrl = *s.ctrl;
  // Starts switched off, so all 20000 rows show at first. The control gets a plain pointer to this
  // local object.
  NameFilter filter;
  ctrl.Filter_Set(&filter);
  std::vector<RefPtr<FolderBase>> items;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    items.push_back(Unparented((i % 2 ? L"odd" : L"even") + std::to_wstring(i)));
    ctrl.AddFolder(items.back().Get());
  }
  testsupport::PumpUntilIdle();
  FolderListView& view = *ctrl.View_Get();
  ASSERT_EQ(view.Count_Get(), n);
  // Item n - 2 has an even number and so passes the filter later. The focus has to stay on it
  // while its row index changes.
  view.FocusedFolder_Set(items[n - 2].Get());
  // Selects the 1000 odd items from 1 to 1999, all of which the filter will remove.
  for (int i = 1; i < 2000; i += 2) view.SelectedFolders_Get().Select(items[i].Get());
  testsupport::PumpUntilIdle();
  // Both counters run on from filling and selecting, so they are read after the pump and just
  // their growth is judged.
  int moves = view.EntryMoves_Get();
  int repaints = view.ItemRepaints_Get();
  filter.on = true;
  filter.pattern->Mask_Set(L"even*");
  ctrl.FilterChanged();
  testsupport::PumpUntilIdle();
  ASSERT_EQ(view.Count_Get(), n / 2);
  EXPECT_LE(view.EntryMoves_Get() - moves, n / 2) << "kept rows moved once at most";
  EXPECT_EQ(view.ItemRepaints_Get(), repaints) << "selected rows that go repaint with the whole list";
  EXPECT_EQ(view.SelectedItems.Count_Get(), 0);
  EXPECT_EQ(view.FocusedFolder_Get(), items[n - 2].Get());
  // Looks up each kept folder after the sweep, since rows that changed their index must still be
  // found by object.
  for (int i = 0; i < n; i += 2) ASSERT_TRUE(view.Folders_Get().Contains(items[i].Get())) << i;
  EXPECT_FALSE(view.Folders_Get().Contains(items[1].Get()));

  // The candidates sweep the same way.
  FolderListCtrl::SourceFolders& sources = ctrl.SourceFolders_Get();
  // Marks every third candidate. The filter hid rows in the view but left all 20000 candidates in
  // the control, so this sweep works on the full list.
  for (int i = 0; i < n; ++i) items[i]->ListMark = i % 3 == 0;
  int sourceMoves = sources.EntryMoves_Get();
  EXPECT_TRUE(sources.RemoveUnmarked());
  EXPECT_LE(sources.EntryMoves_Get() - sourceMoves, n);
  // Rounds up, because item 0 is marked too: (20000 + 2) / 3 = 6667, for the items 0, 3 and so on
  // to 19998.
  ASSERT_EQ(sources.Count_Get(), (n + 2) / 3);
  // The kept candidates close up in the order they were added, so candidate i has to be item i *
  // 3.
  for (int i = 0; i < sources.Count_Get(); ++i) ASSERT_EQ(sources.Item_Get(i), items[i * 3].Get());
  EXPECT_FALSE(sources.Contains(items[1].Get()));
  EXPECT_TRUE(sources.Contains(items[3].Get()));
  // The filter is declared after the control's holder and is destroyed before it, so the control
  // must let go of the pointer first.
  ctrl.Filter_Set(nullptr);
}
