// The wizard on its real window: the frame's buttons per page, the closing question, the
// installation choices, the pages' checks and summary, and the installation page's wait with
// bodies of the tests' own in place of the installation.
#include <windows.h>
#include <commctrl.h>

#include <atomic>

#include <gtest/gtest.h>

#include "WizardSupport.h"
#include "foundation/Event.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/Path.h"
#include "foundation/SpecFolderList.h"
#include "setup/StepAddTasks.h"
#include "setup/StepComplete.h"
#include "setup/StepConfirmInstall.h"
#include "setup/StepDestFolder.h"
#include "setup/StepLicense.h"
#include "setup/StepStartMenu.h"
#include "support/Sandbox.h"

namespace setuptest {
// Set in main before the tests run, since WizardRun reads it without a null check. GoogleTest owns
// the object once it is registered, so nothing here deletes it.
SetupEnvironment* Environment = nullptr;
}

namespace {

using setuptest::BoxAnswers;
using setuptest::WizardRun;
using namespace setup;

// A snapshot of the frame's buttons, compared as a whole against one row of expectations. The
// tables fill it by position, so the order of these fields is part of each row's meaning: a field
// added or moved here has to be carried into Read, operator== and each initialiser.
struct Buttons {
  bool cancel, back, backEnabled, next, nextEnabled, install, close, closeEnabled;
};

// Visibility and the enabled flag are read apart because they vary apart: on the last page Back is
// hidden yet still counts as enabled.
Buttons Read(MainCtrl& f) {
  return {f.Cancel->IsVisible(), f.Back->IsVisible(),    f.Back->IsEnabledSelf(),  f.Next->IsVisible(),
          f.Next->IsEnabledSelf(), f.Install->IsVisible(), f.Close->IsVisible(), f.Close->IsEnabledSelf()};
}

// The tests use this inside EXPECT_TRUE, so a mismatch prints the page's label but not which
// button differed.
bool operator==(const Buttons& a, const Buttons& b) {
  return a.cancel == b.cancel && a.back == b.back && a.backEnabled == b.backEnabled && a.next == b.next &&
         a.nextEnabled == b.nextEnabled && a.install == b.install && a.close == b.close &&
         a.closeEnabled == b.closeEnabled;
}

std::wstring W(const String& s) { return std::wstring(s.Text()); }

// The window the worker is to photograph, or null for no picture. The GUI thread sets it and the
// worker reads it, hence the atomic.
std::atomic<HWND> shootInstalling{nullptr};

// The successful run: three steps and no error text. The walk test counts on exactly three, both
// in StepsDone and as the progress bar's position.
void SucceedingBody(StepInstall& step) {
  for (int i = 0; i < 3; ++i) {
    step.StepProgress();
    // The picture is taken after the second of three steps, so the bar stands partway.
    if (i == 1 && shootInstalling.load()) {
      Sleep(300);  // the GUI draws the page and the bar meanwhile
      RECT r;
      GetWindowRect(shootInstalling.load(), &r);
      testsupport::SaveScreenArea(r, L"setup-7-installing.png");
    }
  }
}

// WorkerBody is static and outlives a test, so the fixture puts a quick body in before each test
// and sets StandInBody again afterwards. A test that wants another body assigns it after SetUp has
// run.
class WizardTest : public ::testing::Test {
protected:
  void SetUp() override {
    StepInstall::WorkerBody = &SucceedingBody;
    folder = testsupport::FreshDir(L"setup-wizard");
  }
  void TearDown() override { StepInstall::WorkerBody = &StepInstall::StandInBody; }
  // From page 1 on to page index (at most the Start Menu page), each page valid as it shows.
  void GoTo(WizardRun& w, int index) {
    // The Next presses lead from welcome to the licence, then on to the folder page, which is
    // index 2. The licence has to be agreed to in between, because Next stays disabled without it.
    w.Next();
    w.Page<StepLicense>(1)->Agree->SendMessage(BM_CLICK, 0, 0);
    testsupport::PumpUntilIdle();
    w.Next();
    // For index 2 the folder page is left untouched. For index 3 a folder is typed first, as an
    // empty one is vetoed. A higher index would fail the check below, since one Next is all that
    // follows.
    if (index > 2) {
      w.Page<StepDestFolder>(2)->Folder->SetText((folder + L"\\Korvane").c_str());
      w.Next();
    }
    // A fatal assertion in a helper returns from the helper alone; the calling test runs on, with
    // the failure recorded.
    ASSERT_EQ(w.Index(), index);
  }
  // From page 1 to the summary with the folder typed on page 3.
  void WalkToSummary(WizardRun& w) {
    w.Next();
    w.Page<StepLicense>(1)->Agree->SendMessage(BM_CLICK, 0, 0);
    testsupport::PumpUntilIdle();
    w.Next();
    w.Page<StepDestFolder>(2)->Folder->SetText((folder + L"\\Korvane").c_str());
    // Three presses from the folder page: 2 to 3, 3 to 4, 4 to 5. Nothing is asserted here, so
    // callers that depend on the summary check Index() themselves.
    w.Next();
    w.Next();
    w.Next();
  }
  std::wstring folder;
};

TEST_F(WizardTest, WalksItsEightPagesWithTheButtonsOfEach) {
  BoxAnswers boxes;
  WizardRun w;
  // The three middle pages share this row: Cancel, Back and Next shown, the latter two enabled,
  // Install and Close hidden.
  const Buttons walking{true, true, true, true, true, false, false, false};
  struct Step {
    const char* name;
    Buttons buttons;
    const wchar_t* title;
  } pages[] = {
      {"welcome", {true, true, false, true, true, false, false, false}, L"Welcome to the Korvane version 2.14 Setup Wizard"},
      {"licence", {true, true, true, true, false, false, false, false}, L"License Agreement"},
      {"folder", walking, L"Select Installation Folder"},
      {"start menu", walking, L"Select Start Menu Folder"},
      {"tasks", walking, L"Select Additional Tasks"},
      {"summary", {true, true, true, false, true, true, false, false}, L"Confirm Installation"},
  };
  const wchar_t* shots[] = {L"setup-1-welcome.png", L"setup-2-licence.png", L"setup-3-folder.png",
                            L"setup-4-startmenu.png", L"setup-5-tasks.png", L"setup-6-summary.png"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(w.Index(), i) << pages[i].name;
    if (i == 1) {
      EXPECT_TRUE(Read(w.Frame()) == pages[i].buttons) << "Next waits for I Agree";
      CheckBox& agree = *w.Page<StepLicense>(1)->Agree;
      agree.SendMessage(BM_CLICK, 0, 0);
      testsupport::PumpUntilIdle();
      EXPECT_TRUE(w.Info().LicenseAccepted);
      EXPECT_TRUE(w.Frame().Next->IsEnabledSelf());
      // The box is clicked three times in all: on, off, on. The odd count leaves the licence
      // accepted, which the Next at the end of this pass needs.
      agree.SendMessage(BM_CLICK, 0, 0);
      testsupport::PumpUntilIdle();
      EXPECT_FALSE(w.Frame().Next->IsEnabledSelf()) << "cleared again";
      // The control's own flag and the state of its real window are checked separately, because it
      // is the window's state that stops a user's click.
      EXPECT_FALSE(IsWindowEnabled(w.Frame().Next->Handle_Get())) << "the user cannot press it";
      agree.SendMessage(BM_CLICK, 0, 0);
      testsupport::PumpUntilIdle();
    } else {
      EXPECT_TRUE(Read(w.Frame()) == pages[i].buttons) << pages[i].name;
    }
    EXPECT_EQ(W(w.Frame().HeaderTitle->GetText()), pages[i].title) << pages[i].name;
    // Typed before the picture and before Next, whose check would veto an empty folder with a box
    // and so stop the walk.
    if (i == 2) w.Page<StepDestFolder>(2)->Folder->SetText((folder + L"\\Korvane").c_str());
    w.Shoot(shots[i]);
    if (i == 0) {
      // Back is shown but disabled on the first page, so a click on it must leave the index at 0.
      w.Back();
      EXPECT_EQ(w.Index(), 0);
    }
    // The last pass stays on the summary, where Next is hidden and Install takes its place.
    if (i < 5) w.Next();
  }
  EXPECT_TRUE(boxes.shown.empty());
  // Set before the click, so that the worker finds the window when it reaches its second step.
  shootInstalling = w.form->Handle_Get();
  w.Click(*w.Frame().Install);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return w.Index() == 7; }));
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(Read(w.Frame()) == (Buttons{false, false, true, false, false, false, true, true})) << "complete";
  EXPECT_EQ(W(w.Frame().HeaderTitle->GetText()), L"Installation Complete");
  EXPECT_EQ(W(w.Page<StepComplete>(7)->Outcome->GetText()), L"Korvane has been successfully installed.");
  EXPECT_EQ(w.Page<StepInstall>(6)->StepsDone.load(), 3);
  // The bar must show as many steps as the worker counted, so the last step's update has to have
  // reached it before the page was left.
  EXPECT_EQ(w.Page<StepInstall>(6)->Progress->SendMessage(PBM_GETPOS, 0, 0), 3);
  EXPECT_TRUE(w.Info().Finished);
  EXPECT_FALSE(w.Info().Failed);
  // Cleared so that later tests running the same body neither sleep nor photograph a window that
  // is gone.
  shootInstalling = nullptr;
  w.Shoot(L"setup-8-complete.png");
  w.Click(*w.Frame().Close);
  EXPECT_EQ(w.form->Handle_Get(), nullptr) << "Close after the installation asks nothing";
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WizardTest, ClosingBeforeTheEndAsksAndOnlyYesCloses) {
  struct Case {
    const char* name;
    int page;
    int answer;
    bool closed;
  } cases[] = {
      {"welcome, No", 0, IDNO, false},  {"welcome, Cancel", 0, IDCANCEL, false}, {"welcome, Yes", 0, IDYES, true},
      {"start menu, No", 3, IDNO, false}, {"start menu, Yes", 3, IDYES, true},   {"summary, Cancel", 5, IDCANCEL, false},
      {"summary, Yes", 5, IDYES, true},
  };
  // Each case gets its own wizard, since a Yes destroys the window. Page 3 is reached by walking
  // to the summary and pressing Back twice, 5 to 4 to 3.
  for (const Case& c : cases) {
    WizardRun w;
    if (c.page > 0) WalkToSummary(w);
    while (w.Index() > c.page) w.Back();
    ASSERT_EQ(w.Index(), c.page) << c.name;
    // Made after the walk, so the count of boxes below covers the closing question alone.
    BoxAnswers boxes;
    boxes.answers.push_back(c.answer);
    if (&c == &cases[0]) boxes.shots.push_back(L"setup-close-question.png");
    if (c.page == 5 && c.answer == IDCANCEL) {
      boxes.answers.clear();
      w.Click(*w.Frame().Cancel);  // the wizard's own Cancel asks the same
    } else {
      w.form->SendMessage(WM_CLOSE, 0, 0);
      testsupport::PumpUntilIdle();
    }
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].text, L"The installation is not yet complete. Are you sure you want to exit?") << c.name;
    EXPECT_EQ(boxes.shown[0].caption, L"Korvane") << c.name;
    EXPECT_EQ(boxes.shown[0].buttons.size(), 3u) << c.name;
    // A null handle is how a closed form shows itself; the form object is still held by the
    // WizardRun.
    EXPECT_EQ(w.form->Handle_Get() == nullptr, c.closed) << c.name;
    if (!c.closed) {
      EXPECT_EQ(w.Index(), c.page) << c.name;
    }
  }
}

