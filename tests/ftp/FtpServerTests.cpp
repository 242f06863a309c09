// FTP folders against real servers on 127.0.0.1 (ftp-fixture.py): listing, reading, writing,
// creating, renaming and deleting; a name outside ASCII; wrong logins; a server that dies
// mid-download; downloads that stall, ended by Cancel or the silence limit, and WinINet's cache
// after them; a silent server and Cancel; hostile names in a listing; a dropped connection; one
// job per connection, and jobs given up that end later; the site book through the configuration
// file; folders a server would read as LIST options or patterns; a reply line broken off.
#include <winsock2.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FolderServices.h"
#include "FtpFixture.h"
#include "FtpTestSite.h"
#include "folders/FolderIdentity.h"
#include "folders/ftp/FolderFtpFileStream.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpFile.h"
#include "folders/ftp/FtpFileEnumerator.h"
#include "folders/ftp/FtpManager.h"
#include "folders/ftp/FtpReplyReader.h"
#include "folders/ftp/FtpSession.h"
#include "config/dialogs/GuiProgressManager.h"
#include "foundation/ConfigStorage.h"
#include "foundation/CryptManager.h"
#include "foundation/InetWaitGuard.h"
#include "foundation/InternetManager.h"
#include "foundation/MemoryStream.h"
#include "foundation/ProgressHandler.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

using testsupport::W;

std::string AllReasons(const Result& r) {
  std::string text;
  for (int i = 0; i < r.reasons.Count_Get(); ++i) {
    const wchar_t* p = r.reasons[i]->text.Text();
    text += std::string(p, p + wcslen(p)) + "|";
  }
  return text;
}

// How many lines of the record start with kind and a blank.
int Occurrences(const std::string& events, const std::string& kind) {
  int count = 0;
  std::istringstream lines(events);
  std::string line;
  while (std::getline(lines, line))
    if (line.compare(0, kind.size() + 1, kind + " ") == 0) ++count;
  return count;
}

// The number of the last control connection for which the server recorded kind ("login",
// "stall"); 0 when none.
int LastSession(const std::string& events, const std::string& kind) {
  int last = 0;
  std::istringstream lines(events);
  std::string line;
  while (std::getline(lines, line))
    if (line.compare(0, kind.size() + 1, kind + " ") == 0) last = std::atoi(line.c_str() + kind.size() + 1);
  return last;
}

// Bytes that differ from one position to the next, so a shifted or repeated block shows.
std::string Pattern(size_t size, unsigned seed) {
  std::string data(size, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    data[i] = static_cast<char>(x >> 24);
  }
  return data;
}

class FtpServerTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    control = new std::wstring(testsupport::FreshDir(L"ftp"));
    fixture = new FtpFixture();
    CreateDirectoryW((*control + L"\\root").c_str(), nullptr);
    CreateDirectoryW((*control + L"\\root\\sub").c_str(), nullptr);
    testsupport::WriteFileBytes(*control + L"\\root\\big.bin", Pattern(5 * 1024 * 1024 + 123, 1));
    testsupport::WriteFileBytes(*control + L"\\root\\dies.bin", Pattern(1024 * 1024, 2));
    testsupport::WriteFileBytes(*control + L"\\root\\sub\\inner.txt", "inner");
    CreateDirectoryW((*control + L"\\root\\accents").c_str(), nullptr);
    testsupport::WriteFileBytes(*control + L"\\root\\accents\\caf\u00e9.txt", "accented");
    started = fixture->Start(*control);
  }
  static void TearDownTestSuite() {
    delete fixture;
    fixture = nullptr;
    delete control;
    control = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(started) << fixture->Error; }

  static RefPtr<FolderFtpSite> Site(const wchar_t* name, int port, const wchar_t* user = L"korv",
                                    const wchar_t* password = L"secret") {
    return MakeFixtureSite(name, port, user, password);
  }
  static FolderBase* Child(FolderDirectory* dir, const wchar_t* name) {
    for (FolderBase* c = dir->Children.First_Get(); c; c = c->Next_Get())
      if (c->Exists_Get() && c->Name_Get().Equals(name)) return c;
    return nullptr;
  }
  // The site's folder of that name, listed; null when the site or the folder could not be listed.
  static FolderFtpDir* ListedDir(FolderFtpSite* site, const wchar_t* name) {
    site->Refresh(true);
    FolderFtpDir* dir = dynamic_cast<FolderFtpDir*>(Child(site, name));
    if (dir) dir->Refresh(true);
    return dir && dir->ListingOk_Get() ? dir : nullptr;
  }
  // Takes the session and logs in: the session's handle, or null with the failure reported.
  static HINTERNET LoggedIn(FtpSession& session) {
    Result r;
    EXPECT_TRUE(session.Begin(r)) << AllReasons(r);
    session.Connect(r, nullptr);
    EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    return session.Handle_Get();
  }
  // The item's stream opened for reading; the outcome in r.
  static RefPtr<FolderFileStream> OpenedForReading(FolderFtpFile* file, Result& r) {
    RefPtr<FolderFileStream> stream;
    file->GetStream(r, stream);
    if (r.status == Result::StatusSuccess) stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    return stream;
  }
  static std::wstring Host(const wchar_t* relative) { return fixture->Root() + L"\\" + relative; }
  static bool HostExists(const wchar_t* relative) {
    return GetFileAttributesW(Host(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  static std::wstring* control;
  static FtpFixture* fixture;
  static bool started;
};

std::wstring* FtpServerTest::control = nullptr;
FtpFixture* FtpServerTest::fixture = nullptr;
bool FtpServerTest::started = false;

TEST_F(FtpServerTest, ListsReadsWritesCreatesRenamesAndDeletes) {
  RefPtr<FolderFtpSite> site = Site(L"Main", fixture->MainPort);
  site->Refresh(true);
  ASSERT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  // Messages dispatched during the listing do not make its result stale.
  EXPECT_TRUE(site->IsFresh());
  std::wstring names;
  for (FolderBase* c = site->Children.First_Get(); c; c = c->Next_Get()) names += W(c->Name_Get()) + L"|";
  FolderFtpFile* big = dynamic_cast<FolderFtpFile*>(Child(site.Get(), L"big.bin"));
  ASSERT_NE(big, nullptr) << std::string(names.begin(), names.end());
  EXPECT_EQ(big->Info_Get().Size.Value, 5u * 1024 * 1024 + 123);
  EXPECT_EQ(big->Kind_Get(), 0x1000Au);
  FolderFtpDir* sub = dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"sub"));
  ASSERT_NE(sub, nullptr);
  sub->Refresh(true);
  EXPECT_NE(Child(sub, L"inner.txt"), nullptr);

  // Read: the whole file, byte for byte, in the size the listing gave.
  RefPtr<FolderFileStream> stream;
  Result r;
  big->GetStream(r, stream);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(stream->CopyBufferSize, 0x10000u);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  stream->CopyTo(r, *memory.Get(), stream->Size_Get(), nullptr);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  // At the end of the file a read succeeds with nothing and the position stays.
  char tail[16];
  uint32_t got = 99;
  uint64_t end = stream->Position_Get();
  stream->ReadAvailable(r, tail, sizeof tail, got);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(stream->Position_Get(), end);
  EXPECT_EQ(stream->Time_Get().Ticks, 0);
  stream->SetFileTimes(r, nullptr, nullptr, nullptr);
  EXPECT_EQ(AllReasons(r), "Not implemented: FolderFtpFileStream::SetFileTimes|");
  Result closed;
  stream->Close(closed);
  // One root handle however many connections were made.
  EXPECT_EQ(InternetManager::Instance()->OpenCount_Get(), 1);
  std::string expected = Pattern(5 * 1024 * 1024 + 123, 1);
  ASSERT_EQ(memory->Size_Get(), expected.size());
  EXPECT_TRUE(std::string(reinterpret_cast<const char*>(memory->Data_Get()), expected.size()) == expected);

  // Write: an empty remote file, then its contents through its stream.
  FileDirInfo info;
  info.Name.Assign(L"up.txt");
  site->CreateFile(r, info);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_EQ(testsupport::ReadFileBytes(Host(L"up.txt")), "");
  FolderFtpFile* up = dynamic_cast<FolderFtpFile*>(Child(site.Get(), L"up.txt"));
  ASSERT_NE(up, nullptr);
  up->GetStream(r, stream);
  stream->Open(r, GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  std::string payload = Pattern(300000, 3);
  stream->Write(r, payload.data(), static_cast<uint32_t>(payload.size()));
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  stream->Close(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_TRUE(testsupport::ReadFileBytes(Host(L"up.txt")) == payload);

  // Folders: made, made again (kept), renamed files, removed.
  info.Name.Assign(L"newdir");
  info.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  site->ForceDir(r, info);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_TRUE(HostExists(L"newdir"));
  site->ForceDir(r, info);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  ASSERT_NE(Child(site.Get(), L"newdir"), nullptr);
  site->RenameFile(r, String(L"up.txt"), String(L"moved.txt"));
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_FALSE(HostExists(L"up.txt"));
  EXPECT_TRUE(HostExists(L"moved.txt"));
  site->DeleteFile(r, L"moved.txt", false, false);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  site->DeleteDir(r, L"newdir");
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_FALSE(HostExists(L"moved.txt"));
  EXPECT_FALSE(HostExists(L"newdir"));
  site->DeleteFile(r, L"moved.txt", false, false);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(AllReasons(r).find("FTP site \"Main\""), std::string::npos) << AllReasons(r);

  // Names that could leave the folder are refused before anything reaches the server.
  site->DeleteFile(r, L"..\\big.bin", false, false);
  EXPECT_EQ(r.status, Result::StatusError);
  site->RenameFile(r, String(L"big.bin"), String(L"../big.bin"));
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_TRUE(HostExists(L"big.bin"));

  site->Refresh(true);
  EXPECT_EQ(Child(site.Get(), L"moved.txt"), nullptr);
}

// The server sends names in UTF-8; WinINet (Windows' and Wine's alike) reads them in the ANSI
// code page, so the caption is not the host's name, but the name read is the name sent back.
TEST_F(FtpServerTest, ANameOutsideAsciiIsListedAndReadBack) {
  RefPtr<FolderFtpSite> site = Site(L"Main", fixture->MainPort);
  FolderFtpDir* dir = ListedDir(site.Get(), L"accents");
  ASSERT_NE(dir, nullptr);
  FolderFtpFile* file = dynamic_cast<FolderFtpFile*>(dir->Children.First_Get());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(W(file->Name_Get()).substr(0, 3), L"caf");
  EXPECT_EQ(file->Info_Get().Size.Value, 8u);
  Result r;
  RefPtr<FolderFileStream> stream = OpenedForReading(file, r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  char bytes[16];
  uint32_t got = 0;
  stream->ReadAvailable(r, bytes, sizeof bytes, got);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  stream->Close(r);
  EXPECT_EQ(std::string(bytes, got), "accented");
}

TEST_F(FtpServerTest, AListingThatFailsIsAnErrorNotAnEmptyFolder) {
  RefPtr<FolderFtpSite> site = Site(L"Main", fixture->MainPort);
  site->Refresh(true);
  ASSERT_TRUE(site->ListingOk_Get());
  // A directory that is gone from the server (listed, then removed behind our back).
  CreateDirectoryW(Host(L"gone").c_str(), nullptr);
  testsupport::WriteFileBytes(Host(L"gone\\x.txt"), "x");
  site->Refresh(true);
  FolderFtpDir* gone = dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"gone"));
  ASSERT_NE(gone, nullptr);
  gone->Refresh(true);
  ASSERT_TRUE(gone->ListingOk_Get());
  ASSERT_NE(Child(gone, L"x.txt"), nullptr);
  testsupport::RemoveTree(Host(L"gone"));
  gone->Refresh(true);
  EXPECT_FALSE(gone->ListingOk_Get());
  EXPECT_EQ(gone->ListingResult_Get().status, Result::StatusError);
  EXPECT_GT(gone->ListingResult_Get().reasons.Count_Get(), 1) << AllReasons(gone->ListingResult_Get());
  // Nothing was read, so nothing is known to be gone: the children stay as they were.
  EXPECT_NE(Child(gone, L"x.txt"), nullptr);
  // An empty directory is a good, empty listing.
  CreateDirectoryW(Host(L"empty").c_str(), nullptr);
  site->Refresh(true);
  FolderFtpDir* empty = dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"empty"));
  ASSERT_NE(empty, nullptr);
  empty->Refresh(true);
  EXPECT_TRUE(empty->ListingOk_Get()) << AllReasons(empty->ListingResult_Get());
  EXPECT_EQ(empty->Children.First_Get(), nullptr);
}

