// Thumbnails of pictures made by ImageMagick and of bad files, through the real GDI+; the decode
// seam counts decodes and holds them where a test must act during one.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "ThumbnailSupport.h"
#include "folders/images/ThumbnailManager.h"
#include "gui/resources/GdiPlusWrapper.h"

#include <thread>

using imagetest::Child;
using imagetest::Requester;

namespace {

class Thumbnails : public ::testing::Test {
protected:
  // The gate puts its decoder in place before the manager exists, so no decode can slip past the
  // count. It starts open; a test that wants to hold a decode closes it.
  void SetUp() override {
    gdip = new GdiPlusWrapper();
    gate = new imagetest::DecodeGate();
    thumbs = new ThumbnailManager();
    changed.Attach(new imagetest::ChangedCounter());
    thumbs->ThumbnailChanged.Bind(changed.Get(), &imagetest::ChangedCounter::On);
    dir = imagetest::OpenDir(imagetest::FixtureDir());
  }
  // The manager goes while the gate and GDI+ still exist. Deleting the gate opens it and restores
  // the previous decoder. gdip is null when a test has already released it.
  void TearDown() override {
    dir.Release();
    thumbs->ReleaseRef();
    delete gate;
    if (gdip) gdip->ReleaseRef();
  }

  FolderBase* Item(const wchar_t* name) {
    FolderBase* item = Child(dir.Get(), name);
    EXPECT_TRUE(item) << testing::PrintToString(std::wstring(name));
    return item;
  }
  // The answer and the picture are read together: true with null means that a decode was just
  // queued, true with a picture that it is ready, and false that it is on its way, has failed or
  // can't be made.
  bool Ask(Requester& r, ImagePlus** image) { return thumbs->CanMakeThumbnail(r.handle, image); }
  // The counter runs from the start of the test, so n is a total and not a number of new
  // announcements. A failed ASSERT leaves only this helper; the test itself goes on.
  void WaitChanged(FolderBase* item, int n = 1) {
    ASSERT_TRUE(testsupport::PumpUntil([&] { return changed->Of(item) >= n; }));
  }

  GdiPlusWrapper* gdip = nullptr;
  imagetest::DecodeGate* gate = nullptr;
  ThumbnailManager* thumbs = nullptr;
  RefPtr<imagetest::ChangedCounter> changed;
  RefPtr<FolderDirLocal> dir;
};

}  // namespace

TEST_F(Thumbnails, PicturesAndBadFiles) {
  struct Case {
    const wchar_t* name;
    bool qualifies;  // the first question answers true
    unsigned width, height;  // the thumbnail; 0 for a file that gives none
  } cases[] = {
      {L"photo.JPG", true, 128, 85},     {L"wide.png", true, 128, 32},   {L"tall.bmp", true, 35, 140},
      {L"small.gif", true, 128, 128},    {L"scan.tif", true, 128, 128},  {L"scan.tiff", true, 128, 128},
      {L"plain.jpeg", true, 128, 85},    {L"corrupt.jpg", true, 0, 0},   {L"truncated.jpg", true, 0, 0},
      {L"mislabelled.png", true, 0, 0},  {L"huge.png", true, 0, 0},      {L"noextension", false, 0, 0},
      {L"dir.jpg", false, 0, 0},         {L"archive.zip", false, 0, 0},  {L"a.TXT", false, 0, 0},
  };
  std::vector<std::unique_ptr<Requester>> requesters;
  int qualifying = 0;
  for (const Case& c : cases) {
    requesters.emplace_back(new Requester(Item(c.name)));
    // Starts as a junk non-null pointer, so the null check below proves that the call itself
    // clears it, also when the answer is false.
    ImagePlus* image = reinterpret_cast<ImagePlus*>(1);
    EXPECT_EQ(Ask(*requesters.back(), &image), c.qualifies) << testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(image, nullptr) << "the first answer has no picture";
    qualifying += c.qualifies ? 1 : 0;
  }
  // Eleven of the fifteen files qualify. The four of them that give no picture are announced too,
  // so the wait is for all eleven.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return changed->total >= qualifying; })) << changed->total;
  // Lets surplus announcements arrive before the counts per item are compared.
  testsupport::PumpWaiting();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::string name = testing::PrintToString(std::wstring(c.name));
    FolderBase* item = requesters[i]->handle->Folder_Get();
    EXPECT_EQ(changed->Of(item), c.qualifies ? 1 : 0) << name;
    ImagePlus* image = nullptr;
    bool answer = Ask(*requesters[i], &image);
    EXPECT_EQ(answer, c.width > 0) << name;
    if (c.width == 0) {
      EXPECT_EQ(image, nullptr) << name;
      continue;
    }
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->GetWidth(), c.width) << name;
    EXPECT_EQ(image->GetHeight(), c.height) << name;
  }
  // Failed files keep answering false and raise nothing more.
  testsupport::PumpFor(300);
  EXPECT_EQ(changed->total, qualifying);
  // Every qualifying file was asked about twice but decoded once, the failed ones included: the
  // second answer comes from the stored entry.
  EXPECT_EQ(gate->Decodes(), qualifying);
}

