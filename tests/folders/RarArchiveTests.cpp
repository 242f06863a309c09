// RAR archives through the test driver, against archives made by Debian's rar (setup-rar.sh):
// listings, byte-identical extraction, passwords, damage, a missing volume, encrypted names and a
// driver without unrar.dll beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProbeRun.h"
#include "support/Sandbox.h"
#include "support/Texts.h"
#include "foundation/ConfigStorage.h"

namespace {

std::wstring ExeDir() { return GetProgramFolder().Text(); }

std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\rar-fixtures"; }

// name -> fields (kind, name, size, attributes, time) of a listing.
std::map<std::string, std::vector<std::string>> Listing(const std::string& text) {
  std::map<std::string, std::vector<std::string>> byName;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> fields;
    size_t f = start;
    while (f <= end) {
      size_t tab = text.find('\t', f);
      if (tab == std::string::npos || tab > end) tab = end;
      fields.push_back(text.substr(f, tab - f));
      f = tab + 1;
    }
    if (fields.size() >= 2) byName[fields[1]] = fields;
    start = end + 1;
  }
  return byName;
}

const char kUnicodeName[] = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e-\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb.txt";
const wchar_t kUnicodeNameW[] = L"\u65e5\u672c\u8a9e-\u0444\u0430\u0439\u043b.txt";

// The files of the source tree, as paths inside the archives.
const std::vector<std::wstring>& SourceFiles() {
  static const std::vector<std::wstring> files = {
      L"hello.txt", L"empty.bin", L"random.bin", L"dir\\text.txt", L"dir\\sub\\deep.dat",
      L"dir\\Case.txt", L"dir\\case.txt", kUnicodeNameW};
  return files;
}

// Stored path -> shown name of the entries of a listing, from the driver's notes of the entries
// shown under another name; an entry without a note is shown under its stored name.
std::map<std::wstring, std::wstring> ShownNames(const ProbeRun& listing) {
  std::map<std::wstring, std::wstring> shown;
  for (const std::wstring& file : SourceFiles()) shown[file] = file.substr(file.rfind(L'\\') + 1);
  const std::string note = "folderprobe: entry \"", as = "\" is shown as \"";
  std::istringstream in(listing.err);
  std::string line;
  while (std::getline(in, line)) {
    size_t middle = line.find(as);
    if (line.compare(0, note.size(), note) != 0 || middle == std::string::npos) continue;
    std::string stored = line.substr(note.size(), middle - note.size());
    std::string name = line.substr(middle + as.size(), line.size() - middle - as.size() - 1);
    shown[testsupport::Wide(stored)] = testsupport::Wide(name);
  }
  return shown;
}

TEST(RarArchive, ListsEntriesWithNamesKindsSizesAndTimes) {
  ProbeRun source = RunProbe({L"list", Fixtures() + L"\\src"});
  ASSERT_EQ(source.exitCode, 0u) << source.err;
  auto expected = Listing(source.out);
  for (const wchar_t* archive : {L"normal.rar", L"solid.rar", L"stored.rar", L"encrypted.rar", L"volumes.part1.rar",
                                 L"\u6863\u6848-\u0430\u0440\u0445\u0438\u0432.rar"}) {
    SCOPED_TRACE(testing::Message() << archive);
    ProbeRun run = RunProbe({L"list", Fixtures() + L"\\" + archive});
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    auto listed = Listing(run.out);
    ASSERT_EQ(listed.size(), 6u) << run.out;
    for (const char* name : {"dir", "empty-dir", "empty.bin", "hello.txt", "random.bin", kUnicodeName}) {
      SCOPED_TRACE(name);
      ASSERT_EQ(listed.count(name), 1u) << run.out;
      const auto& fields = listed[name];
      const auto& local = expected[name];
      ASSERT_EQ(fields.size(), 5u);
      bool isDir = local[0] == "0xd";
      EXPECT_EQ(fields[0], isDir ? "0x100c" : "0x100a");
      if (!isDir) {
        EXPECT_EQ(fields[2], local[2]);
      }
      EXPECT_EQ(fields[3], isDir ? "0x10" : "0x20") << "attributes of another host system";
      EXPECT_EQ(fields[4], local[4]);
    }
  }
  ProbeRun inner = RunProbe({L"list", Fixtures() + L"\\normal.rar\\dir"});
  ASSERT_EQ(inner.exitCode, 0u) << inner.err;
  auto listed = Listing(inner.out);
  EXPECT_EQ(listed.size(), 4u) << inner.out;
  EXPECT_EQ(listed["sub"][0], "0x100c");
  // Names that differ in letter case are two entries, the later one counted.
  std::map<std::wstring, std::wstring> shown = ShownNames(inner);
  ASSERT_EQ(listed.count(testsupport::Utf8(shown[L"dir\\Case.txt"])), 1u) << inner.out;
  ASSERT_EQ(listed.count(testsupport::Utf8(shown[L"dir\\case.txt"])), 1u) << inner.out;
  EXPECT_EQ(listed[testsupport::Utf8(shown[L"dir\\Case.txt"])][2], "6");
  EXPECT_EQ(listed[testsupport::Utf8(shown[L"dir\\case.txt"])][2], "7");
}