// Some servers read LIST's argument as options and patterns (the user pure gets such a server):
// folders are listed from inside them, and every other command names its full path, so a folder
// whose name such a server would take apart lists whole and its files copy out, whichever folder the
// session was left in. A folder the server will not enter is an error, never an empty folder.
TEST_F(FtpServerTest, FoldersAreListedFromInsideThemWhateverTheirNames) {
  const wchar_t* names[] = {L"sub dir", L"-x", L"a[1]", L"-l", L" lead", L"two  blanks"};
  CreateDirectoryW(Host(L"names").c_str(), nullptr);
  for (unsigned i = 0; i < sizeof names / sizeof names[0]; ++i) {
    std::wstring folder = std::wstring(L"names\\") + names[i];
    CreateDirectoryW(Host(folder.c_str()).c_str(), nullptr);
    testsupport::WriteFileBytes(Host((folder + L"\\five-k.txt").c_str()), Pattern(5000, 40 + i));
  }
  CreateDirectoryW(Host(L"names\\nocwd-locked").c_str(), nullptr);
  testsupport::WriteFileBytes(Host(L"names\\nocwd-locked\\kept.txt"), "kept");

  RefPtr<FolderFtpSite> site = Site(L"Pure", fixture->MainPort, L"pure", L"pure");
  FolderFtpDir* top = ListedDir(site.Get(), L"names");
  ASSERT_NE(top, nullptr) << AllReasons(site->ListingResult_Get());
  std::vector<FolderFtpFile*> files;
  for (const wchar_t* name : names) {
    FolderFtpDir* dir = dynamic_cast<FolderFtpDir*>(Child(top, name));
    ASSERT_NE(dir, nullptr) << name;
    dir->Refresh(true);
    ASSERT_TRUE(dir->ListingOk_Get()) << AllReasons(dir->ListingResult_Get());
    FolderFtpFile* file = dynamic_cast<FolderFtpFile*>(Child(dir, L"five-k.txt"));
    ASSERT_NE(file, nullptr) << "the folder \"" << name << "\" lists empty";
    EXPECT_EQ(file->Info_Get().Size.Value, 5000u);
    files.push_back(file);
  }
  // The session now stands in the last folder listed: each file is still read by its own path.
  for (size_t i = 0; i < files.size(); ++i) {
    Result r;
    RefPtr<FolderFileStream> stream = OpenedForReading(files[i], r);
    ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    RefPtr<MemoryStream> memory;
    memory.Attach(new MemoryStream());
    stream->CopyTo(r, *memory.Get(), stream->Size_Get(), nullptr);
    ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    stream->Close(r);
    std::string expected = Pattern(5000, 40 + static_cast<unsigned>(i));
    ASSERT_EQ(memory->Size_Get(), expected.size()) << i;
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(memory->Data_Get()), expected.size()) == expected) << i;
  }

  FolderFtpDir* locked = dynamic_cast<FolderFtpDir*>(Child(top, L"nocwd-locked"));
  ASSERT_NE(locked, nullptr);
  locked->Refresh(true);
  EXPECT_EQ(locked->ListingResult_Get().status, Result::StatusError);
  EXPECT_NE(AllReasons(locked->ListingResult_Get()).find("Cannot change to that folder"), std::string::npos)
      << AllReasons(locked->ListingResult_Get());
  // The refusal leaves the session in step: the next listing is whole.
  top->Refresh(true);
  EXPECT_TRUE(top->ListingOk_Get()) << AllReasons(top->ListingResult_Get());
  EXPECT_NE(Child(top, L"sub dir"), nullptr);
}

// A server that answers a command twice (the user cwdtwice gets one that answers CWD twice) leaves
// the session a reply behind: a PASV reply that is not PASV's drops the session, so no later
// command reads the reply of the one before it and a refused delete never passes for done.
TEST_F(FtpServerTest, AReplyOutOfStepDropsTheSession) {
  RefPtr<FolderFtpSite> site = Site(L"Twice", fixture->MainPort, L"cwdtwice", L"cwdtwice");
  for (int i = 0; i < 2; ++i) {
    site->Refresh(true);
    EXPECT_FALSE(site->ListingOk_Get());
    EXPECT_NE(AllReasons(site->ListingResult_Get()).find("names no data port"), std::string::npos)
        << AllReasons(site->ListingResult_Get());
  }
  Result r;
  site->DeleteFile(r, L"absent.txt", false, false);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(AllReasons(r).find("550"), std::string::npos) << AllReasons(r);
}

