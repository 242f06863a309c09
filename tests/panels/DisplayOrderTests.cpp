// The display order of folder objects and the sort settings' stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderTestSupport.h"
#include "folders/FolderArchiveKinds.h"
#include "folders/FolderArchiveLocal.h"
#include "folders/FolderArchiveZip.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderDrive.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderShell.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/Sorter.h"
#include "panels/DirectoryBrowserFolderComparer.h"
#include "panels/GuiFolderComparer.h"
#include "support/Texts.h"

namespace {

// Write times in these tests are whole multiples of this, so a file at 1 * Day is older than one
// at 2 * Day.
const int64_t Day = DateTime::TicksPerDay;

FileDirInfo Info(const wchar_t* name, uint64_t size, int64_t written) {
  FileDirInfo info;
  info.Name.Assign(name);
  info.Size.Value = size;
  info.LastWriteTime = DateTime(written);
  return info;
}

// Size and time reach only those kinds that derive from FolderFd. For the others the cast gives
// null and both arguments are ignored. The returned pointer takes a reference of its own, since
// item gives its one up at the return.
template <class T> RefPtr<FolderBase> Item(const wchar_t* name, uint64_t size = 0, int64_t written = Day) {
  auto item = Make<T>();
  item->Name_Set(name);
  if (FolderFd* fd = dynamic_cast<FolderFd*>(item.Get())) fd->Update(Info(name, size, written));
  return RefPtr<FolderBase>(item.Get());
}

RefPtr<FolderBase> FileItem(const wchar_t* name, uint64_t size = 0, int64_t written = Day) {
  return Item<FolderFileLocal>(name, size, written);
}
RefPtr<FolderBase> DirItem(const wchar_t* name, int64_t written = Day) {
  return Item<FolderDirLocal>(name, 0, written);
}

// Rows that the comparer reads and the sorter swaps.
class Rows : public IList<FolderBase*>, public ISortable {
public:
  // The comparer looks rows up by index, so the sorter and the comparer must be given the same
  // Rows object: after a Swap, an index means the row that now stands there.
  int Count_Get() const override { return static_cast<int>(items.size()); }
  // Lends the pointer without a reference, and gives null for an empty entry, which
  // MissingRowsAndSettings relies on.
  FolderBase* Item_Get(int index) const override { return items[index].Get(); }
  void Swap(int i, int j) override { std::swap(items[i], items[j]); }
  std::vector<RefPtr<FolderBase>> items;
};

// The names of the rows sorted by type and direction, joined by spaces.
// With a given comparer, that comparer on these rows and settings.
std::string Sorted(std::vector<RefPtr<FolderBase>> items, FolderSortType type, SortDirection direction,
                   GuiFolderComparer* given = nullptr) {
  // The items come in by value and are sorted in this local copy, so a caller's list keeps its
  // order and can serve again.
  Rows rows;
  rows.items = items;
  RefPtr<FolderSortSettings> settings;
  FolderSortSettings::Create(settings);
  settings->Type_Set(type);
  settings->Direction_Set(direction);
  // Holds a further reference to a given comparer, or stays null until Create fills it. A given
  // comparer points at this frame's rows once they are set, so it needs new rows before it is used
  // after the return.
  RefPtr<GuiFolderComparer> comparer(given);
  if (given) {
    given->Rows_Set(&rows);
    given->Settings_Set(settings.Get());
  } else {
    GuiFolderComparer::Create(comparer, &rows, settings.Get());
  }
  Sorter::Sort(&rows, comparer.Get());
  std::string names;
  // Reads the name through each item, so no entry may be empty here. Names with a space in them
  // would blur the joined result, so the tests use names without one.
  for (auto& item : rows.items) {
    if (!names.empty()) names += ' ';
    names += testsupport::Narrow(item->Name_Get().Text());
  }
  return names;
}

}  // namespace

