// The folder hotlist: its section of the settings file, the editor's Assign, adding and removing
// the current folder, and opening an entry whose folder has gone.
#include <gtest/gtest.h>

#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "foundation/XmlNode.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "services/FolderHotlistManager.h"

namespace {

// The place need not exist: tests pass texts such as "Nothing,0xd" to get entries that cannot be
// opened.
FolderPath PathOf(const wchar_t* text) {
  FolderPath path;
  path.Text_Set(text);
  return path;
}

// Takes a file system path, unlike PathOf, which takes path text. The result can be empty, so it
// is checked before use.
FolderPtr Local(const std::wstring& path) { return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str()); }

// Counts the list's posted change reports.
class ChangeCounter : public Object {
public:
  void OnChange(Object*&, EventArgs&) { ++changes; }
  int changes = 0;
};

class FolderHotlistTest : public ::testing::Test {
protected:
  // Static because it runs as the initializer of a member, while the fixture is still being
  // constructed.
  static RefPtr<FolderHotlistManager> Make() {
    RefPtr<FolderHotlistManager> made;
    made.Attach(new FolderHotlistManager());
    return made;
  }
  RefPtr<FolderHotlistManager> manager = Make();
  // Refers to the manager's own list. Members are initialized in the order of declaration, so this
  // line has to stay below manager.
  FolderHotitemList& list = manager->List_Get();

  // Goes straight to the list and so passes by the check for equal paths in AddFolder; a test can
  // give one place two names this way.
  void Add(const wchar_t* name, const wchar_t* path) {
    FolderHotitem* item = list.AddNew();
    item->Name_Set(name);
    item->FolderPath_Set(PathOf(path));
  }
};

TEST_F(FolderHotlistTest, ReadsItsSectionSkippingWhatHasNoNameOrNoPlace) {
  RefPtr<XmlNode> section;
  section.Attach(new XmlNode());
  XmlNode* items = XmlNode::AddNode(section->children, L"Items");
  struct Row {
    const wchar_t* element;
    const wchar_t* name;  // null: no attribute
    const wchar_t* path;
  } rows[] = {
      {L"Item", L"Work", L"Desktop,0xad/C:\\,0x3d/work,0xd"},
      {L"Item", L"", L"Desktop,0xad/C:\\,0x3d/blank,0xd"},  // an empty name: skipped
      {L"Item", L"No place", L""},                              // skipped
      {L"Item", nullptr, L"Desktop,0xad/C:\\,0x3d/x,0xd"},    // no name: skipped
      {L"item", L"Lower", L"Desktop,0xad/C:\\,0x3d/y,0xd"},   // names are exact: skipped
      {L"Item", L"Last", L"Desktop,0xad/D:\\,0x3d"},
  };
  for (const Row& row : rows) {
    XmlNode* node = XmlNode::AddNode(items->children, row.element);
    // A null name leaves the attribute out, but FolderPath is written for every row, so "No place"
    // has an empty path rather than none.
    if (row.name) XmlNode::SetAttribute(node->attributes, L"Name", row.name);
    XmlNode::SetAttribute(node->attributes, L"FolderPath", row.path);
  }
  // An entry from before the read: the count of 2 below holds only if ReadXml replaces the list
  // instead of adding to it.
  Add(L"Old", L"Desktop,0xad");
  manager->ReadXml(section.Get());
  ASSERT_EQ(list.Count_Get(), 2);
  EXPECT_STREQ(list[0]->Name_Get().Text(), L"Work");
  EXPECT_STREQ(list[1]->Name_Get().Text(), L"Last");
  EXPECT_STREQ(list[0]->FolderPath_Get().Text_Get().Text(), L"Desktop,0xad/C:\\,0x3d/work,0xd");

  // Written back whole; read again, the same list.
  RefPtr<XmlNode> saved;
  saved.Attach(new XmlNode());
  manager->WriteXml(saved.Get());
  XmlNode* written = XmlNode::FindItem(saved->children, L"Items");
  ASSERT_NE(written, nullptr);
  ASSERT_EQ(written->children.Count_Get(), 2);
  EXPECT_STREQ(XmlNode::FindItem(written->children[1]->attributes, L"Name")->value.Text(), L"Last");
  // From here on list must not be used, because it refers into the manager released here; the rest
  // of the test goes through again.
  manager.Release();
  RefPtr<FolderHotlistManager> again = Make();
  again->ReadXml(saved.Get());
  ASSERT_EQ(again->List_Get().Count_Get(), 2);
  EXPECT_STREQ(again->List_Get()[1]->FolderPath_Get().Text_Get().Text(), L"Desktop,0xad/D:\\,0x3d");

  // An empty list still writes "Items"; a section without "Items" reads as empty.
  again->List_Get().Clear();
  RefPtr<XmlNode> empty;
  empty.Attach(new XmlNode());
  again->WriteXml(empty.Get());
  XmlNode* none = XmlNode::FindItem(empty->children, L"Items");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->children.Count_Get(), 0);
  // Fills the list again first. Otherwise it would already be empty and the last check would pass
  // even if a section without "Items" changed nothing.
  again->ReadXml(saved.Get());
  RefPtr<XmlNode> bare;
  bare.Attach(new XmlNode());
  again->ReadXml(bare.Get());
  EXPECT_EQ(again->List_Get().Count_Get(), 0);
}

