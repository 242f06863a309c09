// The folder interface, directories and refresh, handles and the item kinds, on items built in
// memory (no disk is listed here).
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FileStats.h"
#include "folders/FolderArchiveKinds.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderFile.h"
#include "folders/FolderLocal.h"
#include "folders/FolderPtr.h"
#include "folders/GuiFolderPtr.h"
#include "folders/RootFolders.h"
#include "foundation/Exception.h"
#include "foundation/MsgrManager.h"
#include "foundation/Strings.h"
#include "support/HandClock.h"

namespace {

// Builds a listing record in memory, the input that Update compares against. The accessed argument
// defaults to 0, so only the tests that care about last access pass it.
FileDirInfo Info(const wchar_t* name, uint64_t size, int64_t written, int64_t accessed = 0) {
  FileDirInfo info;
  info.Name.Assign(name);
  info.Size.Value = size;
  info.LastWriteTime = DateTime(written);
  info.LastAccessTime = DateTime(accessed);
  return info;
}

// Makes the thread's call counter move on, as the next dispatched event does.
void NextCall() {
  // The message needs no meaning of its own; being dispatched by PumpWaiting is what moves the
  // counter on.
  PostMessageW(MsgrManager::Current()->Window_Get(), WM_USER + 1, 0, 0);
  PumpWaiting();
}

}  // namespace

// Checks the kind bits of the concrete classes against what each can do. A directory is 0x0D and a
// file 0x0B; together their bits give 0x0F, the low byte of both archive kinds. The two archive
// kinds share 0x1800 and differ in 0x2000 for ZIP and 0x4000 for RAR.
TEST(FolderKinds, EachClassCombinesTheBitsOfItsParts) {
  struct Case {
    const char* name;
    // The cast in each lambda gives them all the return type FolderBase*, so they fit this plain
    // function pointer.
    FolderBase* (*make)();
    uint32_t kind;
    bool modifiable;
    bool canCreateDir;
  } cases[] = {
      {"local directory", [] { return static_cast<FolderBase*>(new FolderDirLocal()); }, 0x0D, true, true},
      {"local file", [] { return static_cast<FolderBase*>(new FolderFileLocal()); }, 0x0B, true, false},
      {"ZIP archive", [] { return static_cast<FolderBase*>(new FolderArchiveLocal<FolderArchiveZip>()); }, 0x380F, true, false},
      {"RAR archive", [] { return static_cast<FolderBase*>(new FolderArchiveLocal<FolderArchiveRar>()); }, 0x580F, true, false},
      {"plain directory", [] { return static_cast<FolderBase*>(new MemoryDir()); }, 0x04, false, false},
  };
  for (const Case& c : cases) {
    RefPtr<FolderBase> item;
    item.Attach(c.make());
    EXPECT_EQ(item->Kind_Get(), c.kind) << c.name;
    EXPECT_EQ(item->IsModifiable(), c.modifiable) << c.name;
    EXPECT_EQ(item->CanCreateDir(), c.canCreateDir) << c.name;
    EXPECT_TRUE(item->Exists_Get()) << c.name;
    // The type tests read the kind bits; they answer as the casts do.
    EXPECT_EQ(FolderBase::IsDirectory(item.Get()), dynamic_cast<FolderDirectory*>(item.Get()) != nullptr) << c.name;
    EXPECT_EQ(FolderBase::IsArchive(item.Get()), dynamic_cast<FolderArchive*>(item.Get()) != nullptr) << c.name;
  }
  // Both type tests accept null and answer false, so callers may ask before checking the pointer.
  EXPECT_FALSE(FolderBase::IsDirectory(nullptr) || FolderBase::IsArchive(nullptr));
  RefPtr<FolderBase> zip;
  zip.Attach(new FolderArchiveLocal<FolderArchiveZip>());
  EXPECT_FALSE(zip->KeepChildren_Get()) << "an archive's own children may be dropped";
  // An archive passes as a file as well, yet is not a plain directory folder; code that branches
  // on these tests must mind the order in which it asks.
  EXPECT_TRUE(FolderBase::IsArchive(zip.Get()) && FolderBase::IsFile(zip.Get()) && !FolderBase::IsPlainDirectoryFolder(zip.Get()));
  RefPtr<FolderBase> rar;
  rar.Attach(new FolderArchiveLocal<FolderArchiveRar>());
  Result r;
  dynamic_cast<FolderArchive*>(rar.Get())->BeginModify(r, 0);
  EXPECT_EQ(Reason(r), L"Not implemented: FolderArchive::BeginModify()") << "RAR archives are never changed";
}

