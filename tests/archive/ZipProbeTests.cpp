// ZIP archives against the real tools, through folderprobe: archives made by Python's zipfile and
// Info-ZIP's zip read back byte for byte under their names, archives written here pass Python's
// zipfile and unzip (checked by the fixture script), and everything the format or this system
// does not support ends in a clear error.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "support/ProbeRun.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\zip-fixtures"; }

using testsupport::Utf8;

std::set<std::string> Names(const ProbeRun& run) {
  std::set<std::string> names;
  for (const auto& fields : ProbeLines(run.out))
    if (fields.size() == 5) names.insert(fields[1]);
  return names;
}

}  // namespace

TEST(ZipPeers, ArchivesWrittenHerePassTheRealTools) {
  std::istringstream in(testsupport::ReadFileBytes(Fixtures() + L"\\peers.txt"));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  std::vector<std::string> expected = {"pack ok", "python-test ok", "unzip-test ok", "python-extract ok"};
  EXPECT_EQ(lines, expected) << "the fixture script packs S:\\zip-fixtures\\src with folderprobe and checks it";
}

TEST(ZipPeers, ArchivesOfTheRealToolsReadBackByteIdentical) {
  // Debian's zip stores non-ASCII names as raw UTF-8 without saying so: they read as OEM text.
  const std::wstring utf8Umlaut = L"\u00fcber.txt", oemUmlaut = L"\u251c\u255dber.txt";
  struct Case {
    const wchar_t* archive;
    const wchar_t* password;
    std::wstring umlaut;
  } cases[] = {
      {L"py-stored.zip", nullptr, utf8Umlaut},    {L"py-deflated.zip", nullptr, utf8Umlaut},
      {L"zip-deflated.zip", nullptr, oemUmlaut},  {L"zip-stored.zip", nullptr, oemUmlaut},
      {L"zip-stream.zip", nullptr, oemUmlaut},    {L"zip-encrypted.zip", L"secret", oemUmlaut},
      {L"zip-stream-encrypted.zip", L"secret", oemUmlaut}, {L"ours.zip", nullptr, utf8Umlaut},
  };
  const wchar_t* files[] = {L"hello.txt", L"empty.txt", L"noise.bin", L"dir\\text.txt", L"dir\\sub\\nested.txt"};
  // All listings at once, then all copies at once: each is a process of its own.
  std::vector<std::vector<std::wstring>> lists, copies;
  std::vector<std::wstring> sources;
  for (const Case& c : cases) {
    std::wstring archive = Fixtures() + L"\\" + c.archive;
    lists.push_back({L"list", archive});
    std::vector<std::wstring> all(std::begin(files), std::end(files));
    all.push_back(c.umlaut);
    for (size_t i = 0; i < all.size(); ++i) {
      std::wstring out = Fixtures() + L"\\copy" + std::to_wstring(copies.size()) + L".out";
      DeleteFileW(out.c_str());
      copies.push_back({L"copy", archive + L"\\" + all[i], out});
      if (c.password) copies.back().insert(copies.back().end(), {L"--password", c.password});
      sources.push_back(Fixtures() + L"\\src\\" + (i + 1 == all.size() ? utf8Umlaut : all[i]));
    }
  }
  std::vector<ProbeRun> listed = RunProbes(lists);
  for (size_t k = 0; k < listed.size(); ++k) {
    SCOPED_TRACE(Utf8(cases[k].archive));
    ASSERT_EQ(listed[k].exitCode, 0u) << listed[k].err;
    std::set<std::string> names = Names(listed[k]);
    for (const char* name : {"hello.txt", "empty.txt", "noise.bin", "dir", "emptydir"})
      EXPECT_EQ(names.count(name), 1u) << name << "\n" << listed[k].out;
    EXPECT_EQ(names.count(Utf8(cases[k].umlaut)), 1u) << listed[k].out;
  }
  std::vector<ProbeRun> copied = RunProbes(copies);
  for (size_t i = 0; i < copied.size(); ++i) {
    SCOPED_TRACE(Utf8(copies[i][1]));
    ASSERT_EQ(copied[i].exitCode, 0u) << copied[i].err;
    EXPECT_TRUE(testsupport::ReadFileBytes(copies[i][2]) == testsupport::ReadFileBytes(sources[i]));
  }
}

