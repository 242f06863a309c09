// Copy and move along the roads beside the local disk, and the faults the local tests cannot
// make: out of ZIP and RAR archives (passwords asked once per task), to, from and between FTP
// sites of the tests' server (an upload the server aborts with 426, a server that dies in the
// middle), a close that fails, a disk that is really full, and a cancel in the middle of a file.
// After each, every source byte is in the source or wholly in the target, and a target that
// existed is untouched or wholly replaced (SHA-256 of every file before and after).
#include "CopyMoveTestSupport.h"
#include "QuestionBoxes.h"

#include <atomic>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/RootFolders.h"
#include "operations/OperProgressForm.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "ftp/FtpFixture.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

namespace {

using namespace copytest;
using testsupport::WriteFileBytes;

using Listing = std::map<std::wstring, std::string>;

std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\copyroads"; }

// The existing child of dir named name (any letter case), listed afresh; empty when none. Held:
// the next listing may dispatch messages, the folder cleaner's tick among them.
FolderPtr Child(FolderBase* dir, const wchar_t* name) {
  FolderDirectory* directory = dynamic_cast<FolderDirectory*>(dir);
  if (!directory) return FolderPtr();
  directory->Refresh(true);
  for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get() && _wcsicmp(child->Name_Get().Ptr(), name) == 0) return FolderPtr(child);
  return FolderPtr();
}

FolderPtr Local(const std::wstring& path) { return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str()); }

class CopyRoads : public ::testing::Test {
protected:
  void SetUp() override {
    MakeDriveKnown(testsupport::OtherVolumeRoot());
    MakeDriveKnown(testsupport::FullDriveRoot());
  }
};

// ZIP (stored and deflated) and RAR: a file and a folder copied out arrive whole with their
// content; moving out of an archive and copying into one are refused before anything happens.
TEST_F(CopyRoads, ArchivesCopyOutAndRefuseMovesAndTargetsInside) {
  Listing src = Tree(Fixtures() + L"\\src");
  ASSERT_EQ(src.size(), 5u);
  for (const wchar_t* name : {L"stored.zip", L"deflated.zip", L"normal.rar"}) {
    std::string label(name, name + wcslen(name));
    std::wstring out = testsupport::FreshDir(std::wstring(L"roads-") + name);
    FolderPtr archive = Local(Fixtures() + L"\\" + name);
    ASSERT_FALSE(archive.IsEmpty()) << label;
    FolderPtr file = Child(archive.Folder_Get(), L"a.txt");
    FolderPtr dir = Child(archive.Folder_Get(), L"dir");
    ASSERT_FALSE(file.IsEmpty() || dir.IsEmpty()) << label;
    FolderPtr target = Local(out);
    Script script;
    RefPtr<OperTaskCopyMove> task =
        RunTaskOn(OperCodeCopy, {file.Folder_Get(), dir.Folder_Get()}, target.Folder_Get(), script);
    EXPECT_FALSE(task->IsCancelled_Get()) << label;
    EXPECT_TRUE(script.asked.empty() && script.messages.empty()) << label;
    EXPECT_EQ(Tree(out), src) << label;

    Script move;
    RunTaskOn(OperCodeMove, {file.Folder_Get()}, target.Folder_Get(), move);
    EXPECT_EQ(move.messages, std::vector<std::wstring>{L"Operation is not supported"}) << label;
    Script into;
    RunTaskOn(OperCodeCopy, {Local(out + L"\\a.txt").Folder_Get()}, dir.Folder_Get(), into);
    EXPECT_EQ(into.messages, std::vector<std::wstring>{L"Operation is not supported"}) << label;
    EXPECT_EQ(Tree(out), src) << label;
  }
}

// Encrypted entries: one password asked once for the whole task, a second password asked after
// the remembered one failed without a word, and a wrong password typed by the user an error of
// that file that leaves nothing behind.
TEST_F(CopyRoads, PasswordsAreAskedOncePerTask) {
  Listing src = Tree(Fixtures() + L"\\src");
  struct Case {
    const wchar_t* archive;
    std::vector<std::wstring> passwords;
    size_t prompts;
    bool whole;  // the target ends as the source tree; else empty
  } cases[] = {
      {L"encrypted.zip", {L"secret"}, 1, true},
      {L"encrypted.rar", {L"secret"}, 1, true},
      {L"twopass.zip", {L"one", L"two"}, 2, false},
      {L"encrypted.zip", {L"wrong"}, 1, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "password case " + std::to_string(n);
    std::wstring out = testsupport::FreshDir(L"roads-pw" + std::to_wstring(n++));
    FolderPtr archive = Local(Fixtures() + L"\\" + c.archive);
    ASSERT_FALSE(archive.IsEmpty()) << label;
    std::vector<FolderPtr> held;
    std::vector<FolderBase*> sources;
    for (const wchar_t* name : {L"a.txt", L"dir"}) {
      held.push_back(Child(archive.Folder_Get(), name));
      if (!held.back().IsEmpty()) sources.push_back(held.back().Folder_Get());
    }
    bool wrong = c.passwords[0] == L"wrong";
    if (wrong) sources.resize(1);
    Script script;
    script.passwords = c.passwords;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(OperCodeCopy, sources, Local(out).Folder_Get(), script);
    EXPECT_EQ(script.passwordPrompts.size(), c.prompts) << label;
    if (c.whole) {
      EXPECT_TRUE(script.asked.empty()) << label;
      EXPECT_EQ(Tree(out), src) << label;
    } else if (wrong) {
      EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Error copying file \"a.txt\"!"}) << label;
      EXPECT_TRUE(Tree(out).empty()) << label;
    } else {
      // twopass.zip holds a.txt and dir\b.bin, each under its own password.
      EXPECT_TRUE(script.asked.empty()) << label;
      Listing expected = {{L"a.txt", src[L"a.txt"]}, {L"dir", "dir"}, {L"dir\\b.bin", src[L"dir\\b.bin"]}};
      EXPECT_EQ(Tree(out), expected) << label;
    }
  }
}