// Existence spreads downwards in one direction only: clearing it on a directory clears it on
// everything below, while setting it touches that one item.
TEST(FolderItems, VanishingTakesTheSubtreeComingBackOnlyTheItem) {
  auto root = Make<MemoryDir>();
  FolderDirectory* sub = dynamic_cast<FolderDirectory*>(AddChild(root.Get(), L"sub\\"));
  FolderDirectory* deeper = dynamic_cast<FolderDirectory*>(AddChild(sub, L"deeper\\"));
  FolderBase* leaf = AddChild(deeper, L"leaf.txt");
  // Delivers the events raised by building the tree before the counters are bound, so that the
  // counts below start from zero.
  PumpWaiting();
  auto rootEvents = NewCounter(), subEvents = NewCounter(), deeperEvents = NewCounter();
  rootEvents->Listen(root->ChildrenChanged);
  subEvents->Listen(sub->ChildrenChanged);
  deeperEvents->Listen(deeper->ChildrenChanged);

  // Each directory reports the loss of its own child: root for sub, sub for deeper, deeper for
  // leaf. That is why all three counters reach exactly 1.
  sub->SetExists(false);
  EXPECT_FALSE(deeper->Exists_Get());
  EXPECT_FALSE(leaf->Exists_Get());
  PumpWaiting();
  EXPECT_EQ(rootEvents->count, 1);
  EXPECT_EQ(subEvents->count, 1);
  EXPECT_EQ(deeperEvents->count, 1);

  sub->SetExists(true);
  EXPECT_TRUE(sub->Exists_Get());
  EXPECT_FALSE(deeper->Exists_Get()) << "coming back revives only the item itself";
  sub->SetExists(true);  // no change, no event
  PumpWaiting();
  // One event from vanishing plus one from coming back; the repeated SetExists(true) adds none.
  EXPECT_EQ(rootEvents->count, 2);
}

TEST(FolderItems, UpdateReportsOnlyRealChanges) {
  auto file = Make<FolderFileLocal>();
  file->Update(Info(L"x.txt", 1, 100, 5));
  auto events = NewCounter();
  events->Listen(file->Changed_Get());
  // The baseline is taken after the first Update, which itself counts as a change from the empty
  // item.
  uint64_t version = file->ChangeCount_Get();

  file->Update(Info(L"x.txt", 1, 100, 999));  // last access alone
  PumpWaiting();
  EXPECT_EQ(file->ChangeCount_Get(), version);
  EXPECT_EQ(events->count, 0);

  // Two fields differ, but the count rises by one per Update call and not per field.
  file->Update(Info(L"x.txt", 2, 200, 5));  // size and time: one change
  PumpWaiting();
  EXPECT_EQ(file->ChangeCount_Get(), version + 1);
  EXPECT_EQ(events->count, 1);
  // With no caption or path name set by hand, both read as the name from the record.
  EXPECT_EQ(W(file->Name_Get()), L"x.txt");
  EXPECT_EQ(W(file->Caption_Get()), L"x.txt");
  EXPECT_EQ(W(file->PathName_Get()), L"x.txt");
}

// The change event is made on first demand by Changed_Get; PeekChanged only looks and answers null
// while none exists. Items without listeners thus go through updates without ever having an event.
TEST(FolderItems, ListenersThatAttachLaterHearEveryChangeAfterThem) {
  auto file = Make<FolderFileLocal>();
  file->Update(Info(L"x.txt", 1, 100));
  file->Update(Info(L"x.txt", 2, 100));
  PumpWaiting();
  EXPECT_EQ(file->PeekChanged(), nullptr) << "an item nobody listens to makes no event";

  auto first = NewCounter();
  first->Listen(file->Changed_Get());
  PumpWaiting();
  EXPECT_EQ(first->count, 0) << "changes from before the listener are not delivered late";
  file->Update(Info(L"x.txt", 3, 100));
  PumpWaiting();
  EXPECT_EQ(first->count, 1);

  auto second = NewCounter();
  second->Listen(file->Changed_Get());
  EXPECT_EQ(&file->Changed_Get(), file->PeekChanged()) << "one event per item";
  // Update and NotifyChanged both post before the queue is pumped, so each listener is called
  // once: first goes from 1 to 2, second from 0 to 1.
  file->Update(Info(L"x.txt", 4, 100));
  file->NotifyChanged();
  PumpWaiting();
  EXPECT_EQ(first->count, 2) << "posts made while one is pending merge into it";
  EXPECT_EQ(second->count, 1);

  // Unbinding one listener leaves the other bound to the same event, so only second moves on.
  file->PeekChanged()->Listeners.Unbind(first.Get());
  file->Update(Info(L"x.txt", 5, 100));
  PumpWaiting();
  EXPECT_EQ(first->count, 2);
  EXPECT_EQ(second->count, 2);
}