TEST(ZipPeers, UnsupportedAndDamagedArchivesEndInClearErrors) {
  struct Case {
    std::wstring path;  // below the fixtures
    const wchar_t* password;
    const char* error;  // null: success
  } cases[] = {
      {L"empty.zip", nullptr, nullptr},
      {L"py-comment.zip", nullptr, "Error in archive: the archive has a comment"},
      {L"trailing.zip", nullptr, "Error in archive: the archive has a comment or other data after its end record"},
      {L"short.zip", nullptr, "Error in archive: the file is too short to be a ZIP archive"},
      {L"py-zip64.zip", nullptr, "Error in archive: the archive uses ZIP64 records, which are not supported"},
      {L"src\\hello.txt", nullptr, "not a folder"},
      {L"py-bzip2.zip\\b.txt", nullptr, "Error in archive: the entry is compressed with method 12, which is not supported"},
      {L"py-crc.zip\\hello.txt", nullptr, "Error in archive: CRC error: the entry's data is damaged"},
      {L"zip-encrypted.zip\\noise.bin", L"Secret", "Error in archive: wrong password"},
      {L"zip-stream-encrypted.zip\\dir\\text.txt", L"wrong", "Error in archive: wrong password"},
      {L"zip-encrypted.zip\\hello.txt", nullptr, "Error in archive: the entry is encrypted and no password was given"},
      {L"zip-encrypted.zip\\empty.txt", nullptr, nullptr},
  };
  std::vector<std::vector<std::wstring>> commands;
  std::vector<std::wstring> outs;
  for (const Case& c : cases) {
    std::wstring path = Fixtures() + L"\\" + c.path;
    bool isEntry = c.path.find(L".zip\\") != std::wstring::npos;
    outs.push_back(Fixtures() + L"\\error" + std::to_wstring(outs.size()) + L".out");
    DeleteFileW(outs.back().c_str());
    commands.push_back(isEntry ? std::vector<std::wstring>{L"copy", path, outs.back()} : std::vector<std::wstring>{L"list", path});
    if (c.password) commands.back().insert(commands.back().end(), {L"--password", c.password});
  }
  std::vector<ProbeRun> runs = RunProbes(commands);
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(Utf8(c.path));
    if (!c.error) {
      EXPECT_EQ(runs[i].exitCode, 0u) << runs[i].err;
      continue;
    }
    EXPECT_EQ(runs[i].exitCode, 1u);
    EXPECT_NE(runs[i].err.find(c.error), std::string::npos) << runs[i].err;
    EXPECT_EQ(GetFileAttributesW(outs[i].c_str()), INVALID_FILE_ATTRIBUTES) << "a failed copy leaves nothing behind";
  }
}