TEST(DisplayOrder, CasesByTypeAndDirection) {
  // The values are chosen so that the orders differ. By name the files run a, b, C; by size b.txt
  // (10), C.doc (20), a.txt (30); by time C.doc is oldest and the other two tie at two days.
  const auto A = DirItem(L"A", 5 * Day);
  const auto b = DirItem(L"b", 1 * Day);
  const auto btxt = FileItem(L"b.txt", 10, 2 * Day);
  const auto atxt = FileItem(L"a.txt", 30, 2 * Day);
  const auto cdoc = FileItem(L"C.doc", 20, 1 * Day);
  // Named to sort last among the files, and smaller and newer than they are, so its place after
  // directory b comes from counting as a file.
  const auto zip = Item<FolderArchiveLocal<FolderArchiveZip>>(L"z.zip", 5, 9 * Day);
  const auto shell = Item<FolderShell>(L"Printers");
  const auto ftp = Item<FolderFtpRoot>(L"FTP");
  struct Case {
    const char* name;
    std::vector<RefPtr<FolderBase>> items;
    FolderSortType type;
    SortDirection direction;
    const char* expected;
  };
  // Direction reverses the names inside a group, not the groups: descending turns A, b into b, A
  // and a.txt, b.txt into b.txt, a.txt, with the directories still in front. The FTP root likewise
  // stays behind the directories both ways. By extension, doc comes before txt, which puts C.doc
  // ahead of a.txt although its name sorts later. Against the shell item the time is not used, so
  // a.txt precedes Printers by name.
  const Case cases[] = {
      {"name: directory first", {btxt, A, atxt}, FolderSortType::Name, SortDirection::Ascend, "A a.txt b.txt"},
      {"descend: directories still first, each group reversed", {btxt, A, atxt, b},
       FolderSortType::Name, SortDirection::Descend, "b A b.txt a.txt"},
      {"an archive counts as a file", {zip, b, atxt}, FolderSortType::Name, SortDirection::Ascend, "b a.txt z.zip"},
      {"ext, then name", {btxt, cdoc, atxt}, FolderSortType::Ext, SortDirection::Ascend, "C.doc a.txt b.txt"},
      {"time ties fall back to the name", {btxt, atxt, cdoc}, FolderSortType::Time, SortDirection::Ascend,
       "C.doc a.txt b.txt"},
      {"time against a shell item falls back to the name", {shell, atxt}, FolderSortType::Time,
       SortDirection::Ascend, "a.txt Printers"},
      {"size: directories by name, files by size", {atxt, b, btxt, A, cdoc}, FolderSortType::Size,
       SortDirection::Ascend, "A b b.txt C.doc a.txt"},
      {"the FTP root after the directories", {ftp, b, A}, FolderSortType::Name, SortDirection::Ascend, "A b FTP"},
      {"the FTP root after the directories, descending", {A, ftp, b}, FolderSortType::Name,
       SortDirection::Descend, "b A FTP"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.items, c.type, c.direction), c.expected) << c.name;
}

TEST(DisplayOrder, DrivesByFileSystemNameBeforeOtherDirectories) {
  auto c = Item<FolderDrive>(L"C:");
  auto d = Item<FolderDrive>(L"D:");
  auto x = DirItem(L"x");
  auto f = FileItem(L"f.txt");
  EXPECT_EQ(Sorted({f, d, x, c}, FolderSortType::Name, SortDirection::Ascend), "C: D: x f.txt");
  // Drives and directories form one group that is reversed as a whole, so x moves ahead of the
  // drives, while the file stays last.
  EXPECT_EQ(Sorted({f, c, x, d}, FolderSortType::Name, SortDirection::Descend), "x D: C: f.txt");
}