TEST_F(WizardTest, InstallInfoCountsOnlyRealChangesAndExistsOnce) {
  WizardRun w;
  InstallInfo& info = w.Info();
  // The count is compared as a difference, so changes made while the wizard was set up do not
  // matter.
  uint64_t before = info.ChangeCount_Get();
  info.SetDestFolder(String(L"S:\\A"));
  info.SetDestFolder(String(L"S:\\A"));
  info.SetDesktopIcon(true);  // already so
  info.SetDesktopIcon(false);
  info.SetStartMenuFolder(String(L"Korvane"));
  info.SetStartMenuFolder(String(L"korvane"));  // texts compare ordinally
  // The four are the first S:\A, the desktop icon turned off, Korvane and then korvane. The
  // repeated folder and the icon set to the value it already had add nothing.
  EXPECT_EQ(info.ChangeCount_Get() - before, 4u);
  // The wizard's own InstallInfo is alive here, so a second one must throw. This is also why
  // WizardRun releases the old object before it creates the next.
  EXPECT_THROW(new InstallInfo(), Exception);
  info.SetAllUsers(true);
  SpecFolderList* folders = SpecFolderList::Instance();
  // The folder getters follow AllUsers at the time of the call: the common folders while it is
  // set, the user's own once it is cleared.
  EXPECT_EQ(W(info.GetProgramsFolder()), W(folders->CommonPrograms));
  EXPECT_EQ(W(info.GetDesktopFolder()), W(folders->CommonDesktop));
  info.SetAllUsers(false);
  EXPECT_EQ(W(info.GetProgramsFolder()), W(folders->Programs));
  EXPECT_EQ(W(info.GetDesktopFolder()), W(folders->Desktop));
}