TEST_F(FtpServerTest, BadSitesAndRefusedWritesNameTheSite) {
  struct Case {
    const wchar_t* name;
    int port;
    const wchar_t* user;
    const wchar_t* password;
    const wchar_t* host;
  } cases[] = {{L"WrongPassword", fixture->MainPort, L"korv", L"wrong", L"127.0.0.1"},
               {L"NoSuchUser", fixture->MainPort, L"nobody", L"x", L"127.0.0.1"},
               {L"ClosedPort", 1, L"korv", L"secret", L"127.0.0.1"},
               {L"UnknownHost", 21, L"korv", L"secret", L"no-such-host.invalid"}};
  for (const Case& c : cases) {
    RefPtr<FolderFtpSite> site = Site(c.name, c.port, c.user, c.password);
    site->Connection_Ptr()->Host_Set(String(c.host));
    site->Refresh(true);
    EXPECT_FALSE(site->ListingOk_Get());
    const Result& r = site->ListingResult_Get();
    EXPECT_EQ(r.status, Result::StatusError);
    std::string text = AllReasons(r);
    std::wstring wname(c.name);
    EXPECT_NE(text.find("FTP site \"" + std::string(wname.begin(), wname.end()) + "\""), std::string::npos) << text;
    EXPECT_GT(r.reasons.Count_Get(), 1) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos);
  }
  // A read-only user may list but not create.
  RefPtr<FolderFtpSite> reader = Site(L"Reader", fixture->MainPort, L"reader", L"readonly");
  reader->Refresh(true);
  EXPECT_TRUE(reader->ListingOk_Get());
  FileDirInfo info;
  info.Name.Assign(L"refused");
  info.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  Result r;
  reader->ForceDir(r, info);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(AllReasons(r).find("550"), std::string::npos) << AllReasons(r);
  EXPECT_FALSE(HostExists(L"refused"));
}

TEST_F(FtpServerTest, ADownloadCutShortByADyingServerIsAnError) {
  RefPtr<FolderFtpSite> site = Site(L"Dying", fixture->DyingPort);
  site->Refresh(true);
  ASSERT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  FolderFtpFile* file = dynamic_cast<FolderFtpFile*>(Child(site.Get(), L"dies.bin"));
  ASSERT_NE(file, nullptr);
  Result r;
  RefPtr<FolderFileStream> stream = OpenedForReading(file, r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  uint64_t size = stream->Size_Get();
  EXPECT_EQ(size, 1024u * 1024);
  stream->CopyTo(r, *memory.Get(), size, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(AllReasons(r).find("incomplete"), std::string::npos) << AllReasons(r);
  EXPECT_LT(memory->Size_Get(), size);
  stream->Close(r);
}

// The files below WinINet's cache folder, its index left out.
std::set<std::wstring> CacheFiles() {
  wchar_t folder[MAX_PATH] = {};
  std::set<std::wstring> files;
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_INTERNET_CACHE, nullptr, 0, folder))) return files;
  std::vector<std::wstring> pending{folder};
  while (!pending.empty()) {
    std::wstring dir = pending.back();
    pending.pop_back();
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) pending.push_back(dir + L"\\" + name);
      else if (name != L"index.dat" && name != L"desktop.ini") files.insert(dir + L"\\" + name);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
  }
  return files;
}

// Downloads from a server that stalls (hostile_downloads.py): after 64 KiB, before the first byte,
// or with RETR never answered. Each ends on Cancel, or after the silence limit with an error that
// says so, while the server still stalls; the same site then delivers a whole file. A pause shorter
// than the limit loses nothing, at a piece's end or in its middle. WinINet keeps a copy of every download in its cache folder (under
// Wine despite the flag that asks it not to): none of these, whole or broken off, leaves one there.
TEST_F(FtpServerTest, StalledDownloadsEndOnCancelOrSilenceAndLeaveNoCopyInTheCache) {
  enum class End { Cancel, Silence, Pause };
  struct Case {
    const wchar_t* file;
    End end;
  } cases[] = {{L"stallread.bin", End::Cancel},  {L"stallstart.bin", End::Cancel}, {L"stallreply.bin", End::Cancel},
               {L"stallread.bin", End::Silence}, {L"stallreply.bin", End::Silence}, {L"stallmid.bin", End::Cancel},
               // Pauses last: the session goes on after them, and a stall after one counts as its own.
               {L"stallread.bin", End::Pause},   {L"stallmid.bin", End::Pause}};
  const std::string whole = Pattern(200000, 3);
  for (const wchar_t* name : {L"whole.bin", L"stallread.bin", L"stallstart.bin", L"stallreply.bin", L"stallmid.bin"})
    testsupport::WriteFileBytes(Host(name), whole);
  std::set<std::wstring> cached = CacheFiles();
  RefPtr<FolderFtpSite> site = Site(L"Stalls", fixture->MainPort);
  site->Refresh(true);
  // The stream opened with cancel as its progress callback and read whole into data; the outcome
  // of the open or the read.
  auto download = [&](const wchar_t* name, IProgressCallback* cancel, std::string& data) {
    Result r;
    data.clear();
    FolderFtpFile* file = dynamic_cast<FolderFtpFile*>(Child(site.Get(), name));
    if (!file) return Result(L"not listed");
    RefPtr<FolderFileStream> stream;
    file->GetStream(r, stream);
    if (r.status != Result::StatusSuccess) return r;
    stream->ProgressCallback = cancel;
    stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (r.status != Result::StatusSuccess) return r;
    RefPtr<MemoryStream> memory;
    memory.Attach(new MemoryStream());
    stream->CopyTo(r, *memory.Get(), stream->Size_Get(), nullptr);
    Result closed;
    stream->Close(closed);
    data.assign(reinterpret_cast<const char*>(memory->Data_Get()), static_cast<size_t>(memory->Size_Get()));
    return r;
  };
  for (const Case& c : cases) {
    const char* ends[] = {" cancelled", " silent", " paused"};
    SCOPED_TRACE(testsupport::Narrow(c.file) + ends[static_cast<int>(c.end)]);
    fixture->Forget(L"stall.entered");
    FolderFtpFileStream::SilenceLimitMs_Set(c.end == End::Silence ? 1000 : 0);
    IProgressCallback cancel;
    std::thread stopper([&] {
      if (c.end == End::Silence || !fixture->WaitForFile(L"stall.entered")) return;
      if (c.end == End::Cancel) {
        cancel.Cancelled_Set(true);
      } else {
        // Several of the reader's slices long: it must wait on, then take the rest whole.
        Sleep(5 * InetWaitGuard::SliceMs);
        fixture->Command(L"stall.go");
      }
    });
    std::string data;
    Result r = download(c.file, &cancel, data);
    std::string events = fixture->Events();
    stopper.join();
    int stalled = LastSession(events, "stall");
    EXPECT_NE(stalled, 0);
    if (c.end == End::Pause) {
      EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
      EXPECT_TRUE(data == whole) << "a pause lost or changed data";
      continue;
    }
    if (c.end == End::Cancel) {
      EXPECT_EQ(r.status, Result::StatusCancelled) << AllReasons(r);
    } else {
      EXPECT_EQ(r.status, Result::StatusError);
      EXPECT_NE(AllReasons(r).find("sent nothing for 1 seconds"), std::string::npos) << AllReasons(r);
    }
    EXPECT_NE(LastSession(events, "resumed"), stalled) << "the download ended only when the server went on";
    // The server goes on; once it has, no command is left over for a later stall.
    fixture->Command(L"stall.go");
    EXPECT_TRUE(fixture->WaitForEvent("resumed " + std::to_string(stalled)));
    FolderFtpFileStream::SilenceLimitMs_Set(0);
    r = download(L"whole.bin", nullptr, data);
    EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    EXPECT_TRUE(data == whole) << "the site works again";
  }
  for (const std::wstring& f : CacheFiles())
    EXPECT_TRUE(cached.count(f)) << "left in the cache: " << testsupport::Narrow(f.c_str());
}

