// Download of a 64 MB file from a local FTP server (ftp-fixture.py on 127.0.0.1): through the FTP
// file stream of the folder model (project) against a bare WinINet InternetReadFile loop with
// 64 KiB buffers over its own connection (baseline). Both read into the same kind of sink.
#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFtpSite.h"
#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "FolderServices.h"
#include "FtpFixture.h"
#include "folders/ftp/FolderFtpFileStream.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/InternetManager.h"

namespace {

const size_t DownloadSize = 64u << 20;

// Counts what it is given and keeps nothing, like a fast disk.
class NullStream : public InStream {
public:
  void Write(Result& out, const void* data, uint32_t length) override {
    sum += static_cast<const unsigned char*>(data)[length - 1];
    size += length;
    out = Result::Success();
  }
  void Read(Result& out, void*, uint32_t) override { out = Result::Error(); }
  uint64_t Position_Get() override { return size; }
  void Position_Set(uint64_t) override {}
  uint64_t Size_Get() override { return size; }
  void Size_Set(uint64_t) override {}
  uint64_t size = 0;
  unsigned sum = 0;
};

int Fail(const char* what) {
  std::fprintf(stderr, "ftp-read: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  std::wstring control = bench::SandboxRoot() + L"\\bench-ftp-read";
  CreateDirectoryW(control.c_str(), nullptr);
  CreateDirectoryW((control + L"\\root").c_str(), nullptr);
  std::wstring file = control + L"\\root\\big.bin";
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes) || attributes.nFileSizeLow != DownloadSize) {
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + (i >> 9));
    std::ofstream out(file.c_str(), std::ios::binary);
    for (size_t i = 0; i < DownloadSize / block.size(); ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }

  FolderServices services;
  FtpFixture fixture;
  if (!fixture.Start(control)) return Fail(fixture.Error.c_str());

  RefPtr<FolderFtpSite> site = bench::FtpSite(fixture.MainPort);
  FolderFtpFile* item = nullptr;
  for (FolderBase* child = site->Children.First_Get(); child; child = child->Next_Get())
    if (child->Name_Get().Equals(L"big.bin")) item = dynamic_cast<FolderFtpFile*>(child);
  if (!item) return Fail("the listing has no big.bin");

  NullStream projectSink;
  NullStream baselineSink;
  bool projectOk = true;
  auto projectRound = [&] {
    RefPtr<FolderFileStream> stream;
    Result r;
    item->GetStream(r, stream);
    stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (r.status == Result::StatusSuccess) stream->CopyTo(r, projectSink, stream->Size_Get(), nullptr);
    projectOk = projectOk && r.status == Result::StatusSuccess;
    Result closed;
    stream->Close(closed);
  };
  auto baselineRound = [&] {
    HINTERNET session = InternetConnectW(InternetManager::Instance()->InternetHandle_Get(), L"127.0.0.1",
                                         static_cast<INTERNET_PORT>(fixture.MainPort), L"korv", L"secret",
                                         INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
    HINTERNET h = session ? FtpOpenFileW(session, L"big.bin", GENERIC_READ,
                                         FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_NO_CACHE_WRITE, 0)
                          : nullptr;
    std::vector<unsigned char> buffer(0x10000);
    DWORD got = 0;
    Result ignored;
    while (h && InternetReadFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &got) && got > 0)
      baselineSink.Write(ignored, buffer.data(), got);
    if (h) InternetCloseHandle(h);
    if (session) InternetCloseHandle(session);
  };
  // Alternating rounds, so neither side always meets the server first: the side that comes second
  // finds the file in the server's cache and the server's loop awake.
  double project = 0, baseline = 0;
  for (int round = 0; round < 2; ++round) {
    if (round % 2 == 0) project += bench::Time(projectRound);
    baseline += bench::Time(baselineRound);
    if (round % 2 == 1) project += bench::Time(projectRound);
  }
  site.Release();
  fixture.Stop();
  if (!projectOk || projectSink.size != 2 * DownloadSize) return Fail("the project's download failed");
  if (baselineSink.size != 2 * DownloadSize) return Fail("the baseline's download failed");
  bench::Report(project, baseline);
  return 0;
}