TEST(RarArchive, ExtractsEveryEntryByteIdentical) {
  std::wstring out = testsupport::FreshDir(L"rar-extract");
  struct Archive {
    const wchar_t* file;
    const wchar_t* password;
  } archives[] = {{L"normal.rar", nullptr},
                  {L"solid.rar", nullptr},
                  {L"stored.rar", nullptr},
                  {L"encrypted.rar", L"secret"},
                  {L"volumes.part1.rar", nullptr}};
  int n = 0;
  for (const Archive& a : archives) {
    // Which of the two names that differ in letter case is counted depends on the order rar
    // stored them in.
    std::map<std::wstring, std::wstring> shown = ShownNames(RunProbe({L"list", Fixtures() + L"\\" + a.file + L"\\dir"}));
    // One driver run copies every entry of the archive: a process start under Wine costs more
    // than the copies.
    std::vector<std::wstring> args = {L"copy"};
    std::vector<std::pair<std::wstring, std::wstring>> copied;
    for (const std::wstring& entry : SourceFiles()) {
      std::wstring target = out + L"\\" + std::to_wstring(++n);
      std::wstring path = entry.substr(0, entry.rfind(L'\\') + 1) + shown[entry];
      args.push_back(Fixtures() + L"\\" + a.file + L"\\" + path);
      args.push_back(target);
      copied.emplace_back(entry, target);
    }
    if (a.password) {
      args.push_back(L"--password");
      args.push_back(a.password);
    }
    SCOPED_TRACE(testing::Message() << a.file);
    ProbeRun run = RunProbe(args);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    for (const auto& [entry, target] : copied) {
      EXPECT_EQ(testsupport::ReadFileBytes(target), testsupport::ReadFileBytes(Fixtures() + L"\\src\\" + entry))
          << testsupport::Narrow(entry.c_str());
    }
  }
  testsupport::RemoveTree(out);
}

