// Opening and editing files that live in ZIP and RAR archives and on FTP sites, in the program's
// own services with its main window: each goes through a copy task into the instance's temporary
// folder and is run only when the copy has finished. The question before a copy that would start
// code is answered on the screen; the run goes to a recorder that reads the copy at that moment,
// and once to the real shell with the tests' argument writer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DispatchTestSupport.h"
#include "ShownPanelsFixture.h"
#include "controls/ButtonsMessageBox.h"
#include "controls/DialogTestSupport.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/ProgramPath.h"
#include "foundation/TempFilesManager.h"
#include "ftp/FtpFixture.h"
#include "gui/WindowMap.h"
#include "operations/OperTaskCopyMove.h"
#include "operations/OperTaskManager.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "shell/CmdManager.h"
#include "shell/MainCtrl.h"
#include "shell/ResultManager.h"
#include "shell/RunnableFileTypes.h"
#include "support/Screenshot.h"
#include "tools/ViewerTool.h"

using namespace dispatchtest;

void SetConfirmToRunPackedFile(bool on);

namespace {

const wchar_t kSite[] = L"OpenCopySite";
const wchar_t kDyingSite[] = L"OpenCopyDying";

// A run as the program asked for it, with the bytes of the file at that moment.
struct RunRecord {
  std::wstring program;
  std::wstring arguments;
  std::string bytes;
};
std::vector<RunRecord> runs;
void RecordRun(Result& out, const String& path, const wchar_t* arguments) {
  RunRecord run{path.Text(), arguments ? arguments : L"", ""};
  // The file the run is about: the program itself, or the editor's one quoted argument.
  std::wstring file = run.arguments.empty() ? run.program : run.arguments.substr(1, run.arguments.size() - 2);
  run.bytes = testsupport::ReadFileBytes(file);
  runs.push_back(run);
  out = Result::Success();
}

std::vector<std::wstring> boxes;
int WINAPI RecordBox(HWND, const wchar_t* text, const wchar_t*, UINT) {
  boxes.push_back(text);
  return IDOK;
}

// What the fixtures hold in an entry of that name.
std::string EntryBytes(const std::wstring& name) {
  std::string line = testsupport::Narrow(name) + "\n";
  std::string bytes;
  for (int i = 0; i < 50; ++i) bytes += line;
  return bytes;
}

BOOL CALLBACK FindConfirm(HWND h, LPARAM out) {
  auto* box = dynamic_cast<ConfirmDialog*>(WindowMap::Find(h));
  if (box && IsWindowVisible(h)) *reinterpret_cast<ConfirmDialog**>(out) = box;
  return box ? FALSE : TRUE;
}

// The question box of this thread while it is shown, or null.
ConfirmDialog* ShownConfirm() {
  ConfirmDialog* found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindConfirm, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Answers the copy error of a cut download with Skip; nothing else is expected.
class SkipCopyError : public IOperQuestionPolicy {
public:
  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t mask) override {
    asked.push_back(text);
    return (mask & OperAnswerSkip) ? OperAnswerSkip : OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t* text, UINT) override { asked.push_back(text); }
  std::vector<std::wstring> asked;
};

enum class Kind { Zip, Rar, Ftp };

class OpenCopy : public ShownPanelsFixture {
protected:
  static void SetUpTestSuite() {
    control = new std::wstring(testsupport::FreshDir(L"opencopy-ftp"));
    fixture = new FtpFixture();
    started = fixture->Start(*control);
    if (!started) return;
    std::wstring open = fixture->Root() + L"\\open";
    CreateDirectoryW(open.c_str(), nullptr);
    for (const wchar_t* name : {L"notes.txt", L"tool.EXE", L"run.bat", L"code.js"})
      testsupport::WriteFileBytes(open + L"\\" + name, EntryBytes(name));
    testsupport::WriteFileBytes(open + L"\\dies.bin", std::string(400000, 'd'));
  }
  static void TearDownTestSuite() {
    delete fixture;
    delete control;
  }
  void SetUp() override {
    ShownPanelsFixture::SetUp();
    ASSERT_TRUE(started) << fixture->Error;
    CmdManager::RunFile = RecordRun;
    ResultManager::ShowBox = RecordBox;
    runs.clear();
    boxes.clear();
    for (const auto& site : {std::make_pair(kSite, fixture->MainPort), std::make_pair(kDyingSite, fixture->DyingPort)}) {
      FtpSite* book = FtpManager::Instance()->Root_Get()->AddSite(String(site.first));
      book->Host_Set(String(L"127.0.0.1"));
      book->Port_Set(site.second);
      book->UserName_Set(String(L"korv"));
      book->Password_Set(String(L"secret"));
    }
    temp = TempFilesManager::Instance()->InstanceFolder.Text();
  }
  void TearDown() override {
    CmdManager::RunFile = runWithSystem;
    ResultManager::ShowBox = MessageBoxW;
    ShownPanelsFixture::TearDown();
  }