// Caption, path name and record hold on to the name they started with, and it must not matter
// whether they were read before the rename or only after it. The order of the getters and Name_Set
// calls below is therefore part of the test.
TEST(FolderItems, CaptionPathNameAndRecordKeepTheirTextsWhenTheNameChanges) {
  auto dir = Make<MemoryDir>();
  FolderFd* item = dynamic_cast<FolderFd*>(AddChild(dir.Get(), L"first.txt"));
  FolderFd* other = dynamic_cast<FolderFd*>(AddChild(dir.Get(), L"other.txt"));
  // Caption and path name of item are read before its rename and its record only afterwards; for
  // other it is the record that is read first.
  EXPECT_EQ(W(item->Caption_Get()), L"first.txt");
  EXPECT_EQ(W(item->PathName_Get()), L"first.txt");
  EXPECT_EQ(W(other->Info_Get().Name), L"other.txt") << "the record is asked for before a rename";
  item->Name_Set(L"second.txt");
  other->Name_Set(L"renamed.txt");
  EXPECT_EQ(W(item->Name_Get()), L"second.txt");
  EXPECT_EQ(W(item->Caption_Get()), L"first.txt");
  EXPECT_EQ(W(item->PathName_Get()), L"first.txt");
  EXPECT_EQ(W(item->Info_Get().Name), L"first.txt") << "the record is asked for only after it";
  EXPECT_EQ(W(other->Info_Get().Name), L"other.txt");
  // Find is keyed by name and kind, so Name_Set on a child has to move its entry in the parent's
  // index; otherwise the old name would still find it.
  EXPECT_EQ(dir->Children.Find(L"second.txt", 0x0B), item) << "the index follows the name";
  EXPECT_EQ(dir->Children.Find(L"first.txt", 0x0B), nullptr);
  item->Caption_Set(L"shown");
  item->PathName_Set(L"C:\\full\\path.txt");
  item->Name_Set(L"third.txt");
  EXPECT_EQ(W(item->Caption_Get()), L"shown");
  EXPECT_EQ(W(item->PathName_Get()), L"C:\\full\\path.txt");
  // Null clears the caption to an empty text; it does not bring back the name as a fallback.
  item->Caption_Set(nullptr);
  EXPECT_TRUE(item->Caption_Get().IsEmpty());
  // Update compares the given record with the one the item holds, not with the current name. Equal
  // records therefore leave a name set through Name_Set alone.
  item->Update(item->Info_Get());
  EXPECT_EQ(W(item->Name_Get()), L"third.txt") << "an unchanged record changes nothing";
  // Works on a copy, so that the item's own record stays as it was and Update can see the
  // difference.
  FileDirInfo moved = item->Info_Get();
  moved.Name_Set(L"moved.txt");
  item->Update(moved);
  EXPECT_EQ(W(item->Name_Get()), L"moved.txt");
  EXPECT_EQ(W(item->Info_Get().Name), L"moved.txt");
}

// A clone is a detached item of the same class: name, texts, flags and record come along, the
// place in the tree and the children do not.
TEST(FolderItems, CloneCopiesDataButNoChildrenOrParent) {
  auto root = Make<MemoryDir>();
  FolderDirLocal* dir = dynamic_cast<FolderDirLocal*>(AddChild(root.Get(), L"d\\"));
  dir->Caption_Set(L"shown");
  dir->KeepOnSweep_Set(true);
  // Gives the source a child, without which the empty child list of the clone would prove nothing.
  AddChild(dir, L"inner.txt");
  FolderPtr copy;
  dir->Clone(copy);
  FolderDirLocal* clone = copy.As<FolderDirLocal>();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, dir);
  // The trailing backslash given to AddChild only asks for a directory; it does not become part of
  // the name.
  EXPECT_EQ(W(clone->Name_Get()), L"d");
  EXPECT_EQ(W(clone->Caption_Get()), L"shown");
  EXPECT_EQ(W(clone->PathName_Get()), L"d");
  EXPECT_EQ(clone->Kind_Get(), 0x0Du);
  EXPECT_TRUE(clone->KeepOnSweep_Get());
  EXPECT_EQ(clone->Info_Get().Attributes, static_cast<uint32_t>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(W(clone->Info_Get().Name), L"d");
  EXPECT_EQ(clone->Parent_Get(), nullptr);
  EXPECT_EQ(clone->Children.Count_Get(), 0);
}

