// The services end while the icon thread is inside an extraction and the thumbnail thread inside
// a decode, both held past the time a stopping thread is waited for, with more work queued: the
// bodies finish on their own later, drop their results, and every GDI object, icon and shared
// image slot is given back.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "ThumbnailSupport.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "gui/draw/GdiObject.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/SharedImageCache.h"

using imagetest::Child;
using imagetest::Requester;

namespace {

// Both events are manual-reset: once iconGate is set it stays set, so extractions that start later
// pass straight through.
HANDLE iconGate = nullptr;
HANDLE iconEntered = nullptr;

// Signals entry before it blocks, so the test knows that the icon thread is inside an extraction.
// The wait is bounded and its result ignored: a gate left shut delays the thread but can't hold it
// for good.
void GatedExtract(Result& out, FileImageLoader::ImageData& request, Icon& small, Icon& large) {
  SetEvent(iconEntered);
  WaitForSingleObject(iconGate, testsupport::kPatienceMs);
  FileImageLoader::ExtractWithShell(out, request, small, large);
}

// A snapshot of what is in use. For slots that is all slots minus the free ones, summed over 16
// and 32 pixels, so a cache that grew but has its slots free again compares equal.
struct Counts {
  int gdiObjects, icons, iconUses, slots;
  static Counts Now() {
    SharedImageCache* cache = SharedImageCache::Instance();
    int slots = 0;
    for (int size : {16, 32}) slots += cache->SlotCount_Get(size, size) - cache->FreeCount_Get(size, size);
    return {GdiHandleMap::Count_Get(), IconManager::Instance()->EntryCount_Get(), IconManager::Instance()->UseCount_Get(),
            slots};
  }
};

}  // namespace

TEST(ImageServicesShutdown, EndWhileWorkersAreBusyGivesEverythingBack) {
  iconGate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  iconEntered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  FileImageLoader::ExtractFn previous = FileImageLoader::Extractor_Set(&GatedExtract);
  const Counts before = Counts::Now();
  {
    RefPtr<GdiPlusWrapper> gdip;
    gdip.Attach(new GdiPlusWrapper());
    // Declared after gdip and so destroyed before it. The gate starts open and has to be closed
    // before the first request.
    imagetest::DecodeGate decodes;
    decodes.Close();
    FileImageLoader* loader = new FileImageLoader();
    GuiImageManager* manager = new GuiImageManager();
    ThumbnailManager* thumbs = new ThumbnailManager();
    RefPtr<FolderDirLocal> dir = imagetest::OpenDir(imagetest::FixtureDir());
    std::vector<std::unique_ptr<Requester>> requesters;
    for (const wchar_t* name : {L"first.exe", L"second.exe", L"a.TXT", L"archive.zip"}) {
      requesters.emplace_back(new Requester(Child(dir.Get(), name)));
      EXPECT_TRUE(manager->FolderIcon_Get(requesters.back()->handle, true, false));
    }
    for (const wchar_t* name : {L"photo.JPG", L"wide.png", L"tall.bmp"}) {
      requesters.emplace_back(new Requester(Child(dir.Get(), name)));
      ImagePlus* image = nullptr;
      EXPECT_TRUE(thumbs->CanMakeThumbnail(requesters.back()->handle, &image));
    }
    // The services may be released only once both threads are inside their bodies; otherwise this
    // would be an ordinary stop.
    ASSERT_EQ(WaitForSingleObject(iconEntered, testsupport::kPatienceMs), WAIT_OBJECT_0);
    ASSERT_TRUE(decodes.WaitEntered());
    EXPECT_EQ(FileImageLoader::LiveStates_Get(), 1);
    EXPECT_EQ(ThumbnailManager::LiveStates_Get(), 1);

    thumbs->ReleaseRef();
    manager->ReleaseRef();
    loader->ReleaseRef();
    // The bodies outlived their services; let them finish now.
    SetEvent(iconGate);
    decodes.Open();
    // The gate's events and GDI+ go at the end of this block, so both bodies must be done with
    // them first.
    EXPECT_TRUE(testsupport::PumpUntil(
        [] { return FileImageLoader::LiveStates_Get() == 0 && ThumbnailManager::LiveStates_Get() == 0; }));
    // A decode is counted as it enters, so 1 is the held picture and the other two never started.
    EXPECT_EQ(decodes.Decodes(), 1) << "nothing more was decoded after the end";
    requesters.clear();
    dir.Release();
  }
  // Handles what is still waiting for this thread, so that anything it releases is gone before the
  // second count.
  testsupport::PumpWaiting();
  const Counts after = Counts::Now();
  EXPECT_EQ(after.gdiObjects, before.gdiObjects);
  EXPECT_EQ(after.icons, before.icons);
  EXPECT_EQ(after.iconUses, before.iconUses);
  EXPECT_EQ(after.slots, before.slots);
  // Put back before the events are closed, because GatedExtract uses them.
  FileImageLoader::Extractor_Set(previous);
  CloseHandle(iconGate);
  CloseHandle(iconEntered);
}
