// The Pack task's archive of the 1 GB tree unpacked by the Unpack task (no dialog) into an empty
// folder, against raw inflate of its entries, found through the archive's central directory,
// into the same files in 64 KB pieces.
#include <set>

#include "ArchiveTaskBench.h"

namespace {

// Bytes are joined low first, whatever the pointer's alignment: 50 4B 05 06 gives 0x06054b50, the
// end record's signature as ListEntries tests it.
uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const unsigned char* p) { return U16(p) | (U16(p + 2) << 16); }

struct Entry {
  std::string name;
  uint32_t method, packed, offset;
};

// Seeks from the start of the file, so calls may come in any order. A short read counts as
// failure.
bool ReadAt(HANDLE h, uint64_t at, void* data, DWORD length) {
  LARGE_INTEGER where;
  where.QuadPart = static_cast<LONGLONG>(at);
  DWORD got = 0;
  return SetFilePointerEx(h, where, nullptr, FILE_BEGIN) && ReadFile(h, data, length, &got, nullptr) && got == length;
}

// The entries of the central directory, with each one's data offset.
bool ListEntries(HANDLE h, std::vector<Entry>& entries) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size) || size.QuadPart < 22) return false;
  unsigned char end[22];
  // The end record is taken to be the last 22 bytes, so an archive with a trailing comment fails
  // the signature test.
  if (!ReadAt(h, static_cast<uint64_t>(size.QuadPart) - 22, end, 22) || U32(end) != 0x06054b50) return false;
  std::vector<unsigned char> directory(U32(end + 12));
  if (!ReadAt(h, U32(end + 16), directory.data(), static_cast<DWORD>(directory.size()))) return false;
  for (size_t at = 0; at + 46 <= directory.size() && U32(&directory[at]) == 0x02014b50;) {
    const unsigned char* p = &directory[at];
    Entry e{std::string(reinterpret_cast<const char*>(p + 46), U16(p + 28)), U16(p + 10), U32(p + 20), 0};
    unsigned char local[30];
    if (!ReadAt(h, U32(p + 42), local, 30)) return false;
    // The data follows the local header, whose extra field may differ in length from the central
    // one, so the local lengths count. A header at 1000 with a 9-byte name and no extra field puts
    // the data at 1039.
    e.offset = U32(p + 42) + 30 + U16(local + 26) + U16(local + 28);
    entries.push_back(e);
    // Name, extra field and comment follow the 46 fixed bytes; a 9-byte name alone makes the step
    // 55.
    at += 46 + U16(p + 28) + U16(p + 30) + U16(p + 32);
  }
  return !entries.empty();
}

bool RawInflate(const std::wstring& archive, const std::wstring& target) {
  HANDLE in = CreateFileW(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  std::vector<Entry> entries;
  bool ok = ListEntries(in, entries);
  std::unique_ptr<unsigned char[]> packed(new unsigned char[bench::Block]), plain(new unsigned char[bench::Block]);
  std::set<std::wstring> made;
  for (const Entry& e : entries) {
    if (!ok) break;
    std::wstring path = target;
    std::wstring name(e.name.begin(), e.name.end());
    // The folders on the way, each made once.
    for (size_t slash = name.find(L'/'); slash != std::wstring::npos; slash = name.find(L'/', slash + 1)) {
      // CreateDirectoryW makes one level only, so parents come first: "a/b/c.txt" gives a, then
      // a\b.
      std::wstring folder = target + L"\\" + name.substr(0, slash);
      for (auto& c : folder)
        if (c == L'/') c = L'\\';
      if (made.insert(folder).second) CreateDirectoryW(folder.c_str(), nullptr);
    }
    // A folder entry ends in a slash, which the loop above has already found, so its folder exists
    // by now.
    if (name.empty() || name.back() == L'/') continue;
    for (auto& c : name)
      if (c == L'/') c = L'\\';
    HANDLE out = CreateFileW((target + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
      ok = false;
      break;
    }
    z_stream z = {};
    // Negative window bits mean raw deflate, as zip entries carry no zlib header.
    inflateInit2(&z, -15);
    uint64_t at = e.offset, left = e.packed;
    int rc = Z_OK;
    while (ok && left > 0) {
      // With 64 KB pieces, 150,000 packed bytes are read as 65,536, 65,536 and 18,928.
      DWORD length = static_cast<DWORD>(left < bench::Block ? left : bench::Block);
      ok = ReadAt(in, at, packed.get(), length);
      at += length;
      left -= length;
      // Method 0 is stored: the packed bytes are the file's own.
      if (e.method == 0) {
        ok = ok && bench::WriteAll(out, packed.get(), length);
        continue;
      }
      z.next_in = packed.get();
      z.avail_in = length;
      // A full output buffer may mean more is waiting, so inflate runs again on the same input. If
      // nothing was left, that call may return Z_BUF_ERROR, which is no failure here.
      do {
        z.next_out = plain.get();
        z.avail_out = bench::Block;
        rc = inflate(&z, Z_NO_FLUSH);
        ok = ok && (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR) &&
             bench::WriteAll(out, plain.get(), bench::Block - z.avail_out);
      } while (ok && z.avail_out == 0);
    }
    inflateEnd(&z);
    // Closing comes first in the condition, so a failed entry's handle is closed too.
    ok = CloseHandle(out) && ok;
  }
  return CloseHandle(in) && ok;
}

}  // namespace

int main() {
  bench::OperBenchServices services;
  if (!bench::EnsureTree() || !bench::EnsureArchive()) {
    std::fprintf(stderr, "cannot make the tree or its archive\n");
    return 1;
  }
  uint64_t treeFiles = 0, treeBytes = bench::TreeBytes(bench::TreeRoot(), treeFiles);
  // The process id keeps runs at the same time apart.
  std::wstring root = bench::ArchiveBenchRoot() + L"\\unpack-" + std::to_wstring(GetCurrentProcessId());
  std::wstring raw = root + L"\\raw", task = root + L"\\task";
  CreateDirectoryW(root.c_str(), nullptr);
  CreateDirectoryW(raw.c_str(), nullptr);
  CreateDirectoryW(task.c_str(), nullptr);
  bool rawOk = false;
  double baseline = bench::Time([&] { rawOk = RawInflate(bench::TreeArchive(), raw); });
  uint64_t rawFiles = 0, rawBytes = bench::TreeBytes(raw, rawFiles);
  // Counted already, the raw copy goes before the task runs, so the two need not share the disk.
  FileSystem::Instance()->DeleteDirectoryTree(raw.c_str());
  double project = 0;
  bool unpacked = bench::TaskRun<bench::TimedTask<OperTaskUnpack>>(OperCodeUnpack, {bench::TreeArchive()}, task, project);
  uint64_t taskFiles = 0, taskBytes = bench::TreeBytes(task, taskFiles);
  FileSystem::Instance()->DeleteDirectoryTree(root.c_str());
  // Tested after the cleanup, so a failed run also has its folder removed. Times are reported only
  // if both sides match the tree in file count and bytes; contents are not compared.
  if (!rawOk || !unpacked || rawFiles != treeFiles || rawBytes != treeBytes || taskFiles != treeFiles || taskBytes != treeBytes) {
    std::fprintf(stderr, "unpack failed (raw %d: %llu bytes, task %d: %llu bytes, tree %llu bytes)\n", rawOk,
                 static_cast<unsigned long long>(rawBytes), unpacked, static_cast<unsigned long long>(taskBytes),
                 static_cast<unsigned long long>(treeBytes));
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
