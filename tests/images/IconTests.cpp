// Item icons: one extraction per key on the icon thread (counted through the extraction seam,
// which passes every other key on to the shell), the fixed images, the wishes of controls, and the
// pixels of icons with their marks.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "folders/FolderFd.h"
#include "folders/FolderShell.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/ShareEnumerator.h"
#include "foundation/SharedFoldersManager.h"
#include "gui/DrawTestSupport.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/Icon.h"
#include "gui/resources/IconExtractor.h"
#include "gui/resources/ImageManager.h"
#include "support/ShellItems.h"

using imagetest::Child;
using imagetest::Requester;

namespace {

// Puts a logging extraction function under the icon loader and checks what the loader and manager
// hand out before and after extraction. A typical test asks FolderIcon_Get, gets a default image
// at once, pumps messages until ReadyCounter has seen enough announcements, then compares the log,
// the counters or drawn pixels. The log is written during extraction and read by the test, so
// keysLock guards both of its vectors, and SetUp empties them before a loader exists.
std::mutex keysLock;
std::vector<std::wstring> keys;
// Set by a test just before it resumes a held loader; each extraction notes whether it was.
std::atomic<bool> resumed{true};
// Grows by one entry with keys, under the same lock, so index i of both vectors describes the same
// extraction.
std::vector<bool> resumedAtExtraction;

// Counts every extraction by kind and key. "bigonly" and "smallonly" give one size of a shell
// icon; "zip" and paths ending in "fail.exe" fail; everything else asks the shell.
void CountingExtract(Result& out, FileImageLoader::ImageData& request, Icon& small, Icon& large) {
  // The request kind decides which field holds the key; a kind that is neither extension nor file
  // is logged by its parsing name.
  const String& key = request.RequestKind == FileImageLoader::KindExtension ? request.Extension
                      : request.RequestKind == FileImageLoader::KindFile    ? request.FilePath
                                                                            : request.ParsingName;
  {
    // The lock covers the log alone and is gone before the extraction starts, so Keys() never
    // waits for the shell.
    std::lock_guard<std::mutex> lock(keysLock);
    // Kind number and key form one string, such as "1:txt" for a type or "3:" and the full path
    // for a program file.
    keys.push_back(std::to_wstring(request.RequestKind) + L":" + key.Text());
    resumedAtExtraction.push_back(resumed.load());
  }
  // Fills large and leaves small untouched, which forces the loader to answer for a size it was
  // not given.
  if (key.Equals(L"bigonly")) return IconExtractor::ExtractFromShellDll(out, 2, large, false);
  if (key.Equals(L"smallonly")) return IconExtractor::ExtractFromShellDll(out, 2, small, true);
  // The whole key must equal "zip", while "fail.exe" matches at any position, because FindNoCase
  // yields an index and 0 is already a hit.
  if (key.Equals(L"zip") || key.FindNoCase(L"fail.exe") >= 0) {
    out = ErrorObjectNotCreated(L"no icon");
    return;
  }
  FileImageLoader::ExtractWithShell(out, request, small, large);
}

// Returns a copy made under the lock, so the caller can compare it while the icon thread may still
// be logging.
std::vector<std::wstring> Keys() {
  std::lock_guard<std::mutex> lock(keysLock);
  return keys;
}

// On ignores its arguments, so count is the total over all keys, failed ones included, and
// WaitReady has to be given that total.
class ReadyCounter : public Object {
public:
  int count = 0;
  void On(Object*&, FileImageLoader::ImageReadyArgs&) { ++count; }
};

class ItemIcons : public ::testing::Test {
protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(keysLock);
      keys.clear();
      resumedAtExtraction.clear();
    }
    resumed = true;
    // Installed before the loader is made, so no request of a test can bypass the log. The
    // returned function is kept for TearDown.
    previous = FileImageLoader::Extractor_Set(&CountingExtract);
    loader = new FileImageLoader();
    manager = new GuiImageManager();
    ready.Attach(new ReadyCounter());
    loader->ImageReady.Bind(ready.Get(), &ReadyCounter::On);
    dir = imagetest::OpenDir(imagetest::FixtureDir());
    images = ImageManager::Instance();
  }
  void TearDown() override {
    dir.Release();
    // Undoes SetUp backwards: the manager goes before the loader it asks for icons, and the former
    // extractor returns after the test has given up the loader.
    manager->ReleaseRef();
    loader->ReleaseRef();
    FileImageLoader::Extractor_Set(previous);
  }

  // Pumps until n requests were announced in all.
  void WaitReady(int n) { ASSERT_TRUE(testsupport::PumpUntil([&] { return ready->count >= n; })) << ready->count; }
  // Records a failure for a missing name but still returns null, since ASSERT_TRUE can be used
  // only in a function returning void.
  FolderBase* Item(const wchar_t* name) {
    FolderBase* item = Child(dir.Get(), name);
    EXPECT_TRUE(item) << testing::PrintToString(std::wstring(name));
    return item;
  }

  FileImageLoader::ExtractFn previous = nullptr;
  FileImageLoader* loader = nullptr;
  GuiImageManager* manager = nullptr;
  RefPtr<ReadyCounter> ready;
  RefPtr<FolderDirLocal> dir;
  ImageManager* images = nullptr;
};

}  // namespace