// An upload counts only when the server confirms it with a 2xx reply at the close: a server whose
// disk fills up answers 426 (and keeps the part it got), a server that dies answers nothing. The
// close fails in both cases, whatever the writes said before.
TEST_F(FtpServerTest, AnUploadCountsOnlyWhenTheServerConfirmsIt) {
  struct Case {
    const wchar_t* name;
    size_t size;
    const char* reply;  // in the failure's text; null: the upload is stored
  } cases[] = {
      {L"stored.bin", 300000, nullptr},
      {L"nospace.bin", 10000, "426"},
      {L"cut.bin", 1024 * 1024, ""},
  };
  for (const Case& c : cases) {
    RefPtr<FolderFtpSite> site = Site(L"Upload", fixture->MainPort);
    std::string payload = Pattern(c.size, 7);
    RefPtr<FtpFile> file;
    file.Attach(new FtpFile());
    Result r;
    FtpConnection* connection = nullptr;
    site->Connection_Get(r, &connection, nullptr);
    ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    file->Open(r, connection, String(c.name), FILE_GENERIC_WRITE);
    ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    Result written;
    file->Write(written, payload.data(), static_cast<uint32_t>(payload.size()));
    Result closed;
    file->Close(closed);
    std::string hostBytes = testsupport::ReadFileBytes(Host(c.name));
    std::printf("upload %ls: write %d, close %d: %s; %zu bytes stored\n", c.name, written.status, closed.status,
                AllReasons(closed).c_str(), hostBytes.size());
    if (!c.reply) {
      EXPECT_EQ(written.status, Result::StatusSuccess) << AllReasons(written);
      EXPECT_EQ(closed.status, Result::StatusSuccess) << AllReasons(closed);
      EXPECT_TRUE(hostBytes == payload);
      continue;
    }
    EXPECT_EQ(closed.status, Result::StatusError) << "a write refused mid-way must not close as stored";
    EXPECT_NE(AllReasons(closed).find(c.reply), std::string::npos) << AllReasons(closed);
    EXPECT_LT(hostBytes.size(), payload.size());
    EXPECT_FALSE(file->IsOpen());
  }
}

