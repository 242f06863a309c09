// The viewer tab on a real form: following the focused file of a list on the other side, the
// viewer control chosen by extension or by mode, the lock, and a locked file that leaves its
// folder.
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "controls/ControlShots.h"
#include "controls/FolderSelectionManager.h"
#include "controls/commands/Command.h"
#include "folders/FolderDirectory.h"
#include "tools/ViewerTool.h"
#include "tools/viewer/HexViewer.h"
#include "tools/viewer/ImageViewer.h"
#include "tools/viewer/TextViewer.h"

using namespace viewertest;

namespace {

// Drives a real viewer tab on one side of a form from a file list on the other. Each test writes
// files, moves the list's focus through the fixture, and then reads the tab's viewer, file and
// caption. The focus travels as a posted notice through the registry that the list joined in
// setup, so nothing may be checked until messages have been pumped. The cases cover the viewer
// chosen automatically, a fixed mode, and a lock that holds one file while the focus moves on.
class Side : public GuiCtrl {
public:
  Side() { SetStyle(WS_CHILD | WS_VISIBLE); }
};

// A file list of the other side as the registry sees it: its focused item, and the registry's
// change notice when the focus moves.
class FocusList : public Control, public IFolderSelectable {
public:
  FocusList() { SetStyle(WS_CHILD | WS_VISIBLE); }
  ISelectedFolders& SelectedFolders_Get() override { return _selection; }
  FolderBase* FocusedFolder_Get() override { return _focused.Folder_Get(); }
  // The item is stored before the notice is posted, so whoever handles the notice later reads the
  // new focus. Without a registry the focus still changes, silently.
  void FocusedFolder_Set(FolderBase* folder) override {
    _focused.Assign(folder);
    if (FolderSelectableManager* lists = FolderSelectableManager::Instance()) lists->ActiveChanged.Post();
  }
  // The same object serves as selection and as folder list. Nothing here fills it, since these
  // tests depend on the focused item alone.
  IFolderListBase& Folders_Get() override { return _selection; }
  bool ParentRow_Get() const override { return false; }
  void GetFileExtensions(Strings&) override {}

private:
  ISelectedFolders _selection;
  FolderPtr _focused;
};

// The tool sits on side 1 and the list on side 2, so the tool has to find its file across the
// form.
struct ToolTest : ::testing::Test {
  std::wstring dir;
  RefPtr<wintest::LogForm> form;
  RefPtr<Side> left, right;
  RefPtr<FocusList> list;
  RefPtr<ViewerTool> tool;

  void SetUp() override {
    dir = testsupport::FreshDir(L"viewertool");
    form.Attach(new wintest::LogForm());
    form->SetStyle(WS_OVERLAPPED | WS_CAPTION);
    form->SetText(L"Viewer tab");
    form->SetBounds(40, 40, 760, 420);
    left.Attach(new Side());
    left->Side_Set(1);
    left->Parent_Set(form);
    left->SetBounds(0, 0, 400, 340);
    right.Attach(new Side());
    right->Side_Set(2);
    right->Parent_Set(form);
    right->SetBounds(410, 0, 700, 340);
    list.Attach(new FocusList());
    list->Parent_Set(right);
    list->SetBounds(0, 0, 280, 330);
    tool.Attach(new ViewerTool());
    tool->SetStyle(tool->Style_Get() | WS_CHILD | WS_VISIBLE);
    tool->Parent_Set(left);
    tool->StyleValue_Set(1);
    tool->SetBounds(0, 0, 400, 340);
    form->SetVisible(true);
    FolderSelectableManager::Instance()->AddControl(list);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
  }
  // The list leaves the registry first, while both controls still exist. The final pump handles
  // what the teardown itself posted before the next test starts.
  void TearDown() override {
    FolderSelectableManager::Instance()->RemoveControl(list);
    tool->Parent_Set(nullptr);
    tool.Release();
    list->Parent_Set(nullptr);
    form->SetVisible(false);
    testsupport::PumpUntilIdle();
  }
  // The caller must keep the returned handle, because the tests pass raw pointers taken from it.
  FolderPtr File(const wchar_t* name, const std::string& bytes = "some text") {
    std::wstring path = dir + L"\\" + name;
    testsupport::WriteFileBytes(path, bytes);
    return FileItem(path);
  }
  // Having no viewer counts as finished, otherwise focusing a folder would wait for a load that
  // never comes. The idle pump afterwards handles what is still queued.
  void Focus(FolderBase* item) {
    list->FocusedFolder_Set(item);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !tool->Viewer_Get() || !tool->Viewer_Get()->Loading_Get(); }));
    ASSERT_TRUE(testsupport::PumpUntilIdle());
  }
  std::wstring Caption() { return tool->UserInfo->Caption_Get().Text(); }
};