// Five items lead to four extractions: a.TXT and b.txt share the key "1:txt", while each .exe file
// has its own path as key.
TEST_F(ItemIcons, OneExtractionPerTypeAndPerProgramFile) {
  Requester a(Item(L"a.TXT")), b(Item(L"b.txt")), first(Item(L"first.exe")), second(Item(L"second.exe")),
      third(Item(L"THIRD.EXE"));
  for (Requester* r : {&a, &b, &first, &second, &third})
    EXPECT_EQ(manager->FolderIcon_Get(r->handle, true, false), &images->FileSmall) << "the default meanwhile";
  // Wishes are counted per requester, not per key, so the two text files make this 5 although 4
  // requests are enough.
  EXPECT_EQ(manager->PendingCount_Get(), 5);
  WaitReady(4);
  // Delivers what is still queued after the fourth announcement, so that the icon calls of all
  // five requesters are in before they are counted.
  testsupport::PumpWaiting();
  std::wstring base = imagetest::FixtureDir();
  std::vector<std::wstring> expected = {L"1:txt", L"3:" + base + L"\\first.exe", L"3:" + base + L"\\second.exe",
                                        L"3:" + base + L"\\THIRD.EXE"};
  // Compares the order too: extractions must run in the order in which the items first asked.
  EXPECT_EQ(Keys(), expected) << "an .EXE file is a program file too";
  for (Requester* r : {&a, &b, &first, &second, &third}) EXPECT_EQ(r->images, 1);
  EXPECT_EQ(manager->PendingCount_Get(), 0);

  // The second wish comes from the cache: no request, no wish, no extraction.
  SharedImage* cached = loader->CachedImage_Get(L"txt", true);
  SharedImage* again = manager->FolderIcon_Get(a.handle, true, false);
  // Whether the shell has an icon for txt depends on the system, so an absent or empty cached
  // image makes the default the right answer.
  EXPECT_EQ(again, cached && !cached->IsEmpty() ? cached : &images->FileSmall);
  SharedImage* program = loader->FileImage_Get((base + L"\\first.exe").c_str(), false);
  ASSERT_TRUE(program) << "done: an image, empty when the shell had none";
  EXPECT_EQ(manager->FolderIcon_Get(first.handle, false, false), program->IsEmpty() ? &images->FileBig : program);
  EXPECT_EQ(loader->RequestCount_Get(), 4);
  EXPECT_EQ(manager->PendingCount_Get(), 0);
  EXPECT_EQ(Keys().size(), 4u);
}

