// The program's message box for real: its caption is the product name, its owner the given window,
// else the main form, else none; the style is the three parts together and the pressed button is
// returned.
#include <gtest/gtest.h>
#include <windows.h>

#include "config/dialogs/ShowMessageBox.h"
#include "foundation/ProgramInfo.h"
#include "gui/Form.h"
#include "support/BoxCatcher.h"

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    info.Attach(new ProgramInfo());
    info->productName = L"Korvane";
  }
  void TearDown() override { MessageBoxHooks::MainForm = nullptr; }
  RefPtr<ProgramInfo> info;
};

RefPtr<Form> mainForm;
Window* TheMainForm() { return mainForm.Get(); }

TEST_F(MessageBoxTest, WithoutOwnerOrMainFormTheBoxHasNoOwner) {
  testsupport::BoxCatcher boxes(IDYES, L"config-message-box.png");
  EXPECT_EQ(ShowMessageBox(nullptr, L"No files selected!", MB_YESNO, MB_ICONINFORMATION), IDYES);
  EXPECT_EQ(boxes.seen.owner, nullptr);
  EXPECT_EQ(boxes.seen.caption, L"Korvane");
  EXPECT_EQ(boxes.seen.text, L"No files selected!");
  EXPECT_TRUE(boxes.seen.hasNo);
  EXPECT_TRUE(boxes.seen.shot);
}

TEST_F(MessageBoxTest, TheMainFormOwnsABoxWithoutOwnerAndAGivenOwnerWins) {
  mainForm.Attach(new Form());
  MessageBoxHooks::MainForm = &TheMainForm;
  testsupport::BoxCatcher boxes(IDOK);
  // The owner's window is made when it has none yet.
  EXPECT_EQ(ShowMessageBox(nullptr, L"File not found!", MB_OK, MB_ICONERROR), IDOK);
  ASSERT_NE(mainForm->Handle_Get(), nullptr);
  EXPECT_EQ(boxes.seen.owner, mainForm->Handle_Get());
  EXPECT_FALSE(boxes.seen.hasNo);

  RefPtr<Form> other;
  other.Attach(new Form());
  EXPECT_EQ(ShowMessageBox(other.Get(), L"Canceled by user!", MB_OK), IDOK);
  EXPECT_EQ(boxes.seen.owner, other->Handle_Get());

  info->productName.Clear();
  EXPECT_EQ(ShowMessageBoxOver(nullptr, L"Operation is not supported", MB_OK), IDOK);
  EXPECT_EQ(boxes.seen.owner, mainForm->Handle_Get());
  EXPECT_EQ(boxes.seen.caption, L"");
  other->DestroyHandle();
  mainForm->DestroyHandle();
  mainForm.Release();
}

}  // namespace