// An upload whose server stops reading after 64 KiB (its disk stalls, ftp-fixture.py): Cancel, or
// the silence limit, ends the writes while the server still stalls, and the close after them does
// not wait either; once the server goes on, the same site takes a whole file. The file is larger
// than the socket buffers on both sides hold, so the writes do wait for the server.
TEST_F(FtpServerTest, AStalledUploadEndsOnCancelOrSilence) {
  const std::string payload = Pattern(16 * 1024 * 1024, 9);
  const uint32_t piece = FolderFtpFileStream::TransferChunk;
  RefPtr<FolderFtpSite> site = Site(L"StalledUploads", fixture->MainPort);
  site->Refresh(true);
  // The named file opened for writing on the site; the outcome in r.
  auto created = [&](const wchar_t* name, Result& r) {
    FileDirInfo info;
    info.Name_Set(name);
    RefPtr<FolderFileStream> stream;
    site->CreateAndOpenFile(r, info, stream);
    return stream;
  };
  for (bool silence : {false, true}) {
    SCOPED_TRACE(silence ? "silent" : "cancelled");
    fixture->Forget(L"stall.entered");
    FolderFtpFileStream::SilenceLimitMs_Set(silence ? 1000 : 0);
    Result r;
    RefPtr<FolderFileStream> stream = created(L"stallwrite.bin", r);
    ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    IProgressCallback cancel;
    stream->ProgressCallback = &cancel;
    std::thread stopper([&] {
      if (!silence && fixture->WaitForFile(L"stall.entered")) cancel.Cancelled_Set(true);
    });
    Result written = Result::Success();
    for (size_t at = 0; at < payload.size() && written.status == Result::StatusSuccess; at += piece)
      stream->Write(written, payload.data() + at, piece);
    Result closed;
    stream->Close(closed);
    std::string events = fixture->Events();
    stopper.join();
    int stalled = LastSession(events, "stall");
    ASSERT_NE(stalled, 0) << "the upload did not reach the stall";
    EXPECT_NE(LastSession(events, "resumed"), stalled) << "the upload ended only when the server went on";
    if (silence) {
      EXPECT_EQ(written.status, Result::StatusError);
      EXPECT_NE(AllReasons(written).find("sent nothing for 1 seconds"), std::string::npos) << AllReasons(written);
    } else {
      EXPECT_EQ(written.status, Result::StatusCancelled) << AllReasons(written);
    }
    EXPECT_NE(closed.status, Result::StatusSuccess) << "a broken upload closed as stored";
    fixture->Command(L"stall.go");
    EXPECT_TRUE(fixture->WaitForEvent("resumed " + std::to_string(stalled)));
  }
  FolderFtpFileStream::SilenceLimitMs_Set(0);
  Result r;
  RefPtr<FolderFileStream> stream = created(L"after-stall.bin", r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  stream->Write(r, payload.data(), 300000);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  stream->Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_TRUE(testsupport::ReadFileBytes(Host(L"after-stall.bin")) == payload.substr(0, 300000)) << "the site works again";
}

// FTP items are the same when their sites are (one site folder, or the same host, port and login)
// and so are their paths below the site; a target file is created, then opened, on the server.
TEST_F(FtpServerTest, ItemsOfOneSiteAndPathAreOneItem) {
  RefPtr<FolderFtpSite> first = Site(L"First", fixture->MainPort), second = Site(L"Second", fixture->MainPort);
  RefPtr<FolderFtpSite> reader = Site(L"Reader", fixture->MainPort, L"reader", L"readonly");
  FolderFtpDir* sub = ListedDir(first.Get(), L"sub");
  FolderFtpDir* subAgain = ListedDir(second.Get(), L"sub");
  FolderFtpDir* subAsReader = ListedDir(reader.Get(), L"sub");
  ASSERT_TRUE(sub && subAgain && subAsReader);
  FolderBase* inner = Child(subAgain, L"inner.txt");
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(IsSameItem(sub, subAgain));
  EXPECT_FALSE(IsSameItem(sub, subAsReader)) << "another login may see another tree";
  EXPECT_FALSE(IsSameItem(sub, Child(first.Get(), L"big.bin")));
  EXPECT_TRUE(IsSameItem(first.Get(), second.Get()));
  EXPECT_TRUE(FolderIdentity(sub).IsSelfOrAncestorOf(inner));
  EXPECT_FALSE(FolderIdentity(inner).IsSelfOrAncestorOf(sub));

  FileDirInfo info;
  info.Name.Assign(L"made-and-opened.bin");
  info.Attributes = FILE_ATTRIBUTE_READONLY;
  Result r;
  RefPtr<FolderFileStream> stream;
  first->CreateAndOpenFile(r, info, stream);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  std::string payload = Pattern(100000, 9);
  stream->Write(r, payload.data(), static_cast<uint32_t>(payload.size()));
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  stream->Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_TRUE(testsupport::ReadFileBytes(Host(L"made-and-opened.bin")) == payload);
  EXPECT_NE(Child(first.Get(), L"made-and-opened.bin"), nullptr);
}

TEST(FtpReplies, TheCodeIsTheLastLineThatCarriesOne) {
  struct Case {
    const wchar_t* reply;
    int code;
  } cases[] = {
      {L"226 Transfer complete.", 226},
      {L"150 File status okay.\r\n426 Transfer aborted; 4096 bytes transmitted.", 426},
      {L"211-Features:\r\n MDTM\r\n211 End", 211},
      {L"", 0},
      {L"abc", 0},
      {L"12 short", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FtpFile::ReplyCode(String(c.reply)), c.code) << W(String(c.reply)).size();
}

// A reply read off the control connection ends at the last line of its code, and not a byte later:
// what follows it belongs to the next reply.
TEST(FtpReplies, AReplyEndsAtTheLastLineOfItsCode) {
  struct Case {
    std::string bytes;
    FtpReplyReader::State state;  // after the bytes, or where it stopped
    size_t taken;                 // the bytes fed until the state was reached
    int code;
  } cases[] = {
      {"200 NOOP ok.\r\n226 next\r\n", FtpReplyReader::State::Done, 14, 200},
      {"200 bare\n", FtpReplyReader::State::Done, 9, 200},
      {"200\r\n", FtpReplyReader::State::Done, 5, 200},
      {"211-Features:\r\n 226 inside\r\n226 other code\r\n211 End\r\n250 next\r\n", FtpReplyReader::State::Done, 53,
       211},
      {"200 no end yet", FtpReplyReader::State::More, 14, 0},
      {"200-one line of two\r\n", FtpReplyReader::State::More, 21, 0},
      {"hello\r\n200 ok\r\n", FtpReplyReader::State::Bad, 7, 0},
      {"200x\r\n", FtpReplyReader::State::Bad, 6, 0},
      {"200-" + std::string(FtpReplyReader::MaxBytes, 'a'), FtpReplyReader::State::Bad, FtpReplyReader::MaxBytes + 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    FtpReplyReader reader;
    size_t taken = 0;
    FtpReplyReader::State state = FtpReplyReader::State::More;
    while (state == FtpReplyReader::State::More && taken < c.bytes.size()) state = reader.Feed(c.bytes[taken++]);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(reader.Code_Get(), c.code);
  }
}

TEST(FtpReplies, ASizeIsTheNumberOfA213Reply) {
  struct Case {
    const wchar_t* reply;
    bool told;
    uint64_t size;
  } cases[] = {
      {L"213 1500", true, 1500},
      {L"213 0", true, 0},
      {L"213 6000000000", true, 6000000000ull},
      {L"200 Type set to: Binary.\r\n213 42", true, 42},
      {L"550 SIZE not allowed in ASCII mode.", false, 0},
      {L"502 Command not implemented.", false, 0},
      {L"213 ", false, 0},
      {L"213 12ab", false, 0},
      {L"213 99999999999999999999999", false, 0},
      {L"213 42\r\nab", false, 0},  // a last line too short to hold a code
  };
  for (const Case& c : cases) {
    uint64_t size = 7;
    EXPECT_EQ(FtpFile::SizeFromReply(String(c.reply), size), c.told) << W(String(c.reply)).size();
    if (c.told) {
      EXPECT_EQ(size, c.size) << W(String(c.reply)).size();
    }
  }
}

TEST_F(FtpServerTest, HostileNamesInAListingNeverBecomeItems) {
  RefPtr<FolderFtpSite> site = Site(L"Main", fixture->MainPort);
  FolderFtpDir* hostile = ListedDir(site.Get(), L"hostile");
  ASSERT_NE(hostile, nullptr);
  std::wstring names;
  for (FolderBase* c = hostile->Children.First_Get(); c; c = c->Next_Get()) names += W(c->Name_Get()) + L"|";
  EXPECT_EQ(names, L"good.txt|");
  // The folder shows what it can, and its listing says that it is not all of it.
  EXPECT_TRUE(hostile->ListingOk_Get());
  EXPECT_EQ(hostile->ListingResult_Get().status, Result::StatusError);
  EXPECT_NE(AllReasons(hostile->ListingResult_Get())
                .find("|the listing of /hostile was cut off|6 entries of the listing have names no file can have "
                      "here; they are left out|"),
            std::string::npos)
      << AllReasons(hostile->ListingResult_Get());
}

// Listings from servers that misbehave (ftp-fixture.py's hostile listings): what can be read is
// read exactly, junk is left out, and a listing the server did not end with its 2xx, or one past
// its bounds, is an error naming the folder, never a shorter folder. A listing with lines that
// name entries that cannot be read shows the others and says it is not the whole folder.
TEST_F(FtpServerTest, HostileListingsGiveExactEntriesOrTheCutOffError) {
  std::wstring longName(5000, L'L');
  std::wstring mixed = L"plain.txt=5|a b.txt=7|big.bin=5000000000|" + longName +
                       L"=1|dup.txt=1|dos dir=0|a=9|nodate.txt=6|feb31.txt=6|old notes.txt=12|negsize.txt=0|wordsize.txt=0|after.txt=3|";
  struct Case {
    const wchar_t* user;
    const wchar_t* folder;  // empty: the site itself
    std::wstring entries;   // name=size| in listing order; ignored for an error
    const char* error;      // null: the listing succeeds; else a part of its reasons
    bool shown;             // the entries read are shown all the same (the error says what is missing)
    uint64_t maxBytes;      // the listing's bounds; 0: the defaults
    int maxEntries;
  } cases[] = {
      {L"korv", L"list-mixed", mixed,
       "the listing of /list-mixed was cut off|3 lines of the listing name entries that cannot be read", true, 0, 0},
      {L"korv", L"list-cut", L"", "the listing of /list-cut was cut off|426", false, 0, 0},
      {L"korv", L"list-drop", L"", "the listing of /list-drop was cut off", false, 0, 0},
      {L"badpasv", L"", L"", "the listing of / was cut off|The server's reply names no data port", false, 0, 0},
      // The data goes to the control connection's host, whatever the PASV reply names.
      {L"otherhost", L"sub", L"inner.txt=5|", nullptr, true, 0, 0},
      // A server that never ends its data, and one listing more entries than the bound.
      {L"korv", L"list-endless", L"", "the listing of /list-endless was cut off|The listing is longer than 65536 bytes",
       false, 65536, 0},
      {L"korv", L"list-mixed", L"", "the listing of /list-mixed was cut off|The listing holds more than 5 entries", false,
       0, 5},
  };
  const wchar_t* folders[] = {L"list-mixed", L"list-cut", L"list-drop", L"list-endless"};
  for (const wchar_t* folder : folders) CreateDirectoryW(Host(folder).c_str(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
    RefPtr<FolderFtpSite> site = Site(L"Hostile", fixture->MainPort, c.user, c.user);
    if (wcscmp(c.user, L"korv") == 0) site->Connection_Ptr()->Password_Set(String(L"secret"));
    FolderFtpDir* dir = site.Get();
    if (*c.folder) {
      site->Refresh(true);
      ASSERT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
      dir = dynamic_cast<FolderFtpDir*>(Child(site.Get(), c.folder));
      ASSERT_NE(dir, nullptr);
    }
    FtpFileEnumerator::Limits_Set(c.maxBytes, c.maxEntries);
    dir->Refresh(true);
    FtpFileEnumerator::Limits_Set(0, 0);
    const Result& r = dir->ListingResult_Get();
    EXPECT_EQ(dir->ListingOk_Get(), c.shown) << AllReasons(r);
    if (c.shown) {
      std::wstring entries;
      for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
        FolderFd* fd = dynamic_cast<FolderFd*>(child);
        entries += W(child->Name_Get()) + L"=" + std::to_wstring(fd ? fd->Info_Get().Size.Value : 0) + L"|";
      }
      EXPECT_TRUE(entries == c.entries) << testsupport::Narrow(entries).substr(0, 300);
    }
    if (c.error) {
      EXPECT_EQ(r.status, Result::StatusError);
      EXPECT_NE(AllReasons(r).find(c.error), std::string::npos) << AllReasons(r);
    } else {
      EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
    }
  }
  for (const wchar_t* folder : folders) RemoveDirectoryW(Host(folder).c_str());
}

// A server that holds back its reply to PASV (the user stallpasv), or its own reply to the NOOP
// that reads a listing's end (stallnoop): the listing gives way to Cancel at once, or after the
// site's time-out ends as cut off (PASV) or whole (the listing had ended), and its session is
// dropped, since the reply may still come.
TEST_F(FtpServerTest, AReplyTheServerHoldsBackGivesWayToCancelOrTheTimeOut) {
  for (const wchar_t* user : {L"stallpasv", L"stallnoop"})
    for (bool cancelling : {true, false}) {
      SCOPED_TRACE(testing::Message() << testsupport::Narrow(user) << (cancelling ? " cancel" : " time-out"));
      bool pasv = wcscmp(user, L"stallpasv") == 0;
      RefPtr<FolderFtpSite> site = Site(L"Stall", fixture->MainPort, user, user);
      site->Connection_Ptr()->DataTimeout_Set(cancelling ? 60000 : 1500);
      fixture->Forget(L"stall.entered");
      RefPtr<FtpCancelFlag> cancel;
      cancel.Attach(new FtpCancelFlag());
      std::thread canceller([&] {
        if (cancelling && fixture->WaitForFile(L"stall.entered")) cancel->Cancelled_Set(true);
      });
      Result r;
      StructArray<FileDirInfo> entries;
      {
        FtpSession session(site->Connection_Ptr());
        ASSERT_NE(LoggedIn(session), nullptr);
        FtpFileEnumerator enumerator;
        enumerator.Open(r, L"", session);
        ASSERT_EQ(r.status, Result::StatusSuccess);
        ULONGLONG started = GetTickCount64();
        enumerator.ReadAll(r, entries, cancel.Get());
        // The server would hold the reply for 20 seconds.
        EXPECT_LT(GetTickCount64() - started, 8000u);
        EXPECT_EQ(session.Handle_Get(), nullptr);
      }
      canceller.join();
      if (cancelling) {
        EXPECT_EQ(r.status, Result::StatusCancelled) << AllReasons(r);
      } else if (pasv) {
        EXPECT_NE(AllReasons(r).find("the listing of / was cut off|The server did not answer PASV for 2 seconds"),
                  std::string::npos)
            << AllReasons(r);
      } else {
        EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
        EXPECT_GT(entries.Count_Get(), 0);
      }
      // The server's side goes on once let go, and ends on the closed connection: the next case's
      // stall is its own.
      int given = LastSession(fixture->Events(), "stall");
      fixture->Command(L"stall.go");
      EXPECT_TRUE(fixture->WaitForEvent("closed " + std::to_string(given))) << fixture->Events();
    }
}

// A listing leaves its login in step: the download and the listings after it go out on the same
// control connection, without another login.
TEST_F(FtpServerTest, AListingKeepsItsLoginForTheJobsAfterIt) {
  RefPtr<FolderFtpSite> site = Site(L"Once", fixture->MainPort);
  int before = Occurrences(fixture->Events(), "login");
  FolderFtpDir* sub = ListedDir(site.Get(), L"sub");
  ASSERT_NE(sub, nullptr) << AllReasons(site->ListingResult_Get());
  FolderFtpFile* inner = dynamic_cast<FolderFtpFile*>(Child(sub, L"inner.txt"));
  ASSERT_NE(inner, nullptr);
  Result r;
  RefPtr<FolderFileStream> stream = OpenedForReading(inner, r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  char text[16] = {};
  uint32_t got = 0;
  stream->ReadAvailable(r, text, sizeof text, got);
  EXPECT_EQ(std::string(text, got), "inner");
  stream->Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  EXPECT_EQ(Occurrences(fixture->Events(), "login"), before + 1) << fixture->Events();
}

TEST_F(FtpServerTest, AConnectionTheServerDroppedIsMadeAgainForAListing) {
  RefPtr<FolderFtpSite> site = Site(L"Idle", fixture->IdlePort);
  int earlier = LastSession(fixture->Events(), "login");
  // A connect keeps a login open for the server to drop.
  Result connected;
  site->Connection_Ptr()->Connect(connected, nullptr);
  ASSERT_EQ(connected.status, Result::StatusSuccess) << AllReasons(connected);
  ASSERT_TRUE(site->Connection_Ptr()->IsConnected());
  // The server drops a connection idle for a second; the listing goes out once it has.
  int session = LastSession(fixture->Events(), "login");
  ASSERT_GT(session, earlier) << fixture->Events();
  ASSERT_TRUE(fixture->WaitForEvent("closed " + std::to_string(session))) << fixture->Events();
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  EXPECT_NE(Child(site.Get(), L"big.bin"), nullptr);
}

// A server that closes the connection right after its reply to CWD (restarted, or one that dies on
// that folder): the next command meets no reply, so the listing logs in once more, and the reason
// when that fails too is the dropped connection, never the CWD's own "250 ...".
TEST_F(FtpServerTest, AConnectionDroppedRightAfterCwdIsMadeAgainForTheListing) {
  struct Case {
    const wchar_t* folder;
    bool listed;
  } cases[] = {{L"droponce", true}, {L"dropalways", false}};
  RefPtr<FolderFtpSite> site = Site(L"DropAfterCwd", fixture->MainPort);
  for (const Case& c : cases) {
    CreateDirectoryW(Host(c.folder).c_str(), nullptr);
    testsupport::WriteFileBytes(Host((std::wstring(c.folder) + L"\\kept.txt").c_str()), "kept");
  }
  site->Refresh(true);
  for (const Case& c : cases) {
    FolderFtpDir* dir = dynamic_cast<FolderFtpDir*>(Child(site.Get(), c.folder));
    ASSERT_NE(dir, nullptr) << AllReasons(site->ListingResult_Get());
    int before = Occurrences(fixture->Events(), "login");
    dir->Refresh(true);
    std::string reasons = AllReasons(dir->ListingResult_Get());
    EXPECT_EQ(dir->ListingOk_Get(), c.listed) << reasons;
    EXPECT_EQ(Child(dir, L"kept.txt") != nullptr, c.listed) << reasons;
    EXPECT_EQ(Occurrences(fixture->Events(), "login"), before + 1) << fixture->Events();
    if (!c.listed) {
      EXPECT_NE(reasons.find("dropped the control connection"), std::string::npos) << reasons;
      EXPECT_EQ(reasons.find("250"), std::string::npos) << reasons;
    }
  }
}

TEST_F(FtpServerTest, OneJobAtATimePerConnection) {
  RefPtr<FolderFtpSite> site = Site(L"Main", fixture->MainPort);
  site->Refresh(true);
  FolderFtpFile* big = dynamic_cast<FolderFtpFile*>(Child(site.Get(), L"big.bin"));
  ASSERT_NE(big, nullptr);
  Result r;
  RefPtr<FolderFileStream> stream = OpenedForReading(big, r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  // A listing while the transfer is open is refused clearly; having read nothing, it keeps the
  // children as they were.
  site->Refresh(true);
  EXPECT_FALSE(site->ListingOk_Get());
  EXPECT_NE(AllReasons(site->ListingResult_Get()).find("busy"), std::string::npos)
      << AllReasons(site->ListingResult_Get());
  EXPECT_EQ(Child(site.Get(), L"big.bin"), big);
  EXPECT_NE(Child(site.Get(), L"sub"), nullptr);
  stream->Close(r);
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  EXPECT_NE(Child(site.Get(), L"big.bin"), nullptr);
}

// Clicks Cancel in the progress window of the calling thread's listing, from another thread.
// With ready, it waits for that too (a signal of the fixture) before it clicks.
class CancelClicker {
public:
  explicit CancelClicker(DWORD guiThread, std::function<bool()> ready = nullptr)
      : _ready(std::move(ready)), _thread([this, guiThread] { Run(guiThread); }) {}
  ~CancelClicker() {
    _stop = true;
    _thread.join();
  }
  std::atomic<bool> clicked{false};

private:
  static BOOL CALLBACK Find(HWND window, LPARAM param) {
    wchar_t cls[32] = {0};
    GetClassNameW(window, cls, 32);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(param) = window;
      return FALSE;
    }
    return TRUE;
  }
  void Run(DWORD guiThread) {
    for (int i = 0; i < 1000 && !_stop; ++i) {
      HWND dialog = nullptr;
      EnumThreadWindows(guiThread, &Find, reinterpret_cast<LPARAM>(&dialog));
      if (dialog && (!_ready || _ready())) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        clicked = true;
        return;
      }
      Sleep(20);
    }
  }
  std::atomic<bool> _stop{false};
  std::function<bool()> _ready;
  std::thread _thread;
};

TEST_F(FtpServerTest, CancelEndsTheWaitForASilentServer) {
  GuiProgressManager* gui = GuiProgressManager::Instance();
  ASSERT_NE(gui, nullptr);
  int shown = gui->ShownCount_Get();
  RefPtr<FolderFtpSite> site = Site(L"Silent", fixture->SilentPort);
  {
    CancelClicker clicker(GetCurrentThreadId());
    site->Refresh(true);
    EXPECT_TRUE(clicker.clicked.load());
  }
  EXPECT_EQ(gui->ShownCount_Get(), shown + 1);
  EXPECT_FALSE(site->ListingOk_Get());
  EXPECT_EQ(site->ListingResult_Get().status, Result::StatusCancelled);
  EXPECT_EQ(ProgressHandlerManager::Instance()->CurrentHandler_Get(), nullptr);
  // The site is usable again afterwards: a later job is not blocked by the one given up.
  FtpConnection* c = site->Connection_Ptr();
  c->Port_Set(fixture->MainPort);
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
}

TEST_F(FtpServerTest, CancelGivesUpAListingThatStalls) {
  RefPtr<FolderFtpSite> site = Site(L"Stall", fixture->MainPort);
  site->Refresh(true);
  FolderFtpDir* stall = dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"stall"));
  ASSERT_NE(stall, nullptr);
  ULONGLONG started = GetTickCount64();
  {
    CancelClicker clicker(GetCurrentThreadId());
    stall->Refresh(true);
    EXPECT_TRUE(clicker.clicked.load());
  }
  // The server would hold the listing for 20 seconds.
  EXPECT_LT(GetTickCount64() - started, 8000u);
  EXPECT_FALSE(stall->ListingOk_Get());
  EXPECT_EQ(stall->ListingResult_Get().status, Result::StatusCancelled);
  EXPECT_EQ(stall->Children.First_Get(), nullptr);
  // The job left behind still blocks in its own session; the site goes on with a new one.
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  EXPECT_NE(Child(site.Get(), L"big.bin"), nullptr);
  // Let go, the job left behind ends the session it kept.
  int given = LastSession(fixture->Events(), "stall");
  fixture->Command(L"stall.go");
  EXPECT_TRUE(fixture->WaitForEvent("closed " + std::to_string(given))) << fixture->Events();
}

// A data connection silent for the site's time-out ends the listing with the cut-off error,
// without a Cancel.
TEST_F(FtpServerTest, AStalledListingEndsAfterTheSitesTimeOut) {
  RefPtr<FolderFtpSite> site = Site(L"Timeout", fixture->MainPort);
  site->Refresh(true);
  FolderFtpDir* stall = dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"stall"));
  ASSERT_NE(stall, nullptr);
  site->Connection_Ptr()->DataTimeout_Set(1500);
  fixture->Forget(L"stall.entered");
  ULONGLONG started = GetTickCount64();
  stall->Refresh(true);
  EXPECT_LT(GetTickCount64() - started, 8000u);
  EXPECT_FALSE(stall->ListingOk_Get());
  EXPECT_NE(AllReasons(stall->ListingResult_Get()).find("the listing of /stall was cut off|The server sent nothing"),
            std::string::npos)
      << AllReasons(stall->ListingResult_Get());
  // Let the server's side go.
  fixture->Command(L"stall.go");
}

