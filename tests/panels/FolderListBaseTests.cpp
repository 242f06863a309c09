// The list of folder objects: rows keyed by object id, the folders commands act on, the display
// order with the focus kept, open requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFileLocal.h"
#include "controls/views/ListViewableManager.h"
#include "gui/draw/DC.h"
#include "panels/FolderListBase.h"
#include "support/Texts.h"

namespace {

// Stands in for a list window: it answers the geometry calls with plain arithmetic, so these tests
// need no real window. OnSorted counts the re-sorts that the tests compare before and after a
// change.
class TestList : public FolderListBase {
public:
  RECT GetItemRect(int index) override { return RECT{0, index * 18, 100, index * 18 + 18}; }
  // Inverse of GetItemRect by integer division: y 35 gives 35 / 18 = 1, and row 1 covers 18 to 35.
  // The row count is not consulted, so a point below the last row still gives an index.
  int ItemFromPoint(int, int y) override { return y / 18; }
  void OnSorted() override { ++sorts; }
  int sorts = 0;
};

RefPtr<FolderBase> Named(bool directory, const wchar_t* name) {
  RefPtr<FolderBase> item;
  if (directory) item = RefPtr<FolderBase>(Make<FolderDirLocal>().Get());
  else item = RefPtr<FolderBase>(Make<FolderFileLocal>().Get());
  item->Name_Set(name);
  return item;
}

// Joins the column 0 texts in display order with "|", so one string comparison checks both the
// texts and the order of the rows.
std::string Texts(FolderListBase& list) {
  std::string out;
  for (int i = 0; i < list.Count_Get(); ++i) {
    String text;
    list.GetItemText(i, 0, text);
    out += (i ? "|" : "") + testsupport::Narrow(text.Text());
  }
  return out;
}

class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

class Opened : public Object {
public:
  FolderBase* folder = nullptr;
  int count = 0;
  void On(Object*&, FolderProcessableArgs& args) {
    folder = args.Folder;
    ++count;
  }
};

}  // namespace

TEST(FolderListBase, RowsAreKeyedByObjectId) {
  RefPtr<TestList> list;
  list.Attach(new TestList());
  auto a = Named(false, L"a.txt");
  auto b = Named(false, L"b.txt");
  FolderListBase::FolderList& rows = list->Folders_Get();
  EXPECT_FALSE(rows.Contains(a.Get()));
  EXPECT_FALSE(rows.Contains(nullptr));
  rows.Add(a.Get());
  rows.Add(b.Get());
  EXPECT_TRUE(rows.Contains(a.Get()));
  EXPECT_EQ(rows.Item_Get(1), b.Get());
  // Removing row 0 moves b from index 1 to 0. The lookups by object after this check that the
  // index by id was kept in step with the rows.
  rows.RemoveAt(0);
  EXPECT_FALSE(rows.Contains(a.Get())) << "a removed row leaves the index";
  EXPECT_TRUE(rows.Contains(b.Get()));
  // The object stays alive through the test's own reference; just its exists flag is cleared, and
  // that flag is what RemoveMissing goes by.
  b->SetExists(false);
  rows.RemoveMissing();
  EXPECT_EQ(rows.Count_Get(), 0);
  EXPECT_FALSE(rows.Contains(b.Get()));
}

TEST(FolderListBase, SelectedFoldersSkipTheParentRow) {
  RefPtr<TestList> list;
  list.Attach(new TestList());
  auto shown = Named(true, L"shown");
  auto x = Named(false, L"x");
  auto y = Named(false, L"y");
  auto z = Named(false, L"z");
  for (auto* f : {shown.Get(), x.Get(), y.Get(), z.Get()}) list->Folders_Get().Add(f);
  // The folder at index 0 becomes the parent row and shows as " .." in place of its own name, so
  // "shown" must be added first.
  list->ParentRow_Set(true);
  FolderListBase::SelectedFolderList& selected = list->SelectedFolders_Get();
  EXPECT_EQ(Texts(*list), " ..|x|y|z");

  list->SetFocusedIndex(0);
  EXPECT_EQ(selected.Count_Get(), 0) << "focus on the parent row alone";
  EXPECT_EQ(selected.Item_Get(0), nullptr);
  list->FocusedFolder_Set(y.Get());
  EXPECT_EQ(list->FocusedFolder_Get(), y.Get());
  // Nothing has been selected yet, so the focused row stands in for the selection and commands
  // have one folder to act on.
  EXPECT_EQ(selected.Count_Get(), 1);
  EXPECT_EQ(selected.Item_Get(0), y.Get());

  // The parent row may be selected but is not handed out: three Select calls give a count of 2. An
  // explicit selection also replaces the focused row y, and the indexes run over x and z without a
  // gap.
  selected.Select(shown.Get());
  selected.Select(x.Get());
  selected.Select(z.Get());
  EXPECT_EQ(selected.Count_Get(), 2);
  EXPECT_EQ(selected.Item_Get(0), x.Get());
  EXPECT_EQ(selected.Item_Get(1), z.Get());
  EXPECT_TRUE(selected.IsSelected(z.Get()));
  selected.Unselect(z.Get());
  EXPECT_FALSE(selected.IsSelected(z.Get()));
  EXPECT_FALSE(selected.IsSelected(nullptr));
  selected.Clear();
  EXPECT_EQ(selected.Count_Get(), 1) << "back to the focused row";
}

