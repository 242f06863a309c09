// The folder picker on a real form and in its own popup: the drives button, the ticked folders
// and the popup's results, with drive types given through the picker's seam (Wine reports every
// drive it maps as a fixed disk).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFormSupport.h"
#include "folders/FolderDrive.h"
#include "panels/FolderPopupSelector.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"

namespace {

// C: and the sandbox's drive are fixed disks here, every other drive a CD drive.
wchar_t sandboxLetter = 0;
UINT TestDriveType(FolderDrive* drive) {
  wchar_t letter = drive->Info_Get().Letter;
  return letter == L'C' || letter == sandboxLetter ? DRIVE_FIXED : DRIVE_CDROM;
}

class DriveTypes {
public:
  DriveTypes() {
    sandboxLetter = static_cast<wchar_t>(towupper(testsupport::SandboxRoot()[0]));
    _previous = FolderPopupSelector::DriveType;
    FolderPopupSelector::DriveType = &TestDriveType;
  }
  ~DriveTypes() { FolderPopupSelector::DriveType = _previous; }

private:
  UINT (*_previous)(FolderDrive*);
};

UserTreeViewNode* DriveNode(FolderPopupSelector& picker, wchar_t letter) {
  UserTreeView& tree = picker.Explorer_Get().Tree_Get();
  for (UserTreeViewNode* node = tree.Root->NextNode(); node; node = node->NextNode())
    if (auto* drive = dynamic_cast<FolderDrive*>(NodeFolder(node)))
      if (drive->Info_Get().Letter == letter) return node;
  return nullptr;
}

// Clicks a button once the popup's loop runs and the button has its window again.
Control* pendingClick = nullptr;
void CALLBACK ClickWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!pendingClick || !pendingClick->Handle_Get() || !IsWindowVisible(pendingClick->Handle_Get())) return;
  KillTimer(nullptr, timer);
  Control* button = pendingClick;
  pendingClick = nullptr;
  // The notification a click sends to the button's parent. A BM_CLICK's simulated press can lose
  // its capture to the popup's activation under Xvfb, and then the button reports nothing.
  HWND handle = button->Handle_Get();
  SendMessageW(GetParent(handle), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), BN_CLICKED), reinterpret_cast<LPARAM>(handle));
}

std::vector<std::wstring> Captions(const FolderPtrList& folders) {
  std::vector<std::wstring> out;
  for (int i = 0; i < folders.Count_Get(); ++i) out.push_back(folders.Item_Get(i)->Caption_Get().Text());
  return out;
}

std::vector<std::wstring> TickedCaptions(FolderPopupSelector& picker) {
  FolderPtrList ticked;
  picker.TickedFolders_Get(ticked);
  return Captions(ticked);
}

TEST(FolderPopupSelector, LocalDrivesTicksExactlyTheFixedDrivesAndTheOkListFollowsTheWalk) {
  DriveTypes types;
  std::wstring dir = testsupport::FreshDir(L"picker");
  CreateDirectoryW((dir + L"\\deep").c_str(), nullptr);
  RefPtr<Form> form = paneltest::ShowForm(360, 420);
  RefPtr<FolderPopupSelector> picker;
  picker.Attach(new FolderPopupSelector());
  picker->Parent_Set(form.Get());
  picker->SetBounds(0, 0, 360, 420);
  picker->SetVisible(true);
  ASSERT_TRUE(testsupport::PumpUntilIdle());

  UserTreeViewNode* sandbox = DriveNode(*picker, sandboxLetter);
  ASSERT_NE(sandbox, nullptr) << "the drives lie below My Computer, filled with the Desktop";
  ASSERT_NE(DriveNode(*picker, L'C'), nullptr);
  EXPECT_TRUE(sandbox->Parent->Expanded) << "My Computer is open";
  EXPECT_EQ(sandbox->Children.Count_Get(), 1) << "a drive waits with its placeholder";

  // A tick deeper in the tree, one on a CD drive's placeholder and one on the Desktop.
  sandbox->Expanded_Set(true);
  ASSERT_GT(sandbox->Children.Count_Get(), 0);
  UserTreeViewNode* deeper = sandbox->Children.GetAt(0);
  deeper->CheckState = true;
  UserTreeViewNode* desktop = picker->Explorer_Get().Tree_Get().Root->Children.GetAt(0);
  desktop->CheckState = true;
  UserTreeViewNode* placeholder = nullptr;
  for (UserTreeViewNode* node = desktop; node; node = node->NextNode())
    if (!node->Data.Get()) placeholder = node;
  ASSERT_NE(placeholder, nullptr);
  placeholder->CheckState = true;
  EXPECT_EQ(TickedCaptions(*picker).size(), 2u) << "a ticked placeholder is never given";

  picker->DrivesButton_Get().SendMessage(BM_CLICK, 0, 0);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(deeper->CheckState);
  EXPECT_FALSE(desktop->CheckState);
  EXPECT_FALSE(placeholder->CheckState);
  std::wstring sandboxCaption = NodeFolder(sandbox)->Caption_Get().Text();
  std::wstring cCaption = NodeFolder(DriveNode(*picker, L'C'))->Caption_Get().Text();
  std::vector<std::wstring> expected = {cCaption, sandboxCaption};
  if (sandboxLetter < L'C') std::swap(expected[0], expected[1]);
  EXPECT_EQ(TickedCaptions(*picker), expected);
  EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), L"folder-picker.png"));

  // Shown in its popup, the ticks stay; OK ends it with 1 and Cancel with 2.
  picker->Parent_Set(nullptr);
  struct Case {
    const char* name;
    Control* button;
    int result;
  } cases[] = {{"OK", &picker->OkButton_Get(), 1}, {"Cancel", &picker->CancelButton_Get(), 2}};
  for (const Case& c : cases) {
    pendingClick = c.button;
    SetTimer(nullptr, 0, 10, &ClickWhenShown);
    EXPECT_EQ(picker->ShowPopup(60, 60, 300, 360), c.result) << c.name;
    EXPECT_EQ(TickedCaptions(*picker), expected) << c.name;
  }
  testsupport::RemoveTree(dir);
}

}  // namespace