// A close that fails, after all the bytes were written: the file does not count, whatever the
// road; the old target stays, a moved source stays.
class FailingClose : public RelayStream {
public:
  using RelayStream::RelayStream;
  void Close(Result& out) override {
    inner->Close(out);
    SetLastError(ERROR_DISK_FULL);
    out.FromLastErrorOr(ERROR_DISK_FULL);
  }
};

// Cancels its task once the given number of blocks were read, as a click on Cancel would, and
// counts the reads that still come.
class CancellingStream : public RelayStream {
public:
  CancellingStream(FolderFileStream* inner, OperTask* task, int blocks) : RelayStream(inner), task(task), blocks(blocks) {}
  void Read(Result& out, void* data, uint32_t length) override {
    RelayStream::Read(out, data, length);
    if (++reads == blocks) task->Cancel();
    else if (reads > blocks) ++afterCancel;
  }
  OperTask* task;
  int blocks;
  int reads = 0;
  static std::atomic<int> afterCancel;
};
std::atomic<int> CancellingStream::afterCancel{0};

// Makes src\a.bin and, when existing, out\a.bin with other content.
struct Pair {
  std::wstring src, out;
  std::string fresh, old = Bytes(3000, 9);
  Pair(const std::wstring& outRoot, const std::wstring& name, size_t size, bool existing) : fresh(Bytes(size, 7)) {
    src = testsupport::FreshDir(name + L"-src");
    out = testsupport::FreshDirOn(outRoot, name + L"-out");
    WriteFileBytes(src + L"\\a.bin", fresh);
    if (existing) WriteFileBytes(out + L"\\a.bin", old);
  }
  // Nothing was lost and nothing half-made stays: the source as it was, the target as it was.
  void ExpectUntouched(bool existing, const std::string& label) const {
    EXPECT_EQ(Tree(src), (Listing{{L"a.bin", Sha256(fresh)}})) << label;
    Listing expected;
    if (existing) expected[L"a.bin"] = Sha256(old);
    EXPECT_EQ(Tree(out), expected) << label;
  }
};

// A failing close, a cancel two blocks into a 1 MiB file and a disk that fills up (V:, 1 MiB),
// each for copy and move, new and existing target: nothing of the file is lost or half made.
TEST_F(CopyRoads, FailingCloseCancelAndFullDiskKeepEverything) {
  enum Fault { Close, CancelMidFile, FullDisk };
  std::wstring full = testsupport::FullDriveRoot();
  int n = 0;
  for (Fault fault : {Close, CancelMidFile, FullDisk})
    for (int32_t code : {OperCodeCopy, OperCodeMove})
      for (bool existing : {false, true}) {
        std::string label = "fault " + std::to_string(fault) + (code == OperCodeMove ? " move" : " copy") +
                            (existing ? " existing" : " new");
        if (fault == FullDisk && full.empty()) {
          ADD_FAILURE() << "no full drive V: for " << label;
          continue;
        }
        std::wstring outRoot = fault == FullDisk ? full : testsupport::OtherVolumeRoot();
        Pair files(outRoot, L"roads-f" + std::to_wstring(n++), fault == Close ? 70000 : 1500000, existing);
        CancellingStream::afterCancel = 0;
        OperTask* running = nullptr;
        FaultyFactory factory(fault != CancelMidFile, [&](FolderFileStream* inner) -> FolderFileStream* {
          if (fault == Close) return new FailingClose(inner);
          return new CancellingStream(inner, running, 2);
        });
        Script script;
        script.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, OperAnswerSkip}};
        RefPtr<OperTaskCopyMove> task = RunTaskOn(
            code, {Local(files.src + L"\\a.bin").Folder_Get()}, Local(files.out).Folder_Get(), script,
            fault == FullDisk ? nullptr : &factory, nullptr, [&](OperTaskCopyMove& t, OperTaskParams&) { running = &t; });
        if (fault == CancelMidFile) {
          EXPECT_TRUE(task->IsCancelled_Get()) << label;
          EXPECT_LE(CancellingStream::afterCancel.load(), 1) << label << ": stops within a block";
          EXPECT_EQ(script.asked.size(), existing ? 1u : 0u) << label;
        } else {
          EXPECT_FALSE(task->IsCancelled_Get()) << label;
          ASSERT_FALSE(script.asked.empty()) << label;
          EXPECT_EQ(script.asked.back(), L"Error copying file \"a.bin\"!") << label;
        }
        files.ExpectUntouched(existing, label);
      }
}