TEST(ZipPeers, UnsafeNamesStayInsideTheArchiveUnderNeutralisedNames) {
  std::wstring archive = Fixtures() + L"\\py-names.zip";
  ProbeRun list = RunProbe({L"list", archive});
  ASSERT_EQ(list.exitCode, 0u) << list.err;
  std::set<std::string> expected = {"__", "abs.txt", "C_drive.txt", "server", "_CON", "_nul.txt", "ctl_.txt", "dots___", "dir"};
  EXPECT_EQ(Names(list), expected) << list.out;
  EXPECT_NE(list.err.find("entry \"C:drive.txt\" is shown as \"C_drive.txt\""), std::string::npos) << list.err;
  EXPECT_NE(list.err.find("entry \"CON\" is shown as \"_CON\""), std::string::npos) << list.err;

  // "../evil.txt" and "dir/../../up.txt" are entries below folders named "__", inside the archive.
  ProbeRun up = RunProbe({L"list", archive + L"\\dir\\__\\__"});
  ASSERT_EQ(up.exitCode, 0u) << up.err;
  EXPECT_EQ(Names(up), std::set<std::string>{"up.txt"});
  EXPECT_NE(up.err.find("entry \"dir/../../up.txt\" is shown as \"up.txt\""), std::string::npos) << up.err;
  std::wstring out = Fixtures() + L"\\evil.out";
  DeleteFileW(out.c_str());
  ProbeRun copy = RunProbe({L"copy", archive + L"\\__\\evil.txt", out});
  ASSERT_EQ(copy.exitCode, 0u) << copy.err;
  EXPECT_EQ(testsupport::ReadFileBytes(out), "evil ../evil.txt");
  EXPECT_EQ(GetFileAttributesW((testsupport::SandboxRoot() + L"\\evil.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ZipPeers, AnInterruptedPackLeavesTheOldArchiveIntact) {
  std::wstring dir = testsupport::FreshDir(L"zip-interrupted");
  std::wstring archive = dir + L"\\a.zip";
  std::string old = testsupport::ReadFileBytes(Fixtures() + L"\\py-deflated.zip");
  testsupport::WriteFileBytes(archive, old);

  // The process ends abruptly after two files, as a crash would.
  ProbeRun crashed = RunProbe({L"pack", archive, Fixtures() + L"\\src", L"--abort-after", L"2"});
  EXPECT_EQ(crashed.exitCode, 3u) << crashed.err;
  EXPECT_TRUE(testsupport::ReadFileBytes(archive) == old);
  ProbeRun list = RunProbe({L"list", archive});
  EXPECT_EQ(list.exitCode, 0u) << list.err;

  // A pack that fails on the way (a source file cannot be read) leaves it too, and its
  // temporary file is gone.
  std::wstring source = dir + L"\\source";
  CreateDirectoryW(source.c_str(), nullptr);
  testsupport::WriteFileBytes(source + L"\\a.txt", "aaa");
  testsupport::WriteFileBytes(source + L"\\b.txt", "bbb");
  HANDLE locked = CreateFileW((source + L"\\b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  ProbeRun failed = RunProbe({L"pack", archive, source});
  CloseHandle(locked);
  EXPECT_EQ(failed.exitCode, 1u);
  EXPECT_TRUE(testsupport::ReadFileBytes(archive) == old);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\~korv*.tmp").c_str(), &data);
  int temporaries = 0;
  if (find != INVALID_HANDLE_VALUE) {
    do ++temporaries;
    while (FindNextFileW(find, &data));
    FindClose(find);
  }
  EXPECT_EQ(temporaries, 1) << "only the crashed pack's temporary file is left";

  // A complete pack replaces it.
  ProbeRun packed = RunProbe({L"pack", archive, Fixtures() + L"\\src\\dir"});
  ASSERT_EQ(packed.exitCode, 0u) << packed.err;
  ProbeRun after = RunProbe({L"list", archive});
  ASSERT_EQ(after.exitCode, 0u) << after.err;
  EXPECT_EQ(Names(after), (std::set<std::string>{"sub", "text.txt"}));
}

TEST(ZipPeers, AnArchiveWithA64KbEntryPathListsCopiesAndCloses) {
  // "d/" 32,766 times then "f": each run builds the whole tree, then frees it as the process ends;
  // a stack overflow on the way would end the process with an exception code instead of 0.
  std::wstring archive = Fixtures() + L"\\deep.zip";
  std::wstring out = Fixtures() + L"\\deep-other.out";
  DeleteFileW(out.c_str());
  std::vector<ProbeRun> runs = RunProbes(
      {{L"list", archive}, {L"list", archive + L"\\d\\d\\d"}, {L"copy", archive + L"\\other.txt", out}});
  ASSERT_EQ(runs[0].exitCode, 0u) << runs[0].err;
  EXPECT_EQ(Names(runs[0]), (std::set<std::string>{"d", "other.txt"}));
  ASSERT_EQ(runs[1].exitCode, 0u) << runs[1].err;
  EXPECT_EQ(Names(runs[1]), std::set<std::string>{"d"});
  ASSERT_EQ(runs[2].exitCode, 0u) << runs[2].err;
  EXPECT_EQ(testsupport::ReadFileBytes(out), "the other entry\n");
}

TEST(ZipPeers, EntriesWhoseShownNamesWouldCollideEachKeepTheirOwnItem) {
  // Python's zipfile wrote the same records in both orders; a name that stands as stored keeps it,
  // whatever came first, and the other entry of the name is counted.
  std::vector<ShownEntry> common = {
      {L"a_b.txt", "a_b"}, {L"a_b (2).txt", "a:b"}, {L"_CON", "_con"}, {L"_CON (2)", "con"}, {L"d\\x.txt", "x"},
      {L"__", "__ file"}, {L"__ (2)\\u.txt", "u"}};
  struct Case {
    const wchar_t* archive;
    std::vector<ShownEntry> ordered;  // what depends on the order of the records
  } cases[] = {
      {L"collide.zip",
       {{L"Read.me", "Read"}, {L"READ (2).ME", "READ"}, {L"nm", "nm file"}, {L"nm (2)\\y.txt", "y"},
        {L"dup.txt", "dup 1"}, {L"dup (2).txt", "dup 2"}}},
      {L"collide-rev.zip",
       {{L"READ.ME", "READ"}, {L"Read (2).me", "Read"}, {L"nm (2)", "nm file"}, {L"nm\\y.txt", "y"},
        {L"dup.txt", "dup 2"}, {L"dup (2).txt", "dup 1"}}},
  };
  std::wstring out = testsupport::FreshDir(L"zip-collide");
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.archive));
    std::vector<ShownEntry> entries = common;
    entries.insert(entries.end(), c.ordered.begin(), c.ordered.end());
    ExpectArchiveShows(Fixtures() + L"\\" + c.archive, entries, out);
  }
  testsupport::RemoveTree(out);
}