TEST(FolderItems, UnsupportedOperationsAnswerNotImplemented) {
  auto fd = Make<FolderFd>();
  Result r;
  // Starts at 0 so that the check shows the call writes the value even when it fails. 0xFFFFFFFF
  // is what Windows calls INVALID_FILE_ATTRIBUTES.
  uint32_t attributes = 0;
  fd->GetAttributes(r, &attributes);
  EXPECT_EQ(attributes, 0xFFFFFFFFu);
  EXPECT_EQ(Reason(r), L"Not implemented: FolderFd::GetAttributes");
  fd->SetFileDirTimes(r, nullptr, nullptr, nullptr);
  EXPECT_EQ(Reason(r), L"Not implemented: FolderFd::SetFileDirTimes");

  auto file = Make<FolderFileLocal>();
  // RunHandler is static and shared by all files, so the test clears it first to reach the default
  // answer and clears it again at the end, to keep the lambda out of later tests.
  FolderFile::RunHandler = nullptr;
  file->Run(r);
  EXPECT_EQ(Reason(r), L"Not implemented: FolderFile::Run()");
  FolderFile::RunHandler = [](Result& out, FolderFile*) { out = Result(L"handled"); };
  file->Run(r);
  EXPECT_EQ(Reason(r), L"handled");
  FolderFile::RunHandler = nullptr;

  auto dir = Make<MemoryDir>();
  dir->DeleteFile(r, L"x", false, false);
  // Here the failure is told by the status alone; code that shows reasons must cope with an empty
  // list.
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(r.reasons.Count_Get(), 0);
  try {
    // The qualified name bypasses virtual dispatch, so the inherited version runs whatever
    // MemoryDir itself provides.
    dir->FolderDirectory::CreateInstance();
    ADD_FAILURE() << "CreateInstance of the base must throw";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.Message_Get(), L"Not implemented: FolderBase::CreateInstance()");
  }
}

// The lookups differ in what they match: Find takes the exact name and kind, FindByCaption the
// caption and whether a directory is wanted, and FindDir ignores case. The directory and the file
// named docs can therefore live side by side.
TEST(FolderList, AddRemoveAndLookups) {
  auto root = Make<MemoryDir>();
  auto other = Make<MemoryDir>();
  FolderBase* readme = AddChild(root.Get(), L"README");
  FolderBase* docsDir = AddChild(root.Get(), L"docs\\");
  FolderBase* docsFile = AddChild(root.Get(), L"docs");
  EXPECT_EQ(root->Children.Find(L"docs", 0x0D), docsDir);
  EXPECT_EQ(root->Children.Find(L"docs", 0x0B), docsFile);
  EXPECT_EQ(root->Children.Find(L"Docs", 0x0D), nullptr) << "the index is case-sensitive";
  EXPECT_EQ(root->Children.FindByCaption(L"docs", true), docsDir);
  EXPECT_EQ(root->Children.FindByCaption(L"docs", false), docsFile);
  // With false as the first argument readme finds README; with true the same text finds nothing.
  EXPECT_EQ(root->Children.FindFile(false, L"readme"), dynamic_cast<FolderFileFd*>(readme));
  EXPECT_EQ(root->Children.FindFile(true, L"readme"), nullptr);
  EXPECT_EQ(root->Children.FindDir(L"DOCS"), dynamic_cast<FolderDirectory*>(docsDir));

  try {
    // A child belongs to one list at a time. Add throws for one that already has a parent, and
    // readme stays in root, from which it is removed further down.
    other->Children.Add(readme);
    ADD_FAILURE() << "adding a parented child must throw";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.Message_Get(), L"FolderList::Add(FolderBase* obj): obj->Parent != NULL");
  }

  PumpWaiting();
  auto events = NewCounter();
  events->Listen(root->ChildrenChanged);
  // Taken before SetExists(false), so the check further down also covers that call: neither it nor
  // removing the vanished child invalidates root.
  int invalidations = root->invalidations;
  readme->SetExists(false);
  PumpWaiting();
  // Drops the event that SetExists(false) raised; what is counted from here on comes from Remove
  // alone.
  events->count = 0;
  root->Children.Remove(readme);  // already not existing: no event, no invalidation
  PumpWaiting();
  EXPECT_EQ(events->count, 0);
  EXPECT_EQ(root->invalidations, invalidations);
  // This child still exists, so its removal is visible from outside: one event and one
  // invalidation. Of the three children only the docs directory is left.
  root->Children.Remove(docsFile);
  PumpWaiting();
  EXPECT_EQ(events->count, 1);
  EXPECT_EQ(root->invalidations, invalidations + 1);
  EXPECT_EQ(root->Children.Find(L"docs", 0x0B), nullptr);
  EXPECT_EQ(root->Children.Count_Get(), 1);
}

