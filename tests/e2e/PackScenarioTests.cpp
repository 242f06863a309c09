// Pack (Alt+F5) and unpack (Alt+F9) as a person uses them in a running korvx, from the left
// panel into the right one: each dialog confirmed with Enter as shown, the writes held by the
// test build's stream seam at their first block so the progress window is caught mid-work, and
// the tree back whole. A tree over 2 GB asks first, and No leaves no archive.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "e2e/PanelScenario.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Exists;
using e2e::Holds;
using e2e::Listing;
using uidriver::Program;

namespace {

class PackScenario : public e2e::PanelScenario {
protected:
  PackScenario() : PanelScenario(L"e2e-pack") {}
  void SetUp() override {
    PanelScenario::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(program.Ask(L"copy hold " + holds.blocksName), L"ok\n");
  }
  void TearDown() override {
    holds.LetGo();
    PanelScenario::TearDown();
  }

  // The keys on the focused row, a picture of the dialog, Enter; the task's first write held
  // while its progress window is pictured, then let through to the end.
  void RunHeld(const std::vector<WORD>& keys, const wchar_t* dialogShot, const wchar_t* progressShot) {
    program.Keys(keys);
    HWND box = WaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Shoot(box, dialogShot));
    program.BringToFront(box);
    program.Keys({VK_RETURN});
    ASSERT_TRUE(Wait([&] { return program.Ask(L"copy held").compare(0, 7, L"held=1\n") == 0; }))
        << testsupport::Narrow(program.Ask(L"copy held").c_str());
    HWND cancel = WaitButton(L"&Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(Shoot(GetAncestor(cancel, GA_ROOT), progressShot));
    holds.Release(100000);
    ASSERT_TRUE(Idle());
    holds.Drain();
  }

  Holds holds;
};

TEST_F(PackScenario, AltF5PacksAFolderAndAltF9UnpacksItWhole) {
  std::wstring data = testsupport::FreshDir(L"e2e-pack-data");
  std::wstring src = data + L"\\src", dst = data + L"\\dst", out = data + L"\\out";
  for (const std::wstring& dir : {src, dst, out, src + L"\\docs", src + L"\\docs\\sub", src + L"\\docs\\empty"})
    CreateDirectoryW(dir.c_str(), nullptr);
  std::string text, binary;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the notes\n";
  for (uint32_t i = 0; i < 300000; ++i) binary += static_cast<char>((i * 7919u) >> 3);
  testsupport::WriteFileBytes(src + L"\\docs\\notes.txt", text);
  testsupport::WriteFileBytes(src + L"\\docs\\sub\\data.bin", binary);

  ASSERT_TRUE(Stage(src, dst, L"docs"));
  RunHeld({VK_MENU, VK_F5}, L"e2e-pack-dialog.png", L"e2e-pack-progress.png");
  ASSERT_EQ(Listing(dst), L"docs.zip");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-pack-packed.png"));

  ASSERT_TRUE(Stage(dst, out, L"docs.zip"));
  RunHeld({VK_MENU, VK_F9}, L"e2e-unpack-dialog.png", L"e2e-unpack-progress.png");
  EXPECT_EQ(Listing(out), L"docs");
  EXPECT_EQ(Listing(out + L"\\docs"), L"empty|notes.txt|sub");
  EXPECT_EQ(testsupport::ReadFileBytes(out + L"\\docs\\notes.txt"), text);
  EXPECT_EQ(testsupport::ReadFileBytes(out + L"\\docs\\sub\\data.bin"), binary);
  EXPECT_EQ(Listing(out + L"\\docs\\empty"), L"");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-unpack-unpacked.png"));
}

// A file one byte over 2 GiB (sparse: the disk holds none of it): after the dialog the question
// names the size, and No ends the pack with no archive and nothing held.
TEST_F(PackScenario, MoreThan2GBAsksFirstAndNoLeavesNoArchive) {
  std::wstring data = testsupport::FreshDir(L"e2e-pack-big");
  std::wstring src = data + L"\\src", dst = data + L"\\dst";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW(dst.c_str(), nullptr);
  HANDLE file = CreateFileW((src + L"\\disk.img").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = (2LL << 30) + 1;
  EXPECT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);

  ASSERT_TRUE(Stage(src, dst, L"disk.img"));
  program.Keys({VK_MENU, VK_F5});
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr);
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  HWND no = WaitButton(L"&No");
  ASSERT_NE(no, nullptr);
  HWND question = GetAncestor(no, GA_ROOT);
  std::wstring asked = e2e::ChildTexts(question);
  EXPECT_NE(asked.find(L"(2.0 GB) is larger than 2 GB"), std::wstring::npos) << testsupport::Narrow(asked.c_str());
  EXPECT_TRUE(Shoot(question, L"e2e-pack-2gb-question.png"));
  Press(no);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Listing(dst), L"");
  EXPECT_EQ(program.Ask(L"copy held"), L"held=0\nblocks=0\n") << "nothing was written";
}

}  // namespace
