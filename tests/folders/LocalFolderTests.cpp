// Local directories and files on real folders below the sandbox: refresh against the disk, stored
// paths, creating, deleting and renaming entries, sizes with links, and file streams.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FileStats.h"
#include "folders/FolderArchiveKinds.h"
#include "folders/FolderPath.h"
#include "foundation/Exception.h"
#include "foundation/FileLinks.h"
#include "support/LinkSpellings.h"
#include "support/Sandbox.h"

namespace {

// Gives each test a parentless FolderDirLocal on a fresh, empty folder. The tests change the disk
// directly through Write, MakeDir and Win32 calls, then check what the tree makes of it, mostly
// after a refresh.
class LocalFolder : public ::testing::Test {
protected:
  void SetUp() override {
    base = testsupport::FreshDir(L"folders-local");
    root.Attach(new FolderDirLocal());
    root->PathName_Set(base.c_str());
  }
  // The tree is let go before its folder is deleted, so no item of it outlives the path it stands
  // for.
  void TearDown() override {
    root.Release();
    testsupport::RemoveTree(base);
  }

  std::wstring At(const std::wstring& name) const { return base + L"\\" + name; }
  void Write(const std::wstring& name, const std::string& bytes) { testsupport::WriteFileBytes(At(name), bytes); }
  // A failed ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
  // test runs on.
  void MakeDir(const std::wstring& name) { ASSERT_TRUE(CreateDirectoryW(At(name).c_str(), nullptr)); }
  // Name and kind together are the key, and letter case counts: c.txt can be in the list as 0x0B
  // and as 0x0D at once, and a.txt beside A.txt. The result is null when nothing matches.
  FolderBase* Child(const wchar_t* name, uint32_t kind) { return root->Children.Find(name, kind); }
  // Counts what the last look at the disk found. Entries that vanished stay in Children, so
  // Children.Count_Get can be higher than this.
  int ExistingChildren() {
    int n = 0;
    for (FolderBase* c = root->Children.First_Get(); c; c = c->Next_Get()) n += c->Exists_Get() ? 1 : 0;
    return n;
  }

  std::wstring base;
  RefPtr<FolderDirLocal> root;
};

}  // namespace