// Runs a step on the GUI thread from inside the wait of a listing, as the folder cleaner's timer
// would, once the fixture's stall has begun.
class DuringTheWait : public Object {
public:
  DuringTheWait(FtpFixture* fixture, std::function<void()> step) : _step(std::move(step)), _messenger(this) {
    _messenger.Bind(this, &DuringTheWait::OnCall);
    _thread = std::thread([this, fixture] {
      if (fixture->WaitForFile(L"stall.entered")) _messenger.Post();
    });
  }
  ~DuringTheWait() override { _thread.join(); }
  void OnCall(Object*&, EventArgs&) { _step(); }

private:
  std::function<void()> _step;
  Messenger _messenger;
  std::thread _thread;
};

// The folder cleaner's step may run while a directory of a site lists, since the GUI thread
// dispatches messages meanwhile: the site stays in its tree to the end, and the error names it.
TEST_F(FtpServerTest, ASiteStaysInItsTreeWhileItsDirectoryLists) {
  RefPtr<FolderFtpGroup> group;
  group.Attach(new FolderFtpGroup());
  RefPtr<FolderFtpDir> sub;
  ObjectId siteId;
  {
    RefPtr<FolderFtpSite> site = Site(L"Dropped", fixture->MainPort);
    siteId = site->ObjectId_Get();
    group->Children.Add(site.Get());
    site->Refresh(true);
    sub.Assign(dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"sub")));
    // The next login waits in the server until the test lets it fail.
    site->Connection_Ptr()->UserName_Set(String(L"slow"));
    site->Connection_Ptr()->Password_Set(String(L"slow"));
  }
  ASSERT_FALSE(sub.IsNull());
  fixture->Forget(L"stall.entered");
  RefPtr<DuringTheWait> cleaner;
  cleaner.Attach(new DuringTheWait(fixture, [&] {
    group->ReleaseChildren();
    fixture->Command(L"stall.drop");
  }));
  sub->Refresh(true);
  ASSERT_NE(group->Children.First_Get(), nullptr);
  EXPECT_EQ(group->Children.First_Get()->ObjectId_Get(), siteId);
  EXPECT_EQ(sub->Parent_Get(), group->Children.First_Get());
  const Result& r = sub->ListingResult_Get();
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(AllReasons(r).find("FTP site \"Dropped\""), std::string::npos) << AllReasons(r);
  EXPECT_NE(AllReasons(r).find("530"), std::string::npos) << AllReasons(r);
}