TEST_F(WizardTest, LaysTheFrameOutInItsFixedBands) {
  WizardRun w;
  RECT outer;
  GetWindowRect(w.form->Handle_Get(), &outer);
  EXPECT_EQ(outer.right - outer.left, 500);
  EXPECT_EQ(outer.bottom - outer.top, 405);
  MainCtrl& f = w.Frame();
  RECT c = f.GetClientRect();
  EXPECT_EQ(f.HeaderBand.bottom, 68);
  // Two pixels lie between the header band, which ends at 68, and the page.
  EXPECT_EQ(f.PageRect.top, 70);
  EXPECT_EQ(f.PageRect.bottom, c.bottom - 42);
  RECT next = f.Next->GetBounds(), back = f.Back->GetBounds(), cancel = f.Cancel->GetBounds();
  EXPECT_EQ(next.right, c.right - 8);
  EXPECT_EQ(next.right - next.left, 80);
  // The button sits in the middle of the bottom band: 9 above, 24 of button and 9 below make 42.
  EXPECT_EQ(next.top, c.bottom - 42 + 9);
  EXPECT_EQ(next.bottom - next.top, 24);
  // The row is built from the right edge leftwards, Next, Back, Cancel, with 8 pixels between
  // neighbours.
  EXPECT_EQ(next.left - back.right, 8);
  EXPECT_EQ(back.left - cancel.right, 8);
  RECT picture = f.HeaderImage->GetBounds();
  EXPECT_EQ(picture.right, c.right - 16);
  EXPECT_EQ(picture.right - picture.left, 48);
  // Half of the 68 pixel band is 34, and half of the 48 pixel picture is 24, so a centred picture
  // starts at 10.
  EXPECT_EQ(picture.top, 34 - 24);
  RECT title = f.HeaderTitle->GetBounds();
  EXPECT_EQ(title.right, picture.left - 16);
  RECT page = f.Pages[0]->GetBounds();
  EXPECT_TRUE(EqualRect(&page, &f.PageRect));
  // Install and Close share Next's place, which works because no page shows more than one of the
  // three.
  EXPECT_TRUE(f.Install->GetBounds().left == next.left && f.Close->GetBounds().left == next.left);
}

