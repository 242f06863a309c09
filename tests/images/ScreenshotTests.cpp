// A real window showing items with their icons and marks, and three thumbnails drawn with GDI+,
// read back from its window DC and saved as build/screenshots/folders-images.png.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "ThumbnailSupport.h"
#include "folders/FolderFd.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "foundation/ShareEnumerator.h"
#include "foundation/SharedFoldersManager.h"
#include "gui/DrawTestSupport.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "gui/resources/TGraphics.h"
#include "support/Screenshot.h"

using imagetest::Child;
using imagetest::Requester;

namespace {

// Prepares icons and thumbnails for items from two directories, waits until they are done, and
// then shows a window whose pixels are read back and saved. Paint receives just a DC, so the
// managers and item lists reach it through namespace-scope variables. The test fills these before
// the window opens and clears the lists after it is destroyed. The lists only point to the
// Requesters; the test's own vector keeps them alive.
const int ClientWidth = 600, ClientHeight = 260;
GuiImageManager* icons = nullptr;
ThumbnailManager* thumbnails = nullptr;
std::vector<Requester*> iconItems;
std::vector<Requester*> pictureItems;

SHARE_INFO_502 share{};
std::wstring sharedPath;
NET_API_STATUS WINAPI OneShare(LMSTR, DWORD, LPBYTE* buffer, DWORD, LPDWORD read, LPDWORD total, LPDWORD) {
  // The type field keeps its zero from the initialisation, which is STYPE_DISKTREE, an ordinary
  // disk share.
  share.shi502_netname = const_cast<LMSTR>(L"pictures");
  share.shi502_path = const_cast<LMSTR>(sharedPath.c_str());
  *buffer = reinterpret_cast<LPBYTE>(&share);
  *read = *total = 1;
  return NERR_Success;
}
NET_API_STATUS WINAPI FreeNothing(LPVOID) { return NERR_Success; }

void Paint(DC& dc) {
  dc.FillSolidRect(RECT{0, 0, ClientWidth, ClientHeight}, RGB(250, 250, 246));
  for (size_t i = 0; i < iconItems.size(); ++i) {
    // Columns are 96 wide: the sixth item starts at 12 + 5 * 96 = 492 and its label ends at 584,
    // inside the client width of 600.
    int x = 12 + static_cast<int>(i) * 96;
    icons->DrawFolderIcon(iconItems[i]->handle, dc, RECT{x, 10, x + 32, 42}, false, false);
    // The 16 pixel icon spans 18 to 34 and the 32 pixel one 10 to 42, so both are centred on y =
    // 26.
    icons->DrawFolderIcon(iconItems[i]->handle, dc, RECT{x + 40, 18, x + 56, 34}, true, false);
    String name = iconItems[i]->handle->Folder_Get()->Name_Get();
    dc.DrawText(name.Text(), -1, RECT{x - 4, 46, x + 92, 64}, RGB(20, 20, 20), DT_SINGLELINE | DT_NOPREFIX);
  }
  TGraphics graphics(dc);
  for (size_t i = 0; i < pictureItems.size(); ++i) {
    int x = 12 + static_cast<int>(i) * 150;
    ImagePlus* image = nullptr;
    // The call can succeed while there is no image to draw yet, so the pointer is tested as well.
    if (thumbnails->CanMakeThumbnail(pictureItems[i]->handle, &image) && image) {
      Result result;
      graphics.DrawImage(result, *image, x, 80, 128, 140, static_cast<int>(image->GetWidth()),
                         static_cast<int>(image->GetHeight()), TGraphics::Fit);
    }
    String name = pictureItems[i]->handle->Folder_Get()->Name_Get();
    dc.DrawText(name.Text(), -1, RECT{x, 226, x + 140, 246}, RGB(20, 20, 20), DT_SINGLELINE | DT_NOPREFIX);
  }
}

}  // namespace

