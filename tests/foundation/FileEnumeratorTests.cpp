// Listing folders in the sandbox: the enumerator, the file list of a folder, entry records and the
// creation of folder chains.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Directory.h"
#include "foundation/FileEnumerator.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

// A fresh folder in the sandbox, removed again when the test ends.
struct TempDir {
  // Declare this before any enumerator in a test. Locals are destroyed in reverse order, so the
  // enumerator is gone before the folder is removed, and an open search could hold up the removal.
  explicit TempDir(const wchar_t* name) : path(testsupport::FreshDir(name)) {}
  ~TempDir() { testsupport::RemoveTree(path); }
  std::wstring path;
};

using testsupport::W;

std::vector<std::wstring> ListAll(IFileEnumerator& e) {
  std::vector<std::wstring> names;
  Result r;
  FileDirInfo info;
  // Next reports the end of the list with the same status as a failure, so the loop stops on any
  // nonzero status and the check after it expects the error. The names are sorted because the file
  // system promises no order.
  for (e.Next(r, &info); r.status == 0; e.Next(r, &info)) names.push_back(W(info.Name));
  EXPECT_EQ(r.status, Result::StatusError);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileEnumerator, ListsEntriesWithoutDots) {
  TempDir temp(L"enum-basic");
  const std::wstring& dir = temp.path;
  testsupport::WriteFileBytes(dir + L"\\a.log", "12345");
  testsupport::WriteFileBytes(dir + L"\\b.txt", "");
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\c.log").c_str(), nullptr));

  FileEnumerator e;
  Result r;
  e.Open(r, (dir + L"\\").c_str(), nullptr);
  ASSERT_EQ(r.status, 0);
  // The trailing backslash is dropped from the folder, and a null pattern becomes "*".
  EXPECT_EQ(W(e.Folder), dir);
  EXPECT_EQ(W(e.Pattern), dir + L"\\*");
  EXPECT_EQ(ListAll(e), (std::vector<std::wstring>{L"a.log", L"b.txt", L"c.log"}));
  // Past the end it stays at the end.
  e.Next(r, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);

  // Reset starts again; a null entry skips.
  e.Reset(r);
  ASSERT_EQ(r.status, 0);
  int count = 0;
  for (e.Next(r, nullptr); r.status == 0; e.Next(r, nullptr)) ++count;
  EXPECT_EQ(count, 3);

  // An enumerator can be opened again without being closed; the new folder and pattern replace the
  // old ones. The pattern picks folders as well as files, so c.log is listed.
  e.Open(r, dir.c_str(), L"*.log");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(W(e.Pattern), dir + L"\\*.log");
  EXPECT_EQ(ListAll(e), (std::vector<std::wstring>{L"a.log", L"c.log"}));

  // The records carry what the system knows of each entry.
  e.Open(r, dir.c_str(), L"a.log");
  FileDirInfo info;
  e.Next(r, &info);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(info.Size.Value, 5u);
  EXPECT_FALSE(info.IsDirectory());
  // The year 2000 is a rough floor that catches a time left at zero or counted from the wrong
  // starting year.
  EXPECT_GT(info.LastWriteTime.Ticks, DateTime::Make(2000, 1, 1, 0, 0, 0).Ticks);
  FileDirInfo same;
  // A record read by path must agree with the one from the listing down to the tick, so the two
  // can be compared directly.
  ASSERT_TRUE(same.FromPath((dir + L"\\a.log").c_str()));
  EXPECT_EQ(W(same.Name), L"a.log");
  EXPECT_EQ(same.Size.Value, 5u);
  EXPECT_EQ(same.LastWriteTime.Ticks, info.LastWriteTime.Ticks);
  EXPECT_EQ(same.Attributes, info.Attributes);
  FileDirInfo copy;
  copy.CopyFrom(same);
  EXPECT_EQ(W(copy.Name), L"a.log");
  EXPECT_EQ(copy.Size.Value, 5u);
  EXPECT_FALSE(copy.FromPath((dir + L"\\missing").c_str()));
  EXPECT_EQ(W(copy.Name), L"a.log");  // unchanged
  ASSERT_TRUE(copy.FromPath((dir + L"\\c.log").c_str()));
  EXPECT_TRUE(copy.IsDirectory());
}

