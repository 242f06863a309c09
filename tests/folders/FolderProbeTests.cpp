// folderprobe as a child process: listing and copying real files.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProbeRun.h"
#include "support/Sandbox.h"

namespace {

// A failed attribute query counts as absent, and a folder counts as present just as a file does.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A fresh folder for each test, removed however the test ends.
class FolderProbe : public ::testing::Test {
protected:
  void SetUp() override { dir = testsupport::FreshDir(L"folders-probe"); }
  void TearDown() override { testsupport::RemoveTree(dir); }
  std::wstring dir;
};

}  // namespace

TEST_F(FolderProbe, ListsAFolder) {
  testsupport::WriteFileBytes(dir + L"\\abc.txt", "abc");
  testsupport::WriteFileBytes(dir + L"\\\u00fcber.txt", "12345");
  testsupport::WriteFileBytes(dir + L"\\pack.zip", "PK");
  CreateDirectoryW((dir + L"\\sub").c_str(), nullptr);
  FILETIME ft;
  // The third field is the day of the week, which SystemTimeToFileTime ignores, so 14 is the day
  // and the probe has to print 2021-03-14T15:09:26.
  SYSTEMTIME st = {2021, 3, 0, 14, 15, 9, 26, 0};
  SystemTimeToFileTime(&st, &ft);
  HANDLE h = CreateFileW((dir + L"\\abc.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);

  ProbeRun run = RunProbe({L"list", dir});
  ASSERT_EQ(run.exitCode, 0u) << run.err;
  auto lines = ProbeLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  std::map<std::string, std::vector<std::string>> byName;
  for (auto& fields : lines) {
    // The count is asserted before any field is indexed. Keying the rows by name, field 1, keeps
    // the later checks free of the listing's order.
    ASSERT_EQ(fields.size(), 5u) << run.out;
    EXPECT_TRUE(std::regex_match(fields[4], std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"))) << fields[4];
    byName[fields[1]] = fields;
  }
  EXPECT_EQ(byName["abc.txt"][0], "0xb");
  EXPECT_EQ(byName["abc.txt"][2], "3");
  EXPECT_EQ(byName["abc.txt"][4], "2021-03-14T15:09:26");
  // The literal is split because a hex escape takes every hex digit that follows: joined, the b
  // and e of "ber" would become part of \xbc.
  EXPECT_EQ(byName["\xc3\xbc" "ber.txt"][2], "5") << "names are written in UTF-8";
  EXPECT_EQ(byName["pack.zip"][0], "0x380f");
  EXPECT_EQ(byName["sub"][0], "0xd");
  EXPECT_EQ(std::stoul(byName["sub"][3], nullptr, 16) & FILE_ATTRIBUTE_DIRECTORY, static_cast<unsigned long>(FILE_ATTRIBUTE_DIRECTORY));

  ProbeRun missing = RunProbe({L"list", dir + L"\\nope"});
  EXPECT_NE(missing.exitCode, 0u);
  EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
  ProbeRun bad = RunProbe({L"list", L"relative\\path"});
  EXPECT_NE(bad.exitCode, 0u);
  EXPECT_FALSE(bad.err.empty());
}

TEST_F(FolderProbe, CopiesAFileAndLeavesNothingOnFailure) {
  std::string data;
  // Only the low byte of i * 7 is kept. As 7 is odd, each run of 256 bytes holds all 256 values,
  // so a copy that stopped at a zero byte or translated line ends would differ.
  for (int i = 0; i < 200000; ++i) data.push_back(static_cast<char>(i * 7));
  CreateDirectoryW((dir + L"\\in").c_str(), nullptr);
  testsupport::WriteFileBytes(dir + L"\\in\\Data.bin", data);

  // The source is spelled in another letter case than on disk and still has to be found.
  ProbeRun run = RunProbe({L"copy", dir + L"\\IN\\data.bin", dir + L"\\out.bin"});
  ASSERT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(testsupport::ReadFileBytes(dir + L"\\out.bin"), data);

  ProbeRun withPassword = RunProbe({L"copy", dir + L"\\in\\Data.bin", dir + L"\\out2.bin", L"--password", L"pw"});
  EXPECT_EQ(withPassword.exitCode, 0u) << withPassword.err;

  struct Case {
    const char* what;
    std::vector<std::wstring> args;
  } failures[] = {
      {"missing file", {L"copy", dir + L"\\in\\nope.bin", dir + L"\\fail1.bin"}},
      {"a folder", {L"copy", dir + L"\\in", dir + L"\\fail2.bin"}},
      {"through a file", {L"copy", dir + L"\\in\\Data.bin\\x", dir + L"\\fail3.bin"}},
      {"unwritable target", {L"copy", dir + L"\\in\\Data.bin", dir + L"\\no-such-dir\\fail4.bin"}},
  };
  for (const Case& c : failures) {
    ProbeRun failed = RunProbe(c.args);
    EXPECT_NE(failed.exitCode, 0u) << c.what;
    EXPECT_FALSE(failed.err.empty()) << c.what;
    // In each row args[2] is the target, so this finds a file that a failed copy left under its
    // final name; the search below looks for .part names.
    EXPECT_FALSE(Exists(c.args[2])) << c.what;
  }
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW((dir + L"\\*.part*").c_str(), &fd);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "no partial copy is left behind";
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  // A copy without a target must give exactly 2, where the failures above need only a code other
  // than 0.
  EXPECT_EQ(RunProbe({L"copy", dir}).exitCode, 2u);
}