// Without the overwrite confirmation an existing file is replaced at once; the read-only
// question keeps its own setting.
TEST_F(CopyRoads, OverwriteWithoutConfirmationReplacesAtOnce) {
  for (bool readOnly : {false, true}) {
    Pair files(testsupport::SandboxRoot(), readOnly ? L"roads-noask-ro" : L"roads-noask", 5000, true);
    if (readOnly) SetFileAttributesW((files.out + L"\\a.bin").c_str(), FILE_ATTRIBUTE_READONLY);
    Script script;
    script.answers = {{kReadOnly, OperAnswerDelete}};
    RunTaskOn(OperCodeCopy, {Local(files.src + L"\\a.bin").Folder_Get()}, Local(files.out).Folder_Get(), script,
              nullptr, nullptr, [](OperTaskCopyMove&, OperTaskParams& params) { params.ConfirmOverwriteFiles = false; });
    EXPECT_EQ(script.asked.size(), readOnly ? 1u : 0u);
    if (readOnly && !script.asked.empty()) {
      EXPECT_NE(script.asked[0].find(kReadOnly), std::wstring::npos);
    }
    EXPECT_EQ(Tree(files.out), (Listing{{L"a.bin", Sha256(files.fresh)}})) << readOnly;
  }
}

// The FTP roads against the tests' server: three site entries, two on the main server and one on
// the server that dies in the middle of sending dies.bin.
class CopyFtp : public CopyRoads {
protected:
  static void SetUpTestSuite() {
    control = new std::wstring(testsupport::FreshDir(L"roads-ftp"));
    fixture = new FtpFixture();
    started = fixture->Start(*control);
  }
  static void TearDownTestSuite() {
    delete fixture;
    delete control;
  }
  void SetUp() override {
    CopyRoads::SetUp();
    ASSERT_TRUE(started) << fixture->Error;
    FtpItemList& items = FtpManager::Instance()->Root_Get()->Items;
    _before = items.Count_Get();
    for (const auto& site : {std::make_pair(L"RoadsA", fixture->MainPort), std::make_pair(L"RoadsB", fixture->MainPort),
                             std::make_pair(L"RoadsDying", fixture->DyingPort)}) {
      FtpSite* book = FtpManager::Instance()->Root_Get()->AddSite(String(site.first));
      book->Host_Set(String(L"127.0.0.1"));
      book->Port_Set(site.second);
      book->UserName_Set(String(L"korv"));
      book->Password_Set(String(L"secret"));
    }
    // A server whose PASV replies name 127.0.0.2, where nothing listens.
    FtpSite* other = FtpManager::Instance()->Root_Get()->AddSite(String(L"RoadsOther"));
    other->Host_Set(String(L"127.0.0.1"));
    other->Port_Set(fixture->MainPort);
    other->UserName_Set(String(L"otherhost"));
    other->Password_Set(String(L"otherhost"));
  }
  void TearDown() override {
    FtpItemList& items = FtpManager::Instance()->Root_Get()->Items;
    while (items.Count_Get() > _before) items.RemoveAt(items.Count_Get() - 1);
  }
  // The folder below a site; made on the server's disk first when missing.
  FolderPtr Remote(const wchar_t* site, const wchar_t* folder) {
    CreateDirectoryW((Root() + L"\\" + folder).c_str(), nullptr);
    FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
    if (!ftp) return FolderPtr();
    // A listing right after a transfer the server cut off finds the connection broken and lets
    // it go; the next one logs in anew.
    FolderPtr found;
    for (int attempt = 0; attempt < 3 && found.IsEmpty(); ++attempt) {
      ftp->Refresh(true);
      FolderPtr siteItem(ftp->Children.Find(site, 0x1800C));
      EXPECT_FALSE(siteItem.IsEmpty()) << "no site entry";
      found = Child(siteItem.Folder_Get(), folder);
    }
    return found;
  }
  // The site's own folder, the server's start directory.
  FolderPtr Site(const wchar_t* site) {
    FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
    if (!ftp) return FolderPtr();
    ftp->Refresh(true);
    return FolderPtr(ftp->Children.Find(site, 0x1800C));
  }
  std::wstring Root() const { return fixture->Root(); }
  // A new folder on the server's disk (its name and its path there) and a new local folder.
  void FreshPair(const std::wstring& tag, std::wstring& remoteName, std::wstring& remote, std::wstring& local) {
    remoteName = tag;
    remote = Root() + L"\\" + remoteName;
    local = testsupport::FreshDir(L"roads-" + tag);
    CreateDirectoryW(remote.c_str(), nullptr);
  }

  static std::wstring* control;
  static FtpFixture* fixture;
  static bool started;
  int _before = 0;
};
std::wstring* CopyFtp::control = nullptr;
FtpFixture* CopyFtp::fixture = nullptr;
bool CopyFtp::started = false;