TEST_F(LocalFolder, RefreshFollowsTheDiskAndCountsEvents) {
  Write(L"a.txt", "a");
  Write(L"b.txt", "bb");
  Write(L"c.txt", "ccc");
  MakeDir(L"sub");
  root->Refresh(true);
  ASSERT_EQ(ExistingChildren(), 4);
  // These plain pointers are used until the end of the test. That works because a refresh marks
  // vanished children as not existing and keeps the objects.
  FolderBase* a = Child(L"a.txt", 0x0B);
  FolderBase* b = Child(L"b.txt", 0x0B);
  FolderBase* c = Child(L"c.txt", 0x0B);
  ASSERT_TRUE(a && b && c && Child(L"sub", 0x0D));
  EXPECT_EQ(dynamic_cast<FolderFd*>(b)->Info_Get().Size.Value, 2u);
  // Delivers what the first refresh may have queued before the counters are bound, so that they
  // start from a quiet state.
  PumpWaiting();

  auto childrenEvents = NewCounter(), bEvents = NewCounter(), aEvents = NewCounter();
  childrenEvents->Listen(root->ChildrenChanged);
  bEvents->Listen(b->Changed_Get());
  aEvents->Listen(a->Changed_Get());

  // Unchanged entries raise nothing.
  root->Refresh(true);
  // Without pumping first, a count of zero would prove nothing: an event could still be waiting
  // for delivery.
  PumpWaiting();
  EXPECT_EQ(childrenEvents->count, 0);
  EXPECT_EQ(aEvents->count, 0);

  // A new file, a changed file.
  Write(L"new.txt", "n");
  // The size goes from 2 to 4 bytes, so the change shows even if both writes fall on the same time
  // stamp.
  Write(L"b.txt", "bbbb");
  root->Refresh(true);
  PumpWaiting();
  // One refresh finds both changes but raises ChildrenChanged once; the changed file reports
  // through its own event.
  EXPECT_EQ(childrenEvents->count, 1);
  EXPECT_EQ(bEvents->count, 1);
  EXPECT_EQ(dynamic_cast<FolderFd*>(b)->Info_Get().Size.Value, 4u);
  EXPECT_EQ(ExistingChildren(), 5);

  // A deleted file stays in the list, not existing.
  ASSERT_TRUE(DeleteFileW(At(L"b.txt").c_str()));
  root->Refresh(true);
  PumpWaiting();
  EXPECT_EQ(childrenEvents->count, 2);
  EXPECT_FALSE(b->Exists_Get());
  // The list still holds a, b, c, sub and new, five objects, of which four exist.
  EXPECT_EQ(root->Children.Count_Get(), 5);

  // A rename that changes only the letter case makes a new child.
  ASSERT_TRUE(MoveFileW(At(L"a.txt").c_str(), At(L"a.tmp").c_str()));  // in two steps: not every file
  ASSERT_TRUE(MoveFileW(At(L"a.tmp").c_str(), At(L"A.txt").c_str()));  // system renames by case alone
  // The listing is read only after both moves, so a.tmp never turns up as a child.
  root->Refresh(true);
  FolderBase* upper = Child(L"A.txt", 0x0B);
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(upper, a);
  EXPECT_TRUE(upper->Exists_Get());
  EXPECT_FALSE(a->Exists_Get());

  // A file replaced by a folder of the same name.
  ASSERT_TRUE(DeleteFileW(At(L"c.txt").c_str()));
  MakeDir(L"c.txt");
  root->Refresh(true);
  // The kind tells the two apart: the lookup with 0x0D yields the new folder, while c still points
  // to the old file's object, now marked as gone.
  FolderBase* cDir = Child(L"c.txt", 0x0D);
  ASSERT_NE(cDir, nullptr);
  EXPECT_TRUE(cDir->Exists_Get());
  EXPECT_FALSE(c->Exists_Get());
  EXPECT_TRUE(FolderBase::IsPlainDirectoryFolder(cDir));

  // The vanished file comes back as the same object.
  Write(L"b.txt", "b");
  root->Refresh(true);
  // Name and kind match the kept object again, so it is revived rather than doubled, and pointers
  // taken before the deletion are good once more.
  EXPECT_EQ(Child(L"b.txt", 0x0B), b);
  EXPECT_TRUE(b->Exists_Get());
}

// The extension alone picks the archive class, in either letter case and without a look at the
// content: x.zip holds plain text and y.RAR is empty. A directory stays a directory whatever its
// name ends in.
TEST_F(LocalFolder, ArchivesAndDirectoriesByName) {
  Write(L"x.zip", "not really a zip");
  Write(L"y.RAR", "");
  MakeDir(L"d.zip");
  root->Refresh(true);
  EXPECT_NE(dynamic_cast<FolderArchiveLocal<FolderArchiveZip>*>(Child(L"x.zip", 0x380F)), nullptr);
  EXPECT_NE(dynamic_cast<FolderArchiveLocal<FolderArchiveRar>*>(Child(L"y.RAR", 0x580F)), nullptr);
  EXPECT_NE(dynamic_cast<FolderDirLocal*>(Child(L"d.zip", 0x0D)), nullptr);
}

TEST_F(LocalFolder, RemovedDirectoryTakesItsSubtree) {
  MakeDir(L"sub");
  Write(L"sub\\inner.txt", "x");
  root->Refresh(true);
  FolderDirLocal* sub = dynamic_cast<FolderDirLocal*>(Child(L"sub", 0x0D));
  ASSERT_NE(sub, nullptr);
  // The subdirectory gets a refresh of its own before inner.txt is looked up; the test does not
  // rely on the parent's refresh to list the level below.
  sub->Refresh(true);
  FolderBase* inner = sub->Children.Find(L"inner.txt", 0x0B);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(W(FolderFd::FilePath_Get(inner)), At(L"sub\\inner.txt"));

  testsupport::RemoveTree(At(L"sub"));
  sub->Refresh(true);  // the shown directory itself notices first
  // The root is not refreshed here, so sub has to find out by itself that its folder is gone and
  // pass that on to inner.
  EXPECT_FALSE(sub->Exists_Get());
  EXPECT_FALSE(inner->Exists_Get());
  EXPECT_EQ(sub->Children.Count_Get(), 1) << "the panel keeps the objects";
}

