// Loading a viewer's file on its own thread: the size cap, no reload of the same file, the
// delayed "Loading..." panel and its Cancel, a stopped load that ends later, a viewer that goes
// while its load runs, and a file cut short under the load.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "controls/ControlShots.h"
#include "support/HandClock.h"
#include "tools/viewer/TextViewer.h"

using namespace viewertest;

namespace {

// Drives a TextViewer through File_Set and checks what it shows once the load's thread reports
// back through the message pump. Where timing matters, a ReadGate holds the load's first read, so
// a test can cancel, replace the file, drop the viewer or change the file on disk at a known
// point. A HandClock stands in for real time where the delay of the progress panel counts. Each
// test gets its directory from SetUp and writes its own files there.
struct LoadTest : ::testing::Test {
  std::wstring dir;
  void SetUp() override { dir = testsupport::FreshDir(L"viewerload"); }
  std::wstring Make(const wchar_t* name, const std::string& bytes) {
    std::wstring path = dir + L"\\" + name;
    testsupport::WriteFileBytes(path, bytes);
    return path;
  }
  // Gives a marker instead of an empty string, so that a missing text can't pass for an empty
  // first line.
  static std::wstring FirstLine(TextViewer* viewer) {
    TextImage* text = viewer->Text_Get();
    if (!text || text->LineCount_Get() == 0) return L"<none>";
    return std::wstring(text->Line(0), text->LineLength(0));
  }
};

TEST_F(LoadTest, FilesUpToTheCapLoadAndLargerOnesShowNothing) {
  std::wstring at = dir + L"\\at-cap.txt", over = dir + L"\\over-cap.txt";
  WriteTextLines(at, ViewerLoadJob::MaxSize);
  WriteTextLines(over, ViewerLoadJob::MaxSize + 1);
  FolderPtr atItem = FileItem(at), overItem = FileItem(over);
  ASSERT_FALSE(atItem.IsEmpty());
  ASSERT_FALSE(overItem.IsEmpty());
  ViewerHost<TextViewer> host;
  ASSERT_TRUE(host.Show(atItem.Folder_Get()));
  ASSERT_NE(host.viewer->Text_Get(), nullptr);
  // A full line is 43 characters plus CR LF, 45 bytes. The extra line is the rest: 100 bytes would
  // give two full lines and one of ten x, and 90 bytes two full lines and the empty one after the
  // last break.
  EXPECT_EQ(host.viewer->Text_Get()->LineCount_Get(), static_cast<int>(ViewerLoadJob::MaxSize / 45) + 1);
  // The same viewer is used again, so the text of the first file must go as well.
  ASSERT_TRUE(host.Show(overItem.Folder_Get()));
  EXPECT_EQ(host.viewer->Text_Get(), nullptr);
  EXPECT_EQ(host.viewer->Painter()->Document_Get(), nullptr);
}

TEST_F(LoadTest, TheSameFileObjectLoadsNothingAgain) {
  FolderPtr item = FileItem(Make(L"same.txt", "one\ntwo"));
  ViewerHost<TextViewer> host;
  ASSERT_TRUE(host.Show(item.Folder_Get()));
  TextImage* first = host.viewer->Text_Get();
  ASSERT_NE(first, nullptr);
  host.viewer->File_Set(item.Folder_Get());
  // Checked without pumping in between, so a load that had just been started would still be seen
  // here.
  EXPECT_EQ(host.viewer->Job_Get(), nullptr);
  EXPECT_FALSE(host.viewer->Loading_Get());
  EXPECT_EQ(host.viewer->Text_Get(), first);
}

TEST_F(LoadTest, ASlowLoadShowsLoadingAfterHalfASecondAndCancelLeavesNoText) {
  ReadGate gate(L"slow");
  // Declared after the gate and therefore destroyed before it: the seam takes its pointer to the
  // gate back while the gate still exists.
  GateSeam seam(&gate);
  FolderPtr item = FileItem(Make(L"slow.txt", "slow text"));
  ViewerHost<TextViewer> host;
  testsupport::HandClock clock;
  host.viewer->File_Set(item.Folder_Get());
  // The delayed call waits for the hand clock: the thread is never idle meanwhile.
  testsupport::PumpFor(50);
  // Stops one millisecond short of the delay; the later step of 1 reaches it exactly.
  clock.Pass(ViewerCtrlBase::ProgressDelay - 1);
  testsupport::PumpFor(50);
  EXPECT_EQ(host.viewer->Progress_Get(), nullptr);
  clock.Pass(1);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return host.viewer->Progress_Get() != nullptr; }));
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ProgressCtrl* progress = host.viewer->Progress_Get();
  EXPECT_TRUE(IsWindowVisible(progress->Handle_Get()));
  DibMemDc shot;
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-loading.png");
  // Cancel as its button does.
  progress->CancelClicked.Post();
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  // The job is still there because its thread is held at the gate: cancelling only marks its
  // progress, and the load ends after the gate opens.
  ASSERT_NE(host.viewer->Job_Get(), nullptr);
  EXPECT_TRUE(host.viewer->Job_Get()->Progress.IsCancelled());
  gate.Open();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.viewer->Loading_Get(); }));
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(host.viewer->Progress_Get(), nullptr);
  EXPECT_EQ(host.viewer->Text_Get(), nullptr);
  controltest::ShootClient(host.form->Handle_Get(), shot, L"viewer-no-preview.png");
}