TEST_F(WizardTest, FolderPageTakesOnlyAFolderThatCanHoldTheInstallation) {
  std::wstring full = folder + L"\\full";
  CreateDirectoryW(full.c_str(), nullptr);
  testsupport::WriteFileBytes(full + L"\\old.txt", "x");
  std::wstring file = folder + L"\\file.txt";
  testsupport::WriteFileBytes(file, "x");
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring refuse = L"Please choose another folder: \"%s\" cannot hold the installation.";
  const std::wstring exists = L"\"%s\" already exists and is not empty. Install into it anyway?";
  const std::wstring share = L"Please choose a folder on a local disk: \"%s\" lies on a network share, and %s could not be uninstalled from there.";
  // Fills in the first %s and leaves the rest, so the share message, which has two, is passed
  // through twice: first the path, then the product name.
  auto Text = [](std::wstring pattern, const std::wstring& path) {
    return pattern.replace(pattern.find(L"%s"), 2, path);
  };
  std::wstring desktop = W(SpecFolderList::Instance()->CommonDesktop);
  // An answer of 0 queues none. An empty stored value means the page must refuse to be left.
  struct Case {
    const char* name;
    std::wstring typed;
    int answer;
    std::wstring box;  // empty: none
    std::wstring stored;  // empty: vetoed
  } cases[] = {
      {"new folder", folder + L"\\New", 0, L"", folder + L"\\New"},
      {"trailing backslash", folder + L"\\New\\", 0, L"", folder + L"\\New"},
      {"empty", L"", 0, L"You should specify destination folder", L""},
      {"relative", L"Korvane", 0, Text(refuse, L"Korvane"), L""},
      {"drive-relative", L"S:Korvane", 0, Text(refuse, L"S:Korvane"), L""},
      {"dot dot", folder + L"\\..\\x", 0, Text(refuse, folder + L"\\..\\x"), L""},
      {"empty part", folder + L"\\\\x", 0, Text(refuse, folder + L"\\\\x"), L""},
      {"invalid character", folder + L"\\a?b", 0, Text(refuse, folder + L"\\a?b"), L""},
      {"drive root", L"S:\\", 0, Text(refuse, L"S:\\"), L""},
      {"share root", L"\\\\server\\share", 0, Text(refuse, L"\\\\server\\share"), L""},
      {"windows folder", windows, 0, Text(refuse, windows), L""},
      {"special folder", desktop, 0, Text(refuse, desktop), L""},
      {"a file", file, 0, Text(refuse, file), L""},
      {"full folder, No", full, IDNO, Text(exists, full), L""},
      {"full folder, Yes", full, IDYES, Text(exists, full), full},
      // The uninstaller removes only from local disks: a share never takes the installation.
      {"share folder", L"\\\\server\\share\\Korvane", 0, Text(Text(share, L"\\\\server\\share\\Korvane"), setup::ProductName()), L""},
  };
  // One wizard serves all the cases, because CanLeave is called directly and the page never moves
  // on.
  WizardRun w;
  GoTo(w, 2);
  StepDestFolder& page = *w.Page<StepDestFolder>(2);
  for (const Case& c : cases) {
    BoxAnswers boxes;
    if (c.answer) boxes.answers.push_back(c.answer);
    // The pictures are tied to cases by position. A case inserted higher up shifts these indexes,
    // and the pictures would then show other messages.
    if (&c == &cases[2]) boxes.shots.push_back(L"setup-3-message-empty.png");
    if (&c == &cases[3]) boxes.shots.push_back(L"setup-3-message-refused.png");
    if (&c == &cases[13]) boxes.shots.push_back(L"setup-3-message-exists.png");
    if (&c == &cases[15]) boxes.shots.push_back(L"setup-3-message-share.png");
    // Cleared for each case, so a folder accepted by the one before cannot pass for this one's
    // result.
    w.Info().SetDestFolder(String());
    page.Folder->SetText(c.typed.c_str());
    bool veto = false;
    page.CanLeave(veto);
    // A refused folder must both veto and leave DestFolder empty; an accepted one is stored
    // without its trailing backslash.
    EXPECT_EQ(veto, c.stored.empty()) << c.name;
    EXPECT_EQ(W(w.Info().DestFolder), c.stored) << c.name;
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.shown.empty()) << c.name;
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
      EXPECT_EQ(boxes.shown[0].text, c.box) << c.name;
    }
  }
  page.JustMe->SendMessage(BM_CLICK, 0, 0);
  testsupport::PumpUntilIdle();
  page.Folder->SetText((folder + L"\\New").c_str());
  bool veto = true;
  page.CanLeave(veto);
  EXPECT_FALSE(w.Info().AllUsers);
  // The two choices exclude each other: clicking JustMe has to clear Everyone.
  EXPECT_FALSE(page.Everyone->IsChecked());
}