// This order drops the rule of directories first: ascending, the directory with 200 lands behind
// both files. The file whose time is left unset sorts below 100, and descending gives the exact
// reverse.
TEST(DisplayOrder, LastUsedTimeMixesFilesAndDirectories) {
  auto dir = DirItem(L"dir");
  auto file = FileItem(L"file.txt");
  auto never = FileItem(L"never.txt");
  dir->LastUsedTime = 200;
  file->LastUsedTime = 100;
  EXPECT_EQ(Sorted({dir, file, never}, FolderSortType::LastUsedTime, SortDirection::Ascend), "never.txt file.txt dir");
  EXPECT_EQ(Sorted({dir, file, never}, FolderSortType::LastUsedTime, SortDirection::Descend), "dir file.txt never.txt");
}

TEST(DisplayOrder, NewNameThenName) {
  auto a = FileItem(L"a.txt");
  auto b = FileItem(L"b.txt");
  auto c = FileItem(L"c.txt");
  a->NewName.Assign(L"z");
  b->NewName.Assign(L"y");
  EXPECT_EQ(Sorted({a, b, c}, FolderSortType::NewName, SortDirection::Ascend), "c.txt b.txt a.txt");
}

TEST(DisplayOrder, NamesFoldOnlyAsciiLetters) {
  EXPECT_EQ(GuiFolderComparer::CompareNames(L"ABC", L"abc"), 0);
  EXPECT_LT(GuiFolderComparer::CompareNames(L"", L"a"), 0);
  // Without folding, 'a' (97) would come after 'B' (66); folded, the first letters already decide.
  EXPECT_LT(GuiFolderComparer::CompareNames(L"a_", L"B"), 0);  // '_' sorts after 'A'..'Z' folded
  // Letters outside ASCII keep their own codes, so the two cases of an accented letter are
  // different names.
  EXPECT_NE(GuiFolderComparer::CompareNames(L"\u00C9", L"\u00E9"), 0);
}

TEST(DisplayOrder, MissingRowsAndSettings) {
  Rows rows;
  rows.items = {FileItem(L"b"), RefPtr<FolderBase>(), FileItem(L"a")};
  // Without settings there is no order to apply, so b and a compare as equal.
  GuiFolderComparer bare(&rows, nullptr);
  EXPECT_EQ(bare.Compare(0, 2), 0);
  RefPtr<FolderSortSettings> settings;
  FolderSortSettings::Create(settings);
  GuiFolderComparer comparer(&rows, settings.Get());
  // An empty row goes behind a real one, whichever side it is passed on. Here the exact values 1
  // and -1 are expected, while for two names only the sign counts.
  EXPECT_EQ(comparer.Compare(1, 0), 1);
  EXPECT_EQ(comparer.Compare(0, 1), -1);
  EXPECT_GT(comparer.Compare(0, 2), 0);
  EXPECT_EQ(comparer.Compare(2, 2), 0);
}

TEST(SortSettings, SettersCountRealChangesAndXmlUsesNames) {
  RefPtr<FolderSortSettings> settings;
  FolderSortSettings::Create(settings);
  EXPECT_EQ(settings->Type_Get(), FolderSortType::Name);
  EXPECT_EQ(settings->Direction_Get(), SortDirection::Ascend);
  EXPECT_TRUE(settings->FoldersFirst_Get());
  // Counts are compared with this starting value, so the test does not depend on what Create
  // leaves in the counter.
  auto before = settings->ChangeCount_Get();
  settings->Type_Set(FolderSortType::Name);
  // Setting the value already held must not count as a change; the two setters below each change a
  // value and so add 2.
  EXPECT_EQ(settings->ChangeCount_Get(), before);
  settings->Type_Set(FolderSortType::Size);
  settings->Direction_Set(SortDirection::Descend);
  EXPECT_EQ(settings->ChangeCount_Get(), before + 2);

  RefPtr<XmlNode> element;
  element.Attach(new XmlNode());
  settings->WriteXml(element.Get());
  // An assertion that stops the test, because the next line reads through the pointer, which is
  // null when the attribute is missing.
  ASSERT_NE(XmlNode::FindItem(element->attributes, L"Type"), nullptr);
  EXPECT_STREQ(XmlNode::FindItem(element->attributes, L"Type")->value.Text(), L"Size");
  EXPECT_STREQ(XmlNode::FindItem(element->attributes, L"Direction")->value.Text(), L"Descend");

  RefPtr<FolderSortSettings> read;
  FolderSortSettings::Create(read);
  XmlNode::SetAttribute(element->attributes, L"Type", L"Ext");
  // With the attribute gone, ReadXml leaves the direction of the fresh object, Ascend. Had the
  // written Descend stayed in, the last check would tell the two apart.
  XmlNode::RemoveItem(element->attributes, L"Direction");
  read->ReadXml(element.Get());
  EXPECT_EQ(read->Type_Get(), FolderSortType::Ext);
  EXPECT_EQ(read->Direction_Get(), SortDirection::Ascend);
}