TEST_F(FolderHotlistTest, AssignReusesItemsRemovesTheSurplusAndReportsNothingWhenEqual) {
  Add(L"A", L"Desktop,0xad/C:\\,0x3d/a,0xd");
  Add(L"B", L"Desktop,0xad/C:\\,0x3d/b,0xd");
  Add(L"C", L"Desktop,0xad/C:\\,0x3d/c,0xd");
  FolderHotitemList copy;
  copy.Assign(list);
  ASSERT_EQ(copy.Count_Get(), 3);
  // The pointers and change counts taken here tell an item updated in place from one that was
  // replaced or touched without need.
  FolderHotitem* first = list[0];
  FolderHotitem* second = list[1];
  uint64_t firstCount = first->ChangeCount_Get();
  uint64_t secondCount = second->ChangeCount_Get();

  RefPtr<ChangeCounter> counter;
  counter.Attach(new ChangeCounter());
  list.ChangeMessenger.Listeners.Bind(counter.Get(), &ChangeCounter::OnChange);
  list.Assign(copy);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(counter->changes, 0);
  EXPECT_EQ(first->ChangeCount_Get(), firstCount);

  // A shorter list with the second entry renamed: items kept in place, the last removed.
  copy.RemoveAt(2);
  copy[1]->Name_Set(L"Bee");
  list.Assign(copy);
  testsupport::PumpUntilIdle();
  ASSERT_EQ(list.Count_Get(), 2);
  // Comparing pointers shows that Assign writes into the existing items, so a pointer held to one
  // of them stays good as long as its position remains in the list.
  EXPECT_EQ(list[0], first);
  EXPECT_EQ(list[1], second);
  EXPECT_STREQ(second->Name_Get().Text(), L"Bee");
  EXPECT_EQ(first->ChangeCount_Get(), firstCount);
  // Exactly one step: the name differs, while the equal path does not count as a change.
  EXPECT_EQ(second->ChangeCount_Get(), secondCount + 1);
  // Only a lower bound, so the test does not fix how many reports the rename and the removal give
  // together.
  EXPECT_GT(counter->changes, 0);
}

TEST_F(FolderHotlistTest, AddsTheFolderOnceRemovesTheFirstEqualAndOpensTheNearestParent) {
  // The directories are nested so that gone still has an existing parent, keep, after its own
  // directory is removed.
  std::wstring root = testsupport::FreshDir(L"hotlist");
  CreateDirectoryW((root + L"\\keep").c_str(), nullptr);
  CreateDirectoryW((root + L"\\keep\\gone").c_str(), nullptr);
  FolderPtr keep = Local(root + L"\\keep");
  FolderPtr gone = Local(root + L"\\keep\\gone");
  ASSERT_TRUE(!keep.IsEmpty() && !gone.IsEmpty());

  // Three calls leave one entry: the second finds an equal path already listed and the null folder
  // is ignored. The entry takes its name from the folder.
  manager->AddFolder(gone.Folder_Get());
  manager->AddFolder(gone.Folder_Get());
  manager->AddFolder(nullptr);
  ASSERT_EQ(list.Count_Get(), 1);
  EXPECT_STREQ(list[0]->Name_Get().Text(), L"gone");
  EXPECT_EQ(manager->IndexOf(gone->Path_Get()), 0);
  EXPECT_EQ(manager->IndexOf(keep->Path_Get()), -1);

  // Two names for one place (as the editor allows): removing takes the first.
  Add(L"Also gone", list[0]->FolderPath_Get().Text_Get().Text());
  manager->RemoveFolder(gone.Folder_Get());
  ASSERT_EQ(list.Count_Get(), 1);
  EXPECT_STREQ(list[0]->Name_Get().Text(), L"Also gone");

  FolderBase* opened = nullptr;
  // OpenItem hands the folder it resolved to this handler, which stores it through target in the
  // local variable opened. If opened is still null afterwards, the handler was not called, which
  // is why it is reset before the second attempt.
  struct Opener : Object {
    FolderBase** target;
    void OnProcess(Object*&, FolderProcessableArgs& args) { *target = args.Folder; }
  };
  RefPtr<Opener> opener;
  opener.Attach(new Opener());
  opener->target = &opened;
  manager->Process.Bind(opener.Get(), &Opener::OnProcess);

  // Lets go of the test's own reference before the directory is removed.
  gone.Assign(nullptr);
  // Fatal on failure: with the directory still there, the entry would open itself and the check
  // for its parent would mean nothing.
  ASSERT_TRUE(RemoveDirectoryW((root + L"\\keep\\gone").c_str()));
  // The entry's path still ends in gone, yet the call succeeds with keep, the nearest folder that
  // exists.
  EXPECT_TRUE(manager->OpenItem(list[0]));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->Path_Get().Equals(keep->Path_Get()));

  // A place that does not start at the Desktop resolves to nothing and is ignored.
  opened = nullptr;
  Add(L"Nowhere", L"Nothing,0xd");
  EXPECT_FALSE(manager->OpenItem(list[1]));
  EXPECT_EQ(opened, nullptr);
}

}  // namespace
