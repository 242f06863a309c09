// Rename and create folder on an FTP site against the tests' server on 127.0.0.1: the tasks' work
// on the site's items, questions answered by a script, the served folder compared before and
// after from the host's side.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FtpFixture.h"
#include "FtpTestSite.h"
#include "RenameTestSupport.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpFile.h"
#include "operations/OperTaskCreate.h"
#include "operations/OperTaskRename.h"
#include "support/Sandbox.h"

namespace {

using renametest::Listing;
using renametest::Script;

// The served folder without the fixture's own folders.
Listing List(const std::wstring& root) { return renametest::List(root, {L"hostile", L"stall"}); }

// The work of the tasks on items the test hands over, without the lookup of stored paths: the
// site is not in the Desktop's tree here.
template <class Task> class Direct : public Task {
public:
  void RunOn(const std::vector<FolderBase*>& sources, FolderBase* target, const std::vector<std::wstring>& names) {
    for (FolderBase* source : sources) this->Request.Sources.Add(source);
    this->Request.Target.Assign(target);
    for (const std::wstring& name : names) this->Request.NewNames.Add(name.c_str());
    if (!names.empty()) this->Request.Name.Assign(names[0].c_str());
    this->Run();
  }
};

// One task of that kind on those items, its questions answered by script.
template <class Task>
void RunDirect(Script& script, const std::vector<FolderBase*>& sources, FolderBase* target,
               const std::vector<std::wstring>& names) {
  RefPtr<Direct<Task>> task;
  task.Attach(new Direct<Task>());
  task->QuestionPolicy_Set(&script);
  task->RunOn(sources, target, names);
}

FolderBase* Child(FolderDirectory* dir, const wchar_t* name) {
  dir->Refresh(true);
  for (FolderBase* c = dir->Children.First_Get(); c; c = c->Next_Get())
    if (c->Exists_Get() && c->Name_Get().Equals(name)) return c;
  return nullptr;
}

// A site folder on the fixture's main server, logged in as the user with full rights.
RefPtr<FolderFtpSite> MainSite(const FtpFixture& fixture) { return MakeFixtureSite(L"Main", fixture.MainPort); }

TEST(OperTaskRenameFtp, RenamesAndCreatesOnTheServer) {
  std::wstring control = testsupport::FreshDir(L"oper-rename-ftp");
  std::wstring root = control + L"\\root";
  CreateDirectoryW(root.c_str(), nullptr);
  CreateDirectoryW((root + L"\\d1").c_str(), nullptr);
  CreateDirectoryW((root + L"\\d2").c_str(), nullptr);
  testsupport::WriteFileBytes(root + L"\\a.txt", "A");
  testsupport::WriteFileBytes(root + L"\\b.txt", "B");
  FtpFixture fixture;
  ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
  RefPtr<FolderFtpSite> site = MainSite(fixture);

  const wchar_t kOverwrite[] = L"already contains a file named";
  const wchar_t kCannotRename[] = L"Cannot rename";
  const wchar_t kCannotCreate[] = L"Cannot create directory";
  struct Step {
    const char* name;
    bool create;
    const wchar_t* source;
    std::wstring newName;
    uint32_t overwriteAnswer;
    std::vector<std::wstring> asked;
    Listing after;
  } steps[] = {
      {"a file", false, L"a.txt", L"c.txt", 0, {}, {{L"c.txt", "A"}, {L"b.txt", "B"}, {L"d1", "<dir>"}, {L"d2", "<dir>"}}},
      {"onto a file, Skip", false, L"c.txt", L"b.txt", OperAnswerSkip, {kOverwrite},
       {{L"c.txt", "A"}, {L"b.txt", "B"}, {L"d1", "<dir>"}, {L"d2", "<dir>"}}},
      {"onto a file, Overwrite", false, L"c.txt", L"b.txt", OperAnswerOverwrite, {kOverwrite},
       {{L"b.txt", "A"}, {L"d1", "<dir>"}, {L"d2", "<dir>"}}},
      {"a folder", false, L"d1", L"d3", 0, {}, {{L"b.txt", "A"}, {L"d3", "<dir>"}, {L"d2", "<dir>"}}},
      {"a name that is no single entry", false, L"b.txt", L"x/y.txt", 0, {kCannotRename},
       {{L"b.txt", "A"}, {L"d3", "<dir>"}, {L"d2", "<dir>"}}},
      {"a new folder", true, nullptr, L"new", 0, {},
       {{L"b.txt", "A"}, {L"d3", "<dir>"}, {L"d2", "<dir>"}, {L"new", "<dir>"}}},
      {"an existing folder", true, nullptr, L"d2", 0, {},
       {{L"b.txt", "A"}, {L"d3", "<dir>"}, {L"d2", "<dir>"}, {L"new", "<dir>"}}},
      {"a folder name that is a path", true, nullptr, L"a\\b", 0, {kCannotCreate},
       {{L"b.txt", "A"}, {L"d3", "<dir>"}, {L"d2", "<dir>"}, {L"new", "<dir>"}}},
  };
  for (const Step& step : steps) {
    Script script;
    script.answers = {{kOverwrite, step.overwriteAnswer}, {kCannotRename, OperAnswerOK}, {kCannotCreate, OperAnswerOK}};
    if (step.create) {
      RunDirect<OperTaskCreate>(script, {}, site.Get(), {step.newName});
    } else {
      FolderBase* source = Child(site.Get(), step.source);
      ASSERT_NE(source, nullptr) << step.name;
      RunDirect<OperTaskRename>(script, {source}, nullptr, {step.newName});
    }
    EXPECT_EQ(List(root), step.after) << step.name;
    ASSERT_EQ(script.asked.size(), step.asked.size()) << step.name << "\n" << testing::PrintToString(script.Asked());
    for (size_t i = 0; i < step.asked.size(); ++i)
      EXPECT_NE(script.asked[i].find(step.asked[i]), std::wstring::npos) << step.name;
  }
}

// The server tells letter case apart: "Report.txt" and "report.txt" are two files. Renaming one to
// the other's name is a rename onto an existing file, asked as such; only the item's own name in
// another case is no clash.
TEST(OperTaskRenameFtp, ANameInOtherLetterCaseIsAnotherFile) {
  std::wstring control = testsupport::FreshDir(L"oper-rename-ftp-case");
  std::wstring root = control + L"\\root";
  CreateDirectoryW(root.c_str(), nullptr);
  FtpFixture fixture;
  ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
  RefPtr<FolderFtpSite> site = MainSite(fixture);
  const wchar_t kOverwrite[] = L"already contains a file named";
  struct Step {
    const char* name;
    const wchar_t* source;
    const wchar_t* newName;
    uint32_t overwriteAnswer;
    size_t asked;
    Listing after;
  } steps[] = {
      {"its own name in capitals", L"solo.txt", L"SOLO.txt", 0, 0,
       {{L"Report.txt", "upper"}, {L"report.txt", "lower"}, {L"SOLO.txt", "solo"}}},
      {"onto the other case, Skip", L"Report.txt", L"report.txt", OperAnswerSkip, 1,
       {{L"Report.txt", "upper"}, {L"report.txt", "lower"}, {L"SOLO.txt", "solo"}}},
      {"onto the other case, Overwrite", L"Report.txt", L"report.txt", OperAnswerOverwrite, 1,
       {{L"report.txt", "upper"}, {L"SOLO.txt", "solo"}}},
  };
  testsupport::WriteFileBytes(root + L"\\Report.txt", "upper");
  testsupport::WriteFileBytes(root + L"\\solo.txt", "solo");
  // Windows names ignore letter case, so the second file is stored through the server, whose
  // Linux disk keeps it beside the first.
  site->Refresh(true);
  RefPtr<FtpFile> lower;
  lower.Attach(new FtpFile());
  Result r;
  // A listing spends its login: the file goes over a new one.
  site->Connection_Ptr()->Connect(r, nullptr);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  lower->Open(r, site->Connection_Ptr(), String(L"report.txt"), GENERIC_WRITE);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  lower->Write(r, "lower", 5);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  lower->Close(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  ASSERT_EQ(List(root), (Listing{{L"Report.txt", "upper"}, {L"report.txt", "lower"}, {L"solo.txt", "solo"}}));

  for (const Step& step : steps) {
    Script script;
    script.answers = {{kOverwrite, step.overwriteAnswer}};
    FolderBase* source = Child(site.Get(), step.source);
    ASSERT_NE(source, nullptr) << step.name;
    RunDirect<OperTaskRename>(script, {source}, nullptr, {step.newName});
    EXPECT_EQ(List(root), step.after) << step.name;
    ASSERT_EQ(script.asked.size(), step.asked) << step.name << "\n" << testing::PrintToString(script.Asked());
    if (step.asked) {
      EXPECT_NE(script.asked[0].find(L"named \"report.txt\""), std::wstring::npos) << step.name;
    }
  }
}

}  // namespace
