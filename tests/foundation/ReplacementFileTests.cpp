// A new content put in a file's place through a temporary file beside it: every outcome of the
// replace, including the half-done ones that leave the temporary file as the only copy.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "foundation/ReplacementFile.h"
#include "support/ReplaceSeam.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::ReplaceSeam;
using testsupport::WriteFileBytes;

const char* const Missing = "<missing>";

std::string Content(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? Missing : ReadFileBytes(path);
}

}  // namespace

TEST(ReplacementFile, EveryReplaceOutcomeKeepsAtLeastOneCopy) {
  struct Case {
    const char* label;
    bool targetExists;
    DWORD code;        // what the replace answers
    int failingMoves;  // -1: every move fails
    bool ok;
    const char* target;  // the target's content afterwards
    bool tempKept;       // the temporary file holds the new content afterwards
    int pauses;
  } cases[] = {
      {"replaced", true, 0, 0, true, "new", false, 0},
      {"no target yet: moved", false, 0, 0, true, "new", false, 0},
      {"1175: old file intact, temporary file goes", true, ERROR_UNABLE_TO_REMOVE_REPLACED, 0, false, "old", false, 0},
      {"1176: moved at the first retry", true, ERROR_UNABLE_TO_MOVE_REPLACEMENT, 0, true, "new", false, 1},
      {"1176: moved at the third retry", true, ERROR_UNABLE_TO_MOVE_REPLACEMENT, 2, true, "new", false, 3},
      {"1176: never moved, the only copy is kept", true, ERROR_UNABLE_TO_MOVE_REPLACEMENT, -1, false, Missing, true,
       ReplacementFile::MoveRetries},
      {"1177: moved at the first retry", true, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, 0, true, "new", false, 1},
      {"1177: never moved, the only copy is kept", true, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, -1, false, Missing, true,
       ReplacementFile::MoveRetries},
  };
  for (const Case& c : cases) {
    std::wstring dir = testsupport::FreshDir(L"replacement");
    std::wstring target = dir + L"\\data.bin", temp = target + L"#";
    if (c.targetExists) WriteFileBytes(target, "old");
    ReplaceSeam seam(c.code, c.failingMoves);
    Result r;
    {
      ReplacementFile replacement(target.c_str());
      replacement.Create(r, String(temp.c_str()), CREATE_NEW);
      ASSERT_EQ(r.status, Result::StatusSuccess) << c.label;
      replacement.File_Get()->Write(r, "new", 3);
      ASSERT_EQ(r.status, Result::StatusSuccess) << c.label;
      replacement.Commit(r);
      EXPECT_EQ(replacement.KeepsTemp_Get(), c.tempKept) << c.label;
    }
    EXPECT_EQ(r.status == Result::StatusSuccess, c.ok) << c.label << ": " << testsupport::ReasonsText(r);
    EXPECT_EQ(Content(target), c.target) << c.label;
    EXPECT_EQ(Content(temp), c.tempKept ? "new" : Missing) << c.label;
    EXPECT_EQ(ReplaceSeam::Pauses(), c.pauses) << c.label;
    EXPECT_EQ(ReplaceSeam::Replaces(), c.targetExists ? 1 : 0) << c.label;
    // The error of a kept copy tells the user where the data is.
    if (c.tempKept) {
      EXPECT_NE(testsupport::Reason(r).find(temp), std::wstring::npos) << c.label;
    }
    // Outcome 1177 leaves the old file under another name; nothing here deletes it.
    if (c.code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      EXPECT_EQ(Content(target + L"~old"), "old") << c.label;
    }
    testsupport::RemoveTree(dir);
  }
}

TEST(ReplacementFile, ADiscardedOrUnplacedFileLeavesTheTargetAsItWas) {
  std::wstring dir = testsupport::FreshDir(L"replacement-discard");
  std::wstring target = dir + L"\\data.bin", temp = target + L"#";
  WriteFileBytes(target, "old");
  Result r;
  {
    ReplacementFile replacement(target.c_str());
    replacement.Create(r, String(temp.c_str()), CREATE_NEW);
    ASSERT_EQ(r.status, Result::StatusSuccess);
    replacement.File_Get()->Write(r, "half", 4);
  }
  EXPECT_EQ(Content(temp), Missing) << "a replacement never committed deletes its file";
  EXPECT_EQ(Content(target), "old");

  // A folder in the target's place: the move fails and the temporary file goes.
  DeleteFileW(target.c_str());
  ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
  ReplacementFile replacement(target.c_str());
  replacement.Create(r, String(temp.c_str()), CREATE_NEW);
  replacement.Commit(r);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(replacement.KeepsTemp_Get());
  EXPECT_EQ(Content(temp), Missing);
  EXPECT_NE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  testsupport::RemoveTree(dir);
}
