// The file system service on real files below the sandbox: deletion (directly and to the recycle
// bin) of files and trees that hold links, attributes, times, names and program starts.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ProcessHelperClient.h"
#include "foundation/ConfigFile.h"
#include "foundation/File.h"
#include "foundation/FileLinks.h"
#include "foundation/FileLinksAhead.h"
#include "foundation/FileSystem.h"
#include "foundation/Holder.h"
#include "foundation/MemoryStream.h"
#include "foundation/RegKey.h"
#include "foundation/ReplacementFile.h"
#include "foundation/SystemInfo.h"
#include "support/LinkSpellings.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

using testsupport::FreshDir;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

bool PathExists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

using testsupport::Reason;

// The names in a folder, "." and ".." left out, sorted.
std::vector<std::wstring> Listing(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring n = fd.cFileName;
    if (n != L"." && n != L"..") names.push_back(n);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

// The trees and links made on the Linux side by setup-links.sh.
std::wstring Links() { return testsupport::SandboxRoot() + L"\\h5b-links"; }

class FileSystemTest : public ::testing::Test {
protected:
  void SetUp() override { fs.Attach(new FileSystem()); }
  RefPtr<FileSystem> fs;
};

// What every link test checks last: the links' targets are whole.
void ExpectTargetsIntact() {
  EXPECT_EQ(ReadFileBytes(Links() + L"\\targets\\full\\keep.txt"), "keep\n");
  EXPECT_EQ(ReadFileBytes(Links() + L"\\targets\\file.txt"), "keep\n");
  DWORD empty = GetFileAttributesW((Links() + L"\\targets\\empty").c_str());
  ASSERT_NE(empty, INVALID_FILE_ATTRIBUTES) << "the empty target folder was deleted";
  EXPECT_TRUE(empty & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FileSystemTest, TheFixtureLinksAreListedAsLinks) {
  ASSERT_TRUE(PathExists(Links() + L"\\direct\\tree\\link-full")) << "setup-links.sh did not run";
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((Links() + L"\\direct\\tree\\link-full").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FindClose(h);
  EXPECT_TRUE(IsLinkAttributes(fd.dwFileAttributes)) << std::hex << fd.dwFileAttributes;
  EXPECT_TRUE(IsLinkAttributes(GetFileAttributesW((Links() + L"\\alias-empty").c_str())));
}

TEST_F(FileSystemTest, DeleteDirectoryTreeRemovesLinksNeverTheirTargets) {
  std::wstring tree = Links() + L"\\direct\\tree";
  ASSERT_TRUE(PathExists(tree + L"\\sub\\b.txt"));
  fs->DeleteDirectoryTree(tree.c_str());
  ExpectTargetsIntact();
  EXPECT_EQ(ReadFileBytes(Links() + L"\\targets\\full\\keep.txt"), "keep\n");
  EXPECT_FALSE(PathExists(tree + L"\\a.txt"));
  if (LinksUnsafeToRemove()) {
    // The links stay (and so do the folders that hold them), everything else is gone.
    EXPECT_EQ(Listing(tree), (std::vector<std::wstring>{L"link-empty", L"link-file", L"link-full", L"sub"}));
    EXPECT_EQ(Listing(tree + L"\\sub"), (std::vector<std::wstring>{L"link-deep"}));
  } else {
    EXPECT_FALSE(PathExists(tree));
  }
}

TEST_F(FileSystemTest, RemovingAFolderLinkNeverTouchesItsTarget) {
  for (const wchar_t* alias : {L"\\alias-empty", L"\\alias-full"}) {
    std::wstring link = Links() + alias;
    Result r;
    fs->RemoveDirectory(r, link.c_str());
    if (LinksUnsafeToRemove()) {
      EXPECT_EQ(r.status, Result::StatusError) << alias;
      EXPECT_NE(Reason(r).find(L"The link was not removed"), std::wstring::npos) << alias;
      EXPECT_TRUE(PathExists(link)) << alias;
    } else {
      EXPECT_EQ(r.status, Result::StatusSuccess) << alias;
      EXPECT_FALSE(PathExists(link)) << alias;
    }
    // A tree given as a link loses only the link, not the files behind it.
    fs->DeleteDirectoryTree(link.c_str());
    fs->EmptyDirectory((Links() + L"\\direct\\tree\\link-full").c_str());
    ExpectTargetsIntact();
  }
}

// Moving a link moves the link where the system can; where it would rename the link's target
// instead (Wine), the link stays with its error and the target stays where it is.
TEST_F(FileSystemTest, MovingALinkNeverMovesItsTarget) {
  std::wstring out = FreshDir(L"fs-movelink");
  for (const wchar_t* alias : {L"\\alias-full", L"\\alias-file"}) {
    std::wstring link = Links() + alias, moved = out + alias;
    Result r;
    fs->MoveFile(r, link.c_str(), moved.c_str());
    if (LinksUnsafeToRemove()) {
      EXPECT_NE(Reason(r).find(L"The link was not moved"), std::wstring::npos) << alias;
      EXPECT_TRUE(PathExists(link)) << alias;
      EXPECT_FALSE(PathExists(moved)) << alias;
    } else {
      EXPECT_EQ(r.status, Result::StatusSuccess) << alias;
      fs->MoveFile(r, moved.c_str(), link.c_str());
    }
    ExpectTargetsIntact();
  }
}

// A link copied as a link: made again where the target can hold it (read back as a link), else
// refused with nothing made, as under Wine, which answers success and makes no link. A plain
// folder is no link to copy, and a name that exists is never replaced.
TEST_F(FileSystemTest, CopyLinkMakesTheLinkOrNothing) {
  std::wstring out = FreshDir(L"fs-copylink");
  WriteFileBytes(out + L"\\taken", "taken");
  std::wstring made = out + L"\\alias";
  Result r;
  CopyLink(r, (Links() + L"\\alias-full").c_str(), made.c_str());
  if (r.status == Result::StatusSuccess) EXPECT_TRUE(IsLinkAttributes(GetFileAttributesW(made.c_str())));
  else EXPECT_FALSE(PathExists(made));
  const struct {
    const wchar_t *source, *target;
  } refused[] = {{L"\\targets\\full", L"\\plain"}, {L"\\alias-full", L"\\taken"}};
  for (const auto& c : refused) {
    Result refusal;
    CopyLink(refusal, (Links() + c.source).c_str(), (out + c.target).c_str());
    EXPECT_EQ(refusal.status, Result::StatusError) << c.target;
  }
  EXPECT_FALSE(PathExists(out + L"\\plain"));
  EXPECT_EQ(ReadFileBytes(out + L"\\taken"), "taken");
  ExpectTargetsIntact();
}

TEST_F(FileSystemTest, AFileLinkIsDeletedOnlyWhereItsTargetIsSafe) {
  std::wstring link = Links() + L"\\alias-file";
  ASSERT_TRUE(PathExists(link));
  EXPECT_EQ(IsDisguisedFileLink(link.c_str()), LinksUnsafeToRemove() && !IsLinkAttributes(GetFileAttributesW(link.c_str())));
  EXPECT_FALSE(IsDisguisedFileLink((Links() + L"\\targets\\file.txt").c_str()));
  // Without the read-only bit to clear, a plain deletion checks and deletes through one handle.
  const struct {
    bool toRecycleBin, clearReadOnly;
  } ways[] = {{true, true}, {false, true}, {false, false}};
  for (const auto& way : ways) {
    Result r;
    fs->DeleteFile(r, link.c_str(), way.toRecycleBin, way.clearReadOnly);
    if (LinksUnsafeToRemove()) {
      EXPECT_EQ(r.status, Result::StatusError) << way.toRecycleBin << way.clearReadOnly;
      EXPECT_NE(Reason(r).find(L"The link was not removed"), std::wstring::npos) << way.toRecycleBin << way.clearReadOnly;
    } else {
      EXPECT_EQ(r.status, Result::StatusSuccess) << way.toRecycleBin << way.clearReadOnly;
      break;
    }
  }
  ExpectTargetsIntact();

  // A folder link goes to the recycle bin by itself, or stays; its target stays either way.
  Result r;
  fs->DeleteFile(r, (Links() + L"\\alias-recycle").c_str(), true, false);
  EXPECT_EQ(r.status, LinksUnsafeToRemove() ? Result::StatusError : Result::StatusSuccess) << Reason(r);
  ExpectTargetsIntact();
}

TEST_F(FileSystemTest, RecycleBinTakesTreesWithLinksAndLeavesTargets) {
  std::wstring tree = Links() + L"\\recycle\\tree";
  ASSERT_TRUE(PathExists(tree + L"\\sub\\b.txt"));
  Result r;
  fs->DeleteFile(r, tree.c_str(), true, false);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_FALSE(PathExists(tree));
  ExpectTargetsIntact();
}

TEST_F(FileSystemTest, RecycleBinTakesReadOnlyFilesAndFailsOnMissingOnes) {
  std::wstring dir = FreshDir(L"h5b-recycle");
  std::wstring file = dir + L"\\ro.txt";
  WriteFileBytes(file, "x");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  Result r;
  fs->DeleteFile(r, file.c_str(), true, true);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_FALSE(PathExists(file));

  // The shell answers a missing file with its own code and leaves the last error at 0: still an
  // error, with a reason that names the file.
  fs->DeleteFile(r, file.c_str(), true, false);
  EXPECT_EQ(r.status, Result::StatusError);
  bool named = false;
  for (int i = 0; i < r.reasons.Count_Get(); ++i) named |= Reason(r, i).find(L"ro.txt") != std::wstring::npos;
  EXPECT_TRUE(named) << Reason(r);

  std::wstring folder = dir + L"\\folder";
  CreateDirectoryW(folder.c_str(), nullptr);
  WriteFileBytes(folder + L"\\in.txt", "y");
  fs->DeleteFile(r, folder.c_str(), true, false);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_FALSE(PathExists(folder));
  testsupport::RemoveTree(dir);
}

TEST_F(FileSystemTest, DirectDeleteRemovesFilesOnly) {
  std::wstring dir = FreshDir(L"h5b-direct");
  std::wstring file = dir + L"\\f.txt";
  WriteFileBytes(file, "x");
  Result r;
  fs->DeleteFile(r, file.c_str(), false, false);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(PathExists(file));
  fs->DeleteFile(r, file.c_str(), false, false);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(Reason(r).empty());
  fs->DeleteFile(r, dir.c_str(), false, false);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_TRUE(PathExists(dir));

  // Read-only: refused unless asked to clear the attribute.
  WriteFileBytes(file, "x");
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  fs->DeleteFile(r, file.c_str(), false, false);
  EXPECT_EQ(r.status, Result::StatusError);
  fs->DeleteFile(r, file.c_str(), false, true);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_FALSE(PathExists(file));
  testsupport::RemoveTree(dir);
}

TEST_F(FileSystemTest, EmptyPathsAreInvalidArguments) {
  Result r;
  uint32_t attrs = 0;
  DateTime t(DateTime::Make(2020, 1, 2, 3, 4, 5));
  struct Case {
    const wchar_t* expected;
    std::function<void()> call;
  } cases[] = {
      {L"FileSystem::DeleteFile: psFilePath == NULL", [&] { fs->DeleteFile(r, L"", true, true); }},
      {L"FileSystem::RemoveDirectory: psDirPath == NULL", [&] { fs->RemoveDirectory(r, nullptr); }},
      {L"FileSystem::SetFileDirAttributes: psPath == NULL", [&] { fs->SetFileDirAttributes(r, L"", 0); }},
      {L"FileSystem::GetFileDirAttributes: psPath == NULL", [&] { fs->GetFileDirAttributes(r, nullptr, attrs); }},
      {L"FileSystem::ModifyFileDirAttributes: psPath == NULL", [&] { fs->ModifyFileDirAttributes(r, L"", 1, 2); }},
      {L"FileSystem::SetFileDirTimes: psPath == NULL", [&] { fs->SetFileDirTimes(r, L"", &t, nullptr, nullptr); }},
  };
  for (const Case& c : cases) {
    r = Result::Success();
    c.call();
    EXPECT_EQ(r.status, Result::StatusError) << c.expected;
    EXPECT_EQ(Reason(r), std::wstring(L"Invalid argument: ") + c.expected);
  }
  EXPECT_EQ(attrs, 0xFFFFFFFFu);
}

TEST_F(FileSystemTest, AttributesAreReadAndModified) {
  std::wstring dir = FreshDir(L"h5b-attrs");
  std::wstring file = dir + L"\\f.txt";
  WriteFileBytes(file, "x");
  Result r;
  fs->SetFileDirAttributes(r, file.c_str(), 0x21);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  fs->ModifyFileDirAttributes(r, file.c_str(), 0x02, 0x01);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  uint32_t attrs = 0;
  fs->GetFileDirAttributes(r, file.c_str(), attrs);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(attrs, 0x22u);

  fs->ModifyFileDirAttributes(r, (dir + L"\\missing").c_str(), 1, 0);
  EXPECT_EQ(r.status, Result::StatusError);
  fs->GetFileDirAttributes(r, (dir + L"\\missing").c_str(), attrs);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(attrs, 0xFFFFFFFFu);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  testsupport::RemoveTree(dir);
}

TEST_F(FileSystemTest, TimesOfFoldersChangeOnlyWhereGiven) {
  std::wstring dir = FreshDir(L"h5b-times");
  std::wstring sub = dir + L"\\sub";
  CreateDirectoryW(sub.c_str(), nullptr);
  auto times = [&](FILETIME& a, FILETIME& w) {
    HANDLE h = CreateFileW(sub.c_str(), FILE_READ_ATTRIBUTES, 7, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    GetFileTime(h, nullptr, &a, &w);
    CloseHandle(h);
  };
  DateTime written = DateTime::Make(2011, 5, 6, 7, 8, 9);
  DateTime accessed = DateTime::Make(2012, 1, 2, 3, 4, 6);
  Result r;
  fs->SetFileDirTimes(r, sub.c_str(), nullptr, nullptr, &written);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  FILETIME a, w;
  times(a, w);
  EXPECT_EQ(DateTime::FromFileTime(w), written);
  fs->SetFileDirTimes(r, sub.c_str(), nullptr, &accessed, nullptr);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  times(a, w);
  EXPECT_EQ(DateTime::FromFileTime(a), accessed);
  EXPECT_EQ(DateTime::FromFileTime(w), written) << "a time that is not given stays";

  fs->SetFileDirTimes(r, (dir + L"\\missing").c_str(), &written, nullptr, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(Reason(r), L"FileSystem::SetFileDirTimes: file or dir doesn't exist");
  testsupport::RemoveTree(dir);
}

TEST_F(FileSystemTest, ExistenceAndUniqueNames) {
  std::wstring dir = FreshDir(L"h5b-names");
  std::wstring base = dir + L"\\cfg";
  WriteFileBytes(base + L"#", "x");
  EXPECT_TRUE(fs->Exists((base + L"#").c_str()));
  EXPECT_TRUE(fs->FileExists((base + L"#").c_str()));
  EXPECT_TRUE(fs->Exists(dir.c_str()));
  EXPECT_FALSE(fs->FileExists(dir.c_str()));
  EXPECT_TRUE(fs->Exists((dir + L"\\c*").c_str()));
  EXPECT_FALSE(fs->Exists((dir + L"\\x*").c_str()));
  EXPECT_FALSE(fs->Exists(L""));

  EXPECT_EQ(std::wstring(fs->MakeUniqueName(String(base.c_str())).Text()), base + L"1#");
  CreateDirectoryW((base + L"1#").c_str(), nullptr);
  EXPECT_EQ(std::wstring(fs->MakeUniqueName(String(base.c_str())).Text()), base + L"2#");
  EXPECT_TRUE(fs->MakeUniqueName(String()).IsEmpty());
  // A device exists whatever number follows ("NUL.part1#" is the null device): the search ends
  // empty instead of running for ever.
  EXPECT_TRUE(fs->MakeUniqueName(String((dir + L"\\NUL.part").c_str())).IsEmpty());

  // Temporary names: short, in the folder, each call another, never one that is there.
  std::wstring first = FreeTempPathIn(dir.c_str()).Text();
  EXPECT_EQ(first.substr(0, dir.size() + 6), dir + L"\\~korv");
  EXPECT_LE(first.size(), dir.size() + 18);
  EXPECT_FALSE(PathExists(first));
  WriteFileBytes(first, "taken");
  for (int i = 0; i < 3; ++i) {
    std::wstring next = FreeTempPathIn(dir.c_str()).Text();
    EXPECT_NE(next, first);
    EXPECT_FALSE(PathExists(next));
  }
  testsupport::RemoveTree(dir);
}

TEST_F(FileSystemTest, MoveReplaceCreateAndRemove) {
  std::wstring dir = FreshDir(L"h5b-move");
  std::wstring a = dir + L"\\a.txt", b = dir + L"\\b.txt", c = dir + L"\\c.txt";
  WriteFileBytes(a, "new");
  WriteFileBytes(b, "old");
  Result r;
  fs->ReplaceFile(r, b.c_str(), a.c_str());
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_EQ(ReadFileBytes(b), "new");
  EXPECT_FALSE(PathExists(a));
  fs->ReplaceFile(r, (dir + L"\\none.txt").c_str(), b.c_str());
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(ReadFileBytes(b), "new");

  fs->MoveFile(r, b.c_str(), c.c_str());
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(ReadFileBytes(c), "new");
  fs->MoveFile(r, b.c_str(), c.c_str());
  EXPECT_EQ(r.status, Result::StatusError);

  std::wstring sub = dir + L"\\sub";
  fs->CreateDirectory(r, sub.c_str());
  EXPECT_EQ(r.status, Result::StatusSuccess);
  fs->CreateDirectory(r, sub.c_str());
  EXPECT_EQ(r.status, Result::StatusError);
  WriteFileBytes(sub + L"\\x", "x");
  fs->RemoveDirectory(r, sub.c_str());
  EXPECT_EQ(r.status, Result::StatusError) << "a folder that holds files stays";
  DeleteFileW((sub + L"\\x").c_str());
  fs->RemoveDirectory(r, sub.c_str());
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(PathExists(sub));
  testsupport::RemoveTree(dir);
}

// A replace that fails (the target held without sharing) leaves both files as they were and no
// file of its own beside them (Wine's ReplaceFileW leaves an empty "rf*.tmp" there).
TEST_F(FileSystemTest, AFailedReplaceLeavesNoTrace) {
  std::wstring dir = FreshDir(L"replace-held");
  WriteFileBytes(dir + L"\\target.txt", "old");
  WriteFileBytes(dir + L"\\new.tmp", "new");
  for (DWORD share : {static_cast<DWORD>(0), static_cast<DWORD>(FILE_SHARE_READ)}) {
    HANDLE held = CreateFileW((dir + L"\\target.txt").c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Result r;
    fs->ReplaceFile(r, (dir + L"\\target.txt").c_str(), (dir + L"\\new.tmp").c_str());
    CloseHandle(held);
    EXPECT_EQ(r.status, Result::StatusError) << share;
    EXPECT_EQ(Listing(dir), (std::vector<std::wstring>{L"new.tmp", L"target.txt"})) << share;
    EXPECT_EQ(ReadFileBytes(dir + L"\\target.txt"), "old");
    EXPECT_EQ(ReadFileBytes(dir + L"\\new.tmp"), "new");
  }
  testsupport::RemoveTree(dir);
}

// A link of either kind, as the system lists it or as Wine disguises a link to a file.
namespace {
bool IsLink(const std::wstring& path) {
  return IsLinkAttributes(GetFileAttributesW(path.c_str())) || IsDisguisedFileLink(path.c_str());
}
}  // namespace

// A replace onto a link never reaches the file the link leads to (Wine moves that file aside and
// deletes it): the service and the replacement file both refuse, naming the link, which stays; the
// service leaves the new content to its caller, the replacement file discards its own. Links to a
// file here, to a file on another file system and to a folder alike.
TEST_F(FileSystemTest, AReplaceNeverReachesWhatALinkLeadsTo) {
  std::wstring dir = FreshDir(L"replace-link"), fresh = dir + L"\\fresh.tmp";
  const struct {
    const wchar_t* link;
    std::wstring behind;
  } links[] = {{L"\\alias-replaced", Links() + L"\\targets\\replaced.bin"},
               {L"\\across-replaced", testsupport::OtherVolumeRoot() + L"\\h5b-links\\replaced.bin"},
               {L"\\alias-full", Links() + L"\\targets\\full\\keep.txt"}};
  for (const auto& l : links) {
    std::wstring link = Links() + l.link;
    ASSERT_TRUE(IsLink(link)) << "setup-links.sh did not run";
    for (bool service : {true, false}) {
      std::wstring label = std::wstring(l.link) + (service ? L" by the service" : L" by a replacement file");
      WriteFileBytes(fresh, "new");
      Result r;
      if (service) {
        fs->ReplaceFile(r, link.c_str(), fresh.c_str());
      } else {
        ReplacementFile replacement(link.c_str());
        replacement.Adopt(nullptr, String(fresh.c_str()));
        replacement.Commit(r);
      }
      EXPECT_EQ(r.status, Result::StatusError) << label;
      EXPECT_NE(Reason(r).find(L"is a link"), std::wstring::npos) << label << L": " << Reason(r);
      EXPECT_EQ(ReadFileBytes(l.behind), "keep\n") << label;
      EXPECT_TRUE(IsLink(link)) << label;
      EXPECT_EQ(PathExists(fresh), service) << label;
    }
  }
  ExpectTargetsIntact();
  testsupport::RemoveTree(dir);
}

// The settings file kept as a link (in a synced folder, say): the save writes into the file behind
// the link, on this file system or another, through a temporary file beside that file, and the
// link stays a link; while that file is held open the save fails and changes nothing. A link that
// leads nowhere (Wine does not even list it) keeps no file: the settings take its place.
TEST_F(FileSystemTest, TheSettingsAreSavedIntoTheFileBehindTheirLink) {
  const struct {
    const wchar_t* link;
    std::wstring behind;  // empty: the link leads nowhere
    bool held;            // the file behind is open without sharing
  } cases[] = {{L"\\alias-settings.cfg", Links() + L"\\targets\\Default.cfg", true},
               {L"\\alias-settings.cfg", Links() + L"\\targets\\Default.cfg", false},
               {L"\\across-settings.cfg", testsupport::OtherVolumeRoot() + L"\\h5b-links\\Default.cfg", false},
               {L"\\dangling-settings.cfg", L"", false}};
  const std::string settings = "<Settings Version=\"26\"/>";
  for (const auto& c : cases) {
    std::wstring path = Links() + c.link;
    std::wstring behindFolder = c.behind.empty() ? Links() : c.behind.substr(0, c.behind.rfind(L'\\'));
    std::vector<std::wstring> before = Listing(behindFolder), linksBefore = Listing(Links());
    std::string old = c.behind.empty() ? std::string() : ReadFileBytes(c.behind);
    HANDLE held = c.held ? CreateFileW(c.behind.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                         : INVALID_HANDLE_VALUE;
    ASSERT_EQ(held != INVALID_HANDLE_VALUE, c.held) << c.link;
    RefPtr<MemoryStream> source;
    source.Attach(new MemoryStream());
    Result r;
    source->Write(r, settings.data(), static_cast<uint32_t>(settings.size()));
    ConfigFile::Write(r, path.c_str(), source.Get(), settings.size());
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(r.status, c.held ? Result::StatusError : Result::StatusSuccess) << c.link << L": " << Reason(r);
    if (!c.behind.empty()) {
      EXPECT_EQ(ReadFileBytes(c.behind), c.held ? old : settings) << c.link;
      EXPECT_TRUE(IsLink(path)) << c.link;
      EXPECT_EQ(Listing(behindFolder), before) << c.link << L": a temporary file stayed";
      EXPECT_EQ(Listing(Links()), linksBefore) << c.link;
    } else {
      EXPECT_EQ(ReadFileBytes(path), settings) << c.link;
    }
  }
}

// The tests' full drive (V:, 1 MiB, where the setup could mount it): a write beyond its room fails
// with the system's disk-full error, and what was written before stays readable.
TEST_F(FileSystemTest, TheFullDriveRefusesWritesBeyondItsRoom) {
  std::wstring full = testsupport::FullDriveRoot();
  if (full.empty()) GTEST_SKIP() << "no full drive here (the setup could not mount one)";
  std::wstring dir = testsupport::FreshDirOn(full, L"full");
  RefPtr<File> file;
  file.Attach(new File());
  Result r;
  file->Open(r, String((dir + L"\\big.bin").c_str()), GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r).c_str();
  std::string block(256 * 1024, 'f');
  int written = 0;
  Result failed;
  for (; written < 8 && failed.status == Result::StatusSuccess; ++written)
    file->Write(failed, block.data(), static_cast<uint32_t>(block.size()));
  file->Close(r);
  Result diskFull;
  diskFull.FromWin32Error(ERROR_DISK_FULL);
  EXPECT_EQ(failed.status, Result::StatusError) << "1 MiB cannot take 2 MiB";
  EXPECT_EQ(Reason(failed), Reason(diskFull));
  EXPECT_LE(written, 5) << "four blocks of 256 KiB fill it, the next fails";
  testsupport::RemoveTree(dir);
}

// A change of letter case alone renames (Wine's one-step rename answers TRUE and changes nothing);
// the listing shows the new name and only it, with the content kept, also for a name of 254
// characters, whose temporary name must still fit. A rename that cannot be made keeps the old name.
TEST_F(FileSystemTest, ACaseOnlyRenameChangesTheListedName) {
  std::wstring dir = FreshDir(L"case-rename");
  WriteFileBytes(dir + L"\\readme.txt", "data");
  CreateDirectoryW((dir + L"\\folder").c_str(), nullptr);
  WriteFileBytes(dir + L"\\folder\\inner.txt", "inner");
  std::wstring longName = std::wstring(250, L'l') + L".txt", longUpper = std::wstring(250, L'L') + L".TXT";
  WriteFileBytes(dir + L"\\" + longName, "long");
  struct Case {
    std::wstring from, to;
  } cases[] = {{L"readme.txt", L"README.TXT"}, {L"README.TXT", L"Readme.txt"}, {L"folder", L"Folder"}, {longName, longUpper}};
  for (const Case& c : cases) {
    Result r;
    fs->MoveFile(r, (dir + L"\\" + c.from).c_str(), (dir + L"\\" + c.to).c_str());
    EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r).c_str();
    std::vector<std::wstring> names = Listing(dir);
    EXPECT_TRUE(std::find(names.begin(), names.end(), c.to) != names.end()) << testsupport::Narrow(c.to);
    EXPECT_TRUE(std::find(names.begin(), names.end(), c.from) == names.end()) << testsupport::Narrow(c.from);
    EXPECT_EQ(names.size(), 3u) << "no temporary name is left";
  }
  EXPECT_EQ(ReadFileBytes(dir + L"\\Readme.txt"), "data");
  EXPECT_EQ(ReadFileBytes(dir + L"\\" + longUpper), "long");
  DeleteFileW((dir + L"\\" + longUpper).c_str());
  EXPECT_EQ(ReadFileBytes(dir + L"\\Folder\\inner.txt"), "inner");

  // Held without delete sharing: the file cannot be renamed, and keeps its name.
  HANDLE held = CreateFileW((dir + L"\\Readme.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Result r;
  fs->MoveFile(r, (dir + L"\\Readme.txt").c_str(), (dir + L"\\readme.TXT").c_str());
  CloseHandle(held);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(Listing(dir), (std::vector<std::wstring>{L"Folder", L"Readme.txt"}));
  testsupport::RemoveTree(dir);
}

// A move is a rename on one volume, never a copy: to another file system it fails with
// ERROR_NOT_SAME_DEVICE and leaves the source whole and no target, so the caller copies itself.
TEST_F(FileSystemTest, AMoveRenamesOnOneVolumeAndRefusesToCopyAcross) {
  std::wstring dir = FreshDir(L"move-volume");
  std::wstring other = testsupport::FreshDirOn(testsupport::OtherVolumeRoot(), L"move-volume");
  std::wstring alias = testsupport::AliasRoot() + dir.substr(testsupport::SandboxRoot().size());
  WriteFileBytes(dir + L"\\a.txt", "a");
  CreateDirectoryW((dir + L"\\tree").c_str(), nullptr);
  CreateDirectoryW((dir + L"\\tree\\sub").c_str(), nullptr);
  WriteFileBytes(dir + L"\\tree\\t.txt", "t");

  struct Case {
    std::wstring from, to;
    DWORD error;  // 0: moved
  } cases[] = {
      {dir + L"\\a.txt", other + L"\\a.txt", ERROR_NOT_SAME_DEVICE},
      {dir + L"\\tree", other + L"\\tree", ERROR_NOT_SAME_DEVICE},
      {dir + L"\\tree", dir + L"\\tree\\sub\\tree", ERROR_INVALID_PARAMETER},
      {dir + L"\\a.txt", alias + L"\\b.txt", 0},
  };
  for (const Case& c : cases) {
    Result r;
    fs->MoveFile(r, c.from.c_str(), c.to.c_str());
    std::string name = testsupport::Narrow(c.from + L" -> " + c.to);
    if (c.error == 0) {
      EXPECT_EQ(r.status, Result::StatusSuccess) << name;
      EXPECT_FALSE(PathExists(c.from)) << name;
      EXPECT_TRUE(PathExists(c.to)) << name;
      continue;
    }
    EXPECT_EQ(r.status, Result::StatusError) << name;
    Result expected;
    expected.FromWin32Error(c.error);
    EXPECT_EQ(Reason(r), Reason(expected)) << name;
    EXPECT_TRUE(PathExists(c.from)) << name;
    EXPECT_FALSE(PathExists(c.to)) << name;
  }
  EXPECT_EQ(ReadFileBytes(dir + L"\\b.txt"), "a");
  EXPECT_EQ(ReadFileBytes(dir + L"\\tree\\t.txt"), "t");
  testsupport::RemoveTree(dir);
  testsupport::RemoveTree(other);
}

TEST_F(FileSystemTest, EmptyDirectoryLeavesWhatCannotBeDeleted) {
  std::wstring dir = FreshDir(L"h5b-empty");
  CreateDirectoryW((dir + L"\\a").c_str(), nullptr);
  CreateDirectoryW((dir + L"\\a\\b").c_str(), nullptr);
  CreateDirectoryW((dir + L"\\keep").c_str(), nullptr);
  WriteFileBytes(dir + L"\\a\\b\\x.txt", "x");
  WriteFileBytes(dir + L"\\top.txt", "x");
  WriteFileBytes(dir + L"\\keep\\ro.txt", "x");
  SetFileAttributesW((dir + L"\\keep\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  fs->EmptyDirectory(dir.c_str());
  EXPECT_EQ(Listing(dir), (std::vector<std::wstring>{L"keep"}));
  EXPECT_EQ(Listing(dir + L"\\keep"), (std::vector<std::wstring>{L"ro.txt"}));
  SetFileAttributesW((dir + L"\\keep\\ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  fs->DeleteDirectoryTree(dir.c_str());
  EXPECT_FALSE(PathExists(dir));
}

// Registers a file type with an elevated-run command for the length of a test.
class FileType {
public:
  FileType(const std::wstring& ext, const wchar_t* runAs) : _ext(ext), _type(L"KorvTestH5bType" + ext) {
    Result r;
    RegKey key;
    key.Create(r, RegKey::ClassesRoot, (L"." + ext).c_str());
    key.SetDefault(r, _type.c_str());
    if (runAs) {
      key.Create(r, RegKey::ClassesRoot, (_type + L"\\shell\\runas\\command").c_str());
      key.SetDefault(r, runAs);
    }
  }
  ~FileType() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"." + _ext).c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, (L"." + _ext).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, _type.c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, _type.c_str());
  }

private:
  std::wstring _ext, _type;
};

TEST_F(FileSystemTest, PrepareRunPicksProgramParametersAndFolder) {
  std::wstring pid = std::to_wstring(GetCurrentProcessId());
  std::wstring extA = L"kh5ba" + pid, extB = L"kh5bb" + pid, extC = L"kh5bc" + pid, extD = L"kh5bd" + pid;
  FileType a(extA, L"%SystemRoot%\\System32\\cmd.exe /C \"%1\" %*");
  FileType b(extB, L"\"%SystemRoot%\\System32\\msiexec.exe\" /i \"%1\" %*");
  FileType c(extC, L"tool \"%1\"");
  FileType d(extD, nullptr);
  std::wstring win(fs->WindowsFolder.Text()), sys = win + L"\\System32";
  std::wstring folder = FreshDir(L"h5b-run");
  std::wstring doc = L"S:\\some dir\\file.";

  struct Case {
    std::wstring path;
    const wchar_t* params;
    std::wstring program, parameters;
    bool hasParameters;
    std::wstring workingFolder;
  } cases[] = {
      {folder, nullptr, win + L"\\explorer.exe", L"\"" + folder + L"\"", true, win},
      {L"C:\\apps\\prog.exe", L"-v", L"C:\\apps\\prog.exe", L"-v", true, L"C:\\apps"},
      {L"notepad.exe", nullptr, L"notepad.exe", L"", false, L""},
      {doc + extA, nullptr, sys + L"\\cmd.exe", L"/C \"" + doc + extA + L"\"", true, sys},
      {doc + extA, L"-x", sys + L"\\cmd.exe", L"/C \"" + doc + extA + L"\" -x", true, sys},
      {doc + extB, nullptr, sys + L"\\msiexec.exe", L"/i \"" + doc + extB + L"\"", true, sys},
      {doc + extC, nullptr, L"tool", doc + extC, true, L""},
      {doc + extD, nullptr, doc + extD, L"", false, L"S:\\some dir"},
  };
  for (const Case& c : cases) {
    FileSystem::RunCommand cmd;
    fs->PrepareRun(c.path.c_str(), c.params, cmd);
    EXPECT_EQ(std::wstring(cmd.Program.Text()), c.program) << c.path;
    EXPECT_EQ(std::wstring(cmd.Parameters.Text()), c.parameters) << c.path;
    EXPECT_EQ(cmd.HasParameters, c.hasParameters) << c.path;
    EXPECT_EQ(std::wstring(cmd.WorkingFolder.Text()), c.workingFolder) << c.path;
  }
  testsupport::RemoveTree(folder);
}

std::vector<std::wstring> g_reported;
void CaptureReport(const Result& r) {
  for (int i = 0; i < r.reasons.Count_Get(); ++i) g_reported.push_back(r.reasons.Item_Get(i)->text.Text());
}

TEST_F(FileSystemTest, RunFileStartsInTheProgramsFolderAndKeepsOurs) {
  std::wstring dir = FreshDir(L"h5b-runfile");
  std::wstring out = dir + L"\\report.txt";
  std::wstring doneName = helperprocess::UniqueName(L"done");
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, doneName.c_str());
  ASSERT_TRUE(SetCurrentDirectoryW(dir.c_str()));
  String before = fs->GetCurrentDirectory();

  std::wstring params = L"report \"" + out + L"\" " + doneName + L" \"two words\"";
  Result r;
  fs->RunFile(r, String(helperprocess::HelperPath().c_str()), params.c_str());
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  ASSERT_EQ(WaitForSingleObject(done, 60000), WAIT_OBJECT_0);
  CloseHandle(done);
  std::wstring helperDir = helperprocess::HelperPath();
  helperDir.erase(helperDir.find_last_of(L'\\'));
  std::string report = ReadFileBytes(out);
  std::string expectedDir(helperDir.begin(), helperDir.end());
  EXPECT_EQ(report, expectedDir + "\ntwo words\n");
  EXPECT_EQ(std::wstring(fs->GetCurrentDirectory().Text()), std::wstring(before.Text()));

  // A working folder given by the caller is the new process's in place of the program's own.
  std::wstring given = dir + L"\\given";
  ASSERT_TRUE(CreateDirectoryW(given.c_str(), nullptr));
  std::wstring out2 = dir + L"\\report2.txt";
  std::wstring doneName2 = helperprocess::UniqueName(L"done2");
  HANDLE done2 = CreateEventW(nullptr, TRUE, FALSE, doneName2.c_str());
  std::wstring params2 = L"report \"" + out2 + L"\" " + doneName2 + L" x";
  fs->RunFile(r, String(helperprocess::HelperPath().c_str()), params2.c_str(), given.c_str());
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  ASSERT_EQ(WaitForSingleObject(done2, 60000), WAIT_OBJECT_0);
  CloseHandle(done2);
  EXPECT_EQ(ReadFileBytes(out2), std::string(given.begin(), given.end()) + "\nx\n");
  EXPECT_EQ(std::wstring(fs->GetCurrentDirectory().Text()), std::wstring(before.Text()));

  // A program given with a folder that does not exist is reported and nothing starts.
  g_reported.clear();
  Result::ReportHook_Set(&CaptureReport);
  fs->RunFile(r, String(L"S:\\no such folder\\prog.exe"), nullptr);
  Result::ReportHook_Set(nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(Reason(r), L"File or folder does not exist: S:\\no such folder\\prog.exe");
  EXPECT_EQ(g_reported, (std::vector<std::wstring>{Reason(r)}));

  // A document of a type no program is registered for says so, in the system's words; it is no
  // program of a bad format.
  std::wstring orphan = dir + L"\\orphan.kvnoassoc";
  WriteFileBytes(orphan, "text");
  fs->RunFile(r, String(orphan.c_str()), nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  String noAssociation;
  SystemMessageText(ERROR_NO_ASSOCIATION, nullptr, noAssociation);
  noAssociation.TrimAny(L" \r\n");
  EXPECT_EQ(Reason(r), orphan + L": " + noAssociation.Text());
  SetCurrentDirectoryW(testsupport::SandboxRoot().c_str());
  testsupport::RemoveTree(dir);
}

TEST(FileSystemSingleton, ASecondInstanceIsRefused) {
  EXPECT_EQ(FileSystem::Instance(), nullptr);
  RefPtr<FileSystem> fs;
  fs.Attach(new FileSystem());
  EXPECT_EQ(FileSystem::Instance(), fs.Get());
  try {
    new FileSystem();
    FAIL() << "a second FileSystem was made";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.Message_Get(), L"ObjectSingleton<Class>::ObjectSingleton<Class>(void): only 1 instance allowed");
  }
  EXPECT_EQ(FileSystem::Instance(), fs.Get());
  EXPECT_FALSE(fs->SystemFolder.IsEmpty());
  EXPECT_EQ(std::wstring(fs->Shell32Path.Text()), std::wstring(fs->SystemFolder.Text()) + L"\\shell32.dll");
  fs.Release();
  EXPECT_EQ(FileSystem::Instance(), nullptr);
}

}  // namespace

// Files opened and checked ahead of their deletion on helper threads: the files deleted are
// exactly those asked for, a file skipped (never asked for) stays after its prepared handle is
// closed, a link in the list stays with its target whole, a file held without delete sharing fails
// and goes on the next try once released, and a path outside the list is deleted the usual way.
TEST_F(FileSystemTest, FilesCheckedAheadAreDeletedOnlyWhenAsked) {
  std::wstring dir = FreshDir(L"h5b-ahead");
  const int count = FileLinksAhead::Window * 2 + 5;
  std::vector<std::wstring> files;
  for (int i = 0; i < count; ++i) {
    files.push_back(dir + L"\\f" + std::to_wstring(i) + L".txt");
    WriteFileBytes(files.back(), "x");
  }
  std::wstring link = Links() + L"\\alias-file";
  const int linkAt = 7, skippedA = 3, skippedB = FileLinksAhead::Window + 1, held = 20;
  std::vector<String> paths;
  for (int i = 0; i < count; ++i) {
    if (i == linkAt) paths.push_back(String(link.c_str()));
    paths.push_back(String(files[i].c_str()));
  }
  std::wstring outside = dir + L"\\outside.txt";
  WriteFileBytes(outside, "x");
  // Held before the helpers reach it: they cannot open it either.
  HANDLE holder = CreateFileW(files[held].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  {
    FileLinksAhead ahead;
    ahead.Enter(paths);
    for (int i = 0; i < count; ++i) {
      if (i == linkAt && LinksUnsafeToRemove()) {
        Result r;
        fs->DeleteFile(r, link.c_str(), false, false);
        EXPECT_NE(Reason(r).find(L"The link was not removed"), std::wstring::npos) << Reason(r);
      }
      if (i == skippedA || i == skippedB) continue;
      Result r;
      if (i == held) {
        fs->DeleteFile(r, files[i].c_str(), false, false);
        EXPECT_EQ(r.status, Result::StatusError) << "held without delete sharing";
        CloseHandle(holder);
      }
      fs->DeleteFile(r, files[i].c_str(), false, false);
      EXPECT_EQ(r.status, Result::StatusSuccess) << i << " " << Reason(r);
      if (i == held + 2) {
        // A file the list does not name goes the usual way, and the list goes on after it.
        fs->DeleteFile(r, outside.c_str(), false, false);
        EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
      }
    }
    ahead.Leave();
  }
  EXPECT_EQ(Listing(dir), (std::vector<std::wstring>{L"f" + std::to_wstring(skippedA) + L".txt",
                                                     L"f" + std::to_wstring(skippedB) + L".txt"}));
  EXPECT_EQ(ReadFileBytes(files[skippedA]), "x");
  if (LinksUnsafeToRemove()) {
    EXPECT_TRUE(PathExists(link));
  }
  ExpectTargetsIntact();
  // Nothing of the list is held open any more: the skipped files go at once.
  for (int i : {skippedA, skippedB}) EXPECT_TRUE(DeleteFileW(files[i].c_str())) << GetLastError();
  testsupport::RemoveTree(dir);
}

namespace {

// The ways of the file layer that remove, move or overwrite an entry.
enum class Way { Delete, DeleteClearingReadOnly, ToRecycleBin, CheckedAhead, Move, Replace };
const struct {
  Way way;
  const char* label;
} kWays[] = {{Way::Delete, "deleted"},
             {Way::DeleteClearingReadOnly, "deleted, read-only cleared"},
             {Way::ToRecycleBin, "sent to the recycle bin"},
             {Way::CheckedAhead, "deleted, checked ahead"},
             {Way::Move, "moved"},
             {Way::Replace, "replaced"}};

}  // namespace

// Every spelling of the table, every way in: an entry passes as plain only when where it really
// lies is, letter for letter, where its name says; a link is refused as one, and an entry the
// check cannot tell (a name the system trims, a path too deep for the system's answer) is refused
// with a reason that says so. The file each row leads to stays whole.
TEST_F(FileSystemTest, NoSpellingReachesWhatALinkLeadsTo) {
  if (!LinksUnsafeToRemove()) GTEST_SKIP() << "links are removed as links here";
  std::wstring out = FreshDir(L"spellings-out"), fresh = out + L"\\fresh.tmp";
  size_t count = 0;
  const testsupport::LinkSpelling* rows = testsupport::LinkSpellings(count);
  const std::wstring root = testsupport::LinkSpellingsRoot(L"spellings-system");
  for (size_t i = 0; i < count; ++i) {
    const testsupport::LinkSpelling& row = rows[i];
    if (row.uninstallerOnly) continue;
    std::wstring path = testsupport::LinkSpellingPath(root, row), victim = testsupport::LinkSpellingVictim(root, row);
    ASSERT_EQ(ReadFileBytes(victim), "victim\n") << row.label << ": setup-link-spellings.sh did not run";
    for (const auto& w : kWays) {
      std::string label = std::string(row.label) + ", " + w.label;
      std::wstring moved = out + L"\\moved-" + std::to_wstring(i);
      Result r;
      switch (w.way) {
        case Way::Delete: fs->DeleteFile(r, path.c_str(), false, false); break;
        case Way::DeleteClearingReadOnly: fs->DeleteFile(r, path.c_str(), false, true); break;
        case Way::ToRecycleBin: fs->DeleteFile(r, path.c_str(), true, false); break;
        case Way::CheckedAhead: {
          FileLinksAhead ahead;
          ahead.Enter({String(path.c_str())});
          fs->DeleteFile(r, path.c_str(), false, false);
          ahead.Leave();
          break;
        }
        case Way::Move: fs->MoveFile(r, path.c_str(), moved.c_str()); break;
        case Way::Replace:
          WriteFileBytes(fresh, "new");
          fs->ReplaceFile(r, path.c_str(), fresh.c_str());
          break;
      }
      EXPECT_EQ(r.status, Result::StatusError) << label;
      std::string why = testsupport::ReasonsText(r);
      EXPECT_TRUE(why.find("is a link") != std::string::npos || why.find("The link was not") != std::string::npos ||
                  why.find("could not tell whether it is a link") != std::string::npos)
          << label << ": " << why;
      EXPECT_EQ(ReadFileBytes(victim), "victim\n") << label;
      EXPECT_FALSE(PathExists(moved)) << label;
    }
  }
  testsupport::RemoveTree(out);
}

// Where a named entry is gone and its case twin stands (D beside d, A.txt beside a.txt), Wine's
// lookup of the name finds the twin: no removal, emptying or replace by that name reaches it.
TEST_F(FileSystemTest, NoRemovalOrReplaceByNameReachesACaseTwin) {
  if (!LinksUnsafeToRemove()) GTEST_SKIP() << "names are one whatever their letter case here";
  const std::wstring twins = Links() + L"\\twins", fresh = Links() + L"\\fresh-twin.tmp";
  ASSERT_EQ(ReadFileBytes(twins + L"\\d\\keep.txt"), "keep\n") << "setup-links.sh did not run";
  fs->EmptyDirectory((twins + L"\\D").c_str());
  fs->DeleteDirectoryTree((twins + L"\\D").c_str());
  Result r;
  fs->RemoveDirectory(r, (twins + L"\\E").c_str());
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(testsupport::ReasonsText(r).find("keeps its name as \"e\""), std::string::npos) << testsupport::ReasonsText(r);
  WriteFileBytes(fresh, "new");
  fs->ReplaceFile(r, (twins + L"\\A.txt").c_str(), fresh.c_str());
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(ReadFileBytes(fresh), "new");
  DeleteFileW(fresh.c_str());
  EXPECT_EQ(Listing(twins), (std::vector<std::wstring>{L"a.txt", L"d", L"e"}));
  EXPECT_EQ(ReadFileBytes(twins + L"\\d\\keep.txt"), "keep\n");
  EXPECT_EQ(ReadFileBytes(twins + L"\\a.txt"), "keep\n");
}

// A tree named by a folder that ends in a dot or a blank would be the tree beside it without one:
// the tree deletion leaves both.
TEST_F(FileSystemTest, NoTreeDeletionReachesTheTreeATrimmedNameLeadsTo) {
  if (!LinksUnsafeToRemove()) GTEST_SKIP() << "links are removed as links here";
  size_t count = 0;
  const testsupport::LinkSpelling* rows = testsupport::LinkSpellings(count);
  const std::wstring root = testsupport::LinkSpellingsRoot(L"spellings-system");
  int trimmed = 0;
  for (size_t i = 0; i < count; ++i) {
    const testsupport::LinkSpelling& row = rows[i];
    std::wstring folder = testsupport::LinkSpellingFolder(root, row);
    if (folder.back() != L'.' && folder.back() != L' ') continue;
    ++trimmed;
    std::wstring victim = testsupport::LinkSpellingVictim(root, row);
    ASSERT_EQ(ReadFileBytes(victim), "victim\n") << row.label << ": setup-link-spellings.sh did not run";
    fs->DeleteDirectoryTree(folder.c_str());
    EXPECT_EQ(ReadFileBytes(victim), "victim\n") << row.label;
    Result r;
    fs->RemoveDirectory(r, folder.c_str());
    EXPECT_EQ(r.status, Result::StatusError) << row.label;
    EXPECT_NE(testsupport::ReasonsText(r).find("ends in a dot or a blank"), std::string::npos) << row.label;
  }
  EXPECT_EQ(trimmed, 2);
}