// Fills the index, thins it out and looks up every name, so that removals which break the search
// for the remaining entries show up.
TEST(FolderList, TheIndexFindsManyChildrenAndTheNewestOfOneName) {
  auto dir = Make<MemoryDir>();
  std::vector<FolderBase*> items;
  for (int i = 0; i < 3000; ++i) items.push_back(AddChild(dir.Get(), L"n" + std::to_wstring(i)));
  // Removes the even numbers. Those raw pointers are not read again, since the loop below expects
  // null for them.
  for (int i = 0; i < 3000; i += 2) dir->Children.Remove(items[i]);
  for (int i = 0; i < 3000; ++i) {
    FolderBase* found = dir->Children.Find((L"n" + std::to_wstring(i)).c_str(), 0x0B);
    ASSERT_EQ(found, i % 2 ? items[i] : nullptr) << i;
  }
  EXPECT_EQ(dir->Children.Find(L"n1", 0x0D), nullptr) << "another kind";

  // A second child of one name and kind takes the entry; the older one leaving keeps it.
  auto older = Make<FolderFileLocal>();
  auto newer = Make<FolderFileLocal>();
  older->Name_Set(L"twin");
  newer->Name_Set(L"twin");
  dir->Children.Add(older.Get());
  dir->Children.Add(newer.Get());
  EXPECT_EQ(dir->Children.Find(L"twin", 0x0B), newer.Get());
  // Remove must drop the index entry only if it points to the child that leaves. Erasing by name
  // and kind alone would lose newer, which is still in the list.
  dir->Children.Remove(older.Get());
  EXPECT_EQ(dir->Children.Find(L"twin", 0x0B), newer.Get());
  dir->Children.Remove(newer.Get());
  EXPECT_EQ(dir->Children.Find(L"twin", 0x0B), nullptr);
}

// A directory is read at most once per dispatched event, however often Refresh is asked for,
// unless it is forced or the policy says otherwise. The running total of refreshes shows which
// calls really read.
TEST(FolderRefresh, OncePerCallUnlessForced) {
  auto dir = Make<MemoryDir>();
  dir->medium = {L"a", L"b"};
  // Starts a fresh call, so the first Refresh cannot be taken for a repeat within the current one.
  NextCall();
  dir->Refresh();
  dir->Refresh();
  EXPECT_EQ(dir->refreshes, 1);
  EXPECT_TRUE(dir->IsFresh());
  EXPECT_TRUE(dir->ListedOnce_Get());
  dir->Refresh(true);
  dir->Refresh(true);
  // Forcing skips the freshness check each time: 1 + 2 = 3.
  EXPECT_EQ(dir->refreshes, 3);
  NextCall();
  EXPECT_FALSE(dir->IsFresh());
  dir->Refresh();
  EXPECT_EQ(dir->refreshes, 4) << "the next event may read again";

  // Makes the fake directory call Refresh again while it is being read. Only the outer call
  // counts, so the total goes from 4 to 5 and there is no endless recursion.
  dir->reenter = true;
  dir->Refresh(true);
  EXPECT_EQ(dir->refreshes, 5) << "a refresh reached from inside DoRefresh returns at once";

  // With this policy neither force nor a new event is needed; both calls read and the total goes
  // from 5 to 7.
  dir->RefreshPolicy_Set(FolderDirectory::RefreshAlways);
  dir->reenter = false;
  dir->Refresh();
  dir->Refresh();
  EXPECT_EQ(dir->refreshes, 7);
}

// A refresh matches what the medium lists with the children already there. Those no longer listed
// are marked as not existing but not removed, so pointers and object ids stay valid if the item
// returns.
TEST(FolderRefresh, MarkAndSweepKeepsIdentity) {
  auto dir = Make<MemoryDir>();
  dir->medium = {L"a", L"b", L"kept"};
  dir->Refresh(true);
  ASSERT_EQ(dir->Children.Count_Get(), 3);
  FolderBase* b = dir->Children.Find(L"b", 0x0B);
  FolderBase* kept = dir->Children.Find(L"kept", 0x0B);
  // The flag exempts this child from the sweep: it goes on existing though the medium stops
  // listing it.
  kept->KeepOnSweep_Set(true);
  ObjectId bId = b->ObjectId_Get();

  dir->medium = {L"a"};
  dir->Refresh(true);
  EXPECT_EQ(dir->Children.Count_Get(), 3) << "vanished children stay in the list";
  EXPECT_FALSE(b->Exists_Get());
  EXPECT_TRUE(kept->Exists_Get());

  dir->medium = {L"a", L"b"};
  dir->Refresh(true);
  EXPECT_EQ(dir->Children.Find(L"b", 0x0B), b);
  EXPECT_EQ(b->ObjectId_Get(), bId);
  EXPECT_TRUE(b->Exists_Get()) << "the same object comes back";
}