TEST_F(LocalFolder, ListsADriveRoot) {
  RefPtr<FolderDirLocal> drive;
  drive.Attach(new FolderDirLocal());
  // The drive is given without a backslash, yet a child's path must come out with exactly one
  // after the colon, as the comparison with base shows.
  drive->PathName_Set(L"S:");
  drive->Refresh(true);
  std::wstring own = base.substr(3);  // the fresh folder's name below S:\ (no other tree is touched)
  FolderBase* mine = drive->Children.Find(own.c_str(), 0x0D);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(W(FolderFd::FilePath_Get(mine)), base);
}

// The rows show how the modes differ. For sub\gone, modes 1 and 2 give an item that does not
// exist, while mode 3 falls back to sub, the deepest item that does. For a step below the file
// f.txt, mode 1 gives nothing and mode 3 gives the file. A step named "..", one with separators
// inside, or a device name such as NUL is never turned into an item.
TEST_F(LocalFolder, FindPathInEachMode) {
  MakeDir(L"sub");
  Write(L"sub\\f.txt", "f");
  struct Case {
    FolderPath path;
    int mode;
    const wchar_t* expected;  // the item's file-system path, or null for an empty result
    bool exists;
  } cases[] = {
      {Steps({{L"sub", 0x0D}, {L"f.txt", 0x0B}}), 1, L"sub\\f.txt", true},
      {Steps({{L"sub", 0x0D}, {L"gone", 0x0D}}), 3, L"sub", true},
      {Steps({{L"sub", 0x0D}, {L"gone", 0x0D}}), 1, L"sub\\gone", false},
      {Steps({{L"sub", 0x0D}, {L"gone", 0x0D}}), 2, L"sub\\gone", false},
      {Steps({{L"sub", 0x0D}, {L"f.txt", 0x0B}, {L"more", 0x0B}}), 1, nullptr, false},
      {Steps({{L"sub", 0x0D}, {L"f.txt", 0x0B}, {L"more", 0x0B}}), 3, L"sub\\f.txt", true},
      {Steps({{L"..", 0x0D}, {L"x", 0x0B}}), 1, nullptr, false},
      {Steps({{L"sub", 0x0D}, {L"..\\..\\x", 0x0B}}), 2, nullptr, false},
      {Steps({{L"sub", 0x0D}, {L"NUL", 0x0B}}), 3, L"sub", true},
  };
  for (Case& c : cases) {
    FolderPtr result;
    root->FindPath(result, c.path, 0, c.mode);
    std::wstring label = W(c.path.Text_Get()) + L" mode " + std::to_wstring(c.mode);
    // An empty result has no item behind it, so the path and existence checks below must be
    // skipped.
    if (!c.expected) {
      EXPECT_TRUE(result.IsEmpty()) << testing::PrintToString(label);
      continue;
    }
    ASSERT_FALSE(result.IsEmpty()) << testing::PrintToString(label);
    EXPECT_EQ(W(FolderFd::FilePath_Get(result.Folder_Get())), At(c.expected)) << testing::PrintToString(label);
    EXPECT_EQ(result->Exists_Get(), c.exists) << testing::PrintToString(label);
  }
  EXPECT_EQ(GetFileAttributesW(At(L"sub\\gone").c_str()), INVALID_FILE_ATTRIBUTES) << "placeholders never touch the disk";
  FolderPtr result;
  FolderPath one = Steps({{L"sub", 0x0D}});
  // The third argument is the step to start from. The path has one step, number 0, so starting at
  // 1 is out of range and throws instead of giving an empty result.
  EXPECT_THROW(root->FindPath(result, one, 1, 1), ExceptionOutOfRange);
}