TEST(RarArchive, FailuresAreClearErrorsAndLeaveNoOutput) {
  std::wstring out = testsupport::FreshDir(L"rar-failures");
  struct Case {
    const char* what;
    std::vector<std::wstring> args;
    const char* message;
  } cases[] = {
      {"no password", {L"copy", Fixtures() + L"\\encrypted.rar\\hello.txt", out + L"\\1"}, "password is needed"},
      {"wrong password",
       {L"copy", Fixtures() + L"\\encrypted.rar\\random.bin", out + L"\\2", L"--password", L"guess"},
       "wrong password"},
      {"encrypted names", {L"list", Fixtures() + L"\\headers.rar"}, "encrypted"},
      {"damaged listing", {L"list", Fixtures() + L"\\damaged.rar"}, "ends early"},
      {"entry after the damage", {L"copy", Fixtures() + L"\\damaged.rar\\dir\\text.txt", out + L"\\4"}, "does not exist"},
      {"damaged data", {L"copy", Fixtures() + L"\\baddata.rar\\random.bin", out + L"\\7"}, "damaged"},
      {"missing volume", {L"list", Fixtures() + L"\\missing\\volumes.part1.rar"}, "volume of the archive is missing"},
      {"entry across the missing volume",
       {L"copy", Fixtures() + L"\\missing\\volumes.part1.rar\\dir\\text.txt", out + L"\\5"},
       "volume of the archive is missing"},
  };
  // A file named like an archive that is none.
  CopyFileW((Fixtures() + L"\\src\\hello.txt").c_str(), (out + L"\\fake.rar").c_str(), FALSE);
  ProbeRun fake = RunProbe({L"list", out + L"\\fake.rar"});
  EXPECT_EQ(fake.exitCode, 1u);
  EXPECT_NE(fake.err.find("not a RAR archive"), std::string::npos) << fake.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeRun run = RunProbe(c.args);
    EXPECT_EQ(run.exitCode, 1u) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.args[0] == L"copy") {
      EXPECT_EQ(GetFileAttributesW(c.args[2].c_str()), INVALID_FILE_ATTRIBUTES);
    }
  }
  // Entries before the damage, or before the missing volume, still come out whole.
  ProbeRun before = RunProbe({L"copy", Fixtures() + L"\\damaged.rar\\random.bin", out + L"\\6"});
  ASSERT_EQ(before.exitCode, 0u) << before.err;
  EXPECT_EQ(testsupport::ReadFileBytes(out + L"\\6"), testsupport::ReadFileBytes(Fixtures() + L"\\src\\random.bin"));
  testsupport::RemoveTree(out);
}

TEST(RarArchive, EntryNamesThatAreNoPlainNamesAreShownNeutralised) {
  ProbeRun run = RunProbe({L"list", Fixtures() + L"\\names.rar"});
  ASSERT_EQ(run.exitCode, 0u) << run.err;
  auto listed = Listing(run.out);
  EXPECT_EQ(listed.size(), 5u) << run.out;
  for (const char* name : {"_CON", "trail_", "q_.txt", "ctl_.txt", "__"}) EXPECT_EQ(listed.count(name), 1u) << name;
  // They still extract, from the names the archive stores.
  std::wstring out = testsupport::FreshDir(L"rar-names");
  struct Case {
    const wchar_t* path;
    const char* data;
  } cases[] = {{L"_CON", "con"}, {L"trail_", "dot"}, {L"q_.txt", "wild"}, {L"ctl_.txt", "ctl"}, {L"__\\up\\_CON", "con"}};
  int n = 0;
  for (const Case& c : cases) {
    std::wstring target = out + L"\\" + std::to_wstring(++n);
    ProbeRun copy = RunProbe({L"copy", Fixtures() + L"\\names.rar\\" + c.path, target});
    EXPECT_EQ(copy.exitCode, 0u) << copy.err;
    EXPECT_EQ(testsupport::ReadFileBytes(target), c.data);
  }
  // Nothing was written outside the target folder.
  EXPECT_EQ(GetFileAttributesW((testsupport::SandboxRoot() + L"\\up").c_str()), INVALID_FILE_ATTRIBUTES);
  testsupport::RemoveTree(out);
}