// ReleaseChildren drops children only when nothing stands in the way. Each obstacle is set up
// alone and taken away again, and the final call shows that nothing else was holding them back.
TEST(FolderRefresh, ReleaseChildrenLeavesHeldAndLockedDirectories) {
  auto root = Make<MemoryDir>();
  // Made here and not through AddChild, so that the test holds a reference and can still ask sub
  // for its parent after the release.
  auto sub = Make<MemoryDir>();
  sub->Name_Set(L"sub");
  root->Children.Add(sub.Get());
  FolderBase* grandchild = AddChild(sub.Get(), L"g.txt");
  AddChild(root.Get(), L"f.txt");

  // The handle is two levels down, yet it also stops root: releasing sub would take the held
  // item's branch out of the tree.
  FolderPtr held(grandchild);
  root->ReleaseChildren();
  EXPECT_EQ(root->Children.Count_Get(), 2) << "an item below is held";
  held.Assign(nullptr);

  FolderPtr locked(root.Get());
  locked.Lock_Set(true);
  root->ReleaseChildren();
  EXPECT_EQ(root->Children.Count_Get(), 2) << "locked";
  locked.Lock_Set(false);

  root->KeepChildren_Set(true);
  root->ReleaseChildren();
  EXPECT_EQ(root->Children.Count_Get(), 2) << "keeps its children";
  root->KeepChildren_Set(false);

  root->ReleaseChildren();
  EXPECT_EQ(root->Children.Count_Get(), 0);
  // sub lives on through the test's own reference, but its link to the parent is cut.
  EXPECT_EQ(sub->Parent_Get(), nullptr);
}

// An FTP listing on the GUI thread dispatches messages while it waits, the folder cleaner's tick
// among them. The directory being listed keeps its children and its place in the tree through
// that tick, though nothing but raw pointers holds them; the next tick drops them as usual.
TEST(FolderRefresh, TheCleanerLeavesADirectoryBeingListed) {
  testsupport::HandClock clock;
  FolderCleaner* cleaner = FolderCleaner::Instance();
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  ASSERT_TRUE(cleaner && desktop);
  auto outer = Make<MemoryDir>();
  outer->Name_Set(L"outer");
  desktop->Children.Add(outer.Get());  // in the GUI tree, which the cleaner walks
  auto listed = Make<MemoryDir>();
  listed->Name_Set(L"listed");
  outer->Children.Add(listed.Get());
  listed->medium = {L"a.txt", L"sub\\"};
  listed->Refresh(true);
  ASSERT_EQ(listed->Children.Count_Get(), 2);
  // Ids are kept instead of pointers because the objects may be gone by the time of the checks;
  // looking up the id of a freed object gives null.
  ObjectId file = listed->Children.First_Get()->ObjectId_Get();
  ObjectId sub = listed->Children.Last_Get()->ObjectId_Get();

  FolderCleaner::Arm();
  bool ticked = false;
  // Runs inside the listing. Passing a whole interval on the hand-driven clock lets the tick fire
  // there, and the cleaner no longer being armed afterwards is the sign that it did.
  listed->whileListing = [&] {
    clock.Pass(FolderCleaner::IntervalMs);
    ticked = !cleaner->Armed_Get();
  };
  listed->Refresh(true);
  // Cleared so that no later listing calls the lambda, which refers to locals of this test.
  listed->whileListing = nullptr;
  EXPECT_TRUE(ticked) << "the cleaner ran inside the listing";
  EXPECT_NE(ObjectIndex::Find(file), nullptr) << "the listed directory's file was freed";
  EXPECT_NE(ObjectIndex::Find(sub), nullptr) << "the listed directory's folder was freed";
  EXPECT_EQ(listed->Children.Count_Get(), 2);
  EXPECT_EQ(listed->Parent_Get(), outer.Get()) << "the listed directory left the tree";

  // The cleaner has to be armed again, as the tick inside the listing used up the first arming.
  FolderCleaner::Arm();
  clock.Pass(FolderCleaner::IntervalMs);
  EXPECT_EQ(ObjectIndex::Find(file), nullptr) << "outside a listing the idle children go";
  EXPECT_EQ(listed->Parent_Get(), nullptr);
  // The desktop belongs to the thread and outlasts this test, so outer is taken out again.
  desktop->Children.Remove(outer.Get());
}

