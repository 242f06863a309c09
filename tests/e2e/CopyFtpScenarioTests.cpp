// F5 and F6 onto a site of the site book as a person does it in a running korvx: the right panel
// opens the site through the Desktop's FTP entry, the left one shows the local files, and the
// copy dialog's own target ("Desktop\FTP\<site>\<name>") is taken with Enter. What arrived is read
// from the tests' FTP server's folder on the host's side, what stayed from the local folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/PanelScenario.h"
#include "ftp/FtpFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using e2e::Contains;
using e2e::Exists;
using e2e::Listing;
using uidriver::Program;
using uidriver::State;

namespace {

BOOL CALLBACK FindEdit(HWND window, LPARAM param) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (lstrcmpiW(name, L"Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

// The text of the box's first edit control: the copy dialog's target.
std::wstring EditText(HWND box) {
  HWND edit = nullptr;
  EnumChildWindows(box, FindEdit, reinterpret_cast<LPARAM>(&edit));
  wchar_t text[1024] = {};
  if (edit) SendMessageW(edit, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return text;
}

class CopyFtpScenario : public e2e::PanelScenario {
protected:
  CopyFtpScenario() : PanelScenario(L"e2e-copyftp") {}
  void SetUp() override {
    PanelScenario::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server.StartServing(L"e2e-copyftp-server", L"welcome.txt", "welcome")) << server.Error;
    // The site as the site book's editor makes it, for the user with full rights.
    ASSERT_EQ(program.Ask(L"ftp site Upload 127.0.0.1 " + std::to_wstring(server.MainPort) + L" korv secret"), L"ok\n");
    local = testsupport::FreshDir(L"e2e-copyftp-local");
  }

  // Makes the side's list the active one with a click into it.
  bool Activate(int side) {
    std::wstring key = L"panel." + std::to_wstring(side);
    if (!program.BringToFront(program.MainWindow())) return false;
    RECT r = program.SyncQuery().Rect(key + L".rect");
    program.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return Wait([&] { return program.SyncQuery().Get(key + L".keyfocus") == L"1"; });
  }
  // Enter on a row of the active panel; true once the panel lists a row of that name.
  bool EnterAndSee(const std::wstring& row, const std::wstring& shown) {
    if (!Focus(row)) return false;
    program.Keys({VK_RETURN});
    return WaitPanel([&](const State& s) { return Contains(s.Get(L"active.rows"), shown); });
  }
  // The right panel on the site, opened as a person opens it (the Desktop, its FTP entry, the
  // site); the left one on the local folder with row selected alone and the keyboard focus.
  bool StageOnSite(const std::wstring& row) {
    if (!Activate(2) || !Open(L"Desktop", L"FtpRoot") || !EnterAndSee(L"FtpRoot", L"Upload") ||
        !EnterAndSee(L"Upload", L"welcome.txt"))
      return false;
    return Activate(1) && Open(local, row) && Focus(row);
  }
  // F5 or F6 with the dialog's own target, which names the site; that target is the answer.
  std::wstring CopyAsShown(WORD key, const wchar_t* shot) {
    program.Keys({key});
    HWND box = WaitBox();
    if (!box) return L"no dialog";
    std::wstring shown = EditText(box);
    EXPECT_TRUE(Shoot(box, shot));
    program.BringToFront(box);
    program.Keys({VK_RETURN});
    return shown;
  }
  // Until the task has ended with path on the server or a box shows; the box's text, else empty.
  // A box is answered, so the program can close.
  std::wstring Arrived(const std::wstring& path) {
    HWND box = nullptr;
    Wait([&] { return (box = program.Box()) != nullptr || (Panel().Int(L"tasks") == 0 && Exists(path)); });
    if (!box) return std::wstring();
    std::wstring text = Program::BoxText(box);
    program.BringToFront(box);
    program.Keys({VK_RETURN});
    return text;
  }

  // The task's error question, shot and answered with Skip: its texts; empty when none came.
  std::wstring SkipQuestion(const wchar_t* shot) {
    HWND skip = WaitButton(L"&Skip");
    EXPECT_NE(skip, nullptr) << testsupport::Narrow(program.Box() ? Program::BoxText(program.Box()).c_str() : L"no box");
    if (!skip) return std::wstring();
    HWND question = GetAncestor(skip, GA_ROOT);
    std::wstring texts = e2e::ChildTexts(question);
    EXPECT_TRUE(Shoot(question, shot));
    Press(skip);
    return texts;
  }

  // The served folder's names without the fixture's own folders.
  std::wstring Served() {
    std::wstring names = Listing(server.Root()) + L"|", out;
    for (size_t at = 0, bar; (bar = names.find(L'|', at)) != std::wstring::npos; at = bar + 1) {
      std::wstring name = names.substr(at, bar - at);
      if (name != L"hostile" && name != L"stall" && name != L"devices") out += (out.empty() ? L"" : L"|") + name;
    }
    return out;
  }

  // The left panel on the local folder, the right one on the site's folder (the site itself when
  // empty) with row selected alone and the keyboard focus: F5 there copies from the site.
  bool StageFromSite(const std::wstring& folder, const std::wstring& row) {
    // The local folder is empty: it counts as open once the panel names it.
    std::wstring name = local.substr(local.rfind(L'\\') + 1);
    if (!Activate(1) || !WaitPanel([&](const State&) {
          return program.Ask(L"active open " + local) == L"ok\n" && program.WaitIdle() &&
                 Panel().Get(L"active.folder").find(name) != std::wstring::npos;
        }))
      return false;
    if (!Activate(2) || !Open(L"Desktop", L"FtpRoot") || !EnterAndSee(L"FtpRoot", L"Upload") ||
        !EnterAndSee(L"Upload", folder.empty() ? row : folder))
      return false;
    return (folder.empty() || EnterAndSee(folder, row)) && Focus(row);
  }

  FtpFixture server;
  std::wstring local;
};

// F5 of a file onto the site sends all of it and keeps the local file; F6 of another sends it
// and removes the local one.
TEST_F(CopyFtpScenario, F5AndF6SendAFileToTheSite) {
  std::string report(300000, '\0'), notes(70000, '\0');
  for (size_t i = 0; i < report.size(); ++i) report[i] = static_cast<char>(i * 7 + i / 251);
  for (size_t i = 0; i < notes.size(); ++i) notes[i] = static_cast<char>(i * 13 + 5);
  testsupport::WriteFileBytes(local + L"\\big.bin", report);
  testsupport::WriteFileBytes(local + L"\\notes.bin", notes);
  ASSERT_TRUE(StageOnSite(L"big.bin"));

  EXPECT_EQ(CopyAsShown(VK_F5, L"e2e-copyftp-f5-dialog.png"), L"Desktop\\FTP\\Upload\\big.bin");
  std::wstring box = Arrived(server.Root() + L"\\big.bin");
  ASSERT_EQ(box, L"") << "the copy was refused";
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(server.Root() + L"\\big.bin"), report);
  EXPECT_EQ(testsupport::ReadFileBytes(local + L"\\big.bin"), report) << "a copy keeps the local file";

  ASSERT_TRUE(Focus(L"notes.bin"));
  CopyAsShown(VK_F6, L"e2e-copyftp-f6-dialog.png");
  box = Arrived(server.Root() + L"\\notes.bin");
  ASSERT_EQ(box, L"") << "the move was refused";
  ASSERT_TRUE(Wait([&] { return !Exists(local + L"\\notes.bin"); })) << testsupport::Narrow(Listing(local).c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(server.Root() + L"\\notes.bin"), notes);
  EXPECT_EQ(Listing(local), L"big.bin");
  EXPECT_EQ(Served(), L"big.bin|notes.bin|welcome.txt") << "no temporary file stays on the server";
  ASSERT_TRUE(Activate(2));
  EXPECT_TRUE(WaitPanel([](const State& s) { return Contains(s.Get(L"active.rows"), L"notes.bin"); }))
      << "the site's panel shows what arrived";
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copyftp-sent.png"));
}

// F5 of a folder sends its whole tree; F6 of a file whose upload the server breaks off (its disk
// full after 4096 bytes) is an error, and Skip leaves the local file and nothing on the server.
TEST_F(CopyFtpScenario, AFolderArrivesAndABrokenUploadKeepsTheMovedFile) {
  CreateDirectoryW((local + L"\\album").c_str(), nullptr);
  CreateDirectoryW((local + L"\\album\\disc2").c_str(), nullptr);
  testsupport::WriteFileBytes(local + L"\\album\\one.txt", "track one");
  testsupport::WriteFileBytes(local + L"\\album\\disc2\\two.txt", std::string(100000, 'x'));
  std::string refused(20000, 'n');
  testsupport::WriteFileBytes(local + L"\\nospace.bin", refused);
  ASSERT_TRUE(StageOnSite(L"album"));

  CopyAsShown(VK_F5, L"e2e-copyftp-folder-dialog.png");
  std::wstring box = Arrived(server.Root() + L"\\album\\disc2\\two.txt");
  ASSERT_EQ(box, L"") << "the copy was refused";
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(server.Root() + L"\\album\\one.txt"), "track one");
  EXPECT_EQ(testsupport::ReadFileBytes(server.Root() + L"\\album\\disc2\\two.txt"), std::string(100000, 'x'));
  EXPECT_EQ(Listing(local + L"\\album"), L"disc2|one.txt");

  ASSERT_TRUE(Focus(L"nospace.bin"));
  CopyAsShown(VK_F6, L"e2e-copyftp-refused-dialog.png");
  std::wstring texts = SkipQuestion(L"e2e-copyftp-refused-question.png");
  EXPECT_NE(texts.find(L"Error copying file \"nospace.bin\"!"), std::wstring::npos) << testsupport::Narrow(texts.c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(local + L"\\nospace.bin"), refused) << "a failed upload keeps the moved file";
  EXPECT_FALSE(Exists(server.Root() + L"\\nospace.bin")) << "nothing half sent stays on the server";
  EXPECT_EQ(Served(), L"album|welcome.txt");
}

// A server's names that Windows cannot hold as files ("NUL", "COM1.txt", "a*b.txt", a trailing
// dot...) are not listed; F5 of the plain file beside them copies it, and nothing hangs. F5 of
// their folder asks, since what it shows is not all it holds, and Skip makes nothing of it.
TEST_F(CopyFtpScenario, NamesWindowsCannotHoldAreNotListedAndTheirNeighbourCopies) {
  // The server fills a folder of this name with such files when it is listed.
  CreateDirectoryW((server.Root() + L"\\devices").c_str(), nullptr);
  ASSERT_TRUE(StageFromSite(L"devices", L"neighbour.txt"));
  std::wstring rows = Panel().Get(L"active.rows");
  for (const wchar_t* name : {L"NUL", L"CON", L"COM1.txt", L"a*b.txt", L"a|b.txt", L"a<b.txt", L"a?b.txt",
                              L"a\"b.txt", L"dot.", L"blank "})
    EXPECT_FALSE(Contains(rows, name)) << testsupport::Narrow(name) << " in " << testsupport::Narrow(rows.c_str());
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copyftp-devices-listed.png"));

  EXPECT_EQ(CopyAsShown(VK_F5, L"e2e-copyftp-devices-dialog.png"), local + L"\\neighbour.txt");
  std::wstring box = Arrived(local + L"\\neighbour.txt");
  ASSERT_EQ(box, L"") << "the copy was refused";
  ASSERT_TRUE(Idle());
  EXPECT_EQ(testsupport::ReadFileBytes(local + L"\\neighbour.txt"), "neighbour.txt");
  EXPECT_EQ(Listing(local), L"neighbour.txt");

  program.Keys({VK_CONTROL, VK_PRIOR});
  ASSERT_TRUE(WaitPanel([](const State& s) { return Contains(s.Get(L"active.rows"), L"welcome.txt"); }));
  ASSERT_TRUE(Focus(L"devices"));
  EXPECT_EQ(CopyAsShown(VK_F5, L"e2e-copyftp-devices-folder-dialog.png"), local + L"\\");
  std::wstring texts = SkipQuestion(L"e2e-copyftp-devices-question.png");
  EXPECT_NE(texts.find(L"Error copying file \"devices\"!"), std::wstring::npos) << testsupport::Narrow(texts.c_str());
  EXPECT_NE(texts.find(L"entries of the listing have names no file can have here; they are left out"),
            std::wstring::npos)
      << testsupport::Narrow(texts.c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Listing(local), L"neighbour.txt") << "nothing of the folder was made";
}

// F5 of a file whose server stalls after the first 64 KiB: Cancel in the progress window ends the
// copy while the server still stalls, and nothing of the file stays in the target folder.
TEST_F(CopyFtpScenario, CancelEndsADownloadThatStalls) {
  testsupport::WriteFileBytes(server.Root() + L"\\stallread.bin", std::string(300000, 's'));
  ASSERT_TRUE(StageFromSite(L"", L"stallread.bin"));
  CopyAsShown(VK_F5, L"e2e-copyftp-stall-dialog.png");
  ASSERT_TRUE(server.WaitForFile(L"stall.entered")) << "the download did not reach the stall";
  HWND cancel = WaitButton(L"&Cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(Shoot(GetAncestor(cancel, GA_ROOT), L"e2e-copyftp-stall-progress.png"));
  Press(cancel);
  HWND box = nullptr;
  ASSERT_TRUE(Wait([&] { return (box = program.Box()) != nullptr; }));
  EXPECT_EQ(Program::BoxText(box), L"Canceled by user!");
  program.BringToFront(box);
  program.Keys({VK_RETURN});
  ASSERT_TRUE(Idle()) << "the task still waits for the server";
  EXPECT_EQ(server.Events().find("resumed"), std::string::npos) << "the copy ended only when the server went on";
  EXPECT_EQ(Listing(local), L"") << "nothing of the cancelled download stays";
  server.Command(L"stall.go");
  EXPECT_TRUE(Shoot(program.MainWindow(), L"e2e-copyftp-stall-cancelled.png"));
}

// F5 of a site's folder whose listing the server cuts off (a 426 in the middle of its data): the
// copy asks with the error, and Skip makes nothing of the folder on the local side.
TEST_F(CopyFtpScenario, AFolderWhoseListingIsCutOffIsNotCopied) {
  CreateDirectoryW((server.Root() + L"\\list-cut").c_str(), nullptr);
  testsupport::WriteFileBytes(server.Root() + L"\\list-cut\\kept.txt", "never listed");
  testsupport::WriteFileBytes(local + L"\\here.txt", "here");
  ASSERT_TRUE(StageOnSite(L"here.txt"));
  ASSERT_TRUE(Activate(2));
  ASSERT_TRUE(Focus(L"list-cut"));

  EXPECT_EQ(CopyAsShown(VK_F5, L"e2e-copyftp-cut-dialog.png"), local + L"\\");
  std::wstring texts = SkipQuestion(L"e2e-copyftp-cut-question.png");
  EXPECT_NE(texts.find(L"Error copying file \"list-cut\"!"), std::wstring::npos) << testsupport::Narrow(texts.c_str());
  EXPECT_NE(texts.find(L"the listing of /list-cut was cut off"), std::wstring::npos) << testsupport::Narrow(texts.c_str());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Listing(local), L"here.txt") << "nothing of the folder was made";
  EXPECT_EQ(testsupport::ReadFileBytes(server.Root() + L"\\list-cut\\kept.txt"), "never listed");
}

}  // namespace
