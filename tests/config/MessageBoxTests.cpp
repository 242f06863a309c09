// The program's message box for real: its caption is the product name, its owner the given window,
// else the main form, else none; the style is the three parts together and the pressed button is
// returned.
#include <gtest/gtest.h>
#include <windows.h>

#include "config/dialogs/ShowMessageBox.h"
#include "foundation/ProgramInfo.h"
#include "gui/Form.h"
#include "support/Screenshot.h"

namespace {

// What the box that came up looked like; the hook answers it with a button.
struct Seen {
  HWND owner = nullptr;
  wchar_t caption[128] = {};
  wchar_t text[128] = {};
  bool hasNo = false;
  bool shot = false;
};

Seen seen;
int answer = IDOK;
const wchar_t* shotName = nullptr;
HHOOK hook = nullptr;

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t kind[32] = {};
    GetClassNameW(box, kind, 32);
    if (lstrcmpW(kind, L"#32770") == 0) {
      seen.owner = GetWindow(box, GW_OWNER);
      GetWindowTextW(box, seen.caption, 128);
      GetDlgItemTextW(box, 0xFFFF, seen.text, 128);
      seen.hasNo = GetDlgItem(box, IDNO) != nullptr;
      // The box shows before it is answered, so that a picture of it can be taken.
      SetTimer(box, 1, 50, [](HWND window, UINT, UINT_PTR, DWORD) {
        KillTimer(window, 1);
        if (shotName) {
          RECT area;
          GetWindowRect(window, &area);
          seen.shot = testsupport::SaveScreenArea(area, shotName);
        }
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
      });
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    seen = Seen();
    info.Attach(new ProgramInfo());
    info->productName = L"Korvane";
    hook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook);
    MessageBoxHooks::MainForm = nullptr;
    shotName = nullptr;
  }
  RefPtr<ProgramInfo> info;
};

RefPtr<Form> mainForm;
Window* TheMainForm() { return mainForm.Get(); }

TEST_F(MessageBoxTest, WithoutOwnerOrMainFormTheBoxHasNoOwner) {
  answer = IDYES;
  shotName = L"config-message-box.png";
  EXPECT_EQ(ShowMessageBox(nullptr, L"No files selected!", MB_YESNO, MB_ICONINFORMATION), IDYES);
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_STREQ(seen.caption, L"Korvane");
  EXPECT_STREQ(seen.text, L"No files selected!");
  EXPECT_TRUE(seen.hasNo);
  EXPECT_TRUE(seen.shot);
}

TEST_F(MessageBoxTest, TheMainFormOwnsABoxWithoutOwnerAndAGivenOwnerWins) {
  mainForm.Attach(new Form());
  MessageBoxHooks::MainForm = &TheMainForm;
  answer = IDOK;
  // The owner's window is made when it has none yet.
  EXPECT_EQ(ShowMessageBox(nullptr, L"File not found!", MB_OK, MB_ICONERROR), IDOK);
  ASSERT_NE(mainForm->Handle_Get(), nullptr);
  EXPECT_EQ(seen.owner, mainForm->Handle_Get());
  EXPECT_FALSE(seen.hasNo);

  RefPtr<Form> other;
  other.Attach(new Form());
  seen = Seen();
  EXPECT_EQ(ShowMessageBox(other.Get(), L"Canceled by user!", MB_OK), IDOK);
  EXPECT_EQ(seen.owner, other->Handle_Get());

  seen = Seen();
  info->productName.Clear();
  EXPECT_EQ(ShowMessageBoxOver(nullptr, L"Operation is not supported", MB_OK), IDOK);
  EXPECT_EQ(seen.owner, mainForm->Handle_Get());
  EXPECT_STREQ(seen.caption, L"");
  other->DestroyHandle();
  mainForm->DestroyHandle();
  mainForm.Release();
}

}  // namespace