TEST_F(WizardTest, StartMenuPageTakesPlainNamesOrNoneWhenNoFolderIsMade) {
  struct Case {
    const char* name;
    std::wstring typed;
    bool dontCreate;
    std::wstring box;
    bool passes;
  } cases[] = {
      {"product", L"Korvane", false, L"", true},
      {"below a folder", L"Tools\\Korvane", false, L"", true},
      {"empty", L"", false, L"You should specify Start Menu program folder", false},
      {"empty, none made", L"", true, L"", true},
      {"dot dot", L"..\\..\\Startup", false, L"Invalid Start Menu folder name", false},
      {"leading backslash", L"\\Korvane", false, L"Invalid Start Menu folder name", false},
      {"drive", L"C:\\Korvane", false, L"Invalid Start Menu folder name", false},
      {"empty part", L"Tools\\\\Korvane", false, L"Invalid Start Menu folder name", false},
      {"invalid character", L"Kor*vane", false, L"Invalid Start Menu folder name", false},
  };
  WizardRun w;
  GoTo(w, 3);
  StepStartMenu& page = *w.Page<StepStartMenu>(3);
  for (const Case& c : cases) {
    BoxAnswers boxes;
    if (&c == &cases[2]) boxes.shots.push_back(L"setup-4-message-empty.png");
    if (&c == &cases[4]) boxes.shots.push_back(L"setup-4-message-invalid.png");
    // A marker no case types. If the page is vetoed it must still be there, which shows that a
    // refused name is not stored.
    w.Info().SetStartMenuFolder(String(L"unchanged"));
    page.Name->SetText(c.typed.c_str());
    page.DontCreate->SetChecked(c.dontCreate);
    bool veto = false;
    page.CanLeave(veto);
    EXPECT_EQ(veto, !c.passes) << c.name;
    // With no folder to be made, the empty name passes and is stored as typed, so the marker goes
    // there too.
    EXPECT_EQ(W(w.Info().StartMenuName), c.passes ? c.typed : L"unchanged") << c.name;
    if (c.passes) {
      EXPECT_EQ(w.Info().CreateStartMenuFolder, !c.dontCreate) << c.name;
    }
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.shown.empty()) << c.name;
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
      EXPECT_EQ(boxes.shown[0].text, c.box) << c.name;
      EXPECT_EQ(boxes.shown[0].caption, L"Error") << c.name;
    }
  }
}

