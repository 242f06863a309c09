// The target as the operation dialogs show it and write a typed one back: the file-system path
// where there is one, the captions path elsewhere; a typed folder that resolves, one left as
// shown, one that names nothing, and for one file a name or a whole folder.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cwctype>

#include "OperDialogTestSupport.h"
#include "folders/FolderMyComp.h"
#include "folders/FolderPath.h"
#include "operations/OperTargetText.h"
#include "operations/OperTaskParams.h"

namespace {

using namespace opdlgtest;

// Each row hands FolderPathText one folder and compares the whole text, trailing backslash
// included. The rows cover folders with a file-system path, two without one, and no folder at all.
TEST(FolderPathTextTest, FileSystemPathWhereThereIsOneElseCaptions) {
  std::wstring root = MakeTree(L"opdlg-pathtext");
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  ASSERT_NE(desktop, nullptr);
  FolderMyComp* myComp = desktop->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  wchar_t desktopDir[MAX_PATH] = {};
  // The expected text for the desktop comes from the system, since this directory differs between
  // users and machines.
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktopDir), S_OK);
  RefPtr<FolderFtpSite> site = NewFtpSite(L"Main");
  FolderFtpDir* pub = AddFtpChild<FolderFtpDir>(site.Get(), L"pub", true);
  FolderPtr out = Local(root + L"\\Out");
  // This has to stop the test: a null folder here would turn the "folder" row into a second "none"
  // row.
  ASSERT_TRUE(out.Folder_Get());

  struct Case {
    const char* name;
    // May be null, in which case the expected text is empty and has no backslash.
    FolderBase* folder;
    std::wstring expected;
  } cases[] = {
      {"desktop", desktop, std::wstring(desktopDir) + L"\\"},
      {"drive", myComp->DriveByLetter(L'S'), L"S:\\"},
      {"folder", out.Folder_Get(), root + L"\\Out\\"},
      {"ftp folder", pub, L"Main\\pub\\"},
      {"shell folder", myComp, W(FolderBase::DisplayPath_Get(myComp)) + L"\\"},
      {"none", nullptr, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(W(FolderPathText(c.folder)), c.expected) << c.name;
  // The "shell folder" row takes its expected text from DisplayPath_Get itself, so it can't tell
  // captions from a path. A colon would point to a drive path or a "::{...}" shell name.
  EXPECT_EQ(W(FolderBase::DisplayPath_Get(myComp)).find(L':'), std::wstring::npos);
  testsupport::RemoveTree(root);
}

// Every row starts from a known target and the name "old", applies one typed text, then checks the
// result, the target folder, its path and the name together.
TEST(SetTargetFromTextTest, TypedFoldersNamesAndWhatNamesNothing) {
  std::wstring root = MakeTree(L"opdlg-settarget");
  FolderPtr src = Local(root + L"\\Src");
  FolderPtr out = Local(root + L"\\Out");
  // Checked before the table is built, because a null target there means that the start target
  // stays.
  ASSERT_TRUE(src.Folder_Get() && out.Folder_Get());
  FolderPtr drive(RootFolders::ThreadDesktop_Get()->MyComp_Get()->DriveByLetter(L'S'));
  RefPtr<FolderFtpSite> site = NewFtpSite(L"Main");
  FolderFtpDir* pub = AddFtpChild<FolderFtpDir>(site.Get(), L"pub", true);
  // The root in small letters, joined below with "OUT", gives a path that differs from the real
  // one in letter case alone and must still find the same folder.
  std::wstring lower = root;
  for (wchar_t& ch : lower) ch = static_cast<wchar_t>(towlower(ch));

  enum Start { FromSrc, FromFtp };
  struct Case {
    const char* name;
    Start start;
    // True when one file is the source, so the last part of the text may be a new name. When
    // false, the whole text has to name a folder.
    bool withName;
    std::wstring text;
    TargetTextResult result;
    FolderBase* target;  // null: the start target, unchanged
    // "old" means the name was left alone, and an empty text that it was cleared because the typed
    // text named a whole folder.
    const wchar_t* nameAfter;
  } cases[] = {
      {"one file, new name", FromSrc, true, root + L"\\Out\\summary.txt", TargetTextResult::Set, out.Folder_Get(), L"summary.txt"},
      {"one file, existing file", FromSrc, true, root + L"\\Out\\exists.txt", TargetTextResult::Set, out.Folder_Get(), L"exists.txt"},
      {"one file, a folder", FromSrc, true, root + L"\\Out", TargetTextResult::Set, out.Folder_Get(), L""},
      {"one file, a folder and backslash", FromSrc, true, root + L"\\Out\\", TargetTextResult::Set, out.Folder_Get(), L""},
      {"one file, a drive root", FromSrc, true, L"S:\\", TargetTextResult::Set, drive.Folder_Get(), L""},
      {"one file, a name alone", FromSrc, true, L"summary.txt", TargetTextResult::Set, nullptr, L"summary.txt"},
      {"one file, missing folder", FromSrc, true, root + L"\\Missing\\x.txt", TargetTextResult::NoDestination, nullptr, L"old"},
      {"one file, missing folder and backslash", FromSrc, true, root + L"\\Missing\\", TargetTextResult::NoDestination, nullptr, L"old"},
      {"one file, a file and backslash", FromSrc, true, root + L"\\Out\\exists.txt\\", TargetTextResult::NoDestination, nullptr, L"old"},
      {"one file, empty text", FromSrc, true, L"", TargetTextResult::NoDestination, nullptr, L"old"},
      {"several, folder", FromSrc, false, root + L"\\Out", TargetTextResult::Set, out.Folder_Get(), L"old"},
      {"several, folder and backslash", FromSrc, false, root + L"\\Out\\", TargetTextResult::Set, out.Folder_Get(), L"old"},
      {"several, other letter case", FromSrc, false, lower + L"\\OUT\\", TargetTextResult::Set, out.Folder_Get(), L"old"},
      {"several, missing folder", FromSrc, false, root + L"\\Missing\\", TargetTextResult::NoDestination, nullptr, L"old"},
      {"several, missing below a missing one", FromSrc, false, root + L"\\Missing\\deeper", TargetTextResult::NoDestination, nullptr, L"old"},
      {"several, a wildcard", FromSrc, false, root + L"\\O*", TargetTextResult::NoDestination, nullptr, L"old"},
      {"several, a drive", FromSrc, false, L"S:", TargetTextResult::Set, drive.Folder_Get(), L"old"},
      {"ftp left as shown", FromFtp, false, L"Main\\pub\\", TargetTextResult::Set, nullptr, L"old"},
      {"ftp left as shown, new name", FromFtp, true, L"Main\\pub\\new.txt", TargetTextResult::Set, nullptr, L"new.txt"},
      {"ftp folder alone, one file", FromFtp, true, L"Main\\pub\\", TargetTextResult::Set, nullptr, L""},
      {"ftp new folder, one file", FromFtp, true, L"Main\\pub\\new\\", TargetTextResult::NoDestination, nullptr, L"old"},
      {"ftp edited", FromFtp, false, L"Main\\other\\", TargetTextResult::NoDestination, nullptr, L"old"},
      {"ftp to a local folder", FromFtp, false, root + L"\\Out\\", TargetTextResult::Set, out.Folder_Get(), L"old"},
  };
  for (const Case& c : cases) {
    // Fresh parameters for each row, so that nothing set by one row reaches the next.
    OperTaskParams params;
    FolderBase* start = c.start == FromSrc ? src.Folder_Get() : static_cast<FolderBase*>(pub);
    params.Target.Assign(start);
    // Target and TargetPath start out as a matching pair, which the checks below expect to hold
    // after the call as well.
    start->Path_Get(params.TargetPath);
    params.Name = L"old";
    // For example, root\Out\summary.txt with a name gives Set, the folder Out and "summary.txt".
    // With root\Missing\x.txt the result is NoDestination, and both the start folder and "old"
    // remain.
    EXPECT_EQ(SetTargetFromText(params, c.text.c_str(), c.withName), c.result) << c.name;
    FolderBase* expected = c.target ? c.target : start;
    // Compares pointers, so the typed text must lead to the very same folder object and not just
    // to one with an equal path.
    EXPECT_EQ(params.Target.Folder_Get(), expected) << c.name;
    // Checked after refusals too: a rejected text must not leave a changed path beside an
    // unchanged folder.
    EXPECT_TRUE(params.TargetPath.Equals(expected->Path_Get())) << c.name;
    EXPECT_EQ(W(params.Name), c.nameAfter) << c.name;
  }
  testsupport::RemoveTree(root);
}

}  // namespace