  static FolderBase* Child(FolderBase* dir, const wchar_t* name) {
    auto* directory = dynamic_cast<FolderDirectory*>(dir);
    if (!directory) return nullptr;
    directory->Refresh(true);
    for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get())
      if (child->Exists_Get() && _wcsicmp(child->Name_Get().Text(), name) == 0) return child;
    return nullptr;
  }
  // The entry of that name in the fixtures' archive or on the site, held for the test.
  FolderFile* Entry(Kind kind, const wchar_t* name, const wchar_t* site = kSite) {
    FolderBase* dir = nullptr;
    if (kind == Kind::Ftp) {
      // A listing right after a transfer that a server cut off finds the connection broken and
      // lets it go; the next one logs in anew.
      for (int attempt = 0; attempt < 3 && !dir; ++attempt)
        dir = Child(Child(RootFolders::ThreadDesktop_Get()->FtpRoot_Get(), site), L"open");
    } else {
      std::wstring archive = testsupport::SandboxRoot() + L"\\opencopy-fixtures\\open." + (kind == Kind::Zip ? L"zip" : L"rar");
      keep.Add(Local(archive).Folder_Get());
      dir = keep.Item_Get(keep.Count_Get() - 1);
    }
    FolderBase* entry = Child(dir, name);
    keep.Add(entry);
    EXPECT_NE(nullptr, entry) << testsupport::Narrow(name) << " in " << (dir ? testsupport::Narrow(GetFolderPathText(dir, true, false).Text()) : "nothing");
    return dynamic_cast<FolderFile*>(entry);
  }
  // Opens (or edits) the file as Enter (or Edit) does; a question is answered with answer and its
  // text kept in question. Returns the result of the open.
  Result Open(FolderFile* file, uint32_t mode, uint32_t answer, std::wstring& question) {
    question.clear();
    dlgtest::Script script({[&] {
      ConfirmDialog* box = ShownConfirm();
      if (!box) return false;
      question = box->Text.Text();
      for (int i = 0; i < box->Buttons.Count_Get(); ++i)
        if (box->Buttons[i]->Value == static_cast<int>(answer))
          PostMessageW(box->Buttons[i]->ButtonHolder->Handle_Get(), BM_CLICK, 0, 0);
      return true;
    }});
    Result result;
    if (mode == OperFlagOpenCopy) file->Run(result);
    else CmdManager::OpenFileLater(result, file, mode);
    return result;
  }
  // The names in the instance's temporary folder.
  std::vector<std::wstring> TempFiles() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((temp + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do
      if (wcscmp(data.cFileName, L".") && wcscmp(data.cFileName, L"..")) names.push_back(data.cFileName);
    while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
  }
  bool AllFinished() {
    return testsupport::PumpUntil([] { return OperTaskManager::Instance()->RunningCount_Get() == 0; }) &&
           testsupport::PumpUntilIdle();
  }
  // Focuses item in the left panel's list, with the right panel's list active just before, so
  // that F3 puts a viewer on the right.
  void FocusInLeft(FolderBase* item) {
    FolderBrowser* left = Panel(1);
    FolderBrowser* rightPanel = nullptr;
    for (int i = 0; i < Side(2)->Tools_Get().Count_Get() && !rightPanel; ++i)
      rightPanel = dynamic_cast<FolderBrowser*>(Side(2)->Tools_Get().Item_Get(i));
    ASSERT_NE(nullptr, rightPanel);
    Side(2)->ActivateTool(rightPanel);
    testsupport::PumpUntilIdle();
    SetFocus(rightPanel->List->View_Get()->Handle_Get());
    testsupport::PumpUntilIdle();
    left->Navigate(dynamic_cast<FolderDirectory*>(item->Parent_Get()));
    testsupport::PumpUntilIdle();
    left->List->View_Get()->FocusedFolder_Set(item);
    SetFocus(left->List->View_Get()->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  // The text of tool's tab, as the tab row shows it.
  std::wstring TabText(ToolsCtrl* tools, GuiTool* tool) {
    testsupport::PumpUntilIdle();
    int index = tools->Tools_Get().IndexOf(tool);
    return index >= 0 && index < tools->Tabs_Get()->Count_Get() ? tools->Tabs_Get()->Item_Get(index)->Text.Text() : L"";
  }

  static std::wstring* control;
  static FtpFixture* fixture;
  static bool started;
  static void (*const runWithSystem)(Result&, const String&, const wchar_t*);
  FolderPtrList keep;
  std::wstring temp;
};
std::wstring* OpenCopy::control = nullptr;
FtpFixture* OpenCopy::fixture = nullptr;
bool OpenCopy::started = false;
void (*const OpenCopy::runWithSystem)(Result&, const String&, const wchar_t*) = CmdManager::RunFile;

const char* KindName(Kind kind) { return kind == Kind::Zip ? "ZIP" : kind == Kind::Rar ? "RAR" : "FTP"; }

}  // namespace

// Every kind of file by type, setting and answer: a program or script is asked about wherever it
// comes from, any archive entry while the setting is on, a document from a site never. No starts
// nothing and leaves nothing; otherwise the copy holds the entry's bytes when it is run.
TEST_F(OpenCopy, EntriesAreCopiedThenRunAndProgramsAreAskedAboutFirst) {
  for (Kind kind : {Kind::Zip, Kind::Rar, Kind::Ftp}) {
    for (const wchar_t* name : {L"notes.txt", L"tool.EXE", L"run.bat", L"code.js"}) {
      for (bool setting : {true, false}) {
        for (uint32_t answer : {OperAnswerYes, OperAnswerNo}) {
          bool runnable = std::wstring(name) != L"notes.txt";
          bool asks = runnable || (kind != Kind::Ftp && setting);
          // What is not asked about runs the same whatever the answer would have been.
          if (!asks && answer == OperAnswerNo) continue;
          SCOPED_TRACE(std::string(KindName(kind)) + " " + testsupport::Narrow(name) + (setting ? " on" : " off") +
                       (answer == OperAnswerYes ? " Yes" : " No"));
          SetConfirmToRunPackedFile(setting);
          runs.clear();
          std::vector<std::wstring> before = TempFiles();
          FolderFile* entry = Entry(kind, name);
          ASSERT_NE(nullptr, entry);
          std::wstring question;
          Result result = Open(entry, OperFlagOpenCopy, answer, question);
          EXPECT_EQ(asks ? L"Do you want to unpack and execute file \"" + std::wstring(name) + L"\"?" : L"", question);
          if (asks && answer == OperAnswerNo) {
            EXPECT_EQ(Result::StatusCancelled, result.status);
            EXPECT_EQ(0, result.reasons.Count_Get());
            EXPECT_EQ(0, OperTaskManager::Instance()->RunningCount_Get()) << "no task";
            ASSERT_TRUE(AllFinished());
            EXPECT_TRUE(runs.empty());
            EXPECT_EQ(before, TempFiles()) << "nothing written";
            continue;
          }
          EXPECT_EQ(Result::StatusSuccess, result.status) << testsupport::ReasonsText(result);
          ASSERT_TRUE(testsupport::PumpUntil([] { return !runs.empty(); }));
          ASSERT_TRUE(AllFinished());
          ASSERT_EQ(1u, runs.size());
          EXPECT_EQ(temp + L"\\", runs[0].program.substr(0, temp.size() + 1)) << "in the instance folder";
          EXPECT_EQ(L"", runs[0].arguments);
          EXPECT_EQ(EntryBytes(name), runs[0].bytes);
          DeleteFileW(runs[0].program.c_str());
        }
      }
    }
  }
  SetConfirmToRunPackedFile(true);
}

// Two opens of one entry before either copy has written its file get two names, two copies and
// two runs; the second copy never writes over the first.
TEST_F(OpenCopy, TwoOpensOfOneEntryAtOnceGetTwoCopies) {
  SetConfirmToRunPackedFile(false);
  FolderFile* entry = Entry(Kind::Zip, L"notes.txt");
  ASSERT_NE(nullptr, entry);
  std::wstring question;
  Open(entry, OperFlagOpenCopy, OperAnswerYes, question);
  Open(entry, OperFlagOpenCopy, OperAnswerYes, question);
  ASSERT_TRUE(testsupport::PumpUntil([] { return runs.size() == 2; }));
  ASSERT_TRUE(AllFinished());
  EXPECT_NE(runs[0].program, runs[1].program);
  for (const RunRecord& run : runs) EXPECT_EQ(EntryBytes(L"notes.txt"), run.bytes) << testsupport::Narrow(run.program);
  SetConfirmToRunPackedFile(true);
}

// A cancelled copy and a download the server cut off open nothing and leave nothing behind.
TEST_F(OpenCopy, ACancelledOrCutCopyOpensNothing) {
  SetConfirmToRunPackedFile(false);
  std::vector<std::wstring> before = TempFiles();
  FolderFile* big = Entry(Kind::Zip, L"big.bin");
  ASSERT_NE(nullptr, big);
  std::wstring question;
  EXPECT_EQ(Result::StatusSuccess, Open(big, OperFlagOpenCopy, OperAnswerYes, question).status);
  ASSERT_EQ(1, OperTaskManager::Instance()->RunningCount_Get());
  // What the progress window's Cancel does.
  OperTaskManager::Instance()->RunningTasks[0]->Cancel();
  ASSERT_TRUE(AllFinished());
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(before, TempFiles());

  SkipCopyError policy;
  OperTaskManager::Instance()->Creator_Set(OperCodeCopy, [&policy]() -> OperTask* {
    auto* task = new OperTaskCopyMove();
    task->QuestionPolicy_Set(&policy);
    return task;
  });
  FolderFile* dies = Entry(Kind::Ftp, L"dies.bin", kDyingSite);
  ASSERT_NE(nullptr, dies);
  EXPECT_EQ(Result::StatusSuccess, Open(dies, OperFlagOpenCopy, OperAnswerYes, question).status);
  ASSERT_TRUE(AllFinished());
  OperTaskCopyMove::Register(*OperTaskManager::Instance());
  EXPECT_EQ(std::vector<std::wstring>{L"Error copying file \"dies.bin\"!"}, policy.asked);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(before, TempFiles());
  SetConfirmToRunPackedFile(true);
}

// Edit of an archive entry starts the editor by its full path on the quoted copy once the copy
// is there; of a local file at once; the command is on for both and for an FTP file.
TEST_F(OpenCopy, EditRunsTheEditorOnTheQuotedFile) {
  SetConfirmToRunPackedFile(false);
  String editor;
  ResolveProgramPath(L"notepad.exe", editor);
  ASSERT_TRUE(IsAbsoluteFilePath(editor)) << testsupport::Narrow(editor.Text());
  FolderBrowser* left = Panel(1);
  auto focus = [&](FolderBase* item) {
    left->Navigate(dynamic_cast<FolderDirectory*>(item->Parent_Get()));
    testsupport::PumpUntilIdle();
    left->List->View_Get()->FocusedFolder_Set(item);
    SetFocus(left->List->View_Get()->Handle_Get());
    testsupport::PumpUntilIdle();
    CmdManager::Instance()->UpdateStates();
    return Cmd(CmdType::Edit)->Enabled_Get();
  };

  FolderFile* entry = Entry(Kind::Zip, L"notes.txt");
  ASSERT_NE(nullptr, entry);
  EXPECT_TRUE(focus(entry));
  CmdList::ExecuteById(CmdType::Edit);
  EXPECT_TRUE(runs.empty()) << "not before the copy";
  ASSERT_TRUE(testsupport::PumpUntil([] { return !runs.empty(); }));
  ASSERT_TRUE(AllFinished());
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ(editor.Text(), runs[0].program);
  EXPECT_EQ(L'"', runs[0].arguments.front());
  EXPECT_EQ(L"\\notes.txt\"", runs[0].arguments.substr(runs[0].arguments.size() - 11));
  EXPECT_EQ(EntryBytes(L"notes.txt"), runs[0].bytes);

  runs.clear();
  Box box(L"opencopy-edit");
  testsupport::WriteFileBytes(box.At(L"my notes.txt"), "local");
  FolderPtr local = Local(box.At(L"my notes.txt"));
  EXPECT_TRUE(focus(local.Folder_Get()));
  CmdList::ExecuteById(CmdType::Edit);
  ASSERT_EQ(1u, runs.size()) << "at once";
  EXPECT_EQ(editor.Text(), runs[0].program);
  EXPECT_EQ(L"\"" + box.At(L"my notes.txt") + L"\"", runs[0].arguments);

  FolderFile* remote = Entry(Kind::Ftp, L"notes.txt");
  ASSERT_NE(nullptr, remote);
  EXPECT_TRUE(focus(remote));
  SetConfirmToRunPackedFile(true);
}

// F3 on an entry of an archive or a site shows its temporary copy in a viewer of the other panel;
// F3 again on that entry, while the copy is being made and after it, shows the same viewer again
// and makes no second copy.
TEST_F(OpenCopy, ViewingAnEntryAgainShowsItsViewerAndMakesNoSecondCopy) {
  ToolsCtrl* right = Side(2);
  ASSERT_NE(nullptr, Panel(2));
  auto focus = [&](FolderBase* item) { FocusInLeft(item); };
  for (Kind kind : {Kind::Zip, Kind::Rar, Kind::Ftp}) {
    SCOPED_TRACE(KindName(kind));
    FolderFile* entry = Entry(kind, L"notes.txt");
    ASSERT_NE(nullptr, entry);
    std::vector<std::wstring> before = TempFiles();
    int tabs = right->Tools_Get().Count_Get();
    focus(entry);
    RunCommand(CmdType::View);
    auto* viewer = dynamic_cast<ViewerTool*>(right->ActiveTool_Get());
    ASSERT_NE(nullptr, viewer);
    // Again at once, while the copy may still be on its way, and once it has been shown.
    for (bool copied : {false, true}) {
      if (copied) {
        ASSERT_TRUE(AllFinished());
        ASSERT_NE(nullptr, viewer->File_Get());
      }
      focus(entry);
      RunCommand(CmdType::View);
      EXPECT_EQ(tabs + 1, right->Tools_Get().Count_Get()) << copied;
      EXPECT_EQ(static_cast<GuiTool*>(viewer), right->ActiveTool_Get()) << copied;
    }
    ASSERT_TRUE(AllFinished());
    ASSERT_NE(nullptr, viewer->File_Get());
    EXPECT_TRUE(viewer->Locked_Get());
    std::wstring shown = GetFolderFdPath(viewer->File_Get()).Text();
    EXPECT_EQ(temp + L"\\", shown.substr(0, temp.size() + 1));
    EXPECT_EQ(EntryBytes(L"notes.txt"), testsupport::ReadFileBytes(shown));
    EXPECT_EQ(before.size() + 1, TempFiles().size()) << "one copy";
    // The tab is titled with the entry's name, whatever number its copy carries.
    EXPECT_EQ(L"notes.txt", TabText(right, viewer)) << "copy " << testsupport::Narrow(shown);
    if (kind == Kind::Ftp) {
      EXPECT_TRUE(testsupport::SaveScreenArea(right->GetScreenBounds(), L"shell-viewer-copy-title.png"));
    }
  }
}

// F3 again on an entry that changed since its copy was made (the archive rewritten on the disk,
// the file rewritten on the site, and the folder read again) copies it anew into the same viewer
// tab, which then shows the new text; F3 once more, with nothing changed, makes no third copy. A
// file the site lists without a time that can be read may have changed whatever its size says:
// F3 on it copies it anew each time.
TEST_F(OpenCopy, ViewingAnEntryThatChangedShowsANewCopyInItsViewer) {
  ToolsCtrl* right = Side(2);
  ASSERT_NE(nullptr, Panel(2));
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\opencopy-fixtures";
  std::string oldText = EntryBytes(L"notes.txt");
  struct Case {
    Kind kind;
    const wchar_t* name;
    std::string newText;
    bool timed;  // the listing tells the entry's time
  } cases[] = {{Kind::Zip, L"notes.txt", "changed notes, a line longer\n" + oldText, true},
               {Kind::Ftp, L"changes.txt", "changed notes, a line longer\n" + oldText, true},
               {Kind::Ftp, L"notime-changes.txt", std::string(oldText.size(), 'n'), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << KindName(c.kind) << " " << testsupport::Narrow(c.name));
    // The entry's folder, as Ctrl+R reads it again, and a way to change the entry.
    std::function<FolderBase*()> folder;
    std::function<void()> change;
    const std::string& newText = c.newText;
    if (c.kind == Kind::Zip) {
      std::wstring archive = fixtures + L"\\viewed-" + std::to_wstring(GetCurrentProcessId()) + L".zip";
      ASSERT_TRUE(CopyFileW((fixtures + L"\\open.zip").c_str(), archive.c_str(), FALSE));
      folder = [this, archive] {
        FolderPtr zip = Local(archive);
        keep.Add(zip.Folder_Get());
        return zip.Folder_Get();
      };
      change = [fixtures, archive] { ASSERT_TRUE(CopyFileW((fixtures + L"\\changed.zip").c_str(), archive.c_str(), FALSE)); };
    } else {
      std::wstring file = fixture->Root() + L"\\open\\" + c.name;
      testsupport::WriteFileBytes(file, oldText);
      folder = [] {
        FolderBase* dir = nullptr;
        for (int attempt = 0; attempt < 3 && !dir; ++attempt)
          dir = Child(Child(RootFolders::ThreadDesktop_Get()->FtpRoot_Get(), kSite), L"open");
        return dir;
      };
      change = [file, newText] { testsupport::WriteFileBytes(file, newText); };
    }
    auto viewEntry = [&] {
      FolderBase* entry = Child(folder(), c.name);
      EXPECT_NE(nullptr, entry);
      if (!entry) return;
      keep.Add(entry);
      FolderFd* fd = entry->Fd_Get();
      EXPECT_EQ(c.timed, fd && !fd->InfoData_Get().LastWriteTime.IsEmpty());
      FocusInLeft(entry);
      RunCommand(CmdType::View);
      EXPECT_TRUE(AllFinished());
    };
    int tabs = right->Tools_Get().Count_Get();
    viewEntry();
    auto* viewer = dynamic_cast<ViewerTool*>(right->ActiveTool_Get());
    ASSERT_NE(nullptr, viewer);
    ASSERT_NE(nullptr, viewer->File_Get());
    std::wstring first = GetFolderFdPath(viewer->File_Get()).Text();
    EXPECT_EQ(oldText, testsupport::ReadFileBytes(first));
    std::vector<std::wstring> before = TempFiles();

    change();
    viewEntry();
    EXPECT_EQ(static_cast<GuiTool*>(viewer), right->ActiveTool_Get());
    EXPECT_EQ(tabs + 1, right->Tools_Get().Count_Get());
    ASSERT_NE(nullptr, viewer->File_Get());
    std::wstring second = GetFolderFdPath(viewer->File_Get()).Text();
    EXPECT_NE(first, second) << "a new copy";
    EXPECT_EQ(newText, testsupport::ReadFileBytes(second));
    EXPECT_TRUE(viewer->Locked_Get());
    EXPECT_EQ(std::wstring(c.name), TabText(right, viewer));

    viewEntry();
    ASSERT_NE(nullptr, viewer->File_Get());
    std::wstring third = GetFolderFdPath(viewer->File_Get()).Text();
    EXPECT_EQ(newText, testsupport::ReadFileBytes(third));
    if (c.timed) {
      EXPECT_EQ(second, third) << "unchanged: the same copy";
      EXPECT_EQ(before.size() + 1, TempFiles().size());
    } else {
      EXPECT_NE(second, third) << "no time to tell: a new copy";
    }
    right->CloseTool(viewer);
    testsupport::PumpUntilIdle();
  }
}

// No temporary folder, or one that cannot be made: the open fails naming it, and the road that
// opened it shows that once; nothing is copied.
TEST_F(OpenCopy, WithoutATemporaryFolderTheOpenFailsOnce) {
  SetConfirmToRunPackedFile(false);
  TempFilesManager* manager = TempFilesManager::Instance();
  String saved = manager->InstanceFolder;
  Box box(L"opencopy-notemp");
  testsupport::WriteFileBytes(box.At(L"plain"), "a file where the folder would be");
  struct Case {
    std::wstring folder;
    std::wstring shown;
  } const cases[] = {
      {L"", L"Object not created: temporary folder"},
      {box.At(L"plain\\instance"), L"Cannot open folder \"" + box.At(L"plain\\instance") + L"\". "},
  };
  FolderBrowser* left = Panel(1);
  for (const Case& c : cases) {
    boxes.clear();
    manager->InstanceFolder = c.folder.c_str();
    FolderFile* entry = Entry(Kind::Zip, L"notes.txt");
    ASSERT_NE(nullptr, entry);
    left->RaiseProcess(entry);
    ASSERT_TRUE(AllFinished());
    ASSERT_EQ(1u, boxes.size()) << testsupport::Narrow(c.folder);
    EXPECT_EQ(c.shown, boxes[0]);
    EXPECT_TRUE(runs.empty());
  }
  manager->InstanceFolder = saved;
  SetConfirmToRunPackedFile(true);
}

// Once for real: the copy of an entry of the tests' registered type reaches the program of that
// type through the shell.
TEST_F(OpenCopy, TheCopyReachesTheProgramOfItsType) {
  SetConfirmToRunPackedFile(false);
  CmdManager::RunFile = runWithSystem;
  Box box(L"opencopy-real");
  std::wstring out = box.At(L"args.txt");
  ArgWriterType type(out);
  FolderFile* entry = Entry(Kind::Zip, L"doc.kvtest");
  ASSERT_NE(nullptr, entry);
  std::wstring question;
  EXPECT_EQ(Result::StatusSuccess, Open(entry, OperFlagOpenCopy, OperAnswerYes, question).status);
  // Read, not only seen: Wine's move keeps the writer's handle on the file for a moment after it
  // stands in place, and a read that shares no deletion fails until that handle is closed.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !testsupport::ReadFileBytes(out).empty(); }))
      << (boxes.empty() ? "" : testsupport::Narrow(boxes[0].c_str()));
  std::string written = testsupport::ReadFileBytes(out);
  EXPECT_EQ(testsupport::Narrow(temp) + "\\doc.kvtest\n", written);
  EXPECT_EQ(EntryBytes(L"doc.kvtest"), testsupport::ReadFileBytes(temp + L"\\doc.kvtest"));
  SetConfirmToRunPackedFile(true);
}

// The types that start code, by their last extension in any case.
TEST(RunnableFileTypes, ProgramsScriptsAndInstallersNotDocuments) {
  struct Case {
    const wchar_t* name;
    bool runnable;
  } const cases[] = {
      {L"setup.EXE", true}, {L"a.bat", true},  {L"a.Cmd", true},    {L"a.js", true},       {L"a.vbs", true},
      {L"a.wsf", true},     {L"a.scr", true},  {L"a.LNK", true},    {L"a.msi", true},      {L"a.reg", true},
      {L"a.hta", true},     {L"a.ps1", true},  {L"a.txt", false},   {L"a.exe.txt", false}, {L"README", false},
      {L"a.", false},       {L"", false},      {L"dir.exe\\a.doc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.runnable, IsRunnableFileName(c.name)) << testsupport::Narrow(c.name);
}