TEST_F(WizardTest, SummaryListsTheChosenBlocks) {
  WizardRun w;
  InstallInfo& info = w.Info();
  info.SetDestFolder(String(L"S:\\Korvane"));
  info.SetStartMenuFolder(String(L"Tools\\Korvane"));
  struct Case {
    const char* name;
    bool startMenu, desktop, quickLaunch;
    std::wstring text;
  } cases[] = {
      {"all", true, true, true,
       L"Destination location:\r\n\tS:\\Korvane\r\n\r\nStart Menu folder:\r\n\tTools\\Korvane\r\n\r\nCreate a desktop "
       L"icon\r\n\r\nCreate a Quick Launch icon"},
      {"no start menu folder", false, true, false, L"Destination location:\r\n\tS:\\Korvane\r\n\r\nCreate a desktop icon"},
      {"nothing else", false, false, false, L"Destination location:\r\n\tS:\\Korvane"},
  };
  // SummaryText works from the InstallInfo alone, so the choices are set directly and no page is
  // walked. Blocks are joined by a blank line with none after the last, and a block switched off
  // leaves no gap behind.
  for (const Case& c : cases) {
    info.SetCreateStartMenuFolder(c.startMenu);
    info.SetDesktopIcon(c.desktop);
    info.SetQuickLaunchIcon(c.quickLaunch);
    EXPECT_EQ(W(StepConfirmInstall::SummaryText(info)), c.text) << c.name;
  }
}

TEST_F(WizardTest, BackFromTheSummaryToTheFolderKeepsTypedValuesAndShowsTheNewFolder) {
  WizardRun w;
  WalkToSummary(w);
  ASSERT_EQ(w.Index(), 5);
  // This reference is used again after going back and forth, so the test relies on the frame
  // keeping the same page object for the wizard's life.
  StepConfirmInstall& summary = *w.Page<StepConfirmInstall>(5);
  EXPECT_NE(W(summary.Summary->GetText()).find(folder + L"\\Korvane"), std::wstring::npos);
  w.Back();
  w.Back();
  w.Back();
  ASSERT_EQ(w.Index(), 2);
  StepDestFolder& page = *w.Page<StepDestFolder>(2);
  EXPECT_EQ(W(page.Folder->GetText()), folder + L"\\Korvane") << "the page keeps what was typed";
  page.Folder->SetText((folder + L"\\Other").c_str());
  w.Next();
  w.Next();
  w.Next();
  ASSERT_EQ(w.Index(), 5);
  // The summary must be built anew when its page shows again; text kept from the first visit would
  // still name the old folder.
  EXPECT_NE(W(summary.Summary->GetText()).find(folder + L"\\Other"), std::wstring::npos);
}

// The installation page's wait, with bodies that fail, post WM_QUIT or have the window closed.
std::atomic<int> boxesSeen{0};
// The worker needs the window's handle to post to it, and gets it from here rather than touching
// the form from its own thread.
std::atomic<HWND> formWindow{nullptr};

// One step and then an error text. The text alone makes the run count as failed and becomes the
// message of the box, while the bar stays at 1.
void FailingBody(StepInstall& step) {
  step.StepProgress();
  step.ErrorText.Assign(L"Can't write file");
}

// Written before Install is clicked and left alone while the worker runs, so it needs no atomic.
DWORD guiThread = 0;
void QuittingBody(StepInstall& step) {
  // The 7 travels as the quit message's exit code, so the test can tell this quit from one posted
  // by a closing form.
  PostThreadMessageW(guiThread, WM_QUIT, 7, 0);
  step.StepProgress();
}

void ClosedBody(StepInstall& step) {
  // Posted, not sent: a sent message would hold the worker until the question was answered, and it
  // could not watch for the answer itself.
  PostMessageW(formWindow.load(), WM_CLOSE, 0, 0);
  // Until the user answered: cancelled on Yes, or going on after No.
  for (int i = 0; i < 1000 && !step.Cancelled() && boxesSeen.load() == 0; ++i) Sleep(10);
  // After Yes the loop does not run and StepsDone stays 0; after No all five steps run. The wait
  // above gives up after about ten seconds, 1000 rounds of 10 ms.
  for (int i = 0; i < 5 && !step.Cancelled(); ++i) step.StepProgress();
}

class InstallPageTest : public WizardTest {
protected:
  void Install(WizardRun& w, BoxAnswers& boxes) {
    WalkToSummary(w);
    ASSERT_EQ(w.Index(), 5);
    // The handle, the flag and the thread id are what the bodies read, so they are in place before
    // the click that starts the worker.
    formWindow = w.form->Handle_Get();
    boxesSeen = 0;
    guiThread = GetCurrentThreadId();
    (void)boxes;
    w.Click(*w.Frame().Install);
    // Two ends are awaited: Done says the worker is through, IsWaiting that the page's loop on the
    // GUI thread has returned. One without the other would let the test look too early.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !w.Page<StepInstall>(6)->IsWaiting() && w.Page<StepInstall>(6)->Done.load(); }));
    testsupport::PumpUntilIdle();
  }
};