// Local to FTP, FTP to local and site to site, copy and move: trees arrive whole, moved sources
// go, an existing file is replaced only by the whole new one or kept on Skip.
TEST_F(CopyFtp, TreesGoToFromAndBetweenSites) {
  Listing src = Tree(Fixtures() + L"\\src");
  struct Case {
    const char* label;
    int32_t code;
    bool fromFtp, toFtp;
  } cases[] = {
      {"local to ftp", OperCodeCopy, false, true}, {"ftp to local", OperCodeCopy, true, false},
      {"site to site", OperCodeCopy, true, true},  {"move local to ftp", OperCodeMove, false, true},
      {"move ftp to local", OperCodeMove, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring from = c.fromFtp ? Root() + L"\\from" + std::to_wstring(n) : testsupport::FreshDir(L"roads-from" + std::to_wstring(n));
    std::wstring to = c.toFtp ? Root() + L"\\to" + std::to_wstring(n) : testsupport::FreshDir(L"roads-to" + std::to_wstring(n));
    CreateDirectoryW(from.c_str(), nullptr);
    CreateDirectoryW(to.c_str(), nullptr);
    CopyFileW((Fixtures() + L"\\src\\a.txt").c_str(), (from + L"\\a.txt").c_str(), FALSE);
    CreateDirectoryW((from + L"\\dir").c_str(), nullptr);
    CreateDirectoryW((from + L"\\dir\\sub").c_str(), nullptr);
    CopyFileW((Fixtures() + L"\\src\\dir\\b.bin").c_str(), (from + L"\\dir\\b.bin").c_str(), FALSE);
    CopyFileW((Fixtures() + L"\\src\\dir\\sub\\c.txt").c_str(), (from + L"\\dir\\sub\\c.txt").c_str(), FALSE);
    std::wstring fromName = L"from" + std::to_wstring(n), toName = L"to" + std::to_wstring(n);
    ++n;
    FolderPtr source = c.fromFtp ? Remote(L"RoadsA", fromName.c_str()) : Local(from);
    FolderPtr target = c.toFtp ? Remote(c.fromFtp ? L"RoadsB" : L"RoadsA", toName.c_str()) : Local(to);
    ASSERT_FALSE(source.IsEmpty() || target.IsEmpty()) << c.label;
    Script script;
    FolderPtr file = Child(source.Folder_Get(), L"a.txt"), dir = Child(source.Folder_Get(), L"dir");
    RefPtr<OperTaskCopyMove> task = RunTaskOn(c.code, {file.Folder_Get(), dir.Folder_Get()}, target.Folder_Get(), script);
    EXPECT_TRUE(script.asked.empty() && script.messages.empty()) << c.label;
    EXPECT_EQ(Tree(to), src) << c.label;
    EXPECT_EQ(Tree(from), c.code == OperCodeMove ? Listing() : src) << c.label;
  }

  // An existing file on the site: Skip keeps it, Overwrite replaces it whole, and no temporary
  // file stays beside it.
  for (uint32_t answer : {OperAnswerSkip, OperAnswerOverwrite}) {
    std::wstring folder = answer == OperAnswerSkip ? L"exists-skip" : L"exists-over";
    CreateDirectoryW((Root() + L"\\" + folder).c_str(), nullptr);
    WriteFileBytes(Root() + L"\\" + folder + L"\\a.txt", "old content");
    FolderPtr target = Remote(L"RoadsA", folder.c_str());
    Script script;
    script.answers = {{kOverwrite, answer}};
    RunTaskOn(OperCodeCopy, {Local(Fixtures() + L"\\src\\a.txt").Folder_Get()}, target.Folder_Get(), script);
    EXPECT_EQ(script.asked.size(), 1u);
    std::string expected = answer == OperAnswerSkip ? Sha256("old content") : src[L"a.txt"];
    EXPECT_EQ(Tree(Root() + L"\\" + folder), (Listing{{L"a.txt", expected}})) << answer;
  }
}

// The site itself, the folder a panel shows when the site is opened, takes what a folder below it
// takes: a copied file and folder arrive whole and stay at home, a moved file goes only once it
// has arrived, and an upload the server breaks off keeps the moved source.
TEST_F(CopyFtp, TheSitesOwnFolderTakesCopiesAndMoves) {
  std::wstring local = testsupport::FreshDir(L"roads-top");
  std::string copied = Bytes(70000, 11), moved = Bytes(3000, 12), refused = Bytes(20000, 13);
  WriteFileBytes(local + L"\\top-copy.bin", copied);
  WriteFileBytes(local + L"\\top-move.bin", moved);
  WriteFileBytes(local + L"\\nospace-top.bin", refused);
  CreateDirectoryW((local + L"\\top-dir").c_str(), nullptr);
  WriteFileBytes(local + L"\\top-dir\\inner.txt", "inner");
  struct Case {
    const char* label;
    int32_t code;
    const wchar_t* name;
    bool arrives;
  } cases[] = {
      {"file copied", OperCodeCopy, L"top-copy.bin", true},
      {"folder copied", OperCodeCopy, L"top-dir", true},
      {"file moved", OperCodeMove, L"top-move.bin", true},
      {"move the server breaks off", OperCodeMove, L"nospace-top.bin", false},
  };
  // A file's hash, a folder's tree, or nothing.
  auto contents = [](const std::wstring& path) -> std::string {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "missing";
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Sha256(testsupport::ReadFileBytes(path));
    std::string tree = "dir";
    for (const auto& entry : Tree(path)) tree += " " + testsupport::Narrow(entry.first.c_str()) + "=" + entry.second;
    return tree;
  };
  for (const Case& c : cases) {
    FolderPtr site = Site(L"RoadsA");
    ASSERT_FALSE(site.IsEmpty()) << c.label;
    std::wstring remote = Root() + L"\\" + c.name, home = local + L"\\" + c.name;
    std::string before = contents(home);
    FolderPtr here = Local(local);
    FolderPtr source = Child(here.Folder_Get(), c.name);
    ASSERT_FALSE(source.IsEmpty()) << c.label;
    Script script;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(c.code, {source.Folder_Get()}, site.Folder_Get(), script);
    EXPECT_EQ(script.messages, std::vector<std::wstring>()) << c.label;
    EXPECT_EQ(script.asked.size(), c.arrives ? 0u : 1u) << c.label;
    EXPECT_EQ(contents(remote), c.arrives ? before : "missing") << c.label << ": nothing half sent stays";
    EXPECT_EQ(contents(home), c.code == OperCodeCopy || !c.arrives ? before : "missing") << c.label;
  }
}

// The server refuses the rest of an upload with 426 (its disk is full), drops the session in the
// middle of one, or dies in the middle of a download: the file is an error, nothing half made
// stays, and a moved source stays where it was.
TEST_F(CopyFtp, AbortedTransfersLoseNothing) {
  struct Case {
    const char* label;
    const wchar_t* name;
    size_t size;
    int32_t code;
    bool upload;
  } cases[] = {
      {"426 copy", L"nospace.bin", 20000, OperCodeCopy, true},
      {"426 move", L"nospace.bin", 20000, OperCodeMove, true},
      {"server gone, copy", L"cut.bin", 400000, OperCodeCopy, true},
      {"server gone, move", L"cut.bin", 400000, OperCodeMove, true},
      {"download cut, move", L"dies.bin", 400000, OperCodeMove, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring remoteName, remote, local;
    FreshPair(L"abort" + std::to_wstring(n++), remoteName, remote, local);
    std::string bytes = Bytes(c.size, 5);
    WriteFileBytes((c.upload ? local : remote) + L"\\" + c.name, bytes);
    FolderPtr site = Remote(c.upload ? L"RoadsA" : L"RoadsDying", remoteName.c_str());
    ASSERT_FALSE(site.IsEmpty()) << c.label;
    FolderPtr here = Local(local);
    FolderPtr source = Child(c.upload ? here.Folder_Get() : site.Folder_Get(), c.name);
    ASSERT_FALSE(source.IsEmpty()) << c.label;
    Script script;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(c.code, {source.Folder_Get()}, c.upload ? site.Folder_Get() : here.Folder_Get(), script);
    EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Error copying file \"" + std::wstring(c.name) + L"\"!"})
        << c.label;
    Listing kept = {{c.name, Sha256(bytes)}};
    EXPECT_EQ(Tree(c.upload ? local : remote), kept) << c.label;
    EXPECT_EQ(Tree(c.upload ? remote : local), Listing()) << c.label;
  }
}

