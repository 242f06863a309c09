// Downloads from servers that misbehave (hostile_downloads.py beside ftp-fixture.py): a transfer
// that stalls after some bytes, one whose data never starts and a RETR never answered end when
// the user cancels and after the silence limit with an error - while the server still stalls, so
// the end is the client's own - and the site works again afterwards. No copy of a download stays
// in WinINet's cache folder, whatever the transfer's end.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "FtpFixture.h"
#include "folders/ftp/FolderFtpFileStream.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/MemoryStream.h"
#include "support/Sandbox.h"

namespace {

std::string Reasons(const Result& r) {
  std::string text;
  for (int i = 0; i < r.reasons.Count_Get(); ++i) {
    const wchar_t* p = r.reasons[i]->text.Text();
    text += std::string(p, p + wcslen(p)) + "|";
  }
  return text;
}

std::string Bytes(size_t size, unsigned seed) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * seed + i / 253);
  return data;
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

class FtpTransferTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    control = new std::wstring(testsupport::FreshDir(L"ftp-transfer"));
    fixture = new FtpFixture();
    CreateDirectoryW((*control + L"\\root").c_str(), nullptr);
    for (const wchar_t* name : {L"whole.bin", L"stallread.bin", L"stallstart.bin", L"stallreply.bin"})
      testsupport::WriteFileBytes(*control + L"\\root\\" + name, Bytes(200000, 7));
    testsupport::WriteFileBytes(*control + L"\\root\\dies.bin", Bytes(1024 * 1024, 3));
    started = fixture->Start(*control);
  }
  static void TearDownTestSuite() {
    delete fixture;
    fixture = nullptr;
    delete control;
    control = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(started) << fixture->Error; }
  void TearDown() override { FolderFtpFileStream::SilenceLimitMs_Set(0); }

  static RefPtr<FolderFtpSite> Site(int port) {
    RefPtr<FolderFtpSite> site;
    site.Attach(new FolderFtpSite());
    site->Name_Set(L"Transfers");
    site->Caption_Set(L"Transfers");
    FtpConnection* c = site->Connection_Ptr();
    c->Host_Set(String(L"127.0.0.1"));
    c->Port_Set(port);
    c->UserName_Set(String(L"korv"));
    c->Password_Set(String(L"secret"));
    return site;
  }
  // The site's file, listed.
  static FolderFtpFile* File(FolderFtpSite* site, const wchar_t* name) {
    site->Refresh(true);
    for (FolderBase* c = site->Children.First_Get(); c; c = c->Next_Get())
      if (c->Exists_Get() && c->Name_Get().Equals(name)) return dynamic_cast<FolderFtpFile*>(c);
    return nullptr;
  }
  // Opens the file's stream with cancel as its progress callback and reads all of it into data;
  // the outcome of the open or the read.
  static Result Download(FolderFtpFile* file, IProgressCallback* cancel, std::string& data) {
    Result r;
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
  }
  // Whether the server's stall of its last stalled session has ended.
  static bool Resumed() {
    std::string events = fixture->Events(), line;
    int session = 0;
    std::istringstream lines(events);
    while (std::getline(lines, line))
      if (line.compare(0, 6, "stall ") == 0) session = std::atoi(line.c_str() + 6);
    return events.find("resumed " + std::to_string(session) + "\n") != std::string::npos;
  }

  static std::wstring* control;
  static FtpFixture* fixture;
  static bool started;
};

std::wstring* FtpTransferTest::control = nullptr;
FtpFixture* FtpTransferTest::fixture = nullptr;
bool FtpTransferTest::started = false;

// Each way a download can stall ends on Cancel, or after the silence limit with an error that says
// so, while the server is still stalled; afterwards the same site delivers a whole file.
TEST_F(FtpTransferTest, AStalledDownloadEndsOnCancelAndAfterTheSilenceLimit) {
  struct Case {
    const wchar_t* file;
    bool cancel;  // else the silence limit ends it
  } cases[] = {{L"stallread.bin", true},  {L"stallstart.bin", true}, {L"stallreply.bin", true},
               {L"stallread.bin", false}, {L"stallreply.bin", false}};
  RefPtr<FolderFtpSite> site = Site(fixture->MainPort);
  for (const Case& c : cases) {
    std::string name(c.file, c.file + wcslen(c.file));
    SCOPED_TRACE(name + (c.cancel ? " cancelled" : " silent"));
    FolderFtpFile* file = File(site.Get(), c.file);
    ASSERT_NE(file, nullptr);
    fixture->Forget(L"stall.entered");
    FolderFtpFileStream::SilenceLimitMs_Set(c.cancel ? 0 : 1000);
    IProgressCallback cancel;
    std::thread canceller([&] {
      if (c.cancel && fixture->WaitForFile(L"stall.entered")) cancel.Cancelled_Set(true);
    });
    std::string data;
    Result r = Download(file, &cancel, data);
    bool resumed = Resumed();
    canceller.join();
    if (c.cancel) {
      EXPECT_EQ(r.status, Result::StatusCancelled) << Reasons(r);
    } else {
      EXPECT_EQ(r.status, Result::StatusError);
      EXPECT_NE(Reasons(r).find("sent nothing for 1 seconds"), std::string::npos) << Reasons(r);
    }
    EXPECT_FALSE(resumed) << "the download ended only when the server went on";
    fixture->Command(L"stall.go");
    FolderFtpFileStream::SilenceLimitMs_Set(0);
    r = Download(File(site.Get(), L"whole.bin"), nullptr, data);
    EXPECT_EQ(r.status, Result::StatusSuccess) << Reasons(r);
    EXPECT_EQ(data, Bytes(200000, 7)) << "the site works again";
  }
}

// WinINet keeps a copy of each download in its cache folder (under Wine, despite the flag that
// asks it not to): none stays after a whole download, one cut short by a dying server, or one
// cancelled.
TEST_F(FtpTransferTest, NoCopyOfADownloadStaysInTheCache) {
  std::set<std::wstring> before = CacheFiles();
  std::string data;
  RefPtr<FolderFtpSite> site = Site(fixture->MainPort);
  Result r = Download(File(site.Get(), L"whole.bin"), nullptr, data);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reasons(r);
  EXPECT_EQ(data.size(), 200000u);

  RefPtr<FolderFtpSite> dying = Site(fixture->DyingPort);
  r = Download(File(dying.Get(), L"dies.bin"), nullptr, data);
  EXPECT_EQ(r.status, Result::StatusError) << "cut short";
  EXPECT_GT(data.size(), 0u);

  fixture->Forget(L"stall.entered");
  IProgressCallback cancel;
  std::thread canceller([&] {
    if (fixture->WaitForFile(L"stall.entered")) cancel.Cancelled_Set(true);
  });
  r = Download(File(site.Get(), L"stallread.bin"), &cancel, data);
  canceller.join();
  fixture->Command(L"stall.go");
  EXPECT_EQ(r.status, Result::StatusCancelled) << Reasons(r);

  std::set<std::wstring> after = CacheFiles();
  for (const std::wstring& f : after)
    EXPECT_TRUE(before.count(f)) << "left in the cache: " << std::string(f.begin(), f.end());
}

}  // namespace
