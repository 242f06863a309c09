// The image viewer on real windows: fitting an icon and a wide picture, the actual-size and
// best-fit commands reaching every image viewer, and files that are no pictures GDI+ may decode.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "controls/ControlShots.h"
#include "controls/commands/CmdList.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "tools/viewer/ImageViewer.h"

using namespace viewertest;

namespace {

std::wstring Fixture(const wchar_t* name) { return testsupport::SandboxRoot() + L"\\viewer-fixtures\\" + name; }

// ASSERT_NE needs a function returning void and leaves only this one, so after a failure here the
// calling test still runs on. The command is raised on the shared list and not on one viewer, and
// the pump lets its effects arrive before the checks.
void RaiseCommand(CmdType id) {
  CmdList* list = CmdList::Instance();
  ASSERT_NE(list, nullptr);
  list->Raise(nullptr, list->FindById(id));
  testsupport::PumpUntilIdle();
}

// One bar is enough for true; false means that neither is there.
bool HasBars(ImagePainter* painter) {
  return (GetWindowLongW(painter->Handle_Get(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0;
}

// The square icon is limited by the height of the view, the 8 to 1 picture by its width. In a view
// 400 wide the latter would be drawn 400 * 100 / 800 = 50 high, with equal space above and below.
TEST(ImageViewerTest, FittedPicturesFillTheSmallerSideCentred) {
  struct {
    const wchar_t* file;
    bool fillsHeight;
    int width, height;
  } cases[] = {{L"icon16.png", true, 16, 16}, {L"wide.png", false, 800, 100}};
  for (const auto& c : cases) {
    // The viewer is handed a plain pointer, so the item is declared before the host and outlives
    // it.
    FolderPtr item = FileItem(Fixture(c.file));
    ASSERT_FALSE(item.IsEmpty()) << c.file;
    ViewerHost<ImageViewer> host;
    ASSERT_TRUE(host.Show(item.Folder_Get()));
    ImagePainter* painter = host.viewer->Painter();
    ASSERT_NE(painter->Image_Get(), nullptr) << c.file;
    DibMemDc shot;
    controltest::ShootClient(host.form->Handle_Get(), shot, c.fillsHeight ? L"viewer-image-icon.png" : L"viewer-image-wide.png");
    RECT client = painter->GetClientRect(), drawn = painter->Drawn_Get();
    int cw = client.right - client.left, ch = client.bottom - client.top;
    int dw = drawn.right - drawn.left, dh = drawn.bottom - drawn.top;
    if (c.fillsHeight) {
      EXPECT_EQ(dh, ch) << c.file;
      // The division drops fractions, so the other side and the centring may differ by a pixel.
      EXPECT_NEAR(dw, ch * c.width / c.height, 1) << c.file;
      EXPECT_NEAR(drawn.left, (cw - dw) / 2, 1) << c.file;
    } else {
      EXPECT_EQ(dw, cw) << c.file;
      EXPECT_NEAR(dh, cw * c.height / c.width, 1) << c.file;
      EXPECT_NEAR(drawn.top, (ch - dh) / 2, 1) << c.file;
    }
    EXPECT_FALSE(HasBars(painter)) << c.file;
  }
}

TEST(ImageViewerTest, ActualSizeAndBestFitReachEveryImageViewer) {
  FolderPtr item = FileItem(Fixture(L"photo.jpg"));
  // The photo has to be larger than both views in at least one direction, or actual size would
  // show no bars and the checks below would fail.
  ViewerHost<ImageViewer> first(400, 300, 40, 40), second(300, 250, 480, 40);
  ASSERT_TRUE(first.Show(item.Folder_Get()));
  ASSERT_TRUE(second.Show(item.Folder_Get()));
  RaiseCommand(CmdType::ImageActualSize);
  for (ViewerHost<ImageViewer>* host : {&first, &second}) {
    EXPECT_EQ(host->viewer->Painter()->BestFit_Get(), 0);
    EXPECT_TRUE(HasBars(host->viewer->Painter()));
    EXPECT_TRUE(host->viewer->ActualSizeButton()->Checked_Get());
    EXPECT_FALSE(host->viewer->BestFitButton()->Checked_Get());
  }
  DibMemDc shot;
  controltest::ShootClient(first.form->Handle_Get(), shot, L"viewer-image-actual.png");
  // Going back must undo everything in both viewers: the bars disappear and the tick returns to
  // the other button.
  RaiseCommand(CmdType::ImageBestFit);
  for (ViewerHost<ImageViewer>* host : {&first, &second}) {
    EXPECT_EQ(host->viewer->Painter()->BestFit_Get(), 1);
    EXPECT_FALSE(HasBars(host->viewer->Painter()));
    EXPECT_TRUE(host->viewer->BestFitButton()->Checked_Get());
  }
}

// Neither a text named .png nor a picture claiming ten billion pixels reaches GDI+'s decoder.
TEST(ImageViewerTest, FilesThatAreNoPicturesShowNoPreview) {
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  ASSERT_NE(gdip, nullptr);
  for (const wchar_t* name : {L"text.png", L"huge.png"}) {
    FolderPtr item = FileItem(Fixture(name));
    ViewerHost<ImageViewer> host;
    // The count is taken after the host is built and just before Show, so that images loaded while
    // the viewer was being made do not count.
    long loads = gdip->LoadCount_Get();
    ASSERT_TRUE(host.Show(item.Folder_Get()));
    EXPECT_EQ(host.viewer->Painter()->Image_Get(), nullptr) << name;
    // A missing image alone could also mean that the decoder tried and gave up. The unchanged
    // count shows that no load was made at all.
    EXPECT_EQ(gdip->LoadCount_Get(), loads) << name;
  }
}

}  // namespace