// One owner per session: a job refused as busy, a file on a session its caller holds, an
// operation refused as busy and a job given up never end the session of the job that holds it,
// nor close its handle.
TEST_F(FtpServerTest, ASessionHasOneOwner) {
  RefPtr<FolderFtpSite> site = Site(L"Owner", fixture->MainPort);
  FtpConnection* connection = site->Connection_Ptr();
  Result r;
  FtpSession first(connection);
  HINTERNET firstHandle = LoggedIn(first);
  ASSERT_NE(firstHandle, nullptr);
  EXPECT_EQ(connection->Handle_Get(), firstHandle);
  {
    FtpSession refused(connection);
    EXPECT_FALSE(refused.Begin(r));
    EXPECT_NE(AllReasons(r).find("busy"), std::string::npos) << AllReasons(r);
  }
  EXPECT_TRUE(first.IsHeld());
  EXPECT_TRUE(connection->SessionBusy_Get());

  RefPtr<FtpFile> file;
  file.Attach(new FtpFile());
  file->Open(r, first, String(L"/big.bin"), GENERIC_READ);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  file->Close(r);
  file->Open(r, first, String(L"/no-such-file.bin"), GENERIC_READ);
  EXPECT_EQ(r.status, Result::StatusError);
  file->Close(r);
  EXPECT_TRUE(first.IsHeld());
  EXPECT_TRUE(connection->SessionBusy_Get());
  EXPECT_EQ(connection->Handle_Get(), firstHandle);

  FileDirInfo info;
  info.Name.Assign(L"made-while-busy.txt");
  site->CreateFile(r, info);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(AllReasons(r).find("busy"), std::string::npos) << AllReasons(r);
  EXPECT_FALSE(HostExists(L"made-while-busy.txt"));
  EXPECT_TRUE(first.IsHeld());

  // Given up: the connection is free at once and logs in anew; what the given-up job does after
  // that stays on its own handle.
  first.Revoke();
  EXPECT_FALSE(connection->SessionBusy_Get());
  EXPECT_EQ(connection->Handle_Get(), nullptr);
  FtpSession second(connection);
  HINTERNET secondHandle = LoggedIn(second);
  ASSERT_NE(secondHandle, nullptr);
  EXPECT_FALSE(first.Begin(r));
  EXPECT_EQ(r.status, Result::StatusCancelled);
  first.Connect(r, nullptr);
  EXPECT_EQ(r.status, Result::StatusCancelled);
  first.DropHandle();
  first.End();
  EXPECT_TRUE(second.IsHeld());
  EXPECT_EQ(connection->Handle_Get(), secondHandle);
  String current;
  connection->GetCurrentDirectory(current, r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);

  // A setting changed while a job holds the session: the job goes on with its handle to its end;
  // the next job logs in with the new setting.
  connection->UserName_Set(String(L"reader"));
  connection->Password_Set(String(L"readonly"));
  EXPECT_EQ(connection->Handle_Get(), nullptr);
  EXPECT_EQ(second.Handle_Get(), secondHandle);
  FtpConnection::GetCurrentDirectory(secondHandle, current, r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  second.End();
  EXPECT_FALSE(connection->SessionBusy_Get());
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
  site->CreateFile(r, info);
  EXPECT_EQ(r.status, Result::StatusError) << "the reader may not write";
}

// A listing the user gave up ends later on its own (here its data connection is reset). It closes
// only the session it had: the job that came after it keeps its session, its handle and its login.
TEST_F(FtpServerTest, AListingGivenUpNeverTouchesTheSessionOfTheNextJob) {
  RefPtr<FolderFtpSite> site = Site(L"Late", fixture->MainPort);
  site->Refresh(true);
  RefPtr<FolderFtpDir> stall(dynamic_cast<FolderFtpDir*>(Child(site.Get(), L"stall")));
  ASSERT_FALSE(stall.IsNull());
  fixture->Forget(L"stall.entered");
  {
    CancelClicker clicker(GetCurrentThreadId(), [] {
      return GetFileAttributesW((*control + L"\\stall.entered").c_str()) != INVALID_FILE_ATTRIBUTES;
    });
    stall->Refresh(true);
    ASSERT_TRUE(clicker.clicked.load());
  }
  ASSERT_EQ(stall->ListingResult_Get().status, Result::StatusCancelled);
  int given = LastSession(fixture->Events(), "stall");
  ASSERT_NE(given, 0) << fixture->Events();

  // The next job: a download, which holds the site's session while the late job ends.
  FolderFtpFile* big = dynamic_cast<FolderFtpFile*>(Child(site.Get(), L"big.bin"));
  ASSERT_NE(big, nullptr);
  Result r;
  RefPtr<FolderFileStream> stream = OpenedForReading(big, r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  HINTERNET next = site->Connection_Ptr()->Handle_Get();
  ASSERT_NE(next, nullptr);
  int nextSession = LastSession(fixture->Events(), "login");
  ASSERT_NE(nextSession, given);

  fixture->Command(L"stall.reset");
  // The late job's last step closes the session it kept, which ends its control connection.
  ASSERT_TRUE(fixture->WaitForEvent("closed " + std::to_string(given))) << fixture->Events();
  // The download still holds its session: a listing is refused and the download reads to its end.
  site->Refresh(true);
  EXPECT_NE(AllReasons(site->ListingResult_Get()).find("busy"), std::string::npos)
      << AllReasons(site->ListingResult_Get());
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  stream->CopyTo(r, *memory.Get(), stream->Size_Get(), nullptr);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  EXPECT_EQ(memory->Size_Get(), 5u * 1024 * 1024 + 123);
  stream->Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  // The download's login outlived the late job untouched.
  EXPECT_EQ(site->Connection_Ptr()->Handle_Get(), next);
  std::string events = fixture->Events();
  EXPECT_EQ(LastSession(events, "login"), nextSession) << events;
  EXPECT_EQ(events.find("closed " + std::to_string(nextSession) + "\n"), std::string::npos) << events;
  // And the site lists on it.
  site->Refresh(true);
  EXPECT_TRUE(site->ListingOk_Get()) << AllReasons(site->ListingResult_Get());
}

TEST_F(FtpServerTest, SiteBookRoundTripsThroughTheConfigurationFile) {
  std::wstring dir = testsupport::FreshDir(L"ftp-config");
  RefPtr<ConfigStorage> storage;
  storage.Attach(new ConfigStorage(L"KorvaneFtpTest", dir.c_str()));
  FtpManager* manager = FtpManager::Instance();
  storage->Section_Set(L"Ftp", manager);
  FtpSite* site = manager->Root_Get()->AddSite(String(L"Saved"));
  site->Host_Set(String(L"127.0.0.1"));
  site->Port_Set(fixture->MainPort);
  site->UserName_Set(String(L"korv"));
  site->Password_Set(String(L"secret"));
  Result r;
  storage->Save(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  std::string file = testsupport::ReadFileBytes(dir + L"\\Default.cfg");
  EXPECT_NE(file.find("<Ftp"), std::string::npos);
  EXPECT_NE(file.find("Password=\"*"), std::string::npos);
  EXPECT_EQ(file.find("secret"), std::string::npos);

  while (manager->Root_Get()->Items.Count_Get() > 0) manager->Root_Get()->Items.RemoveAt(0);
  storage->Load(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << AllReasons(r);
  FtpSite* back = dynamic_cast<FtpSite*>(manager->Root_Get()->FindByPath(L"Saved"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(W(back->Password_Get()), L"secret");

  // The book's site, through the tree, logs in with the saved password.
  RefPtr<FolderFtpRoot> tree;
  tree.Attach(new FolderFtpRoot());
  tree->Refresh(true);
  FolderFtpSite* folder = dynamic_cast<FolderFtpSite*>(tree->Children.Find(L"Saved", 0x1800C));
  ASSERT_NE(folder, nullptr);
  folder->Refresh(true);
  EXPECT_TRUE(folder->ListingOk_Get()) << AllReasons(folder->ListingResult_Get());
  storage->Section_Set(L"Ftp", nullptr);
  while (manager->Root_Get()->Items.Count_Get() > 0) manager->Root_Get()->Items.RemoveAt(0);
}

}  // namespace

namespace {

// A listener on 127.0.0.1:port for a while: whether anything connected to it.
class PortWatch {
public:
  explicit PortWatch(int port) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    _socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<u_short>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listening = bind(_socket, reinterpret_cast<sockaddr*>(&at), sizeof(at)) == 0 && listen(_socket, 4) == 0;
  }
  ~PortWatch() {
    closesocket(_socket);
    WSACleanup();
  }
  // Takes a connection that waits or arrives within ms and closes it at once, so a login on it
  // fails instead of waiting for a greeting.
  bool Connected(int ms) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(_socket, &set);
    timeval wait{0, ms * 1000};
    if (select(0, &set, nullptr, nullptr, &wait) != 1) return false;
    closesocket(accept(_socket, nullptr, nullptr));
    return true;
  }
  bool listening = false;

private:
  SOCKET _socket = INVALID_SOCKET;
};

}  // namespace

// A site book port above 65535 is refused before any connection: cut to 16 bits, 70000 would
// dial 4464.
TEST_F(FtpServerTest, APortAboveTheRangeIsRefusedAndNeverDialled) {
  PortWatch watch(70000 & 0xFFFF);
  ASSERT_TRUE(watch.listening);
  FtpManager* manager = FtpManager::Instance();
  FtpSite* entry = manager->Root_Get()->AddSite(String(L"Wide"));
  entry->Host_Set(String(L"127.0.0.1"));
  entry->Port_Set(70000);
  RefPtr<FolderFtpRoot> tree;
  tree.Attach(new FolderFtpRoot());
  tree->Refresh(true);
  FolderFtpSite* folder = dynamic_cast<FolderFtpSite*>(tree->Children.Find(L"Wide", 0x1800C));
  ASSERT_NE(folder, nullptr);
  std::atomic<bool> done{false}, dialled{false};
  std::thread closer([&] {
    while (!done && !dialled) dialled = watch.Connected(10);
  });
  folder->Refresh(true);
  done = true;
  closer.join();
  EXPECT_FALSE(dialled);
  EXPECT_FALSE(folder->ListingOk_Get());
  EXPECT_NE(AllReasons(folder->ListingResult_Get()).find("Port 70000 is not valid: use 1 to 65535."), std::string::npos)
      << AllReasons(folder->ListingResult_Get());
  manager->Root_Get()->Items.RemoveAt(manager->Root_Get()->Items.IndexOf(entry));
}

namespace {

// Two ends of a connection on 127.0.0.1: what the test sends on server, the guard reads on client.
struct LoopbackPair {
  LoopbackPair() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof at;
    if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(listener, 1) == 0 &&
        getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) == 0) {
      client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
      if (connect(client, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) server = accept(listener, nullptr, nullptr);
    }
    closesocket(listener);
  }
  ~LoopbackPair() {
    closesocket(client);
    closesocket(server);
    WSACleanup();
  }
  bool Send(const char* text) { return send(server, text, static_cast<int>(strlen(text)), 0) == static_cast<int>(strlen(text)); }
  SOCKET client = INVALID_SOCKET;
  SOCKET server = INVALID_SOCKET;
};

// One reply line as the guard hands it out, a byte at a time; what came when the read failed.
std::string GuardedLine(InetWaitGuard& guard) {
  std::string line;
  char byte = 0;
  while (line.size() < 200 && guard.ReadReplyByte(byte, 5000)) {
    line += byte;
    if (byte == '\n') break;
  }
  return line;
}

}  // namespace

// A wait given up between two bytes of a reply line leaves its session for good. The rest of that
// line must not be served to whatever reads that socket number next: a connection made later, on
// this or another thread, gets the number again, and a reply out of step makes every later
// command of that session read the wrong answer.
TEST(InetWaitGuardLines, ALineBrokenOffIsNeverServedAgain) {
  { InetWaitGuard installs(nullptr, 1000); }
  ASSERT_TRUE(InetWaitGuard::Active());
  LoopbackPair pair;
  ASSERT_NE(pair.server, INVALID_SOCKET);
  ASSERT_TRUE(pair.Send("125 Data connection already open.\r\n"));
  IProgressCallback cancel;
  {
    InetWaitGuard guard(&cancel, 5000);
    guard.ReplySocket_Set(pair.client);
    char byte = 0;
    ASSERT_TRUE(guard.ReadReplyByte(byte, 5000));
    EXPECT_EQ(byte, '1');
    cancel.Cancelled_Set(true);
    EXPECT_FALSE(guard.ReadReplyByte(byte, 5000));
    EXPECT_EQ(guard.Outcome_Get(), InetWaitGuard::Outcome::Cancelled);
  }
  ASSERT_TRUE(pair.Send("200 Type set to: Binary.\r\n"));
  InetWaitGuard next(nullptr, 5000);
  next.ReplySocket_Set(pair.client);
  EXPECT_EQ(GuardedLine(next), "200 Type set to: Binary.\r\n");
}