namespace {
// Deriving from Object lets Make and RefPtr count its references. The shown folder is a plain
// pointer, so the test has to keep that folder alive itself.
class ParentRowList : public Object, public IParentRowList {
public:
  FolderBase* ShownFolder_Get() override { return shown; }
  bool ParentRowShown_Get() override { return on; }
  FolderBase* shown = nullptr;
  bool on = true;
};
}  // namespace

// The panel's parent row (its shown folder) stays first in every order and direction while the
// list shows it; otherwise the row sorts as any directory, and without its list the comparer keeps
// the order.
TEST(DisplayOrder, TheParentRowStaysFirst) {
  // The name sorts last among the directories, so only the rule for the parent row can put it
  // first.
  const auto shown = DirItem(L"zz");
  const auto a = DirItem(L"a");
  const auto big = FileItem(L"big.txt", 900);
  const auto small = FileItem(L"small.txt", 1);
  auto list = Make<ParentRowList>();
  list->shown = shown.Get();
  struct Case {
    FolderSortType type;
    SortDirection direction;
    bool on;
    const char* order;
  };
  // No row has a last used time, so that case ties throughout and falls back to the names. In the
  // last case the rule is off, and zz drops behind a like any other directory.
  const Case cases[] = {
      {FolderSortType::Name, SortDirection::Ascend, true, "zz a big.txt small.txt"},
      {FolderSortType::Name, SortDirection::Descend, true, "zz a small.txt big.txt"},
      {FolderSortType::Size, SortDirection::Descend, true, "zz a big.txt small.txt"},
      {FolderSortType::LastUsedTime, SortDirection::Ascend, true, "zz a big.txt small.txt"},
      {FolderSortType::Name, SortDirection::Ascend, false, "a zz big.txt small.txt"},
  };
  for (const Case& c : cases) {
    // One list serves all cases; its flag must be set before the sort, during which the comparer
    // asks for it.
    list->on = c.on;
    RefPtr<DirectoryBrowserFolderComparer> comparer;
    comparer.Attach(new DirectoryBrowserFolderComparer(list.Get()));
    EXPECT_EQ(Sorted({small, big, a, shown}, c.type, c.direction, comparer.Get()), c.order)
        << static_cast<int>(c.type) << "/" << static_cast<int>(c.direction) << (c.on ? " on" : " off");
  }
  Rows rows;
  rows.items = {small, shown};
  RefPtr<FolderSortSettings> settings;
  FolderSortSettings::Create(settings);
  RefPtr<DirectoryBrowserFolderComparer> orphan;
  orphan.Attach(new DirectoryBrowserFolderComparer(list.Get()));
  orphan->Rows_Set(&rows);
  orphan->Settings_Set(settings.Get());
  EXPECT_EQ(orphan->Compare(0, 1), 1);
  // Gives up the only reference the test holds. The 0 that follows shows that the comparer does
  // not keep the list alive and notices that it is gone.
  list.Release();
  EXPECT_EQ(orphan->Compare(0, 1), 0) << "without its list the comparer cannot tell";
}