TEST(RarArchive, EntriesWhoseShownNamesWouldCollideEachKeepTheirOwnItem) {
  // The library reports "a:b.txt" as "a_b.txt": the first of the two keeps that name.
  struct Case {
    const wchar_t* archive;
    std::vector<ShownEntry> entries;
  } cases[] = {
      {L"collide.rar",
       {{L"a_b.txt", "a:b"}, {L"a_b (2).txt", "a_b"}, {L"_CON", "_con"}, {L"_CON (2)", "con"}, {L"Read.me", "Read"},
        {L"READ (2).ME", "READ"}, {L"nm", "nm file"}, {L"nm (2)\\y.txt", "y"}, {L"dup.txt", "dup 1"},
        {L"dup (2).txt", "dup 2"}}},
      {L"collide-rev.rar",
       {{L"a_b.txt", "a_b"}, {L"a_b (2).txt", "a:b"}, {L"_CON", "_con"}, {L"_CON (2)", "con"}, {L"READ.ME", "READ"},
        {L"Read (2).me", "Read"}, {L"nm (2)", "nm file"}, {L"nm\\y.txt", "y"}, {L"dup.txt", "dup 2"},
        {L"dup (2).txt", "dup 1"}}},
  };
  std::wstring out = testsupport::FreshDir(L"rar-collide");
  for (const Case& c : cases) {
    SCOPED_TRACE(testsupport::Utf8(c.archive));
    ExpectArchiveShows(Fixtures() + L"\\" + c.archive, c.entries, out);
  }
  testsupport::RemoveTree(out);
}

TEST(RarArchive, LinkEntriesCopyWholeOrAreRefusedAndNamesAreTheStoredOnes) {
  // Names as stored: Unicode beside the 8-bit form, and one kept only as UTF-8 in its 8-bit form.
  const std::wstring older = Fixtures() + L"\\rar4-unicode-names.rar";
  const std::wstring utf8Only = L"abcdefghijklmnopqrs\u30c6\u30b9\u30c8.txt";
  const std::wstring folder = L"\u8868\u3060\u3088";
  const std::wstring kanji = L"\u6f22\u5b57\u9577\u3044\u30d5\u30a1\u30a4\u30eb\u540dlong-filename-in-\u6f22\u5b57.txt";
  struct Listed {
    std::wstring path;
    std::vector<std::pair<std::wstring, std::string>> sizes;  // name -> listed size
  } listings[] = {
      {older, {{utf8Only, "16"}, {folder, "0"}}},
      {older + L"\\" + folder, {{kanji, "5"}, {L"\u30d5\u30a1\u30a4\u30eb", "54"}, {L"\u65b0\u3057\u3044\u30d5\u30a9\u30eb\u30c0", "0"}}},
      // A symbolic link is listed with the size of the file it copies out as.
      {Fixtures() + L"\\links.rar",
       {{L"file.txt", "5"}, {L"hardlink.txt", "5"}, {L"symlink.txt", "8"}, {L"dirlink", "6"}, {L"escape.txt", "17"},
        {L"plain.txt", "6"}, {L"folder", "0"}}},
  };
  for (const Listed& l : listings) {
    SCOPED_TRACE(testsupport::Utf8(l.path));
    ProbeRun run = RunProbe({L"list", l.path});
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    auto listed = Listing(run.out);
    EXPECT_EQ(listed.size(), l.sizes.size()) << run.out;
    for (const auto& [name, size] : l.sizes) {
      auto found = listed.find(testsupport::Utf8(name));
      ASSERT_NE(found, listed.end()) << testsupport::Utf8(name) << "\n" << run.out;
      if (size != "0") {
        EXPECT_EQ(found->second[2], size) << found->first;
      }
    }
  }

  // Each entry copies with its expected bytes, or is refused with its reason and no file left.
  std::wstring out = testsupport::FreshDir(L"rar-links");
  const std::string random = testsupport::ReadFileBytes(Fixtures() + L"\\src\\random.bin");
  struct Case {
    std::wstring entry;
    std::string data;     // the copy's bytes, when it succeeds
    const char* refusal;  // else a part of its reason
  } cases[] = {
      {L"links.rar\\plain.txt", "plain!", nullptr},
      {L"links.rar\\file.txt", "hello", nullptr},
      {L"links.rar\\hardlink.txt", "hello", nullptr},
      {L"links.rar\\symlink.txt", "file.txt", nullptr},
      {L"links.rar\\dirlink", "folder", nullptr},
      {L"links.rar\\escape.txt", "../../outside.txt", nullptr},  // text only: nothing is written there
      {L"links.rar\\folder\\in.txt", "inner", nullptr},
      {L"copies.rar\\second.bin", random, nullptr},
      {L"rar4-unicode-names.rar\\" + utf8Only, "aaaaaaaaaaaaaaa\n", nullptr},
      {L"rar4-unicode-names.rar\\" + folder + L"\\" + kanji, "kanji", nullptr},
      {L"orphan.rar\\hardlink.txt", "", "leads to \"file.txt\", which is not in the archive"},
      {L"chain.rar\\hardlink.txt", "", "leads to \"file.txt\", which is itself a link"},
      {L"self.rar\\file.txt", "", "which is itself a link"},
      {L"duplink.rar\\hardlink.txt", "world", nullptr},
      {L"linkvol.part1.rar\\second.bin", random, nullptr},
      {L"longlink.rar\\long.txt", "", "cannot be read from this archive"},
      // RAR 4 keeps a link's target in data the library does not unpack for a link.
      {L"rar4-unicode-names.rar\\" + folder + L"\\\u30d5\u30a1\u30a4\u30eb", "", "cannot be read from this archive"},
  };
  // The copies that succeed in one run (a process start costs more than they do), each refusal
  // in its own: the first failure ends a run.
  std::vector<std::wstring> batch = {L"copy"};
  std::vector<std::wstring> targets;
  for (size_t i = 0; i < std::size(cases); ++i) targets.push_back(out + L"\\" + std::to_wstring(i + 1));
  for (size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].refusal) continue;
    batch.push_back(Fixtures() + L"\\" + cases[i].entry);
    batch.push_back(targets[i]);
  }
  ProbeRun copied = RunProbe(batch);
  EXPECT_EQ(copied.exitCode, 0u) << copied.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testsupport::Utf8(c.entry));
    if (!c.refusal) {
      EXPECT_EQ(testsupport::ReadFileBytes(targets[i]), c.data);
      continue;
    }
    ProbeRun run = RunProbe({L"copy", Fixtures() + L"\\" + c.entry, targets[i]});
    EXPECT_EQ(run.exitCode, 1u) << run.out;
    EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
    EXPECT_EQ(GetFileAttributesW(targets[i].c_str()), INVALID_FILE_ATTRIBUTES);
  }
  testsupport::RemoveTree(out);
}