// A handle makes the ancestors of its item busy and can also hold Open and Lock on the item. Open
// and Lock are counted per folder, so several handles can share one.
TEST(FolderPtr, BusyOpenAndLockCounts) {
  auto root = Make<MemoryDir>();
  auto sub = Make<MemoryDir>();
  sub->Name_Set(L"sub");
  root->Children.Add(sub.Get());
  FolderBase* leaf = AddChild(sub.Get(), L"leaf");

  {
    FolderPtr p(sub.Get());
    EXPECT_EQ(root->BusyCount_Get(), 1);
    EXPECT_EQ(sub->BusyCount_Get(), 0) << "a handle on a directory does not make it busy itself";
    // Moving the handle from sub to its child leaves root at 1 and raises sub to 1, since sub is
    // now an ancestor.
    p.Assign(leaf);
    EXPECT_EQ(root->BusyCount_Get(), 1);
    EXPECT_EQ(sub->BusyCount_Get(), 1);
  }
  EXPECT_EQ(root->BusyCount_Get(), 0);
  EXPECT_EQ(sub->BusyCount_Get(), 0);

  FolderPtr first(sub.Get());
  auto second = std::make_unique<FolderPtr>(sub.Get());
  // The folder is really opened only when its count leaves 0 and closed when it returns to 0: two
  // handles give a count of 2 but a single open.
  first.Open_Set(true);
  second->Open_Set(true);
  EXPECT_EQ(sub->opens, 1);
  EXPECT_EQ(sub->OpenCount_Get(), 2);
  {
    FolderPtr copy(first);
    EXPECT_FALSE(copy.Open_Get());
    EXPECT_FALSE(copy.Lock_Get());
  }
  EXPECT_EQ(sub->OpenCount_Get(), 2) << "a copy neither copies nor drops Open";
  // Letting go of the folder gives up this handle's Open as well; the count falls from 2 to 1, so
  // nothing is closed yet.
  first.Assign(nullptr);
  EXPECT_EQ(sub->closes, 0);
  second.reset();
  EXPECT_EQ(sub->closes, 1);
  EXPECT_EQ(sub->OpenCount_Get(), 0);

  // Lock is a property of the handle and may be set while it has no folder. Each Assign then takes
  // the lock off the old folder and puts it on the new one.
  first.Lock_Set(true);
  first.Assign(sub.Get());
  EXPECT_EQ(sub->LockCount_Get(), 1);
  first.Assign(root.Get());
  EXPECT_EQ(sub->LockCount_Get(), 0);
  EXPECT_EQ(root->LockCount_Get(), 1);
  first.Lock_Set(false);
  EXPECT_EQ(root->LockCount_Get(), 0);
}

namespace {

// Counts the callbacks a handle makes about its folder, one counter for changes of the item and
// one for changes of its children.
class CallbackCounter : public IGuiFolderPtrCallback {
public:
  int changed = 0;
  int childrenChanged = 0;
  void OnFolderImageReady(GuiFolderPtr*) override {}
  void OnFolderItemChanged(GuiFolderPtr*) override { ++changed; }
  void OnFolderChildrenChanged(GuiFolderPtr*) override { ++childrenChanged; }
};

// Listens to the handle's own Changed event, which tells that the handle moved to another folder,
// not that the folder itself changed.
class ReplacedCounter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

}  // namespace

TEST(GuiFolderPtr, FollowsTheEventsOfItsCurrentFolder) {
  auto first = Make<MemoryDir>();
  auto second = Make<MemoryDir>();
  // Declared outside the inner block so that it outlives the handle, which keeps a pointer to it.
  CallbackCounter callback;
  auto replaced = Make<ReplacedCounter>();
  {
    RefPtr<GuiFolderPtr> handle;
    handle.Attach(new GuiFolderPtr(&callback));
    handle->Changed_Get().Bind(replaced.Get(), &ReplacedCounter::On);
    handle->Assign(first.Get());
    // Already counted without pumping: the handle reports its move directly, while the folder's
    // events arrive only through PumpWaiting.
    EXPECT_EQ(replaced->count, 1);
    AddChild(first.Get(), L"new.txt");
    first->NotifyChanged();
    PumpWaiting();
    EXPECT_EQ(callback.childrenChanged, 1);
    EXPECT_EQ(callback.changed, 1);

    handle->Assign(second.Get());
    AddChild(first.Get(), L"more.txt");
    PumpWaiting();
    EXPECT_EQ(callback.childrenChanged, 1) << "the old folder's events no longer arrive";
    AddChild(second.Get(), L"x.txt");
    PumpWaiting();
    EXPECT_EQ(callback.childrenChanged, 2);
    EXPECT_EQ(replaced->count, 2);
  }
  // Two calls of Assign and one move when the handle is destroyed.
  EXPECT_EQ(replaced->count, 3) << "the handle's end moves it to no folder";
}

