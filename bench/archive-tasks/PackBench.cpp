// The 1 GB tree packed by the Pack task (no dialog) into a new archive, start to finish, against
// raw deflate at level 9 of the same files, read in 64 KB pieces, into one file.
#include "ArchiveTaskBench.h"

namespace {

// Each file becomes a deflate stream of its own, one after another in target with no names or
// headers between them: the compression work alone, not a readable archive.
bool RawDeflate(const std::wstring& target) {
  HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[bench::Block]);
  bool ok = true;
  for (int f = 0; f < bench::TreeFolders && ok; ++f) {
    for (int i = 0; i < bench::TreeFilesPerFolder && ok; ++i) {
      z_stream z = {};
      // Negative window bits give raw deflate with a 32 KB window, without zlib header or
      // checksum.
      deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
      // A full output block may mean more is pending, so deflate is called again until it leaves
      // room; with Z_FINISH, until the stream's end.
      auto pump = [&](int flush) {
        int rc;
        do {
          z.next_out = buffer.get();
          z.avail_out = bench::Block;
          rc = deflate(&z, flush);
          if (!bench::WriteAll(out, buffer.get(), bench::Block - z.avail_out)) return false;
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        return true;
      };
      ok = bench::ReadBlocks(bench::TreePath(bench::TreeRoot(), f, i), [&](const char* data, DWORD length) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = length;
        // ReadBlocks also answers true when stopped early, so a failed write is kept in ok, which
        // is tested after it returns and before the stream is finished.
        return ok = pump(Z_NO_FLUSH);
      }) && ok && pump(Z_FINISH);
      deflateEnd(&z);
    }
  }
  return CloseHandle(out) && ok;
}

}  // namespace

int main() {
  bench::OperBenchServices services;
  if (!bench::EnsureTree()) {
    std::fprintf(stderr, "cannot make the tree\n");
    return 1;
  }
  std::wstring root = bench::ArchiveBenchRoot() + L"\\pack-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(root.c_str(), nullptr);
  bool rawOk = false;
  double baseline = bench::Time([&] { rawOk = RawDeflate(root + L"\\raw.bin"); });
  DeleteFileW((root + L"\\raw.bin").c_str());
  double project = 0;
  bool packed = bench::TaskRun<bench::TimedTask<OperTaskPack>>(OperCodePack, {bench::TreeRoot()}, root, project);
  uint64_t size = bench::FileSizeOf(root + L"\\tree.zip");
  FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
  // The random half of the files does not shrink, so a whole archive holds at least 16 * 16 / 2 =
  // 128 files of 4 MB, 512 MB.
  if (!rawOk || !packed || size < (bench::TreeFolders * bench::TreeFilesPerFolder / 2) * uint64_t{bench::TreeFileBytes}) {
    std::fprintf(stderr, "pack failed (raw %d, task %d, archive %llu bytes)\n", rawOk, packed, static_cast<unsigned long long>(size));
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
