// Reading every entry of a 256 MB archive through the entry streams (listing, opening each entry,
// copying it out) against raw inflate plus crc32 of the same compressed data, read from the same
// file in the same pieces.
#include <cstdio>
#include <memory>

#include "BenchTimer.h"
#include "folders/FolderArchiveLocal.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/LocalFolderFactory.h"
#include "zip-read/ZipBenchData.h"

namespace {

// Takes what is copied into it and forgets it.
class NullStream : public InStream {
public:
  // Counts the bytes and drops them, so the copying is timed without the cost of a destination.
  void Write(Result& out, const void*, uint32_t length) override {
    written += length;
    out = Result::Success();
  }
  // The stream is write-only: reading fails, setting the position or size does nothing, and both
  // are reported as the bytes written.
  void Read(Result& out, void*, uint32_t) override { out = Result::Error(); }
  uint64_t Position_Get() override { return written; }
  void Position_Set(uint64_t) override {}
  uint64_t Size_Get() override { return written; }
  void Size_Set(uint64_t) override {}
  uint64_t written = 0;
};

struct RawEntry {
  uint64_t dataOffset;
  uint32_t compressedSize;
  uint32_t size;
  uint32_t crc;
};

const int EntryCount = 64;
// 4 MiB each; 64 of them make 268,435,456 bytes, the total checked at the end.
const size_t EntrySize = 4u << 20;

// The entries' places, from the central directory, as the baseline's own index.
std::vector<RawEntry> Index(const std::wstring& path) {
  using zipbench::Get16;
  using zipbench::Get32;
  std::vector<RawEntry> entries;
  std::vector<unsigned char> cd = zipbench::CentralDirectory(path);
  for (size_t at = 0; at + 46 <= cd.size();) {
    const unsigned char* r = cd.data() + at;
    RawEntry e;
    e.crc = Get32(r + 16);
    e.compressedSize = Get32(r + 20);
    e.size = Get32(r + 24);
    // The data follows the local header's 30 fixed bytes and the name. The local extra field is
    // taken as empty, as WriteArchive leaves it. For "data/part0.txt" at offset 0 the data starts
    // at 30 + 14 = 44.
    e.dataOffset = Get32(r + 42) + 30 + Get16(r + 28);
    entries.push_back(e);
    at += 46 + Get16(r + 28) + Get16(r + 30) + Get16(r + 32);
  }
  return entries;
}

// Inflates each entry in turn and returns true only if every one gives the checksum and size that
// the index holds.
bool RawRead(const std::wstring& path, const std::vector<RawEntry>& entries) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::unique_ptr<unsigned char[]> in(new unsigned char[0x10000]), out(new unsigned char[0x10000]);
  bool ok = true;
  for (const RawEntry& e : entries) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(e.dataOffset);
    SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
    z_stream z = {};
    // Raw inflate, to match the raw deflate of the entries. The zeroed avail_in makes the first
    // pass of the loop read from the file.
    inflateInit2(&z, -15);
    uint32_t left = e.compressedSize, crc = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
      if (z.avail_in == 0 && left > 0) {
        // Never asks for more than is left of this entry, so the next entry's header is not fed to
        // inflate.
        DWORD n = left < 0x10000 ? left : 0x10000, got = 0;
        ReadFile(h, in.get(), n, &got, nullptr);
        left -= got;
        z.next_in = in.get();
        z.avail_in = got;
      }
      // The output buffer is offered whole on every call, and only the part filled goes into the
      // checksum. Input not yet used stays in z for the next pass.
      z.next_out = out.get();
      z.avail_out = 0x10000;
      rc = inflate(&z, Z_NO_FLUSH);
      // Bad data ends the loop, and so does input that runs out early, since inflate then reports
      // Z_BUF_ERROR.
      if (rc != Z_OK && rc != Z_STREAM_END) break;
      crc = static_cast<uint32_t>(crc32(crc, out.get(), 0x10000 - z.avail_out));
    }
    ok = ok && crc == e.crc && z.total_out == e.size;
    inflateEnd(&z);
  }
  CloseHandle(h);
  return ok;
}

}  // namespace

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  std::wstring dir = zipbench::Dir();
  std::wstring path = dir + L"\\read.zip";
  // The marker is created after the archive is complete, so an interrupted build is repeated on
  // the next run.
  if (!zipbench::FileExists(dir + L"\\read.ok")) {
    std::vector<zipbench::Entry> entries;
    for (int i = 0; i < EntryCount; ++i) entries.push_back({"data/part" + std::to_string(i) + ".txt", zipbench::Sample(EntrySize, i)});
    // The level must stay above 0: RawRead inflates every entry and cannot take stored ones.
    if (!zipbench::WriteArchive(path, entries, 1)) return 1;
    CloseHandle(CreateFileW((dir + L"\\read.ok").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  std::vector<RawEntry> entries = Index(path);
  if (!RawRead(path, entries)) return 1;  // warms the system's cache for both

  bool rawOk = false;
  double baseline = bench::Time([&] { rawOk = RawRead(path, entries); });

  uint64_t total = 0;
  Result result;
  // Listing the archive is part of the timing, while the baseline gets its index ready-made.
  double project = bench::Time([&] {
    RefPtr<FolderDirLocal> folder;
    folder.Attach(new FolderDirLocal());
    folder->PathName_Set(dir.c_str());
    FolderPtr item(CreateLocalItem(path.c_str(), folder.Get(), false));
    FolderDirectory* archive = item.As<FolderDirectory>();
    archive->Refresh(true);
    // All entries lie under "data/", so the archive's first child is that folder. If it is
    // missing, the loop is skipped, total stays 0 and the check below fails.
    FolderDirectory* data = dynamic_cast<FolderDirectory*>(archive->Children.First_Get());
    // One sink takes all the entries, so its count adds up over the whole archive.
    RefPtr<NullStream> sink;
    sink.Attach(new NullStream());
    for (FolderBase* child = data ? data->Children.First_Get() : nullptr; child; child = child->Next_Get()) {
      FolderFileFd* file = dynamic_cast<FolderFileFd*>(child);
      RefPtr<FolderFileStream> stream;
      file->GetStream(result, stream);
      stream->Open(result, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
      // Leaves the lambda with the error in result and total still 0.
      if (result.status != Result::StatusSuccess) return;
      stream->CopyTo(result, *sink.Get(), stream->Size_Get(), nullptr);
      if (result.status != Result::StatusSuccess) return;
      // Close gets a Result of its own and so leaves the copy's result untouched.
      Result closed;
      stream->Close(closed);
    }
    total = sink->written;
  });
  if (!rawOk || result.status != Result::StatusSuccess || total != static_cast<uint64_t>(EntryCount) * EntrySize) {
    std::fprintf(stderr, "zip-read: the archive did not read back whole\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