// A name given in another letter case is taken as the folder lists it, where one child answers to
// it; where two do (a link beside its target, their names apart in case only), neither is taken
// for it, and the link's own name is refused as a link: the file it leads to stays.
TEST(LocalFolderSpellings, ANameInAnotherCaseNeverReachesALinkBesideIt) {
  // The refusals checked below are expected only where removing a link could harm its target;
  // elsewhere the link may properly be deleted.
  if (!LinksUnsafeToRemove()) GTEST_SKIP() << "links are removed as links here";
  size_t count = 0;
  const testsupport::LinkSpelling& row = testsupport::LinkSpellings(count)[0];
  const std::wstring root = testsupport::LinkSpellingsRoot(L"spellings-folders");
  std::wstring victim = testsupport::LinkSpellingVictim(root, row);
  // The content is checked up front, since the later comparisons show that the victim survived
  // only if it was there to begin with.
  ASSERT_EQ(testsupport::ReadFileBytes(victim), "victim\n") << "setup-link-spellings.sh did not run";
  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(testsupport::LinkSpellingFolder(root, row).c_str());
  folder->Refresh(true);
  for (const wchar_t* name : {L"LICENSE.TXT", L"License.txt"}) {
    // Two names with two ways of deleting make four attempts. The victim is read again after each
    // one, so a failure names the attempt that caused it.
    for (bool toRecycleBin : {false, true}) {
      Result r;
      folder->DeleteFile(r, name, toRecycleBin, false);
      EXPECT_EQ(r.status, Result::StatusError) << testing::PrintToString(std::wstring(name)) << toRecycleBin;
      EXPECT_EQ(testsupport::ReadFileBytes(victim), "victim\n") << testing::PrintToString(std::wstring(name));
    }
  }
}