TEST_F(Thumbnails, TwoRequestersShareOneEntry) {
  Requester first(Item(L"photo.JPG")), second(Item(L"photo.JPG"));
  ImagePlus* image = nullptr;
  EXPECT_TRUE(Ask(first, &image));
  // False here means pending, not unsuitable: the entry that the first requester made is still
  // waiting for its picture.
  EXPECT_FALSE(Ask(second, &image)) << "on its way";
  WaitChanged(first.handle->Folder_Get());
  ImagePlus* a = nullptr;
  ImagePlus* b = nullptr;
  EXPECT_TRUE(Ask(first, &a));
  EXPECT_TRUE(Ask(second, &b));
  EXPECT_TRUE(a && a == b);
  EXPECT_EQ(gate->Decodes(), 1);
  // The entry belongs to both requesters. It outlives the first one's leaving, with the same
  // picture, and goes with the last.
  first.Drop();
  EXPECT_EQ(thumbs->ReadyCount_Get(), 1);
  EXPECT_TRUE(Ask(second, &b));
  EXPECT_EQ(a, b);
  second.Drop();
  EXPECT_EQ(thumbs->ReadyCount_Get(), 0);
}

TEST_F(Thumbnails, LettingGoBeforeItsTurnDecodesNothing) {
  gate->Close();
  // The first picture occupies the decode thread at the gate, so the other two are still queued
  // when one of them is dropped.
  Requester held(Item(L"wide.png")), dropped(Item(L"tall.bmp")), later(Item(L"small.gif"));
  ImagePlus* image = nullptr;
  EXPECT_TRUE(Ask(held, &image));
  ASSERT_TRUE(gate->WaitEntered());
  EXPECT_TRUE(Ask(dropped, &image));
  EXPECT_TRUE(Ask(later, &image));
  // Fetched before Drop, because the item is needed afterwards to look up its count and to ask
  // again.
  FolderBase* droppedItem = dropped.handle->Folder_Get();
  dropped.Drop();
  gate->Open();
  // This file was asked for after the dropped one, so its announcement is the sign that the
  // dropped one's turn has passed.
  WaitChanged(later.handle->Folder_Get());
  EXPECT_EQ(changed->Of(held.handle->Folder_Get()), 1);
  EXPECT_EQ(changed->Of(droppedItem), 0);
  EXPECT_EQ(gate->Decodes(), 2) << "the dropped file was never decoded";
  // Asking again starts over.
  Requester again(droppedItem);
  EXPECT_TRUE(Ask(again, &image));
  EXPECT_EQ(image, nullptr);
  WaitChanged(droppedItem);
  EXPECT_TRUE(Ask(again, &image));
  EXPECT_TRUE(image);
  // The held picture, the later one and the renewed request make three.
  EXPECT_EQ(gate->Decodes(), 3);
}