// A held loader queues what is asked and extracts it only once every hold is resumed; the items
// show their defaults meanwhile.
TEST_F(ItemIcons, AHeldLoaderExtractsOnlyOnceResumed) {
  loader->Hold();
  loader->Hold();
  // Cleared while the loader is held, so an extraction that starts too early logs false.
  resumed = false;
  Requester a(Item(L"a.TXT")), first(Item(L"first.exe"));
  for (Requester* r : {&a, &first})
    EXPECT_EQ(manager->FolderIcon_Get(r->handle, true, false), &images->FileSmall) << "the default meanwhile";
  testsupport::PumpWaiting();
  loader->Resume();
  EXPECT_TRUE(loader->Held_Get()) << "holds nest";
  // Gives a wrongly made announcement the chance to arrive; without pumping, the count of 0 below
  // would prove nothing.
  testsupport::PumpWaiting();
  EXPECT_EQ(ready->count, 0);
  // Must be set before the last Resume. The other way round, the thread could extract at once and
  // log false although the loader had waited correctly.
  resumed = true;
  loader->Resume();
  EXPECT_FALSE(loader->Held_Get());
  WaitReady(2);
  // Locks here instead of calling Keys(), because resumedAtExtraction has to be read under the
  // same lock.
  std::lock_guard<std::mutex> lock(keysLock);
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(resumedAtExtraction, std::vector<bool>(2, true)) << "nothing was extracted while held";
}

TEST_F(ItemIcons, SmallFallsBackToLargeNeverTheOtherWay) {
  // Held, so that the thread cannot be done before the first look.
  loader->Hold();
  loader->RequestExtension(L"bigonly");
  loader->RequestExtension(L"smallonly");
  loader->RequestFile(L"S:\\nowhere\\fail.exe");
  EXPECT_EQ(loader->CachedImage_Get(L"bigonly", true), nullptr) << "nothing before it is done";
  loader->Resume();
  // Three requests, three announcements: the failing file is announced like the others, otherwise
  // this would time out.
  WaitReady(3);
  SharedImage* big = loader->CachedImage_Get(L"bigonly", false);
  ASSERT_TRUE(big && !big->IsEmpty());
  // The small lookup must return the very same image object as the large one, not a scaled copy.
  EXPECT_EQ(loader->CachedImage_Get(L"bigonly", true), big);
  SharedImage* small = loader->CachedImage_Get(L"smallonly", true);
  ASSERT_TRUE(small && !small->IsEmpty());
  EXPECT_EQ(small->Width_Get(), 16);
  // Null although extraction is done: a small icon is not offered where a large one was asked for.
  EXPECT_EQ(loader->CachedImage_Get(L"smallonly", false), nullptr);
  // A failed file answers its empty image, and the item keeps the default.
  SharedImage* failed = loader->FileImage_Get(L"S:\\nowhere\\fail.exe", true);
  ASSERT_TRUE(failed);
  // An empty image, not null, is how a finished but failed extraction is told from one that is
  // still to come.
  EXPECT_TRUE(failed->IsEmpty());
}

TEST_F(ItemIcons, ArchiveWithoutTypeIconGetsArchiveBitmapAndFailedKeysAddNoWishes) {
  Requester zip(Item(L"archive.zip"));
  SharedImage* archive = LoadGuiImage(224);
  ASSERT_TRUE(archive && !archive->IsEmpty());
  // The archive bitmap takes the place of FileSmall from the first look on, yet this call still
  // sends a request for the type icon.
  EXPECT_EQ(manager->FolderIcon_Get(zip.handle, true, false), archive);
  WaitReady(1);
  testsupport::PumpWaiting();
  EXPECT_EQ(manager->PendingCount_Get(), 0);
  // A failed extraction is also reported to the waiting item, once, and its wish is removed.
  EXPECT_EQ(zip.images, 1);
  // The extraction failed: every later paint draws the archive bitmap and records nothing.
  for (bool small : {true, false, true}) EXPECT_EQ(manager->FolderIcon_Get(zip.handle, small, false), archive);
  EXPECT_EQ(manager->PendingCount_Get(), 0);
  EXPECT_EQ(loader->RequestCount_Get(), 1);
}

TEST_F(ItemIcons, FtpRootAndSitesNeverWait) {
  RefPtr<FolderFtpRoot> root;
  root.Attach(new FolderFtpRoot());
  RefPtr<FolderFtpSite> site;
  site.Attach(new FolderFtpSite());
  Requester r(root.Get()), s(site.Get());
  EXPECT_EQ(manager->FolderIcon_Get(r.handle, true, false), &images->FtpRootSmall);
  EXPECT_EQ(manager->FolderIcon_Get(r.handle, false, true), &images->FtpRootBig);
  EXPECT_EQ(manager->FolderIcon_Get(s.handle, true, false), &images->FtpSiteSmall);
  EXPECT_EQ(manager->FolderIcon_Get(s.handle, false, false), &images->FtpSiteBig);
  EXPECT_EQ(loader->RequestCount_Get(), 0);
  EXPECT_EQ(manager->PendingCount_Get(), 0);
  // A handle without an item is answered with null, just like a null handle.
  Requester none;
  EXPECT_EQ(manager->FolderIcon_Get(none.handle, true, false), nullptr);
  EXPECT_EQ(manager->FolderIcon_Get(nullptr, true, false), nullptr);
}