TEST_F(LocalFolder, CreateDeleteAndRenameEntries) {
  Write(L"a.txt", "keep");
  Result r;
  FileDirInfo info;
  info.Name.Assign(L"a.txt");
  info.Attributes = FILE_ATTRIBUTE_ARCHIVE;
  root->CreateFile(r, info);
  EXPECT_EQ(r.status, Result::StatusError) << "an existing file is never overwritten";
  EXPECT_EQ(testsupport::ReadFileBytes(At(L"a.txt")), "keep");

  info.Name.Assign(L"new.txt");
  // A time far from now shows that the given time reaches both the file and its child; the time of
  // creation could not pass for it.
  info.LastWriteTime = DateTime::Make(2020, 5, 6, 7, 8, 9);
  root->CreateFile(r, info);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testing::PrintToString(Reason(r));
  FolderFd* created = dynamic_cast<FolderFd*>(Child(L"new.txt", 0x0B));
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->Exists_Get());
  EXPECT_EQ(created->Info_Get().LastWriteTime, info.LastWriteTime);
  EXPECT_EQ(created->Info_Get().Size.Value, 0u);

  // Names from outside never leave the folder.
  for (const wchar_t* bad : {L"..\\escaped.txt", L"sub/x", L"C:evil", L"..", L"con.txt", L"trail."}) {
    // Only the name changes from round to round; the attributes and time are those that just
    // worked, so a refusal can come from the name alone. The names cover a parent step, a
    // separator, a drive prefix, a bare "..", a device name and a trailing dot.
    info.Name.Assign(bad);
    root->CreateFile(r, info);
    EXPECT_EQ(r.status, Result::StatusError) << testing::PrintToString(std::wstring(bad));
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and not for the text anywhere in the reason.
    EXPECT_EQ(Reason(r).rfind(L"Invalid argument: ", 0), 0u) << testing::PrintToString(Reason(r));
  }
  EXPECT_EQ(GetFileAttributesW((base + L"\\..\\escaped.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  root->RenameFile(r, String(L"a.txt"), String(L"..\\a.txt"));
  EXPECT_EQ(r.status, Result::StatusError);
  root->DeleteFile(r, L"..\\a.txt", false, false);
  EXPECT_EQ(r.status, Result::StatusError);

  // Forcing a directory: made once, then found.
  FileDirInfo dirInfo;
  dirInfo.Name.Assign(L"made");
  dirInfo.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  root->ForceDir(r, dirInfo);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  root->ForceDir(r, dirInfo);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_NE(GetFileAttributesW(At(L"made").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);

  // A read-only empty directory goes; a full one stays.
  ASSERT_TRUE(SetFileAttributesW(At(L"made").c_str(), FILE_ATTRIBUTE_READONLY));
  MakeDir(L"full");
  Write(L"full\\x", "x");
  // The folder "full" was made directly on disk, so the root has no child for it until this
  // refresh.
  root->Refresh(true);
  FolderBase* made = Child(L"made", 0x0D);
  FolderBase* full = Child(L"full", 0x0D);
  // Asked for by another spelling, the folder stays: on a host that tells letter case apart, the
  // name may reach a case twin of the entry meant once that entry is gone. By its own name it goes.
  root->DeleteDir(r, L"MADE");
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(GetFileAttributesW(At(L"made").c_str()), INVALID_FILE_ATTRIBUTES);
  root->DeleteDir(r, L"made");
  EXPECT_EQ(r.status, Result::StatusSuccess) << testing::PrintToString(Reason(r));
  // No refresh comes between, so DeleteDir itself must have marked the child.
  EXPECT_FALSE(made->Exists_Get());
  root->DeleteDir(r, L"full");
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_TRUE(full->Exists_Get());

  // Deleting a file marks its child; renaming changes no child until the next refresh.
  root->DeleteFile(r, L"NEW.TXT", false, false);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(created->Exists_Get());
  root->RenameFile(r, String(L"a.txt"), String(L"renamed.txt"));
  EXPECT_EQ(r.status, Result::StatusSuccess);
  FolderBase* oldA = Child(L"a.txt", 0x0B);
  // The disk now has renamed.txt, but the child list still shows the state before the rename. Code
  // that needs the new item must refresh first, as the next lines do.
  EXPECT_TRUE(oldA->Exists_Get());
  root->Refresh(true);
  EXPECT_FALSE(oldA->Exists_Get());
  FolderBase* renamed = Child(L"renamed.txt", 0x0B);
  EXPECT_TRUE(renamed->Exists_Get());

  // Letter case alone: the listing then holds the new spelling only.
  root->RenameFile(r, String(L"renamed.txt"), String(L"Renamed.TXT"));
  EXPECT_EQ(r.status, Result::StatusSuccess) << testing::PrintToString(Reason(r));
  root->Refresh(true);
  // The old object is not renamed in place. It stays as a vanished entry, and the new spelling
  // gets an object of its own, so pointers to the old one do not follow a rename.
  EXPECT_FALSE(renamed->Exists_Get());
  ASSERT_NE(Child(L"Renamed.TXT", 0x0B), nullptr);
  EXPECT_TRUE(Child(L"Renamed.TXT", 0x0B)->Exists_Get());
  EXPECT_EQ(testsupport::ReadFileBytes(At(L"Renamed.TXT")), "keep");
}

TEST_F(LocalFolder, CreateFileAppliesOnlyTheAttributesGiven) {
  struct Case {
    const wchar_t* name;
    uint32_t given;
    uint32_t expected;  // of read-only, hidden and system
  } cases[] = {
      {L"none.txt", INVALID_FILE_ATTRIBUTES, 0},  // "none given", never every bit
      {L"zero.txt", 0, 0},
      {L"ro.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY},
      {L"hs.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
  };
  // The archive bit is left out because the system sets it on new files by itself. That is why
  // ro.txt is given read-only and archive but expects read-only alone.
  const uint32_t watched = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const Case& c : cases) {
    FileDirInfo info;
    info.Name.Assign(c.name);
    info.Attributes = c.given;
    Result r;
    root->CreateFile(r, info);
    ASSERT_EQ(r.status, Result::StatusSuccess) << testing::PrintToString(std::wstring(c.name));
    uint32_t onDisk = GetFileAttributesW(At(c.name).c_str());
    ASSERT_NE(onDisk, INVALID_FILE_ATTRIBUTES) << testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(onDisk & watched, c.expected) << testing::PrintToString(std::wstring(c.name));
    FolderFd* child = dynamic_cast<FolderFd*>(Child(c.name, 0x0B));
    ASSERT_NE(child, nullptr) << testing::PrintToString(std::wstring(c.name));
    // Here all bits are compared: the child must hold what the disk reports, not what the caller
    // asked for.
    EXPECT_EQ(child->Info_Get().Attributes, onDisk) << testing::PrintToString(std::wstring(c.name));
    // A read-only file cannot be deleted, so the attributes are reset before TearDown removes the
    // folder.
    SetFileAttributesW(At(c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(LocalFolder, AttributesAndTimesOnThePath) {
  Write(L"f.txt", "x");
  root->Refresh(true);
  FolderFd* f = dynamic_cast<FolderFd*>(Child(L"f.txt", 0x0B));
  Result r;
  f->ModifyAttributes(r, FILE_ATTRIBUTE_HIDDEN, 0);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  uint32_t attributes = 0;
  f->GetAttributes(r, &attributes);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  DateTime when = DateTime::Make(2001, 2, 3, 4, 5, 6);
  f->SetFileDirTimes(r, nullptr, nullptr, &when);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // Info_Get holds what was last listed, so the refresh makes the comparison use the time stored
  // on disk. The pointer f stays good because the entry keeps its object.
  root->Refresh(true);
  EXPECT_EQ(f->Info_Get().LastWriteTime, when);
}

TEST_F(LocalFolder, SizesCountTheDiskAndNeverFollowLinks) {
  root->Refresh(true);
  FileStats empty;
  root->AddSizes(empty);
  // A directory counts itself, so even an empty one gives one item and one directory.
  EXPECT_EQ(empty.ItemCount, 1);
  EXPECT_EQ(empty.DirCount, 1);
  EXPECT_EQ(empty.FileCount, 0);

  Write(L"five", "12345");
  MakeDir(L"sub");
  FileStats stats;
  // There was no refresh after the two entries were made, so the numbers must come from the disk
  // and not from the child list: root, sub and five make 3 items, 2 of them directories.
  root->AddSizes(stats);
  EXPECT_EQ(stats.ItemCount, 3);
  EXPECT_EQ(stats.DirCount, 2);
  EXPECT_EQ(stats.FileCount, 1);
  EXPECT_EQ(stats.Bytes.Value, 5u);

  // tree: five.txt (5), sub\seven.txt (7), link-dir -> a folder of two 10-byte files, link-file.
  std::wstring tree = testsupport::SandboxRoot() + L"\\folders-links\\tree";
  ASSERT_NE(GetFileAttributesW(tree.c_str()), INVALID_FILE_ATTRIBUTES) << "the setup script made the links";
  RefPtr<FolderDirLocal> linked;
  linked.Attach(new FolderDirLocal());
  linked->PathName_Set(tree.c_str());
  linked->Refresh(true);
  FolderBase* linkDir = linked->Children.Find(L"link-dir", 0x0D);
  ASSERT_NE(linkDir, nullptr) << "a link to a folder is listed as a folder";
  FolderFd* linkFile = dynamic_cast<FolderFd*>(linked->Children.FindFile(true, L"link-file"));
  ASSERT_NE(linkFile, nullptr);

  FileStats withLinks;
  linked->AddSizes(withLinks);
  // The directories are tree, sub and link-dir; the files are five.txt, seven.txt and link-file.
  // The bytes are 5 + 7 = 12 plus the size listed for link-file. Following link-dir would add two
  // files and 20 bytes.
  EXPECT_EQ(withLinks.ItemCount, 6);
  EXPECT_EQ(withLinks.DirCount, 3);
  EXPECT_EQ(withLinks.FileCount, 3);
  EXPECT_EQ(withLinks.Bytes.Value, 12u + linkFile->Info_Get().Size.Value) << "nothing behind link-dir is counted";

  FileStats linkOnly;
  // The rule also holds when the link is the starting point: it counts as one directory, and its
  // target is not opened.
  linkDir->AddSizes(linkOnly);
  EXPECT_EQ(linkOnly.ItemCount, 1);
  EXPECT_EQ(linkOnly.DirCount, 1);
  EXPECT_EQ(linkOnly.Bytes.Value, 0u);
}

TEST_F(LocalFolder, DeletingALinkNeverReachesItsTarget) {
  std::wstring links = testsupport::SandboxRoot() + L"\\folders-links";
  RefPtr<FolderDirLocal> deleting;
  deleting.Attach(new FolderDirLocal());
  deleting->PathName_Set((links + L"\\deleting").c_str());
  deleting->Refresh(true);
  ASSERT_NE(deleting->Children.Find(L"link-dir", 0x0D), nullptr) << "the setup script made the links";
  Result r;
  deleting->DeleteDir(r, L"link-dir");
  // Whether a link can be removed depends on the host, so neither outcome is demanded. The test
  // insists only that the status agrees with the disk.
  bool linkGone = GetFileAttributesW((links + L"\\deleting\\link-dir").c_str()) == INVALID_FILE_ATTRIBUTES;
  EXPECT_EQ(r.status == Result::StatusSuccess, linkGone) << "the result tells whether the link went";
  // A link to an empty folder is removed as a link or stays; its folder stays either way.
  FolderBase* linkEmpty = deleting->Children.Find(L"link-empty", 0x0D);
  ASSERT_NE(linkEmpty, nullptr);
  // An empty target is the delicate case, because removing a folder fails by itself only when the
  // folder is full.
  deleting->DeleteDir(r, L"link-empty");
  linkGone = GetFileAttributesW((links + L"\\deleting\\link-empty").c_str()) == INVALID_FILE_ATTRIBUTES;
  EXPECT_EQ(r.status == Result::StatusSuccess, linkGone);
  EXPECT_EQ(linkEmpty->Exists_Get(), !linkGone) << "the item follows what happened to the link";
  EXPECT_NE(GetFileAttributesW((links + L"\\outside-del\\empty").c_str()), INVALID_FILE_ATTRIBUTES);
  // The status is left unchecked, as the link may go or stay; what counts is that both files
  // behind the links keep their content.
  deleting->DeleteFile(r, L"link-file", false, false);
  EXPECT_EQ(testsupport::ReadFileBytes(links + L"\\outside-del\\full\\keep.txt"), "keep");
  EXPECT_EQ(testsupport::ReadFileBytes(links + L"\\outside-del\\file.txt"), "keep");
}

TEST_F(LocalFolder, StreamsReadWriteAndKeepTheirPath) {
  Write(L"data.bin", "hello");
  MakeDir(L"sub");
  Write(L"sub\\inner.txt", "inner");
  root->Refresh(true);
  FolderFileLocal* data = dynamic_cast<FolderFileLocal*>(Child(L"data.bin", 0x0B));
  ASSERT_NE(data, nullptr);

  Result r;
  RefPtr<FolderFileStream> stream;
  // GetStream only makes the object. The file is touched by Open, which is why the two report
  // separately.
  data->GetStream(r, stream);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(stream->Owner_Get(), data);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(stream->Size_Get(), 5u);
  char buf[5];
  stream->Read(r, buf, 5);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(std::string(buf, 5), "hello");
  // The five bytes are used up, so the position is at the end. Asking for one more must fail
  // rather than report success with nothing read.
  stream->Read(r, buf, 1);
  EXPECT_NE(r.status, Result::StatusSuccess) << "a read past the end is an error";
  stream->Close(r);

  stream.Release();
  data->GetStream(r, stream);
  // CREATE_ALWAYS empties the file first. Without that, writing three bytes over "hello" would
  // leave "byelo".
  stream->Open(r, GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  stream->Write(r, "bye", 3);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  stream->Close(r);
  EXPECT_EQ(testsupport::ReadFileBytes(At(L"data.bin")), "bye");

  // A file deleted after the refresh: the stream is made, its opening fails.
  ASSERT_TRUE(DeleteFileW(At(L"data.bin").c_str()));
  stream.Release();
  data->GetStream(r, stream);
  // The child list was not refreshed, and GetStream does not ask the disk, so the missing file
  // shows only when the stream is opened.
  ASSERT_EQ(r.status, Result::StatusSuccess);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_EQ(r.status, Result::StatusError);

  // A stream made before its folder got a new name keeps the old path.
  FolderDirLocal* sub = dynamic_cast<FolderDirLocal*>(Child(L"sub", 0x0D));
  sub->Refresh(true);
  FolderFileLocal* inner = dynamic_cast<FolderFileLocal*>(sub->Children.Find(L"inner.txt", 0x0B));
  RefPtr<FolderFileStream> early;
  // The stream takes the path sub\inner.txt now. After the move nothing is at that path, so Open
  // fails although the file lives on below "moved".
  inner->GetStream(r, early);
  ASSERT_TRUE(MoveFileW(At(L"sub").c_str(), At(L"moved").c_str()));
  early->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_EQ(r.status, Result::StatusError);
}

TEST_F(LocalFolder, CheckExistsTellsFilesFromDirectories) {
  Write(L"f", "x");
  root->Refresh(true);
  FolderBase* f = Child(L"f", 0x0B);
  f->CheckExists();
  EXPECT_TRUE(f->Exists_Get());
  ASSERT_TRUE(DeleteFileW(At(L"f").c_str()));
  MakeDir(L"f");
  // CheckExists asks the disk for this one item, without a refresh of the parent. The name is in
  // use again, so the check must also compare the type of the entry.
  f->CheckExists();
  EXPECT_FALSE(f->Exists_Get()) << "a directory is no file";
}
