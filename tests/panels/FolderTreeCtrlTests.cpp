// The panel's folder tree on a real form over sandbox folders: syncing with the disk, revealing a
// folder and the paths its folders leave a drag as.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "PanelFormSupport.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFd.h"
#include "folders/RootFolders.h"
#include "panels/FolderExplorer.h"
#include "panels/FolderTreeCtrl.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"

namespace {

// Looks the path up in this thread's own folder tree, so asking twice for one path leads to the
// same folder, and a node found through it can be compared.
FolderPtr FolderAt(const std::wstring& path) { return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str()); }

class FolderTreeCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testsupport::FreshDir(L"tree");
    std::wstring deep = dir;
    // CreateDirectoryW makes only the last part of a path, so each pass adds one level to the one
    // just made. For the same reason c stands before c\inside in the next loop.
    for (const wchar_t* level : {L"\\a1", L"\\a2", L"\\a3", L"\\a4", L"\\a5"}) {
      deep += level;
      CreateDirectoryW(deep.c_str(), nullptr);
    }
    for (const wchar_t* name : {L"\\b", L"\\c", L"\\c\\inside"}) CreateDirectoryW((dir + name).c_str(), nullptr);
    form = paneltest::ShowForm(320, 480);
    tree.Attach(new FolderTreeCtrl());
    tree->Parent_Set(form.Get());
    tree->SetBounds(0, 0, 320, 480);
    tree->SetVisible(true);
    // A fatal failure here makes the test framework skip the test body, so no test runs on a tree
    // that has not settled.
    ASSERT_TRUE(testsupport::PumpUntilIdle());
  }
  // The control goes before the form that is its parent, and the folders on disk go last, once
  // both references are given up.
  void TearDown() override {
    tree.Release();
    form.Release();
    testsupport::RemoveTree(dir);
  }
  // Asks for a folder as the panel does after a navigation and lets the posted reveal run.
  void Reveal(const std::wstring& path) {
    FolderPtr folder = FolderAt(path);
    // A failed ASSERT leaves only this helper. The calling test runs on, and its next check of the
    // focused path reports the rest.
    ASSERT_FALSE(folder.IsEmpty()) << "no folder for the path";
    tree->FocusedFolder_Set(folder.Folder_Get());
    ASSERT_TRUE(testsupport::PumpUntilIdle());
  }
  // Without a focused folder the result is the empty text, so a comparison with a real path fails
  // as a normal check instead of using a null folder.
  std::wstring FocusedPath() {
    FolderBase* focused = tree->FocusedFolder_Get();
    return focused ? FolderFd::FilePath_Get(focused).Text() : L"";
  }

  std::wstring dir;
  RefPtr<Form> form;
  RefPtr<FolderTreeCtrl> tree;
};

TEST_F(FolderTreeCtrlTest, RevealsADeepFolderAndOnlyTheLastOfABurst) {
  std::wstring deep = dir + L"\\a1\\a2\\a3\\a4\\a5";
  Reveal(deep);
  EXPECT_EQ(FocusedPath(), deep);
  UserTreeViewNode* node = tree->Tree_Get().FocusedNode();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->Selected);
  EXPECT_EQ(tree->SelectedFolders_Get().Count_Get(), 1);
  // Climbs from the revealed node's parent and stops at the top or at a node with a negative
  // level, which is not asked to be expanded.
  for (UserTreeViewNode* up = node->Parent; up && up->Level >= 0; up = up->Parent)
    EXPECT_TRUE(up->Expanded) << "the path down is open";
  EXPECT_GE(node->Row, 0) << "shown";
  EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), L"folder-tree-deep.png"));

  // Two navigations in one cycle: the second folder is the one revealed.
  FolderPtr first = FolderAt(dir + L"\\b");
  FolderPtr second = FolderAt(dir + L"\\c\\inside");
  tree->FocusedFolder_Set(first.Folder_Get());
  // Nothing is pumped between the two calls, so the first request is still waiting when the second
  // arrives. A pump in between would reveal b as well.
  tree->FocusedFolder_Set(second.Folder_Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(FocusedPath(), dir + L"\\c\\inside");

  // A folder outside the root's tree (made apart from it) changes nothing.
  RefPtr<FolderDirLocal> apart;
  apart.Attach(new FolderDirLocal());
  tree->FocusedFolder_Set(apart.Get());
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(FocusedPath(), dir + L"\\c\\inside");
}

TEST_F(FolderTreeCtrlTest, AFolderGoneFromDiskLosesItsNodeAndAnOpenSiblingStaysOpen) {
  Reveal(dir + L"\\c\\inside");
  FolderPtr c = FolderAt(dir + L"\\c");
  FolderPtr b = FolderAt(dir + L"\\b");
  UserTreeViewNode* cNode = tree->NodeOf(c.Folder_Get());
  ASSERT_NE(cNode, nullptr);
  EXPECT_TRUE(cNode->Expanded);
  UserTreeViewNode* parent = cNode->Parent;
  int before = parent->Children.Count_Get();
  ASSERT_NE(tree->NodeOf(b.Folder_Get()), nullptr);
  // The id is taken while b is still held. It allows a later lookup without a reference that would
  // itself keep the folder alive.
  ObjectId bId = b->ObjectId_Get();
  b.Assign(nullptr);

  ASSERT_TRUE(RemoveDirectoryW((dir + L"\\b").c_str()));
  tree->OnActivated(true);  // the Refresh command
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  // The directory may be read again only in a later cycle: wait for the node to go.
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    tree->OnActivated(true);
    testsupport::PumpUntilIdle();
    // The fresh folder holds a1, b and c, so the count must go from 3 to 2. Losing a second node
    // as well would never satisfy the equality.
    return parent->Children.Count_Get() == before - 1;
  }));
  // Two outcomes are right: the folder object has died and the lookup gives null, or it still
  // lives somewhere but has no node.
  auto* gone = dynamic_cast<FolderBase*>(ObjectIndex::Find(bId));
  EXPECT_TRUE(!gone || tree->NodeOf(gone) == nullptr) << "the index entry went with the node";
  // Comparing the pointers shows that the node itself survived. A node made anew for c would be a
  // different object.
  EXPECT_EQ(tree->NodeOf(c.Folder_Get()), cNode) << "the sibling's node is kept";
  EXPECT_TRUE(cNode->Expanded);
  EXPECT_EQ(FocusedPath(), dir + L"\\c\\inside");
}

TEST(FolderTreeDragPaths, DrivesAndDirectoriesByFileSystemPathOthersByDisplayPath) {
  std::wstring sandbox = testsupport::SandboxRoot();
  FolderPtr folder = FolderAt(sandbox);
  ASSERT_FALSE(folder.IsEmpty());
  FolderPtr drive(folder->Drive_Get());
  ASSERT_FALSE(drive.IsEmpty());
  std::wstring drivePath = FolderTreeCtrl::DragPath(drive.Folder_Get()).Text();
  // Only the drive letter and colon are compared, so a trailing backslash in the drive's path
  // makes no difference.
  EXPECT_EQ(drivePath.substr(0, 2), sandbox.substr(0, 2));
  EXPECT_EQ(std::wstring(FolderTreeCtrl::DragPath(folder.Folder_Get()).Text()), sandbox);
  FolderBase* myComputer = drive->Parent_Get();
  ASSERT_NE(myComputer, nullptr);
  EXPECT_EQ(std::wstring(FolderTreeCtrl::DragPath(myComputer).Text()),
            std::wstring(FolderBase::DisplayPath_Get(myComputer).Text()));
}

}  // namespace