// GetFileExtensions collects each extension once, in lower case and in order of first appearance,
// and skips directories: a.TXT, b.txt and d.Txt give a single txt.
TEST(FolderFiles, ExtensionsSizesAndPasswords) {
  auto dir = Make<MemoryDir>();
  AddChild(dir.Get(), L"a.TXT");
  AddChild(dir.Get(), L"b.txt");
  AddChild(dir.Get(), L"c");
  AddChild(dir.Get(), L"d.Txt");
  AddChild(dir.Get(), L"e.txt\\");
  AddChild(dir.Get(), L"f.");
  FolderPtrList items;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) items.Add(child);
  EXPECT_EQ(items.DirCount(), 1);
  Strings extensions;
  GetFileExtensions(items, extensions);
  ASSERT_EQ(extensions.Count_Get(), 2);
  EXPECT_EQ(W(extensions[0]), L"txt");
  EXPECT_EQ(W(extensions[1]), L"") << "c and f. add one empty text";

  auto sized = Make<MemoryDir>();
  AddChild(sized.Get(), L"ten", 10);
  AddChild(sized.Get(), L"twenty", 20);
  auto empty = Make<MemoryDir>();
  empty->Name_Set(L"empty");
  sized->Children.Add(empty.Get());
  FileStats stats;
  sized->AddSizes(stats);
  EXPECT_EQ(stats.FileCount, 2);
  EXPECT_EQ(stats.ItemCount, 2);
  // The empty subdirectory adds nothing to any count, not even to DirCount.
  EXPECT_EQ(stats.DirCount, 0);
  EXPECT_EQ(stats.Bytes.Value, 30u);

  FolderFileLocal* file = dynamic_cast<FolderFileLocal*>(sized->Children.First_Get());
  RefPtr<FolderFileStream> stream;
  Result r;
  file->GetStream(r, stream);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // Starts with a leftover text so the check proves that AskPassword clears it and does not merely
  // leave it untouched.
  String password(L"stale");
  stream->AskPassword(r, password);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_TRUE(password.IsEmpty()) << "nobody asked: no password";

  // Stands for whoever is asked. With text left null it hears the request but gives no answer.
  class Answer : public Object {
  public:
    const wchar_t* text = nullptr;
    void On(Object*&, StringArgs& args) {
      if (text) args.Text.Assign(text);
    }
  };
  auto answer = Make<Answer>();
  stream->PasswordRequest.Bind(answer.Get(), &Answer::On);
  answer->text = L"secret";
  stream->AskPassword(r, password);
  EXPECT_EQ(W(password), L"secret");
  // The earlier answer is not remembered: each request starts from an empty password.
  answer->text = nullptr;
  stream->AskPassword(r, password);
  EXPECT_TRUE(password.IsEmpty());
}

// Only the last extension counts, in any case of letters and in full: backup.tar.rar is type 2,
// while a.zip7 and a.zi are 0. A leading dot is enough, so .zip is 1 but zip is 0, and a directory
// is 0 whatever its name.
TEST(ArchiveRecognition, ByExtensionAlone) {
  FolderArchiveManager* manager = FolderArchiveManager::Instance();
  ASSERT_NE(manager, nullptr);
  struct Case {
    const wchar_t* name;
    uint32_t attributes;
    int32_t type;
  } cases[] = {
      {L"ARCHIVE.ZIP", 0, 1}, {L"backup.tar.rar", 0x20, 2}, {L"photos.zip", FILE_ATTRIBUTE_DIRECTORY, 0},
      {L"zip", 0, 0},         {L".zip", 0, 1},              {L"a.", 0, 0},
      {L"a.zip7", 0, 0},      {L"a.zi", 0, 0},              {L"", 0, 0},
  };
  for (const Case& c : cases) {
    FileDirInfo info;
    info.Name.Assign(c.name);
    info.Attributes = c.attributes;
    EXPECT_EQ(manager->ArchiveType_Get(info), c.type) << testing::PrintToString(std::wstring(c.name));
  }
  EXPECT_EQ(manager->Find(L""), nullptr);

  auto dir = Make<MemoryDir>();
  // The kind of a new child follows from the same recognition, and the trailing backslash turns
  // x.zip into an ordinary directory.
  EXPECT_EQ(AddChild(dir.Get(), L"x.zip")->Kind_Get(), 0x380Fu);
  EXPECT_EQ(AddChild(dir.Get(), L"y.Rar")->Kind_Get(), 0x580Fu);
  EXPECT_EQ(AddChild(dir.Get(), L"x.zip\\")->Kind_Get(), 0x0Du);
  RefPtr<FolderBase> made;
  made.Attach(CreateLocalFileItem(L"z.ZIP"));
  EXPECT_NE(dynamic_cast<FolderArchiveLocal<FolderArchiveZip>*>(made.Get()), nullptr);
}

// A plain name is one Windows would store unchanged as a single entry. That rules out separators,
// colons, wildcards, control characters, trailing dots or spaces, and device names in any case,
// even with an extension. COM10 and nul x pass, since neither is a device name.
TEST(EntryNames, OnlyPlainNamesStandForEntries) {
  struct Case {
    const wchar_t* name;
    bool plain;
  } cases[] = {
      {L"a.txt", true},    {L".hidden", true}, {L"cone.txt", true}, {L"COM10", true}, {L"nul x", true},
      {L"", false},        {L".", false},      {L"..", false},       {L"...", false},  {L"a.", false},
      {L"a ", false},      {L"a\\b", false},   {L"a/b", false},      {L"..\\x", false}, {L"C:x", false},
      {L"x:stream", false}, {L"*.txt", false}, {L"con", false},      {L"NUL.txt", false}, {L"com1", false},
      {L"Lpt9.log", false}, {L"aux .c", false}, {L"CONOUT$", false}, {L"a\tb", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlainEntryName(c.name), c.plain) << testing::PrintToString(std::wstring(c.name));
}