TEST_F(InstallPageTest, StandInFailsAtOnceWithoutPostingAndTheWaitStillEnds) {
  StepInstall::WorkerBody = &StepInstall::StandInBody;
  BoxAnswers boxes;
  boxes.shots.push_back(L"setup-7-error.png");
  WizardRun w;
  Install(w, boxes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, L"Installation Error!");
  EXPECT_EQ(boxes.shown[0].caption, L"Error");
  EXPECT_EQ(w.Index(), 7);
  EXPECT_TRUE(w.Info().Failed);
  EXPECT_EQ(W(w.Page<StepComplete>(7)->Outcome->GetText()), L"Error while installation. Please try again.");
  w.Shoot(L"setup-8-failed.png");
}

TEST_F(InstallPageTest, AnErrorTextGivesTheErrorBoxAndTheFailedEnd) {
  StepInstall::WorkerBody = &FailingBody;
  BoxAnswers boxes;
  WizardRun w;
  Install(w, boxes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, L"Can't write file");
  EXPECT_EQ(w.Page<StepInstall>(6)->Progress->SendMessage(PBM_GETPOS, 0, 0), 1);
  EXPECT_TRUE(w.Info().Failed);
  // Finished is set for a failed run as well; Failed alone tells the two outcomes apart.
  EXPECT_TRUE(w.Info().Finished);
}

TEST_F(InstallPageTest, AQuitTakenByTheWaitIsPostedAgain) {
  StepInstall::WorkerBody = &QuittingBody;
  BoxAnswers boxes;
  WizardRun w;
  WalkToSummary(w);
  guiThread = GetCurrentThreadId();
  // Sent directly instead of through Click, whose pumping afterwards could take the WM_QUIT this
  // test's own loop must receive.
  w.Frame().Install->SendMessage(BM_CLICK, 0, 0);
  // The test's own loop, which ends at the WM_QUIT the wait must hand on.
  bool quit = false;
  WPARAM code = 0;
  DWORD start = GetTickCount();
  MSG msg;
  // Unsigned subtraction keeps the 30 second limit right even when the tick count wraps to zero.
  while (!quit && GetTickCount() - start < 30000) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Sleeps until a message arrives or 50 ms pass, so the loop does not spin and still checks
      // its time limit.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      continue;
    }
    if (msg.message == WM_QUIT) {
      quit = true;
      code = msg.wParam;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  ASSERT_TRUE(quit);
  EXPECT_EQ(code, 7u);
  EXPECT_TRUE(w.Page<StepInstall>(6)->Done.load());
  testsupport::PumpUntilIdle();
  // The quit must not cost the wizard its last move: once pumped, it stands on the final page.
  EXPECT_EQ(w.Index(), 7);
}

// A key the wizard swallows runs the keyboard hook's pass inside the wait's GetMessage: the pass
// takes the wake-up message and delivers the posted calls, and the dropped key leaves GetMessage
// waiting on. When that happens as the worker ends (its last post folded into one still waiting),
// nothing is left in the queue to end the wait. A window of the test stands for the key: a message
// it is sent while the wait sits in GetMessage holds there until the worker is done, then runs the
// hook's pass. The wait must still end at once; a timer ends a wait that would hang, and says so.
const UINT HoldMessage = WM_APP + 40;
const UINT_PTR RescueTimer = 1;
std::atomic<bool> rescued{false};
std::atomic<StepInstall*> heldPage{nullptr};
Event bodyEnding;

// Runs on the GUI thread, inside the wait's GetMessage. Being busy here is what keeps that thread
// from handling the worker's posts until the worker has ended.
LRESULT CALLBACK KeyStandInProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == HoldMessage) {
    WaitForSingleObject(bodyEnding.Handle_Get(), 10000);
    StepInstall* page = heldPage.load();
    // The event is set while the body is still running, and Done comes only after it. The short
    // spin covers that gap, so the hook's pass runs with no further wake-up to come.
    for (int i = 0; i < 100000 && !page->Done.load(); ++i) SwitchToThread();
    HookManager::Current()->HookActivity.Invoke();
    return 0;
  }
  // The timer's message alone would bring a stuck GetMessage back, so the test ends instead of
  // hanging, and the flag records that it took this to end it.
  if (msg == WM_TIMER && wParam == RescueTimer) {
    KillTimer(h, RescueTimer);
    rescued = true;
    return 0;
  }
  return DefWindowProcW(h, msg, wParam, lParam);
}