TEST_F(Thumbnails, LettingGoMidDecodeRaisesNothingAndAskingAgainKeepsTheNewEntry) {
  gate->Close();
  FolderBase* photo = Item(L"photo.JPG");
  // On the heap so that it can be destroyed in the middle of the test, while the decode is held.
  auto first = std::make_unique<Requester>(photo);
  ImagePlus* image = nullptr;
  EXPECT_TRUE(Ask(*first, &image));
  ASSERT_TRUE(gate->WaitEntered());
  first.reset();  // the control goes while its picture is being decoded
  // Asked again before the old entry is announced: a new entry under the same keys.
  Requester second(photo);
  EXPECT_TRUE(Ask(second, &image));
  EXPECT_EQ(image, nullptr);
  gate->Open();
  WaitChanged(photo);
  testsupport::PumpWaiting();
  EXPECT_EQ(changed->Of(photo), 1) << "only the new entry is announced";
  // One decode for the abandoned entry, which was already running, and one for the new entry.
  EXPECT_EQ(gate->Decodes(), 2);
  // The old entry's end left the new one in the index: the picture is answered, not made again.
  EXPECT_TRUE(Ask(second, &image));
  EXPECT_TRUE(image);
  EXPECT_EQ(gate->Decodes(), 2);
  EXPECT_EQ(thumbs->ReadyCount_Get(), 1);
}

TEST_F(Thumbnails, FileThatVanishesBeforeItsTurnFails) {
  std::wstring scratch = testsupport::FreshDir(L"images-vanish");
  // A copy in a scratch folder, so that deleting it leaves the fixtures whole for the other tests.
  ASSERT_TRUE(CopyFileW((imagetest::FixtureDir() + L"\\photo.JPG").c_str(), (scratch + L"\\shot.jpg").c_str(), FALSE));
  RefPtr<FolderDirLocal> local = imagetest::OpenDir(scratch);
  FolderBase* shot = Child(local.Get(), L"shot.jpg");
  ASSERT_TRUE(shot);
  gate->Close();
  // The blocker keeps the thread at the gate, which leaves time to delete the second file after it
  // was accepted but before it is decoded.
  Requester blocker(Item(L"wide.png")), vanishing(shot);
  ImagePlus* image = nullptr;
  EXPECT_TRUE(Ask(blocker, &image));
  ASSERT_TRUE(gate->WaitEntered());
  EXPECT_TRUE(Ask(vanishing, &image));
  ASSERT_TRUE(DeleteFileW((scratch + L"\\shot.jpg").c_str()));
  gate->Open();
  // A failure is announced like a success; only the next question tells them apart, with false and
  // no picture.
  WaitChanged(shot);
  EXPECT_FALSE(Ask(vanishing, &image));
  EXPECT_EQ(image, nullptr);
  testsupport::PumpFor(300);
  EXPECT_EQ(changed->Of(shot), 1);
  vanishing.Drop();
  local.Release();
  testsupport::RemoveTree(scratch);
}

TEST_F(Thumbnails, GdiPlusStaysUpWhileADecodeRuns) {
  gate->Close();
  FolderBase* photo = Item(L"photo.JPG");
  Requester asker(photo);
  ImagePlus* image = nullptr;
  EXPECT_TRUE(Ask(asker, &image));
  ASSERT_TRUE(gate->WaitEntered());
  // Once the wrapper refuses new uses it is going: only then may the held decode go on.
  std::thread opener([this] {
    // Each use obtained is given back at once, since a use kept here would itself hold up the
    // release below. Null means that the wrapper has begun to go.
    while (GdiPlusWrapper* w = GdiPlusWrapper::AcquireUse()) {
      w->ReleaseUse();
      SwitchToThread();
    }
    gate->Open();
  });
  // This call blocks until the decode ends, which is why another thread has to open the gate.
  gdip->ReleaseRef();  // returns only after the decode ended
  // Tells TearDown that the reference is already given back.
  gdip = nullptr;
  opener.join();
  WaitChanged(photo);
  EXPECT_TRUE(Ask(asker, &image));
  ASSERT_TRUE(image) << "the decode ran with GDI+ up";
  asker.Drop();  // the picture goes while there is no GDI+: nothing is called
}