TEST(ImagesScreenshot, ItemsWithIconsMarksAndThumbnails) {
  // Declared first and therefore destroyed last, so GDI+ outlasts the thumbnails and the other
  // locals.
  RefPtr<GdiPlusWrapper> gdip;
  gdip.Attach(new GdiPlusWrapper());
  imagetest::DecodeGate decodes;  // counts only
  FileImageLoader* loader = new FileImageLoader();
  icons = new GuiImageManager();
  thumbnails = new ThumbnailManager();
  RefPtr<imagetest::ChangedCounter> changed;
  changed.Attach(new imagetest::ChangedCounter());
  thumbnails->ThumbnailChanged.Bind(changed.Get(), &imagetest::ChangedCounter::On);

  RefPtr<FolderDirLocal> dir = imagetest::OpenDir(imagetest::FixtureDir());
  std::wstring scratch = testsupport::FreshDir(L"images-shot");
  ASSERT_TRUE(CreateDirectoryW((scratch + L"\\deleted").c_str(), nullptr));
  // Read before the directory is removed, so that the Refresh below finds a known entry gone and
  // marks it.
  RefPtr<FolderDirLocal> other = imagetest::OpenDir(scratch);
  RemoveDirectoryW((scratch + L"\\deleted").c_str());
  other->Refresh(true);

  // Holds the Requesters on the heap, so the raw pointers in the two lists stay valid when this
  // vector grows.
  std::vector<std::unique_ptr<Requester>> owned;
  for (FolderBase* item : {Child(dir.Get(), L"folder"), Child(dir.Get(), L"b.txt"), Child(dir.Get(), L"first.exe"),
                           Child(dir.Get(), L"archive.zip"), Child(other.Get(), L"deleted"), Child(dir.Get(), L"dir.jpg")}) {
    ASSERT_TRUE(item);
    owned.emplace_back(new Requester(item));
    iconItems.push_back(owned.back().get());
  }
  for (const wchar_t* name : {L"photo.JPG", L"wide.png", L"tall.bmp"}) {
    owned.emplace_back(new Requester(Child(dir.Get(), name)));
    pictureItems.push_back(owned.back().get());
    ImagePlus* image = nullptr;
    // Starts the thumbnail; the image is not checked because it may arrive only during the wait
    // below.
    EXPECT_TRUE(thumbnails->CanMakeThumbnail(owned.back()->handle, &image));
  }
  // Both sizes are asked for now because Paint draws both, and the wait below should cover them.
  for (Requester* r : iconItems) icons->FolderIcon_Get(r->handle, false, false);
  for (Requester* r : iconItems) icons->FolderIcon_Get(r->handle, true, false);
  // Waits for three thumbnail changes, matching the three pictures, and for the last icon wish to
  // go, so the first paint already has the final images.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return changed->total >= 3 && icons->PendingCount_Get() == 0; }));

  // "dir.jpg" is shown as a shared folder.
  sharedPath = FolderFd::FilePath_Get(iconItems.back()->handle->Folder_Get()).Text();
  ShareEnumerator::Functions_Set(&OneShare, &FreeNothing);
  SharedFoldersManager::Instance()->Load();

  HWND window =
      drawtest::ShowShotWindow(Paint, L"KorvImagesShot", L"Icons and thumbnails", ClientWidth, ClientHeight);
  ASSERT_NE(nullptr, window);
  // Reading the window before its first paint would capture an unfinished picture.
  ASSERT_TRUE(testsupport::PumpUntil([] { return drawtest::ShotWindow::painted; }));
  testsupport::PumpWaiting();
  {
    DibMemDc shot;
    ASSERT_TRUE(drawtest::CaptureClient(window, ClientWidth, ClientHeight, shot));
    // The photo's thumbnail (128 x 85, centred in its box) is red at the top, blue at the bottom.
    COLORREF top = drawtest::PixelAt(shot, 12 + 64, 80 + 70 - 42 + 2);
    COLORREF bottom = drawtest::PixelAt(shot, 12 + 64, 80 + 70 + 42 - 2);
    // A bound of 200 instead of 255 leaves room for lossy compression and scaling.
    EXPECT_GT(GetRValue(top), 200) << std::hex << top;
    EXPECT_GT(GetBValue(bottom), 200) << std::hex << bottom;
    EXPECT_TRUE(testsupport::SaveScreenshot(static_cast<HBITMAP>(GetCurrentObject(shot.Handle_Get(), OBJ_BITMAP)),
                                            L"folders-images.png"));
  }
  // The window goes before the lists are cleared, because Paint reads them.
  DestroyWindow(window);
  testsupport::PumpWaiting();
  ShareEnumerator::Functions_Set(nullptr, nullptr);
  SharedFoldersManager::Instance()->Load();
  // Pointers first, then the Requesters with their handles, then the directories, and the managers
  // and loader last.
  iconItems.clear();
  pictureItems.clear();
  owned.clear();
  dir.Release();
  other.Release();
  testsupport::RemoveTree(scratch);
  thumbnails->ReleaseRef();
  icons->ReleaseRef();
  loader->ReleaseRef();
}