TEST(FolderListBase, ResortsOnceAfterSettingsChangeAndKeepsTheFocus) {
  RefPtr<TestList> list;
  list.Attach(new TestList());
  auto b = Named(false, L"b.txt");
  auto a = Named(false, L"a.txt");
  auto d = Named(true, L"dir");
  for (auto* f : {b.Get(), a.Get(), d.Get()}) list->Folders_Get().Add(f);
  list->FocusedFolder_Set(a.Get());
  // Sorting is put off until messages are pumped. The rows went in as b, a, dir and come out with
  // the directory first and the files by name.
  PumpWaiting();
  EXPECT_EQ(Texts(*list), "dir|a.txt|b.txt");
  // The pump above has already sorted at least once, so the check below compares with this count
  // and not with zero.
  int sorts = list->sorts;
  // Both settings change before the next pump, so the two requests have to collapse into a single
  // sort.
  list->SortSettings_Get()->Direction_Set(SortDirection::Descend);
  list->SortSettings_Get()->Type_Set(FolderSortType::Ext);
  PumpWaiting();
  EXPECT_EQ(list->sorts, sorts + 1) << "one re-sort per burst";
  // Both files have the extension txt, so the tie has to be broken in the descending direction
  // too, which puts b before a. The directory stays on top whatever the direction.
  EXPECT_EQ(Texts(*list), "dir|b.txt|a.txt");
  EXPECT_EQ(list->FocusedFolder_Get(), a.Get());
}

TEST(FolderListBase, OpenRequestsCarryTheRowsFolder) {
  RefPtr<TestList> list;
  list.Attach(new TestList());
  auto a = Named(false, L"a.txt");
  list->Folders_Get().Add(a.Get());
  auto own = Make<Opened>();
  auto all = Make<Opened>();
  list->Process.Bind(own.Get(), &Opened::On);
  IFolderProcessable::ProcessAll().Bind(all.Get(), &Opened::On);
  list->OnItemActivate(0);
  // Row 5 does not exist in this one-row list. It must raise neither event, so both counts below
  // stay at 1.
  list->OnItemActivate(5);
  // ProcessAll is shared by the whole process, so the handler comes off before the test ends and
  // later tests do not reach it.
  IFolderProcessable::ProcessAll().Unbind(all.Get());
  EXPECT_EQ(own->count, 1);
  EXPECT_EQ(own->folder, a.Get());
  EXPECT_EQ(all->count, 1);
}

TEST(FolderListBase, FileExtensionsOfTheRowsOncePerKind) {
  RefPtr<TestList> list;
  list.Attach(new TestList());
  std::vector<RefPtr<FolderBase>> items = {Named(false, L"a.TXT"), Named(false, L"b.txt"), Named(true, L"dir.d"),
                                          Named(false, L"noext"), Named(false, L"c.tar.gz"), Named(false, L"x.")};
  for (auto& item : items) list->Folders_Get().Add(item.Get());
  Strings extensions;
  list->GetFileExtensions(extensions);
  std::string joined;
  for (int i = 0; i < extensions.Count_Get(); ++i) joined += testsupport::Narrow(extensions.Items[i]->value.Text()) + ";";
  // a.TXT and b.txt fold into one lower-case "txt", the directory dir.d is skipped and c.tar.gz
  // gives its last part. The final empty entry comes from "x."; noext adds nothing, or an empty
  // entry would stand before gz.
  EXPECT_EQ(joined, "txt;gz;;");
}

// The row a drag hovers gets a dotted frame when its folder can take the drop; a file row does not.
TEST(FolderListBase, DropTargetFolderRowGetsADottedFrame) {
  RefPtr<TestList> list;
  list.Attach(new TestList());
  auto folder = Named(true, L"docs");
  auto file = Named(false, L"a.txt");
  list->Folders_Get().Add(folder.Get());
  list->Folders_Get().Add(file.Get());
  ClientDC screen(GetDesktopWindow());  // only the format of a memory bitmap
  const RECT row{0, 0, 40, 18};
  // Draws one row into a fresh bitmap filled with one colour and counts the pixels of the top
  // line, y = 0, that no longer have it. Text drawn lower in the row does not enter the count.
  auto framed = [&](int index) {
    MemoryDC dc;
    EXPECT_TRUE(dc.Create(&screen, 40, 18));
    const COLORREF blank = RGB(1, 2, 3);
    dc.FillSolidRect(row, blank);
    list->DrawItem(dc, index, row);
    int changed = 0;
    for (int x = 0; x < 40; ++x) changed += dc.GetPixel(x, 0) != blank;
    return changed;
  };
  EXPECT_EQ(framed(0), 0) << "not the drop target yet";
  list->DropTargetIndex = 0;
  // Both colours of the dotted line differ from the blank fill, so all 40 pixels of the top edge
  // count as changed, not just every second one.
  EXPECT_EQ(framed(0), 40) << "the top edge, in two alternating colours";
  list->DropTargetIndex = 1;
  EXPECT_EQ(framed(1), 0) << "a file cannot take a drop";
}
