// Packing files into a new archive through the modification cycle (each entry created, its data
// written through its stream, the archive ended and put in place) against raw deflate at level 9
// of the same data written to a file in the same pieces.
#include <cstdio>
#include <memory>

#include "BenchTimer.h"
#include "folders/FolderArchiveLocal.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/LocalFolderFactory.h"
#include "zip-read/ZipBenchData.h"

namespace {

const int FileCount = 32;
// One MiB is 16 pieces of Chunk bytes, and the 32 files make 32 MiB.
const size_t FileBytes = 1u << 20;
const uint32_t Chunk = 0x10000;

// Deflates each file as a stream of its own and writes the results one after another, with no
// headers or index between them.
bool RawDeflate(const std::wstring& path, const std::vector<std::string>& files) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<unsigned char[]> out(new unsigned char[Chunk]);
  for (const std::string& data : files) {
    z_stream z = {};
    // The negative window bits ask for raw deflate without the zlib header and trailer, the form
    // that ZIP entries hold.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The <= lets an empty file in for one pass, which ends its stream. For 1 MiB the last piece
    // starts at 983,040, where at + Chunk equals the size, so the loop leaves through the break.
    for (size_t at = 0; at <= data.size(); at += Chunk) {
      bool last = at + Chunk >= data.size();
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
      z.avail_in = static_cast<uInt>(last ? data.size() - at : Chunk);
      int rc;
      // A full output buffer may mean that more is waiting, so deflate is called again with the
      // same input. On the last piece it also goes on until Z_STREAM_END, or the tail of the
      // stream would be lost.
      do {
        z.next_out = out.get();
        z.avail_out = Chunk;
        rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        DWORD done = 0;
        WriteFile(h, out.get(), Chunk - z.avail_out, &done, nullptr);
      } while (z.avail_out == 0 || (last && rc != Z_STREAM_END));
      if (last) break;
    }
    deflateEnd(&z);
  }
  CloseHandle(h);
  return true;
}

}  // namespace

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  std::wstring dir = zipbench::Dir();
  std::vector<std::string> files;
  // A different seed for each file gives different contents; they are made before either side is
  // timed.
  for (int i = 0; i < FileCount; ++i) files.push_back(zipbench::Sample(FileBytes, 100 + i));

  bool rawOk = false;
  double baseline = bench::Time([&] { rawOk = RawDeflate(dir + L"\\pack.raw", files); });

  Result result;
  std::wstring path = dir + L"\\pack.zip";
  // The whole cycle is timed, from making the folder item to EndModify. A return in here leaves
  // only the lambda, and the status is checked after it.
  double project = bench::Time([&] {
    RefPtr<FolderDirLocal> folder;
    folder.Attach(new FolderDirLocal());
    folder->PathName_Set(dir.c_str());
    FolderPtr item(CreateLocalItem(path.c_str(), folder.Get(), false));
    FolderArchive* archive = item.As<FolderArchive>();
    archive->BeginModify(result, true);
    if (result.status != Result::StatusSuccess) return;
    DateTime time = DateTime::Make(2024, 1, 2, 3, 4, 6);
    for (int i = 0; i < FileCount && result.status == Result::StatusSuccess; ++i) {
      FileDirInfo info;
      info.Name.Assign((L"file" + std::to_wstring(i) + L".txt").c_str());
      info.Attributes = FILE_ATTRIBUTE_ARCHIVE;
      archive->CreateFile(result, info);
      if (result.status != Result::StatusSuccess) break;
      // The new entry is not handed back by CreateFile, so it is picked up as the archive's last
      // child; nothing may add another child in between.
      FolderFileFd* entry = dynamic_cast<FolderFileFd*>(archive->Children.Last_Get());
      RefPtr<FolderFileStream> stream;
      entry->GetStream(result, stream);
      stream->Open(result, GENERIC_WRITE, 0, CREATE_ALWAYS);
      // Feeds the stream pieces of the same size as RawDeflate uses, the last one cut to what is
      // left.
      for (size_t at = 0; at < files[i].size() && result.status == Result::StatusSuccess; at += Chunk)
        stream->Write(result, files[i].data() + at, static_cast<uint32_t>(std::min<size_t>(Chunk, files[i].size() - at)));
      if (result.status == Result::StatusSuccess) stream->SetFileTimes(result, nullptr, nullptr, &time);
      // The stream is closed even after a failed write. Close reports into its own Result, which
      // is taken over only if all went well before, so the first error is the one kept.
      Result closed;
      stream->Close(closed);
      if (result.status == Result::StatusSuccess) result = closed;
    }
    // Every modification begun is either ended or cancelled; a break out of the loop with an error
    // lands in the cancel.
    if (result.status == Result::StatusSuccess) archive->EndModify(result);
    else archive->CancelModify(result);
  });
  if (!rawOk || result.status != Result::StatusSuccess) {
    std::fprintf(stderr, "zip-pack: packing failed\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