TEST_F(ItemIcons, ShellItemsAreExtractedByParsingName) {
  InShellFolder desktopFolder;
  ItemIdList system;
  // A failed ASSERT inside the helper leaves only the helper, so the wrapper is needed to stop
  // this test as well.
  ASSERT_NO_FATAL_FAILURE(testsupport::SystemFolderOfDesktop(desktopFolder, system));
  RefPtr<FolderShellDir> desktop;
  desktop.Attach(new FolderShellDir());
  desktop->Init(desktopFolder, ItemIdList(), true);
  RefPtr<FolderShellFile> item;
  item.Attach(new FolderShellFile());
  item->Init(desktopFolder, system, false);
  desktop->Children.Add(item.Get());
  ASSERT_FALSE(item->ParsingName_Get().IsEmpty());

  // Two handles on one item, asking for different sizes, share one extraction, and each is called
  // once.
  Requester shell(item.Get()), again(item.Get());
  EXPECT_EQ(manager->FolderIcon_Get(shell.handle, true, false), &images->FileSmall);
  EXPECT_EQ(manager->FolderIcon_Get(again.handle, false, false), &images->FileBig);
  WaitReady(1);
  testsupport::PumpWaiting();
  EXPECT_EQ(Keys(), std::vector<std::wstring>{L"2:" + std::wstring(item->ParsingName_Get().Text())});
  EXPECT_EQ(shell.images, 1);
  EXPECT_EQ(again.images, 1);
  SharedImage* icon = loader->ShellImage_Get(*item, true);
  ASSERT_TRUE(icon) << "done";
  EXPECT_FALSE(icon->IsEmpty()) << "the shell gives the system folder an icon";
  EXPECT_EQ(manager->FolderIcon_Get(shell.handle, true, false), icon);
  EXPECT_EQ(loader->RequestCount_Get(), 1);
  // Unlinks the item while the two RefPtrs still hold both objects, before the locals are
  // destroyed.
  desktop->Children.RemoveAll();
}

// Both items share the txt key, so there are two wishes but one announcement. Dropping one handle
// must not cost the other its icon.
TEST_F(ItemIcons, RequesterDestroyedFirstGetsNoCallAndItsWishGoes) {
  Requester gone(Item(L"a.TXT")), stays(Item(L"b.txt"));
  manager->FolderIcon_Get(gone.handle, true, false);
  manager->FolderIcon_Get(stays.handle, true, false);
  EXPECT_EQ(manager->PendingCount_Get(), 2);
  gone.Drop();
  WaitReady(1);
  testsupport::PumpWaiting();
  EXPECT_EQ(gone.images, 0);
  EXPECT_EQ(stays.images, 1);
  EXPECT_EQ(manager->PendingCount_Get(), 0);
}