TEST_F(ToolTest, FollowsTheOtherSideAndChoosesTheViewerByExtension) {
  FolderPtr readme = File(L"readme.txt"), photo = File(L"photo.JPG"), data = File(L"data.bin"),
            archive = File(L"archive");
  // The upper-case JPG shows that the extension's case does not matter, and "archive" that a name
  // without an extension falls to the hex viewer.
  struct {
    FolderBase* item;
    int kind;
    const wchar_t* caption;
  } cases[] = {
      {readme.Folder_Get(), ViewerText, L"readme.txt"}, {photo.Folder_Get(), ViewerImage, L"photo.JPG"},
      {data.Folder_Get(), ViewerHex, L"data.bin"},      {archive.Folder_Get(), ViewerHex, L"archive"},
  };
  for (const auto& c : cases) {
    Focus(c.item);
    ASSERT_NE(tool->Viewer_Get(), nullptr) << c.caption;
    EXPECT_EQ(tool->Viewer_Get()->Kind_Get(), c.kind) << c.caption;
    EXPECT_EQ(tool->Viewer_Get()->File_Get(), c.item) << c.caption;
    EXPECT_EQ(Caption(), c.caption);
  }
  // The loop ended on the hex viewer, so the text file is focused again for the picture.
  Focus(readme.Folder_Get());
  DibMemDc shot;
  controltest::ShootClient(form->Handle_Get(), shot, L"viewer-tool-text.png");
  // In automatic mode a folder leaves no viewer at all: the empty label shows and the caption
  // falls back to "Viewer".
  FolderPtr folder = FileItem(dir);
  Focus(folder.Folder_Get());
  EXPECT_EQ(tool->Viewer_Get(), nullptr);
  EXPECT_TRUE(IsWindowVisible(tool->EmptyLabel_Get()->Handle_Get()));
  EXPECT_EQ(Caption(), L"Viewer");
  controltest::ShootClient(form->Handle_Get(), shot, L"viewer-tool-empty.png");
}

TEST_F(ToolTest, AFixedModeKeepsItsViewerWithoutAFile) {
  FolderPtr readme = File(L"readme.txt", "kept text"), folder = FileItem(dir);
  tool->ViewMode_Set(ViewerTool::ModeText);
  Focus(folder.Folder_Get());
  auto* text = dynamic_cast<TextViewer*>(tool->Viewer_Get());
  ASSERT_NE(text, nullptr) << "a text viewer even without a file";
  EXPECT_EQ(text->Text_Get(), nullptr);
  Focus(readme.Folder_Get());
  // The same pointer proves that the viewer made without a file was reused, and it must hold
  // before text is used again.
  ASSERT_EQ(tool->Viewer_Get(), text);
  ASSERT_NE(text->Text_Get(), nullptr);
  Focus(folder.Folder_Get());
  ASSERT_EQ(tool->Viewer_Get(), text);
  EXPECT_NE(text->Text_Get(), nullptr) << "it keeps the text it showed";
  // The caption follows the focus, not the content: the old text is still shown under the plain
  // title.
  EXPECT_EQ(Caption(), L"Viewer");
}

TEST_F(ToolTest, TheModeButtonsReplaceTheViewerOfTheSameFile) {
  FolderPtr readme = File(L"readme.txt");
  Focus(readme.Folder_Get());
  ASSERT_EQ(tool->Viewer_Get()->Kind_Get(), ViewerText);
  // The focus does not move here, so the mode change alone must swap the viewer and hand it the
  // same file.
  tool->ViewMode_Set(ViewerTool::ModeHex);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_EQ(tool->Viewer_Get()->Kind_Get(), ViewerHex);
  EXPECT_EQ(tool->Viewer_Get()->File_Get(), readme.Folder_Get());
  EXPECT_TRUE(tool->ModeButton_Get(2)->Checked_Get());
  tool->ViewMode_Set(ViewerTool::ModeAutomatic);
  // The condition uses the viewer unchecked, which relies on the focused file giving automatic
  // mode a viewer.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !tool->Viewer_Get()->Loading_Get(); }));
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(tool->Viewer_Get()->Kind_Get(), ViewerText);
  EXPECT_TRUE(tool->ModeButton_Get(0)->Checked_Get());
}

TEST_F(ToolTest, ALockKeepsTheFileUntilUnlockedOrTheFileGoes) {
  FolderPtr first = File(L"first.txt"), second = File(L"second.txt");
  Focus(first.Folder_Get());
  // A click toggles: this one locks, the next one unlocks.
  tool->LockButton_Get()->OnClick();
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  ASSERT_TRUE(tool->Locked_Get());
  EXPECT_TRUE(tool->LockButton_Get()->Checked_Get());
  Focus(second.Folder_Get());
  EXPECT_EQ(tool->File_Get(), first.Folder_Get());
  tool->LockButton_Get()->OnClick();
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(tool->Locked_Get());
  // No focus notice comes between the unlock and this check, so the tool must take up the list's
  // current focus itself.
  EXPECT_EQ(tool->File_Get(), second.Folder_Get()) << "unlocking follows the focus at once";

  // Locked on second; it leaves its folder while a handle still holds its object.
  tool->Locked_Set(true);
  Focus(first.Folder_Get());
  ASSERT_EQ(tool->File_Get(), second.Folder_Get());
  FolderDirectory* folder = second->Parent_Get();
  ASSERT_NE(folder, nullptr);
  // Only the folder's list loses the item. The handle in second keeps the object alive, so the
  // tool has to notice the missing membership, not a destroyed object.
  folder->Children.Remove(second.Folder_Get());
  tool->PostUpdate(1);
  // First already has the focus; setting it again posts a fresh notice.
  Focus(first.Folder_Get());
  EXPECT_EQ(tool->File_Get(), first.Folder_Get()) << "a gone file lets the locked viewer follow";
  // Letting go of the vanished file does not end the lock, which stays on with first now shown.
  EXPECT_TRUE(tool->Locked_Get());
}

}  // namespace
