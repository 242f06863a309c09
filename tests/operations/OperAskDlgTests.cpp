// The confirmation dialogs on real windows: the question for the sources, the shown buttons in a
// centred row with the focus on Yes, the recycle-bin box read back whichever button ends the
// dialog (cleared and disabled for FTP sources), the copy and move dialog's path with the file's
// title selected, a typed target written back or refused, and its browse button through the
// shell's folder browser and the save dialog.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OperDialogTestSupport.h"
#include "folders/FolderDirectory.h"
#include "controls/commands/CmdList.h"
#include "foundation/Localizable.h"
#include "foundation/ProgramInfo.h"
#include "operations/OperAskDlgCopyMove.h"
#include "operations/OperAskDlgDelete.h"
#include "operations/OperTask.h"
#include "support/ServiceStack.h"

namespace {

using namespace opdlgtest;
using dlgtest::Script;

// Records the messages a task shows instead of showing them.
class RecordingPolicy : public IOperQuestionPolicy {
public:
  // A question that reaches the policy is answered with cancel and leaves no trace in messages, so
  // a test that waits on messages sees ShowMessage calls only.
  uint32_t Ask(OperTask&, const wchar_t*, uint32_t) override { return OperAnswerCancel; }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  // The text is copied into a std::wstring, so it can be compared after the task's own buffer has
  // gone.
  void ShowMessage(OperTask&, const wchar_t* text, UINT) override { messages.push_back(text); }
  std::vector<std::wstring> messages;
};

// Builds the request a dialog works from. A null target, as the delete cases pass, leaves
// TargetPath as the task made it; otherwise the item and its path text are set together, since the
// copy and move dialog is expected to update both.
RefPtr<OperTask> NewTask(int32_t code, std::vector<FolderBase*> sources, FolderBase* target) {
  RefPtr<OperTask> task;
  task.Attach(new OperTask());
  task->Request.Code = code;
  for (FolderBase* s : sources) task->Request.Sources.Add(s);
  task->Request.Target.Assign(target);
  if (target) target->Path_Get(task->Request.TargetPath);
  return task;
}

// The handle is null until ShowModal has created the window, so the script steps can poll this
// from the start.
bool Open(Dialog& d) { return d.Handle_Get() && IsWindowVisible(d.Handle_Get()); }

std::wstring Text(Window& w) { return W(w.GetText()); }

// The row's geometry: centred in the client area, the dialog's bottom one margin below it.
void ExpectRow(OperAskDlg& dlg, const std::vector<Button*>& shown, const char* name) {
  RECT client = dlg.GetClientRect();
  // front() and back() are undefined on an empty vector. The assertion leaves this helper only;
  // the calling script step goes on.
  ASSERT_FALSE(shown.empty());
  // The list must run from left to right, because the row's extent is taken from its first and
  // last entries.
  RECT first = shown.front()->GetBounds();
  RECT last = shown.back()->GetBounds();
  int centre = (client.left + client.right) / 2;
  // Halving whole pixels can lose one: in a client area 401 wide the centre is 200, while a row
  // from 101 to 301 has its middle at 201. One pixel of difference is therefore allowed.
  EXPECT_LE(std::abs((first.left + last.right) / 2 - centre), 1) << name;
  EXPECT_EQ(client.bottom, last.bottom + dlg.Margin) << name;
  EXPECT_GT(first.top, dlg.Question->GetBounds().bottom) << name;
  for (Button* b : shown) EXPECT_EQ(b->GetBounds().right - b->GetBounds().left, dlg.ButtonWidth) << name;
}

// The tree's items, looked up once; and what the dialogs need beyond the controls' services: the
// program's name, the stock captions and the command list.
class OperAskDlgTest : public ::testing::Test {
protected:
  // Runs once for the suite. The tree's root and the service stack are shared by the tests, which
  // leave the files as they found them and change only requests and dialogs.
  static void SetUpTestSuite() {
    root = new std::wstring(MakeTree(L"opdlg-ask"));
    services = new testsupport::ServiceStack();
    services->Add<ProgramInfo>()->productName = L"Korvane";
    services->Add<LocalizeManager>();
    services->Add<CmdList>();
  }
  static void TearDownTestSuite() {
    delete services;
    services = nullptr;
    // The save dialog leaves the process in the folder it started in.
    SetCurrentDirectoryW((testsupport::SandboxRoot() + L"\\").c_str());
    // Comes after the change of directory above, because Windows refuses to remove a folder that
    // is a process's current directory.
    testsupport::RemoveTree(*root);
    delete root;
    root = nullptr;
  }
  // googletest makes a new fixture for each test, so the items are looked up again each time. A
  // failed lookup here is fatal and the test's body is skipped.
  void SetUp() override {
    struct Named {
      FolderPtr* item;
      const wchar_t* name;
    } items[] = {{&src, L"Src"},           {&out, L"Out"},   {&sub, L"Src\\Sub"},
                 {&report, L"Src\\report.txt"}, {&notes, L"Src\\notes.txt"}, {&pack, L"pack.zip"},
                 {&reportDir, L"report"},  {&inner, L"report\\report.txt"}};
    for (const Named& n : items) {
      n.item->Assign(Local(Path(n.name)).Folder_Get());
      ASSERT_TRUE(n.item->Folder_Get()) << testsupport::Narrow(n.name);
    }
  }
  // The relative part is appended as it stands, so Path(L"Out\\") keeps its closing backslash. The
  // expected box texts depend on that.
  static std::wstring Path(const wchar_t* relative) { return *root + L"\\" + relative; }
  static std::wstring* root;
  static testsupport::ServiceStack* services;
  // Items of this thread's tree. The tests compare them by pointer with Request.Target, which
  // works because a typed path is resolved in the same tree.
  FolderPtr src, out, sub, report, notes, pack, reportDir, inner;
};
std::wstring* OperAskDlgTest::root = nullptr;
testsupport::ServiceStack* OperAskDlgTest::services = nullptr;

// Each case runs in two steps: the first reads the open dialog and may click the box, the second
// ends the dialog. What was read is kept in locals and checked after ShowModal, when the window is
// no longer there to ask.
TEST_F(OperAskDlgTest, DeleteAsksAboutTheSourcesAndReadsTheBoxBack) {
  // The archive case means something only if pack.zip, a bare 22-byte end record, counts as an
  // archive. It must still be called a file in the question, not a folder.
  ASSERT_TRUE(FolderBase::IsArchive(pack.Folder_Get()));
  // The site holds its children, so the two raw pointers below stay valid only as long as this
  // reference does.
  RefPtr<FolderFtpSite> site = NewFtpSite(L"Main");
  FolderFtpFile* remote = AddFtpChild<FolderFtpFile>(site.Get(), L"remote.txt", false);
  FolderFtpFile* ampersand = AddFtpChild<FolderFtpFile>(site.Get(), L"R&D.txt", false);

  // Yes and Enter expect the same result by different routes: a click message posted to the
  // button, and a key that has to find the button through the focus.
  enum Action { Yes, Enter, UncheckThenNo, UncheckThenYes, Close };
  struct Case {
    const char* name;
    std::vector<FolderBase*> sources;
    bool toBin;
    Action action;
    std::wstring question;
    bool boxEnabled;
    int result;
    // The box is expected back in the request even when the answer is not Yes: the case answered
    // with No starts with true and ends with false.
    bool toBinAfter;
  } cases[] = {
      {"folder, Enter", {sub.Folder_Get()}, true, Enter, L"Are you sure you want to remove the folder \"Sub\" and its content?", true, IDYES, true},
      {"file, box cleared, No", {report.Folder_Get()}, true, UncheckThenNo, L"Are you sure you want to delete the file \"report.txt\"?", true, IDNO, false},
      {"archive", {pack.Folder_Get()}, false, Yes, L"Are you sure you want to delete the file \"pack.zip\"?", true, IDYES, false},
      {"three items", {sub.Folder_Get(), report.Folder_Get(), notes.Folder_Get()}, false, UncheckThenYes,
       L"Are you sure you want to delete 3 selected files/folders?", true, IDYES, true},
      {"closed", {report.Folder_Get()}, true, Close, L"Are you sure you want to delete the file \"report.txt\"?", true, IDCANCEL, true},
      {"ftp file", {remote}, true, Yes, L"Are you sure you want to delete the file \"remote.txt\"?", false, IDYES, false},
      // The picture shows the name as it is: R&D, not RD with an underlined D.
      {"ampersand name", {ampersand}, true, Yes, L"Are you sure you want to delete the file \"R&D.txt\"?", false, IDYES, false},
  };
  for (const Case& c : cases) {
    RefPtr<OperTask> task = NewTask(OperCodeDelete, c.sources, nullptr);
    task->Request.ToRecycleBin = c.toBin;
    RefPtr<OperAskDlgDelete> dlg;
    dlg.Attach(new OperAskDlgDelete());
    // The task has to be in place before ShowModal, since the question, the caption and the box's
    // state are taken from its request.
    dlg->Task = task.Get();
    std::wstring question, caption;
    bool checkedAtStart = false, boxEnabled = false, yesFocused = false;
    std::vector<bool> visible;
    // A step returning false is tried again, one returning true hands over to the next. The last
    // function ends the dialog with IDABORT when the script gives up, so that ShowModal returns
    // instead of waiting for ever.
    Script script({[&] {
                     // The focus reaches Yes through its posted press.
                     if (!Open(*dlg) || GetFocus() != dlg->YesButton->Handle_Get()) return false;
                     yesFocused = true;
                     question = Text(*dlg->Question);
                     caption = Text(*dlg);
                     checkedAtStart = dlg->RecycleBox->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
                     boxEnabled = IsWindowEnabled(dlg->RecycleBox->Handle_Get()) != 0;
                     // Appending is right only because the return of false comes before it: a step
                     // repeated after this line would collect the four flags twice.
                     for (int i = 0; i < dlg->Buttons.Count_Get(); ++i) visible.push_back(dlg->Buttons[i]->IsVisible());
                     ExpectRow(*dlg, {dlg->YesButton.Get(), dlg->NoButton.Get()}, c.name);
                     std::string shot = std::string("opdlg-delete-") + c.name + ".png";
                     // Turns the case name into a file name: "folder, Enter" gives
                     // opdlg-delete-folder--Enter.png, with one hyphen for the comma and one for
                     // the space.
                     for (char& ch : shot) if (ch == ' ' || ch == ',') ch = '-';
                     dlgtest::ShootWindow(dlg->Handle_Get(), std::wstring(shot.begin(), shot.end()));
                     // The click toggles rather than clears. In the three items case the box
                     // starts unchecked, so the click ticks it and the request goes from false to
                     // true. Being posted, it is queued ahead of the button click that the next
                     // step posts.
                     if (c.action == UncheckThenNo || c.action == UncheckThenYes)
                       PostMessageW(dlg->RecycleBox->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   },
                   [&] {
                     // Enter goes to the focused button, which is Yes.
                     if (c.action == Enter) return dlgtest::PressKeyInto(dlg->Handle_Get(), VK_RETURN);
                     if (c.action == Close) PostMessageW(dlg->Handle_Get(), WM_CLOSE, 0, 0);
                     else if (c.action == UncheckThenNo) PostMessageW(dlg->NoButton->Handle_Get(), BM_CLICK, 0, 0);
                     else PostMessageW(dlg->YesButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
    int result = dlg->ShowModal(nullptr);
    // Fatal, because after giving up the captured values may never have been filled and the checks
    // below would only add noise.
    ASSERT_FALSE(script.GaveUp()) << c.name;
    EXPECT_TRUE(yesFocused) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(question, c.question) << c.name;
    // The flags follow the order of Buttons: OK, Cancel, Yes, No.
    EXPECT_EQ(visible, (std::vector<bool>{false, false, true, true})) << c.name;
    // A request for the bin ticks the box only where the box can be used. The FTP cases ask for
    // the bin, yet start unchecked and end with ToRecycleBin false.
    EXPECT_EQ(checkedAtStart, c.toBin && c.boxEnabled) << c.name;
    EXPECT_EQ(boxEnabled, c.boxEnabled) << c.name;
    EXPECT_EQ(task->Request.ToRecycleBin, c.toBinAfter) << c.name;
    // A site's items never go to the bin: the title says what will happen.
    EXPECT_EQ(caption, c.toBin && c.boxEnabled ? L"Delete to Bin" : L"Delete Directly") << c.name;
  }
}

// The box's selection once it has been applied (it comes with a posted call).
bool Selection(TextBox& box, int& start, int& end) {
  Result r;
  box.GetSelection(start, end, r);
  // A bare caret has start equal to end and counts as no selection yet, so callers keep polling
  // until the title is really marked.
  return r.status == Result::StatusSuccess && end > start;
}

TEST_F(OperAskDlgTest, CopyMoveShowsThePathAndWritesTheTypedTargetBack) {
  struct Case {
    const char* name;
    int32_t code;
    std::vector<FolderBase*> sources;
    FolderBase* target;
    std::wstring question;
    std::wstring caption;
    std::wstring shown;
    std::wstring selected;  // the selected part of the box, empty for none checked
    // What the test does: replace the selection, or the whole text, then OK.
    const wchar_t* replaceSelection;
    // Replaces the whole text when not empty; otherwise the box keeps what it shows, apart from
    // any replaceSelection.
    std::wstring typed;
    FolderBase* targetAfter;
    // Empty when the text names a folder. For report.txt, typing the existing folder Out gives
    // target Out and no name, while Out\summary.txt gives target Out and the name summary.txt.
    const wchar_t* nameAfter;
  } cases[] = {
      {"one file, new title", OperCodeCopy, {report.Folder_Get()}, out.Folder_Get(), L"Copy the file \"report.txt\" to:", L"Copy",
       Path(L"Out\\report.txt"), L"report", L"summary", L"", out.Folder_Get(), L"summary.txt"},
      {"folder named as the file", OperCodeCopy, {inner.Folder_Get()}, reportDir.Folder_Get(), L"Copy the file \"report.txt\" to:",
       L"Copy", Path(L"report\\report.txt"), L"report", nullptr, L"", reportDir.Folder_Get(), L"report.txt"},
      {"one folder", OperCodeCopy, {sub.Folder_Get()}, out.Folder_Get(), L"Copy the folder \"Sub\" to:", L"Copy", Path(L"Out\\"), L"",
       nullptr, L"", out.Folder_Get(), L""},
      {"two items typed", OperCodeMove, {report.Folder_Get(), notes.Folder_Get()}, src.Folder_Get(),
       L"Move 2 selected files/folders to:", L"Move", Path(L"Src\\"), L"", nullptr, Path(L"Out\\"), out.Folder_Get(), L""},
      {"move one file into a folder", OperCodeMove, {report.Folder_Get()}, src.Folder_Get(), L"Move the file \"report.txt\" to:",
       L"Move", Path(L"Src\\report.txt"), L"report", nullptr, Path(L"Out"), out.Folder_Get(), L""},
      {"move one folder", OperCodeMove, {sub.Folder_Get()}, out.Folder_Get(), L"Move the folder \"Sub\" to:", L"Move", Path(L"Out\\"),
       L"", nullptr, L"", out.Folder_Get(), L""},
  };
  for (const Case& c : cases) {
    RefPtr<OperTask> task = NewTask(c.code, c.sources, c.target);
    // A leftover name that the dialog must overwrite. Without it, the cases expecting an empty
    // name would pass even if the dialog never wrote one.
    task->Request.Name = L"old";
    RefPtr<OperAskDlgCopyMove> dlg;
    dlg.Attach(new OperAskDlgCopyMove());
    dlg->Task = task.Get();
    std::wstring question, caption, shown, selected;
    std::vector<bool> visible;
    bool commandIcon = false;
    Script script({[&] {
                     if (!Open(*dlg)) return false;
                     int start = 0, end = 0;
                     // Only a single file gets its title selected. Waiting for a selection with a
                     // folder or several sources would last until the script gives up.
                     bool single = c.sources.size() == 1 && !FolderBase::IsDirectory(c.sources[0]);
                     // One file: wait for the title's selection, which takes the focus to the box.
                     if (single && (!Selection(*dlg->PathBox, start, end) || GetFocus() != dlg->PathBox->Handle_Get()))
                       return false;
                     question = Text(*dlg->Question);
                     caption = Text(*dlg);
                     shown = Text(*dlg->PathBox);
                     commandIcon = !dlg->SmallIcon_Get().IsEmpty();
                     // The positions were read in this same step, before the text is changed
                     // below, and Selection has made sure that end is greater than start.
                     if (single) selected = shown.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
                     for (int i = 0; i < dlg->Buttons.Count_Get(); ++i) visible.push_back(dlg->Buttons[i]->IsVisible());
                     ExpectRow(*dlg, {dlg->OkButton.Get(), dlg->CancelButton.Get()}, c.name);
                     RECT box = dlg->PathBox->GetBounds(), browse = dlg->BrowseButton->GetBounds();
                     EXPECT_EQ(browse.left - box.right, dlg->Spacing) << c.name;
                     EXPECT_EQ(box.bottom - box.top, dlg->EditHeight) << c.name;
                     // Sent, not posted, so the text has changed before OK is queued. With
                     // "report" selected in Out\report.txt, inserting "summary" gives
                     // Out\summary.txt: the extension lies outside the selection and survives.
                     if (c.replaceSelection)
                       dlg->PathBox->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.replaceSelection));
                     if (!c.typed.empty()) dlg->PathBox->SetText(c.typed.c_str());
                     std::string shot = std::string("opdlg-copymove-") + c.name + ".png";
                     for (char& ch : shot) if (ch == ' ' || ch == ',') ch = '-';
                     dlgtest::ShootWindow(dlg->Handle_Get(), std::wstring(shot.begin(), shot.end()));
                     PostMessageW(dlg->OkButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
    int result = dlg->ShowModal(nullptr);
    ASSERT_FALSE(script.GaveUp()) << c.name;
    EXPECT_EQ(result, IDOK) << c.name;
    EXPECT_EQ(question, c.question) << c.name;
    EXPECT_EQ(caption, c.caption) << c.name;
    EXPECT_TRUE(commandIcon) << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(visible, (std::vector<bool>{true, true, false, false})) << c.name;
    EXPECT_EQ(task->Request.Target.Folder_Get(), c.targetAfter) << c.name;
    // The path text must follow the item: typing Out without a backslash still has to leave the
    // path that the folder itself reports.
    EXPECT_TRUE(task->Request.TargetPath.Equals(c.targetAfter->Path_Get())) << c.name;
    EXPECT_EQ(W(task->Request.Name), c.nameAfter) << c.name;
  }
}

TEST_F(OperAskDlgTest, AMissingTypedFolderKeepsTheDialogOpen) {
  // A closing backslash names a folder even for one file: never a file of that name above it.
  struct Case {
    const char* name;
    bool single;
    const wchar_t* typed;  // below the test's root
  } cases[] = {
      {"one file, a name in a missing folder", true, L"Missing\\x.txt"},
      {"one file, a missing folder", true, L"Missing\\"},
      {"one file, a missing folder below a missing one", true, L"Missing\\deeper\\"},
      {"several, a missing folder", false, L"Missing\\"},
      {"several, without the backslash", false, L"Missing"},
  };
  for (const Case& c : cases) {
    // The source is the file report.txt or the folder Sub. With the folder, the typed text can
    // only name a folder, so plain "Missing" is refused just like "Missing\".
    RefPtr<OperTask> task = NewTask(OperCodeCopy, {c.single ? report.Folder_Get() : sub.Folder_Get()}, src.Folder_Get());
    RecordingPolicy policy;
    // Set before the dialog runs, so that the refusal lands in policy.messages instead of a
    // message box that would hold up the script.
    task->QuestionPolicy_Set(&policy);
    task->Request.Name = L"old";
    RefPtr<OperAskDlgCopyMove> dlg;
    dlg.Attach(new OperAskDlgCopyMove());
    dlg->Task = task.Get();
    bool stillOpen = false;
    Script script({[&] {
                     if (!Open(*dlg)) return false;
                     dlg->PathBox->SetText(Path(c.typed).c_str());
                     PostMessageW(dlg->OkButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   },
                   [&] {
                     // The message shows that the posted OK has been handled. Checking for an open
                     // window any earlier would prove nothing, as the click might still be in the
                     // queue.
                     if (policy.messages.empty()) return false;
                     stillOpen = Open(*dlg);
                     PostMessageW(dlg->CancelButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
    EXPECT_EQ(dlg->ShowModal(nullptr), IDCANCEL) << c.name;
    ASSERT_FALSE(script.GaveUp()) << c.name;
    EXPECT_TRUE(stillOpen) << c.name;
    EXPECT_EQ(policy.messages, (std::vector<std::wstring>{L"No destination directory specified!"})) << c.name;
    // A refused path must leave the request untouched: the target is still Src and the name still
    // the one set before.
    EXPECT_EQ(task->Request.Target.Folder_Get(), src.Folder_Get()) << c.name;
    EXPECT_EQ(W(task->Request.Name), L"old") << c.name;
  }
}

TEST_F(OperAskDlgTest, BrowseChoosesAFolderOrAFileName) {
  // The tree has no file of this name, so the save dialog has no existing file to ask about.
  std::wstring picked = Path(L"Out\\picked.txt");
  for (bool single : {false, true}) {
    RefPtr<OperTask> task = NewTask(OperCodeCopy, {single ? report.Folder_Get() : sub.Folder_Get()}, src.Folder_Get());
    RefPtr<OperAskDlgCopyMove> dlg;
    dlg.Attach(new OperAskDlgCopyMove());
    dlg->Task = task.Get();
    std::unique_ptr<Driver> driver;
    std::wstring selected, afterBrowse;
    bool targetPathMoved = false;
    Script script({[&] {
                     if (!Open(*dlg)) return false;
                     // The folder browser starts at the box's folder.
                     if (!single) dlg->PathBox->SetText(Path(L"Out\\").c_str());
                     HWND self = dlg->Handle_Get();
                     // Made here, on the GUI thread, because Driver notes the calling thread as
                     // the one whose dialogs it searches. It needs this dialog's handle too, so
                     // that it skips the copy dialog and answers the one opened from it.
                     driver.reset(new Driver(
                         [&, single](HWND d) {
                           if (single) {
                             // SetDlgItemTextW returns zero when the dialog has no control with
                             // that identifier, and the second one is tried then.
                             if (!SetDlgItemTextW(d, 0x47c, picked.c_str())) SetDlgItemTextW(d, 0x480, picked.c_str());
                           } else {
                             // Runs on the driver's thread. Confirming before the shell has walked
                             // down to Out would return whichever folder was selected at that
                             // moment.
                             selected = WaitForTreeSelection(d, L"Out");
                           }
                           dlgtest::ShootWindow(d, single ? L"opdlg-browse-save.png" : L"opdlg-browse-folder.png");
                           PostMessageW(d, WM_COMMAND, IDOK, 0);
                         },
                         self));
                     // Posted, because a sent click would run the browse dialog's own loop inside
                     // this step, which could not return until that dialog closed.
                     PostMessageW(dlg->BrowseButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   },
                   [&] {
                     // The browse dialog has answered and closed: its owner takes input again.
                     if (!driver->found || !IsWindowEnabled(dlg->Handle_Get())) return false;
                     std::wstring now = Text(*dlg->PathBox);
                     afterBrowse = now;
                     // Read before OK is clicked: choosing a folder is expected to move the
                     // request's path at once, not only when the dialog is confirmed.
                     targetPathMoved = task->Request.TargetPath.Equals(out->Path_Get());
                     PostMessageW(dlg->OkButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
    EXPECT_EQ(dlg->ShowModal(nullptr), IDOK) << single;
    // Joining first makes sure the driver's thread has finished with selected before it is
    // compared below.
    driver->Join();
    ASSERT_FALSE(script.GaveUp()) << single;
    EXPECT_TRUE(driver->found) << single;
    EXPECT_EQ(afterBrowse, single ? picked : Path(L"Out\\")) << single;
    if (!single) {
      EXPECT_EQ(selected, L"Out");
      EXPECT_TRUE(targetPathMoved);
    }
    EXPECT_EQ(task->Request.Target.Folder_Get(), out.Folder_Get()) << single;
    EXPECT_EQ(W(task->Request.Name), single ? L"picked.txt" : L"") << single;
  }
}

TEST_F(OperAskDlgTest, TypingOverTheTitleAndEnterCopiesUnderTheNewName) {
  RefPtr<OperTask> task = NewTask(OperCodeCopy, {report.Folder_Get()}, out.Folder_Get());
  RefPtr<OperAskDlgCopyMove> dlg;
  dlg.Attach(new OperAskDlgCopyMove());
  dlg->Task = task.Get();
  std::wstring typed;
  Script script({[&] {
                   int start = 0, end = 0;
                   if (!Open(*dlg) || !Selection(*dlg->PathBox, start, end)) return false;
                   if (GetFocus() != dlg->PathBox->Handle_Get()) return false;
                   // The keys need this window in the foreground. After asking for that the step
                   // returns false, so that selection and focus are checked afresh before anything
                   // is typed.
                   if (GetForegroundWindow() != dlg->Handle_Get()) {
                     SetForegroundWindow(dlg->Handle_Get());
                     return false;
                   }
                   // The virtual key codes of letters equal their capitals, and without Shift they
                   // type small letters. The first key replaces the selected "report", giving
                   // s.txt, and the rest follow at the caret: su.txt, and so on up to summary.txt.
                   for (WORD key : {'S', 'U', 'M', 'M', 'A', 'R', 'Y'}) dlgtest::PressKey(key);
                   return true;
                 },
                 [&] {
                   typed = Text(*dlg->PathBox);
                   // Key presses arrive one by one, so Enter waits until the whole name is there.
                   // The last text seen stays in typed for the message if the script gives up.
                   if (typed != Path(L"Out\\summary.txt")) return false;
                   return dlgtest::PressKeyInto(dlg->Handle_Get(), VK_RETURN);
                 }},
                [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
  EXPECT_EQ(dlg->ShowModal(nullptr), IDOK);
  ASSERT_FALSE(script.GaveUp()) << testsupport::Narrow(typed);
  EXPECT_EQ(task->Request.Target.Folder_Get(), out.Folder_Get());
  EXPECT_EQ(W(task->Request.Name), L"summary.txt");
}

// A bare confirmation dialog with a question of its own and the buttons it is given.
class AskDlgForRows : public OperAskDlg {
public:
  // Takes four flags in the order of Buttons: OK, Cancel, Yes, No. They are set before the window
  // exists, so the first layout already has the right row.
  AskDlgForRows(const wchar_t* question, const std::vector<bool>& shown) : _question(question) {
    ShowOk_Set(shown[0]);
    ShowCancel_Set(shown[1]);
    ShowYes_Set(shown[2]);
    ShowNo_Set(shown[3]);
  }
  void OnCreate() override {
    // The base class goes first, so that the test's question is the last text put into the
    // control.
    OperAskDlg::OnCreate();
    Question->SetText(_question.c_str());
  }

private:
  // A copy of its own, as the text is needed only later, when the window is created.
  std::wstring _question;
};

TEST_F(OperAskDlgTest, RowsOfOneToFourStayCentredAndTheHeightFollowsTheQuestion) {
  std::wstring longQuestion;
  // Twelve times 51 characters make 612, far more than one line of the dialog holds.
  for (int i = 0; i < 12; ++i) longQuestion += L"A question long enough to wrap onto several lines. ";
  struct Case {
    const char* name;
    std::vector<bool> shown;
  } cases[] = {{"OK", {true, false, false, false}},
               {"Yes No", {false, false, true, true}},
               {"OK Cancel No", {true, true, false, true}},
               {"all four", {true, true, true, true}}};
  for (const Case& c : cases) {
    int heights[2] = {0, 0};
    // The same row is shown twice, first with the short question and then with the long one, so
    // the two heights differ by the text alone.
    for (int pass = 0; pass < 2; ++pass) {
      RefPtr<AskDlgForRows> dlg;
      dlg.Attach(new AskDlgForRows(pass == 0 ? L"Short?" : longQuestion.c_str(), c.shown));
      Script script({[&] {
                       // The row and the height are read only after the pending messages have been
                       // worked off, as layout may still be queued when the window first shows.
                       if (!Open(*dlg) || !testsupport::PumpUntilIdle(0)) return false;
                       std::vector<Button*> row;
                       for (int i = 0; i < 4; ++i) {
                         EXPECT_EQ(dlg->Buttons[i]->IsVisible(), c.shown[i]) << c.name << " #" << i;
                         // Collected in index order, which is also left to right as ExpectRow
                         // needs: "OK Cancel No" gives the buttons 0, 1 and 3.
                         if (c.shown[i]) row.push_back(dlg->Buttons[i]);
                       }
                       ExpectRow(*dlg, row, c.name);
                       heights[pass] = dlg->GetClientRect().bottom;
                       // c refers to the array's own element, so comparing addresses picks out the
                       // last case, and one picture is taken.
                       if (pass == 1 && &c == &cases[3]) dlgtest::ShootWindow(dlg->Handle_Get(), L"opdlg-rows-four.png");
                       // Rows without a Cancel button are ended this way as well, which is why
                       // each case expects IDCANCEL.
                       SendMessageW(dlg->Handle_Get(), WM_COMMAND, IDCANCEL, 0);
                       return true;
                     }},
                    [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
      EXPECT_EQ(dlg->ShowModal(nullptr), IDCANCEL) << c.name;
      ASSERT_FALSE(script.GaveUp()) << c.name;
    }
    // Several more lines of the same font: the dialog grows by their height, at least two lines.
    EXPECT_GT(heights[1] - heights[0], 2 * 10) << c.name;
  }
}

}  // namespace