namespace {

// Lives at namespace scope because OneShare hands out its address and the caller reads it after
// the call has returned.
SHARE_INFO_502 shareRecord{};
std::wstring sharePath;

// Reports one entry read of one in total with success, so the enumeration is complete after a
// single call.
NET_API_STATUS WINAPI OneShare(LMSTR, DWORD, LPBYTE* buffer, DWORD, LPDWORD read, LPDWORD total, LPDWORD) {
  shareRecord.shi502_netname = const_cast<LMSTR>(L"pictures");
  shareRecord.shi502_type = STYPE_DISKTREE;
  shareRecord.shi502_path = const_cast<LMSTR>(sharePath.c_str());
  *buffer = reinterpret_cast<LPBYTE>(&shareRecord);
  *read = *total = 1;
  return NERR_Success;
}
// The buffer is shareRecord itself, not memory from the network API, so there is nothing to
// release.
NET_API_STATUS WINAPI FreeNothing(LPVOID) { return NERR_Success; }

// What DrawFolderIcon must give: the images drawn one over the other, centred.
void Expect(drawtest::Canvas& drawn, std::initializer_list<SharedImage*> layers, const char* what) {
  drawtest::Canvas expected(32, 32);
  RECT all{0, 0, 32, 32};
  for (SharedImage* image : layers) {
    ASSERT_TRUE(image && !image->IsEmpty()) << what;
    expected.dc.DrawSharedImage(*image, all, false);
  }
  drawtest::Canvas blank(32, 32);
  // Equality alone would also pass if nothing had been drawn on either canvas, so the result must
  // differ from a blank one in at least one pixel.
  bool same = true, empty = true;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      same = same && drawn.At(x, y) == expected.At(x, y);
      empty = empty && drawn.At(x, y) == blank.At(x, y);
    }
  EXPECT_TRUE(same) << what;
  EXPECT_FALSE(empty) << what;
}

}  // namespace

TEST_F(ItemIcons, DrawnPixelsShowIconsAndMarks) {
  RECT all{0, 0, 32, 32};
  GuiResourceManager* resources = GuiResourceManager::Instance();
  ASSERT_TRUE(resources);

  Requester folder(Item(L"folder"));
  drawtest::Canvas plain(32, 32);
  manager->DrawFolderIcon(folder.handle, plain.dc, all, true, false);
  Expect(plain, {&images->FolderClosedSmall}, "a folder");

  Requester text(Item(L"b.txt"));
  // Asks first to start the extraction, so that the drawing after the wait can use the finished
  // type icon.
  manager->FolderIcon_Get(text.handle, true, false);
  WaitReady(1);
  SharedImage* typeIcon = loader->CachedImage_Get(L"txt", true);
  drawtest::Canvas typed(32, 32);
  manager->DrawFolderIcon(text.handle, typed.dc, all, true, false);
  Expect(typed, {typeIcon ? typeIcon : &images->FileSmall}, "a file type");

  Requester zip(Item(L"archive.zip"));
  drawtest::Canvas archived(32, 32);
  manager->DrawFolderIcon(zip.handle, archived.dc, all, true, false);
  Expect(archived, {LoadGuiImage(224)}, "an archive");

  // A directory deleted from the disk stays in the list, marked.
  std::wstring scratch = testsupport::FreshDir(L"images-gone");
  ASSERT_TRUE(CreateDirectoryW((scratch + L"\\gone").c_str(), nullptr));
  // The list is read while the directory exists; the removal and Refresh that follow turn its
  // entry into one that no longer exists.
  RefPtr<FolderDirLocal> parent = imagetest::OpenDir(scratch);
  ASSERT_TRUE(RemoveDirectoryW((scratch + L"\\gone").c_str()));
  parent->Refresh(true);
  FolderBase* goneItem = Child(parent.Get(), L"gone");
  ASSERT_TRUE(goneItem);
  ASSERT_FALSE(goneItem->Exists_Get());
  Requester gone(goneItem);
  drawtest::Canvas marked(32, 32);
  manager->DrawFolderIcon(gone.handle, marked.dc, all, true, false);
  Expect(marked, {&images->FolderClosedSmall, &resources->NotExistingOverlay}, "a deleted directory");
  // The handle and the parent are let go before the scratch tree is removed.
  gone.Drop();
  parent.Release();
  testsupport::RemoveTree(scratch);

  // A shared folder, from a fixed share record: Wine lists no shares.
  sharePath = FolderFd::FilePath_Get(folder.handle->Folder_Get()).Text();
  ShareEnumerator::Functions_Set(&OneShare, &FreeNothing);
  SharedFoldersManager::Instance()->Load();
  drawtest::Canvas shared(32, 32);
  manager->DrawFolderIcon(folder.handle, shared.dc, all, true, false);
  ShareEnumerator::Functions_Set(nullptr, nullptr);
  // The share list is one instance for the whole test program, so it is loaded again without the
  // stubs; otherwise "pictures" would stay in it for later tests.
  SharedFoldersManager::Instance()->Load();
  Expect(shared, {&images->FolderClosedSmall, &images->SharedOverlaySmall}, "a shared folder");
}