std::atomic<HWND> keyStandIn{nullptr};
void HookAtTheEndBody(StepInstall& step) {
  // Returns without waiting for the other thread. With SendMessage the worker would wait for the
  // window procedure while that waits for bodyEnding, which the worker sets two lines further on.
  SendNotifyMessageW(keyStandIn.load(), HoldMessage, 0, 0);
  // This step's post falls while the GUI thread is held, so it is still in the queue when the
  // hook's pass takes it.
  step.StepProgress();
  bodyEnding.Set();
}

TEST_F(InstallPageTest, TheWaitEndsWhenAHookTookTheLastWakeUp) {
  StepInstall::WorkerBody = &HookAtTheEndBody;
  ASSERT_NE(HookManager::Current(), nullptr);
  WNDCLASSW cls{};
  cls.lpfnWndProc = &KeyStandInProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"KorvSetupKeyStandIn";
  RegisterClassW(&cls);
  // A message-only window is never shown or painted, so it adds no messages of its own that might
  // end the wait.
  HWND window = CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  keyStandIn = window;
  bodyEnding.Create();
  rescued = false;
  WizardRun w;
  WalkToSummary(w);
  StepInstall* page = w.Page<StepInstall>(6);
  page->StepDelay = 0;
  // Published before Install is clicked, as the window procedure uses the pointer without a null
  // check.
  heldPage = page;
  // The pointer away from the wizard: over one of its windows the system's tracking of the mouse
  // leaving it ticks a timer, whose messages would end the wait by chance, as a key user's would not.
  SetCursorPos(0, 0);
  testsupport::PumpUntilIdle();
  // Started before the click, because the GUI thread may be stuck in the wait afterwards. A sound
  // run is over well within the five seconds.
  SetTimer(window, RescueTimer, 5000, nullptr);
  w.Frame().Install->SendMessage(BM_CLICK, 0, 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return page->Done.load() && !page->IsWaiting(); }));
  testsupport::PumpUntilIdle();
  KillTimer(window, RescueTimer);
  EXPECT_FALSE(rescued.load()) << "the wait sat in GetMessage after the worker had ended";
  EXPECT_EQ(w.Index(), 7);
  EXPECT_TRUE(w.Info().Finished);
  DestroyWindow(window);
}

TEST_F(InstallPageTest, ClosingDuringTheInstallationAsksAndYesStopsTheWorkerThenCloses) {
  struct Case {
    const char* name;
    int answer;
    bool closed;
  } cases[] = {{"No", IDNO, false}, {"Yes", IDYES, true}};
  for (const Case& c : cases) {
    StepInstall::WorkerBody = &ClosedBody;
    BoxAnswers boxes;
    boxes.answers.push_back(c.answer);
    WizardRun w;
    WalkToSummary(w);
    formWindow = w.form->Handle_Get();
    boxesSeen = 0;
    // Held by a reference of its own: on Yes the form's window is destroyed, and the page's flags
    // and step count are still read afterwards.
    RefPtr<StepInstall> page(w.Page<StepInstall>(6));
    w.Frame().Install->SendMessage(BM_CLICK, 0, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] {
      // The condition runs on the GUI thread and passes the news of the box to the worker. After
      // No this flag is what lets ClosedBody go on before its ten seconds are up.
      if (!boxes.shown.empty()) boxesSeen = 1;
      // The two answers end differently: Yes with the window gone, No with the installation
      // carried through to page 7.
      return page->Done.load() && !page->IsWaiting() && (c.closed ? w.form->Handle_Get() == nullptr : w.Index() == 7);
    })) << c.name;
    testsupport::PumpUntilIdle();
    ASSERT_GE(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].text, L"The installation is not yet complete. Are you sure you want to exit?") << c.name;
    // A cancelled run counts as failed, yet the user has just chosen it, so no error box may
    // follow.
    EXPECT_EQ(boxes.shown.size(), 1u) << c.name << ": no error box after the question";
    EXPECT_EQ(w.form->Handle_Get() == nullptr, c.closed) << c.name;
    EXPECT_EQ(page->Cancelled(), c.closed) << c.name;
    EXPECT_EQ(page->StepsDone.load(), c.closed ? 0 : 5) << c.name;
    EXPECT_EQ(w.Info().Failed, c.closed) << c.name;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Created after GoogleTest has taken its own arguments and before any test runs; the same
  // pointer serves WizardRun and GoogleTest, which sets it up and tears it down around all the
  // tests.
  setuptest::Environment = new setuptest::SetupEnvironment();
  ::testing::AddGlobalTestEnvironment(setuptest::Environment);
  return RUN_ALL_TESTS();
}