// A file that grew on the server after it was listed: the server's size when the file is opened
// counts, not the listing's, so a move carries all of it. Where the server tells no size, the
// copy reads past the listed size to the end: a copy keeps every byte, and a move, which would
// delete bytes it did not account for, fails and leaves the source.
TEST_F(CopyFtp, AFileThatGrewAfterItsListingLosesNothing) {
  struct Case {
    const char* label;
    const wchar_t* name;
    int32_t code;
    bool failed;
  } cases[] = {
      {"move, size told", L"log.bin", OperCodeMove, false},
      {"move, no size told", L"nosize-log.bin", OperCodeMove, true},
      {"copy, no size told", L"nosize-copy.bin", OperCodeCopy, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring remoteName, remote, local;
    FreshPair(L"grown" + std::to_wstring(n++), remoteName, remote, local);
    std::string grown = Bytes(1500, 7);
    WriteFileBytes(remote + L"\\" + c.name, grown.substr(0, 1000));
    FolderPtr site = Remote(L"RoadsA", remoteName.c_str());
    ASSERT_FALSE(site.IsEmpty()) << c.label;
    FolderPtr source(Child(site.Folder_Get(), c.name));
    ASSERT_FALSE(source.IsEmpty()) << c.label;
    ASSERT_EQ(dynamic_cast<FolderFd*>(source.Folder_Get())->Info_Get().Size.Value, 1000u) << c.label;
    // On the server's disk, past the listing.
    WriteFileBytes(remote + L"\\" + c.name, grown);
    FolderPtr here = Local(local);
    Script script;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(c.code, {source.Folder_Get()}, here.Folder_Get(), script);
    Listing whole = {{c.name, Sha256(grown)}};
    EXPECT_EQ(script.asked.size(), c.failed ? 1u : 0u) << c.label;
    EXPECT_EQ(Tree(local), c.failed ? Listing() : whole) << c.label;
    EXPECT_EQ(Tree(remote), c.code == OperCodeMove && !c.failed ? Listing() : whole) << c.label;
  }
}

// Downloads that end as the server chooses once every byte came: a final 426 is an error and
// leaves nothing behind; a file listed and sized as 0 bytes, or as half of what it sends, arrives
// with every byte sent.
TEST_F(CopyFtp, DownloadsEndAsTheServerSays) {
  struct Case {
    const char* label;
    const wchar_t* name;
    size_t size;
    bool failed;
  } cases[] = {
      {"426 after the last byte", L"late426.bin", 70000, true},
      {"listed as 0 bytes", L"zerolisted.bin", 100, false},
      {"more than SIZE said", L"oversize.bin", 70001, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring remoteName, remote, local;
    FreshPair(L"endings" + std::to_wstring(n++), remoteName, remote, local);
    std::string bytes = Bytes(c.size, 11);
    WriteFileBytes(remote + L"\\" + c.name, bytes);
    FolderPtr site = Remote(L"RoadsA", remoteName.c_str());
    ASSERT_FALSE(site.IsEmpty()) << c.label;
    FolderPtr source(Child(site.Folder_Get(), c.name));
    ASSERT_FALSE(source.IsEmpty()) << c.label;
    FolderPtr here = Local(local);
    Script script;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(OperCodeCopy, {source.Folder_Get()}, here.Folder_Get(), script);
    EXPECT_EQ(script.asked.size(), c.failed ? 1u : 0u) << c.label;
    Listing whole = {{c.name, Sha256(bytes)}};
    EXPECT_EQ(Tree(local), c.failed ? Listing() : whole) << c.label;
    EXPECT_EQ(Tree(remote), whole) << c.label;
  }
}

// A server whose PASV reply names another host (127.0.0.2) for the data: downloads and uploads
// go to the site's own host all the same, and arrive whole.
TEST_F(CopyFtp, TransfersGoToTheSitesOwnHost) {
  std::wstring remote = Root() + L"\\otherhost-data";
  std::wstring local = testsupport::FreshDir(L"roads-otherhost");
  CreateDirectoryW(remote.c_str(), nullptr);
  std::string down = Bytes(90000, 13);
  std::string up = Bytes(90000, 17);
  WriteFileBytes(remote + L"\\down.bin", down);
  WriteFileBytes(local + L"\\up.bin", up);
  FolderPtr site = Remote(L"RoadsOther", L"otherhost-data");
  ASSERT_FALSE(site.IsEmpty());
  FolderPtr here = Local(local);
  FolderPtr source(Child(site.Folder_Get(), L"down.bin"));
  ASSERT_FALSE(source.IsEmpty());
  Script script;
  RunTaskOn(OperCodeCopy, {source.Folder_Get()}, here.Folder_Get(), script);
  FolderPtr upload(Child(here.Folder_Get(), L"up.bin"));
  ASSERT_FALSE(upload.IsEmpty());
  RunTaskOn(OperCodeCopy, {upload.Folder_Get()}, site.Folder_Get(), script);
  EXPECT_EQ(script.asked, std::vector<std::wstring>());
  Listing both = {{L"down.bin", Sha256(down)}, {L"up.bin", Sha256(up)}};
  EXPECT_EQ(Tree(local), both);
  EXPECT_EQ(Tree(remote), both);
}

// How many lines of the FTP server's record are exactly line ("stor NAME", "dele NAME").
int Recorded(const std::string& events, const std::string& line) {
  int count = 0;
  size_t at = 0;
  while ((at = events.find(line + "\n", at)) != std::string::npos) {
    if (at == 0 || events[at - 1] == '\n') ++count;
    at += line.size();
  }
  return count;
}

// A server that leaves names beginning with a dot out of its listings (as common servers do by
// default): a file there that no listing shows is asked about before an upload of its name
// replaces it, as a listed one is. Skip leaves it untouched and stores nothing; Overwrite
// replaces it whole (the question a real window, shot); a new such name arrives and stays, though
// no listing shows it. Nothing the user did not let go is deleted, and no temporary file stays.
TEST_F(CopyFtp, AnUploadAsksAboutAFileTheListingLeavesOut) {
  std::wstring remote = Root() + L"\\hidedots-up";
  std::wstring local = testsupport::FreshDir(L"roads-hidedots");
  CreateDirectoryW(remote.c_str(), nullptr);
  const std::string fresh = Bytes(70000, 21);
  struct Case {
    const char* label;
    const wchar_t* name;
    const char* old;  // on the server before; null: none
    uint32_t answer;  // to the replace question; 0: the real window, answered Overwrite
  } cases[] = {
      {"kept on Skip", L".htaccess", "Deny from all", OperAnswerSkip},
      {"replaced on Overwrite", L".htpasswd", "admin:secret", 0},
      {"a new name", L".profile", nullptr, OperAnswerOverwrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::wstring onServer = remote + L"\\" + c.name;
    std::string name = testsupport::Narrow(c.name);
    if (c.old) WriteFileBytes(onServer, c.old);
    WriteFileBytes(local + L"\\" + c.name, fresh);
    FolderPtr site = Remote(L"RoadsA", L"hidedots-up");
    ASSERT_FALSE(site.IsEmpty());
    ASSERT_TRUE(Child(site.Folder_Get(), c.name).IsEmpty()) << "the server lists the name";
    FolderPtr here = Local(local);
    FolderPtr source = Child(here.Folder_Get(), c.name);
    ASSERT_FALSE(source.IsEmpty());
    std::string before = fixture->Events();
    Script script;
    if (c.answer) {
      script.answers = {{kOverwrite, c.answer}};
      RunTaskOn(OperCodeCopy, {source.Folder_Get()}, site.Folder_Get(), script);
      EXPECT_EQ(script.asked.size(), c.old ? 1u : 0u);
    } else {
      // Through the task's own question window.
      OperTaskParams params;
      params.Code = OperCodeCopy;
      params.Flags = OperFlagNoDialog;
      AddFolderPath(params.SourcePaths, source.Folder_Get());
      params.TargetPath = site->Path_Get();
      RefPtr<OperTaskCopyMove> task;
      task.Attach(new OperTaskCopyMove());
      task->Start(params);
      {
        OperProgressForm* window = task->ProgressWindow_Get();
        ASSERT_NE(window, nullptr);
        HWND form = window->Handle_Get();
        DWORD thread = GetWindowThreadProcessId(form, nullptr);
        HWND box = nullptr, overwrite = nullptr, retry = nullptr;
        EXPECT_TRUE(testsupport::PumpUntil([&] {
          box = questionboxes::FindBox(thread, form);
          overwrite = box ? questionboxes::FindButton(box, L"&Overwrite") : nullptr;
          retry = box ? questionboxes::FindButton(box, L"&Retry") : nullptr;
          return overwrite != nullptr || retry != nullptr || task->IsFinished_Get();
        }));
        EXPECT_NE(overwrite, nullptr) << "no replace question";
        // Any other question is closed, which cancels the task.
        if (retry) PostMessageW(box, WM_CLOSE, 0, 0);
        if (overwrite) {
          RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
          RECT area, boxArea;
          GetWindowRect(form, &area);
          GetWindowRect(box, &boxArea);
          UnionRect(&area, &area, &boxArea);
          EXPECT_TRUE(testsupport::SaveScreenArea(area, L"operations-copy-upload-replace-hidden.png"));
          PostMessageW(overwrite, BM_CLICK, 0, 0);
        }
      }
      EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
      EXPECT_FALSE(task->IsCancelled_Get());
    }
    std::string events = fixture->Events().substr(before.size());
    bool replaced = c.answer != OperAnswerSkip;
    EXPECT_EQ(testsupport::ReadFileBytes(onServer), replaced ? fresh : std::string(c.old));
    // A file that was there is written under a temporary name first; a new one goes straight in.
    EXPECT_EQ(Recorded(events, "stor " + name) > 0, !c.old) << events;
    // Only the file the user let go is deleted, once its replacement has arrived.
    EXPECT_EQ(Recorded(events, "dele " + name), c.old && replaced ? 1 : 0) << events;
  }
  Listing left = Tree(remote);
  EXPECT_EQ(left.size(), 3u) << "a temporary file stayed";
}

// Some servers answer 550 to SIZE and MDTM for every name, the files they list included. An
// upload there lands whole: the check after it takes the listing's word over the denial instead
// of deleting what it has just written, and a listed file is replaced after its question.
TEST_F(CopyFtp, AnUploadLandsOnAServerThatDeniesEveryName) {
  const std::string fresh = Bytes(70000, 41);
  struct Case {
    const char* label;
    const wchar_t* folder;
    const wchar_t* name;
    const char* old;  // listed on the server before; null: none
  } cases[] = {
      {"new name", L"lie550-new", L"new.txt", nullptr},
      {"listed name, Overwrite", L"lie550-old", L"old.txt", "old bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::wstring remote = Root() + L"\\" + c.folder;
    std::wstring local = testsupport::FreshDir(std::wstring(L"deny-") + c.folder);
    CreateDirectoryW(remote.c_str(), nullptr);
    if (c.old) WriteFileBytes(remote + L"\\" + c.name, c.old);
    WriteFileBytes(local + L"\\" + c.name, fresh);
    FolderPtr site = Remote(L"RoadsA", c.folder);
    ASSERT_FALSE(site.IsEmpty());
    FolderPtr here = Local(local);
    FolderPtr source = Child(here.Folder_Get(), c.name);
    ASSERT_FALSE(source.IsEmpty());
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, OperAnswerSkip}};
    RunTaskOn(OperCodeCopy, {source.Folder_Get()}, site.Folder_Get(), script);
    std::wstring asked;
    for (const std::wstring& q : script.asked) asked += q + L"; ";
    EXPECT_TRUE(testsupport::ReadFileBytes(remote + L"\\" + c.name) == fresh) << "the upload is gone or cut";
    EXPECT_EQ(script.asked.size(), c.old ? 1u : 0u) << testsupport::Narrow(asked);
    EXPECT_EQ(Tree(remote).size(), 1u) << "a temporary file stayed or the file went";
  }
}

// A file whose listed size cannot be read, on a server that has no SIZE: its size is unknown, not
// 0. A move carries all of it and only then removes it; a download whose server dies in the
// middle (the data ends as if whole, the final reply never comes) is an error that leaves nothing
// behind.
TEST_F(CopyFtp, AFileOfUnknownSizeIsJudgedByTheServersEnd) {
  struct Case {
    const char* label;
    const wchar_t* site;
    const wchar_t* name;
    int32_t code;
    bool failed;
  } cases[] = {
      {"moved", L"RoadsA", L"unsized.bin", OperCodeMove, false},
      {"copied", L"RoadsA", L"unsized-copy.bin", OperCodeCopy, false},
      {"server died", L"RoadsA", L"halfdead-unsized.bin", OperCodeCopy, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::wstring remoteName, remote, local;
    FreshPair(L"sizeless" + std::to_wstring(n++), remoteName, remote, local);
    std::string bytes = Bytes(400000, 31);
    WriteFileBytes(remote + L"\\" + c.name, bytes);
    FolderPtr site = Remote(c.site, remoteName.c_str());
    ASSERT_FALSE(site.IsEmpty());
    FolderPtr source(Child(site.Folder_Get(), c.name));
    ASSERT_FALSE(source.IsEmpty());
    EXPECT_TRUE(dynamic_cast<FolderFd*>(source.Folder_Get())->Info_Get().SizeUnknown);
    FolderPtr here = Local(local);
    Script script;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(c.code, {source.Folder_Get()}, here.Folder_Get(), script);
    EXPECT_EQ(script.asked.size(), c.failed ? 1u : 0u);
    Listing whole = {{c.name, Sha256(bytes)}};
    EXPECT_EQ(Tree(local), c.failed ? Listing() : whole);
    EXPECT_EQ(Tree(remote), c.code == OperCodeMove && !c.failed ? Listing() : whole);
  }
}

// Holds the upload at its first block until the test has looked at the window.
class HeldStream : public RelayStream {
public:
  HeldStream(FolderFileStream* inner, HANDLE release, std::atomic<bool>& holding)
      : RelayStream(inner), release(release), holding(holding) {}
  void Write(Result& out, const void* data, uint32_t length) override {
    if (!holding.exchange(true)) WaitForSingleObject(release, testsupport::kPatienceMs);
    RelayStream::Write(out, data, length);
  }
  HANDLE release;
  std::atomic<bool>& holding;
};

// The progress window of an upload names the file, the local folder and the site's folder.
TEST_F(CopyFtp, TheProgressWindowShowsAnUpload) {
  std::wstring local = testsupport::FreshDir(L"roads-shown");
  WriteFileBytes(local + L"\\report.pdf", Bytes(300000, 3));
  FolderPtr site = Remote(L"RoadsA", L"shown");
  ASSERT_FALSE(site.IsEmpty());
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> holding{false};
  FaultyFactory factory(true, [&](FolderFileStream* inner) -> FolderFileStream* {
    return new HeldStream(inner, release, holding);
  });
  OperTaskParams params;
  params.Code = OperCodeCopy;
  params.Flags = OperFlagNoDialog;
  FolderPtr here = Local(local);
  FolderPtr report = Child(here.Folder_Get(), L"report.pdf");
  AddFolderPath(params.SourcePaths, report.Folder_Get());
  params.TargetPath = site->Path_Get();
  Script script;
  RefPtr<OperTaskCopyMove> task;
  task.Attach(new OperTaskCopyMove());
  task->QuestionPolicy_Set(&script);
  task->StreamFactory_Set(&factory);
  task->Start(params);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return holding.load() || task->IsFinished_Get(); }));
  OperProgressForm* window = task->ProgressWindow_Get();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(testsupport::PumpUntil([&] {
    return window->ShownInfo_Get().CurrentName_Get().Equals(L"report.pdf") &&
           wcsstr(window->ShownInfo_Get().ToText_Get().Ptr(), L"shown") != nullptr;
  }));
  RedrawWindow(window->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT area;
  GetWindowRect(window->Handle_Get(), &area);
  EXPECT_TRUE(testsupport::SaveScreenArea(area, L"operations-copy-upload-progress.png"));
  std::string to = testsupport::Narrow(window->ShownInfo_Get().ToText_Get().Ptr());
  EXPECT_NE(to.find("RoadsA"), std::string::npos) << to;
  SetEvent(release);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  task->QuestionPolicy_Set(nullptr);
  CloseHandle(release);
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(Tree(Root() + L"\\shown"), (Listing{{L"report.pdf", Sha256(Bytes(300000, 3))}}));
}

// A folder whose listing the server cut off (a 426 in the middle of its data), or whose listing
// holds lines naming entries that cannot be read or names no file can have here: what was read is
// not all it holds. A copy or
// move of the folder around it asks with the error, and on Skip makes nothing of it in the target;
// the moved folder stays on the site with all that was not moved.
TEST_F(CopyFtp, AFolderWhoseListingWasCutOffIsNeitherCopiedNorMoved) {
  struct Case {
    const wchar_t* folder;  // a hostile listing of ftp-fixture.py
    const wchar_t* reason;  // the reason after the cut-off text
  } cases[] = {{L"list-cut", L"426"},
               {L"list-mixed", L"3 lines of the listing name entries that cannot be read"},
               {L"hostile", L"6 entries of the listing have names no file can have here; they are left out"}};
  for (const Case& c : cases)
    for (int32_t code : {OperCodeCopy, OperCodeMove}) {
      SCOPED_TRACE(testing::Message() << testsupport::Narrow(c.folder) << " " << code);
      std::wstring name = std::wstring(code == OperCodeCopy ? L"cutcopy" : L"cutmove") + (c.folder + 4);
      std::wstring folder = c.folder;
      std::wstring remote = Root() + L"\\" + name;
      CreateDirectoryW(remote.c_str(), nullptr);
      WriteFileBytes(remote + L"\\a.txt", "listed whole");
      CreateDirectoryW((remote + L"\\" + folder).c_str(), nullptr);
      WriteFileBytes(remote + L"\\" + folder + L"\\kept.txt", "never listed");
      std::wstring local = testsupport::FreshDir(L"roads-" + name);
      FolderPtr source = Remote(L"RoadsA", name.c_str());
      ASSERT_FALSE(source.IsEmpty());
      Script script;
      script.answers = {{L"was cut off", OperAnswerSkip}};
      RunTaskOn(code, {source.Folder_Get()}, Local(local).Folder_Get(), script);
      ASSERT_EQ(script.asked.size(), 1u);
      const std::wstring& asked = script.asked[0];
      EXPECT_EQ(asked.rfind(L"Error copying file \"" + folder + L"\"!\r\n", 0), 0u) << testsupport::Narrow(asked);
      EXPECT_NE(asked.find(L"\r\nthe listing of /" + name + L"/" + folder + L" was cut off\r\n" + c.reason),
                std::wstring::npos)
          << testsupport::Narrow(asked);
      EXPECT_EQ(Tree(local), (Listing{{name, "dir"}, {name + L"\\a.txt", Sha256("listed whole")}}));
      Listing left = {{folder, "dir"}, {folder + L"\\kept.txt", Sha256("never listed")}};
      if (code == OperCodeCopy) left[L"a.txt"] = Sha256("listed whole");
      EXPECT_EQ(Tree(remote), left);
    }
}

}  // namespace