TEST(FileEnumerator, EmptyMissingAndBadFolders) {
  TempDir temp(L"enum-empty");
  const std::wstring& dir = temp.path;
  FileEnumerator e;
  Result r;
  // Opening an empty folder succeeds, and only the first Next reports that there is nothing. The
  // status of Open therefore does not tell whether entries exist.
  e.Open(r, dir.c_str(), L"*");
  ASSERT_EQ(r.status, 0);
  e.Next(r, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);

  e.Open(r, (dir + L"\\missing").c_str(), nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  ASSERT_EQ(r.reasons.Count_Get(), 1);
  EXPECT_FALSE(r.reasons[0]->text.IsEmpty());
  // The failed Open also ends the earlier listing, so Next cannot go on with the previous folder.
  EXPECT_FALSE(e.Opened);
  e.Next(r, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);

  e.Open(r, L"", nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  // The same Result has already held the reason for the missing folder. A count of 1 shows that
  // reasons do not pile up from call to call.
  ASSERT_EQ(r.reasons.Count_Get(), 1);
  // An empty folder name fails with a reason that has no text, so code that shows reasons must
  // cope with an empty one.
  EXPECT_TRUE(r.reasons[0]->text.IsEmpty());
  e.Open(r, nullptr, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);

  FileEnumerator never;
  never.Next(r, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
}

TEST(Directory, GetFilesListsOnlyFiles) {
  TempDir temp(L"dir-files");
  const std::wstring& dir = temp.path;
  testsupport::WriteFileBytes(dir + L"\\one.log", "1");
  testsupport::WriteFileBytes(dir + L"\\two.log", "22");
  testsupport::WriteFileBytes(dir + L"\\three.txt", "333");
  // This folder matches "*.log" and would be listed by the enumerator, but GetFiles must leave it
  // out.
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\folder.log").c_str(), nullptr));

  Directory d(dir.c_str());
  HeapedBoxList<FileDirInfo> files;
  Result r;
  d.GetFiles(r, L"*.log", files);
  ASSERT_EQ(r.status, 0);
  std::vector<std::wstring> names;
  for (int i = 0; i < files.Count_Get(); ++i) names.push_back(W(files[i].Name));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"one.log", L"two.log"}));

  d.GetFiles(nullptr, files);
  // The list is refilled, not extended: adding to the two earlier files would give 5.
  EXPECT_EQ(files.Count_Get(), 3);

  Directory missing((dir + L"\\nope").c_str());
  missing.GetFiles(r, L"*", files);
  EXPECT_EQ(r.status, Result::StatusError);
  // A failed call empties the list, so the three earlier files cannot pass for the content of the
  // missing folder.
  EXPECT_EQ(files.Count_Get(), 0);
}

TEST(ForceDirectories, CreatesMissingChain) {
  TempDir temp(L"force-dirs");
  const std::wstring& dir = temp.path;
  Result r;
  // Three levels are missing at once, and the trailing backslash must not count as a further,
  // empty name.
  ForceDirectories((dir + L"\\a\\b\\c\\").c_str(), r);
  ASSERT_EQ(r.status, 0);
  DWORD a = GetFileAttributesW((dir + L"\\a\\b\\c").c_str());
  ASSERT_NE(a, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(a & FILE_ATTRIBUTE_DIRECTORY);

  ForceDirectories((dir + L"\\a\\b").c_str(), r);  // exists already
  EXPECT_EQ(r.status, 0);

  testsupport::WriteFileBytes(dir + L"\\file", "x");
  // An existing name is accepted only if it is a folder; a file in its place is an error, both as
  // the last part and, below, in the middle of the chain.
  ForceDirectories((dir + L"\\file").c_str(), r);
  EXPECT_EQ(r.status, Result::StatusError);
  ForceDirectories((dir + L"\\file\\sub").c_str(), r);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(GetFileAttributesW((dir + L"\\file\\sub").c_str()), INVALID_FILE_ATTRIBUTES);

  // A relative path is refused, so the result never depends on the current directory.
  ForceDirectories(L"relative\\path", r);
  EXPECT_EQ(r.status, Result::StatusError);
  ForceDirectories(L"", r);
  EXPECT_EQ(r.status, Result::StatusError);
}

}  // namespace