TEST_F(LoadTest, AFastLoadNeverShowsLoading) {
  FolderPtr item = FileItem(Make(L"fast.txt", "fast"));
  ViewerHost<TextViewer> host;
  testsupport::HandClock clock;
  host.viewer->File_Set(item.Folder_Get());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.viewer->Loading_Get(); }));
  // Goes past the delay after the load has ended, so a delayed call left behind would bring up the
  // panel now.
  clock.Pass(ViewerCtrlBase::ProgressDelay + 10);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(host.viewer->Progress_Get(), nullptr);
  EXPECT_EQ(FirstLine(host.viewer), L"fast");
}

// A stopped load runs on to its end; whenever it ends, only the later file shows.
TEST_F(LoadTest, AStoppedLoadNeverShowsItsFileForTheNextOne) {
  for (bool releaseFirstBeforeSecondEnds : {true, false}) {
    SCOPED_TRACE(releaseFirstBeforeSecondEnds ? "A released before B ends" : "A released after B ends");
    ReadGate gateA(L"fileA"), gateB(L"fileB");
    GateSeam seam(&gateA, &gateB);
    FolderPtr a = FileItem(Make(L"fileA.txt", "text of A")), b = FileItem(Make(L"fileB.txt", "text of B"));
    ViewerHost<TextViewer> host;
    host.viewer->File_Set(a.Folder_Get());
    host.viewer->File_Set(b.Folder_Get());
    if (releaseFirstBeforeSecondEnds) {
      gateA.Open();
      // Waits until only B's load is left; the idle pump after it lets anything A posted arrive
      // while B is still held.
      testsupport::PumpUntil([] { return ViewerLoadJob::Running_Get() == 1; });
      testsupport::PumpUntilIdle();
      EXPECT_TRUE(host.viewer->Loading_Get());
      EXPECT_EQ(host.viewer->Text_Get(), nullptr);
      gateB.Open();
    } else {
      gateB.Open();
      ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.viewer->Loading_Get(); }));
      EXPECT_EQ(FirstLine(host.viewer), L"text of B");
      // A ends after B's text is already showing and must not replace it.
      gateA.Open();
    }
    // Waits for both loads, not just the current one, so that A has had its chance to report.
    // Gated streams also keep bare pointers to the gates, which go at the end of this pass.
    ASSERT_TRUE(LoadsEnded());
    EXPECT_FALSE(host.viewer->Loading_Get());
    EXPECT_EQ(FirstLine(host.viewer), L"text of B");
  }
}

TEST_F(LoadTest, AViewerThatGoesWhileItsLoadRunsLeavesTheLoadToEnd) {
  ReadGate gate(L"closing");
  GateSeam seam(&gate);
  FolderPtr item = FileItem(Make(L"closing.txt", "closing"));
  {
    ViewerHost<TextViewer> host;
    host.viewer->File_Set(item.Folder_Get());
    // The count includes the load as soon as File_Set returns. The end of this block then destroys
    // the viewer while the load is still held.
    EXPECT_EQ(ViewerLoadJob::Running_Get(), 1);
  }
  gate.Open();
  EXPECT_TRUE(LoadsEnded());
}

TEST_F(LoadTest, AFileCutShortUnderTheLoadShowsNothing) {
  ReadGate gate(L"cut");
  GateSeam seam(&gate);
  std::wstring path = Make(L"cut.txt", std::string(200000, 'c'));
  FolderPtr item = FileItem(path);
  ViewerHost<TextViewer> host;
  host.viewer->File_Set(item.Folder_Get());
  // The gated stream notes the size of 200000 before it is counted as opened. Cutting the file
  // earlier could let the load take 100000 as the full size and succeed.
  ASSERT_TRUE(GateSeam::WaitForOpened(1));
  // The size is taken; the file loses its second half before the copy reads it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER half;
  half.QuadPart = 100000;
  SetFilePointerEx(file, half, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  gate.Open();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.viewer->Loading_Get(); }));
  // The half that could still be read must not show as a text.
  EXPECT_EQ(host.viewer->Text_Get(), nullptr);
}

TEST_F(LoadTest, AFileDeletedWhileOpenIsStillRead) {
  ReadGate gate(L"deleted");
  GateSeam seam(&gate);
  std::wstring path = Make(L"deleted.txt", "still here");
  FolderPtr item = FileItem(path);
  ViewerHost<TextViewer> host;
  host.viewer->File_Set(item.Folder_Get());
  ASSERT_TRUE(GateSeam::WaitForOpened(1));
  // Succeeds only if the load's handle shares deletion; Windows then keeps the data readable
  // through that handle until it is closed.
  EXPECT_TRUE(DeleteFileW(path.c_str()));
  gate.Open();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !host.viewer->Loading_Get(); }));
  EXPECT_EQ(FirstLine(host.viewer), L"still here");
}

}  // namespace