TEST(RarArchive, WithoutTheLibraryOnlyRarArchivesFail) {
  // The driver alone in a folder: no unrar.dll beside it.
  std::wstring dir = testsupport::FreshDir(L"rar-nodll");
  std::wstring exe = dir + L"\\folderprobe.exe";
  ASSERT_TRUE(CopyFileW((ExeDir() + L"\\folderprobe.exe").c_str(), exe.c_str(), FALSE));
  ASSERT_EQ(GetFileAttributesW((dir + L"\\unrar.dll").c_str()), INVALID_FILE_ATTRIBUTES);

  ProbeRun rar = RunProbeAt(exe, {L"list", Fixtures() + L"\\normal.rar"});
  EXPECT_EQ(rar.exitCode, 1u);
  EXPECT_NE(rar.err.find("unrar.dll"), std::string::npos) << rar.err;
  ProbeRun copy = RunProbeAt(exe, {L"copy", Fixtures() + L"\\normal.rar\\hello.txt", dir + L"\\out.txt"});
  EXPECT_EQ(copy.exitCode, 1u);

  // Everything else works as before.
  ProbeRun local = RunProbeAt(exe, {L"list", Fixtures() + L"\\src"});
  EXPECT_EQ(local.exitCode, 0u) << local.err;
  EXPECT_EQ(Listing(local.out).size(), 6u) << local.out;
  ProbeRun file = RunProbeAt(exe, {L"copy", Fixtures() + L"\\src\\hello.txt", dir + L"\\hello.txt"});
  EXPECT_EQ(file.exitCode, 0u) << file.err;
  EXPECT_EQ(testsupport::ReadFileBytes(dir + L"\\hello.txt"), "hello, rar\r\n");
  testsupport::RemoveTree(dir);
}

}  // namespace
