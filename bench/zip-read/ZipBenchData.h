/*
 * Builds ZIP archives in memory-sized pieces with plain zlib calls and reads their index back, so
 * that the benchmarks have input and a baseline that do not depend on the program's own archive
 * code. Sample makes repeatable data, WriteArchive turns a list of entries into local headers,
 * data, central directory and end record, and CentralDirectory finds the directory again through
 * that end record. The reading side relies on the writing side's layout: no archive comment, and
 * sizes and offsets that fit in 32 bits.
 */
#pragma once
// Shared by the ZIP benchmarks: the sandbox folder they work in, sample data, and a plain ZIP
// writer (zlib at a chosen level) that makes their input archives quickly, outside the timing.
#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"

namespace zipbench {

inline std::wstring Dir() {
  // The call creates one level only, so the sandbox root must exist already; when the folder is
  // there, the failure is harmless and ignored.
  std::wstring dir = bench::SandboxRoot() + L"\\zip-bench";
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

// Text-like data that deflates to about a third: words and numbers from a fixed-seed generator.
inline std::string Sample(size_t size, uint32_t seed) {
  static const char* const words[] = {"archive ", "folder ", "entry ", "stream ", "header ", "central ", "record ", "panel "};
  std::string data;
  // One pass adds at most 14 characters, an 8-character word and a number of up to 5 digits with
  // its newline, so the overshoot fits in the spare 16 and the string never reallocates.
  data.reserve(size + 16);
  // Unsigned arithmetic wraps, so the same seed gives the same text on every run; seed 0 starts
  // from 1.
  uint32_t x = seed * 2654435761u + 1;
  while (data.size() < size) {
    x = x * 1103515245u + 12345u;
    data += words[(x >> 16) % 8];
    if ((x >> 8) % 5 == 0) data += std::to_string(x % 100000) + "\n";
  }
  data.resize(size);
  return data;
}

// Low byte first, as ZIP wants it: 0x5A21 becomes 21 5A. Higher bits are dropped.
inline void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

struct Entry {
  std::string name;  // "/" between components
  std::string data;
};

// Writes entries as an archive: deflated at level (stored when level is 0 or the data empty).
inline bool WriteArchive(const std::wstring& path, const std::vector<Entry>& entries, int level) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::string central;
  // Counts the bytes written so far, and so gives the place of each local header and of the
  // central directory.
  uint64_t offset = 0;
  auto write = [&](const std::string& s) {
    DWORD done = 0;
    WriteFile(h, s.data(), static_cast<DWORD>(s.size()), &done, nullptr);
    offset += done;
  };
  for (const Entry& e : entries) {
    std::string packed;
    bool deflated = level > 0 && !e.data.empty();
    if (deflated) {
      z_stream z = {};
      deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
      // With deflateBound's worst case as room, a single call with Z_FINISH can complete the
      // stream; the buffer is then cut to the bytes produced.
      packed.resize(deflateBound(&z, static_cast<uLong>(e.data.size())));
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
      z.avail_in = static_cast<uInt>(e.data.size());
      z.next_out = reinterpret_cast<Bytef*>(&packed[0]);
      z.avail_out = static_cast<uInt>(packed.size());
      deflate(&z, Z_FINISH);
      packed.resize(z.total_out);
      deflateEnd(&z);
    } else {
      packed = e.data;
    }
    uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    std::string header;
    Put32(header, 0x04034b50);
    Put16(header, 20);
    Put16(header, 0);
    Put16(header, deflated ? 8 : 0);
    Put16(header, 0x6000);  // 12:00
    Put16(header, 0x5A21);  // 2025-01-01
    Put32(header, crc);
    Put32(header, static_cast<uint32_t>(packed.size()));
    Put32(header, static_cast<uint32_t>(e.data.size()));
    Put16(header, static_cast<uint32_t>(e.name.size()));
    Put16(header, 0);
    std::string record;
    Put32(record, 0x02014b50);
    Put16(record, 20);
    // The 26 bytes after the local signature, from the version needed to the extra length, are
    // laid out the same in the central record, so they are copied.
    record += header.substr(4, 26);
    Put16(record, 0);
    Put16(record, 0);
    Put16(record, 0);
    Put32(record, 0x20);
    // Must be taken before the header is written below, since write moves offset on.
    Put32(record, static_cast<uint32_t>(offset));
    central += record + e.name;
    write(header + e.name);
    write(packed);
  }
  uint64_t start = offset;
  write(central);
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  // A 16-bit field, written twice: at most 65,535 entries.
  Put16(end, static_cast<uint32_t>(entries.size()));
  Put16(end, static_cast<uint32_t>(entries.size()));
  Put32(end, static_cast<uint32_t>(central.size()));
  Put32(end, static_cast<uint32_t>(start));
  Put16(end, 0);
  write(end);
  CloseHandle(h);
  return true;
}

inline uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The upper half is widened to unsigned before the shift, so a set top bit does not overflow an
// int.
inline uint32_t Get32(const unsigned char* p) { return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16; }

// The central directory of an archive without a comment, read in one block as the baselines'
// own index.
inline std::vector<unsigned char> CentralDirectory(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  unsigned char end[22];
  DWORD got;
  // Without a comment the end record is exactly the last 22 bytes; the directory's size is at 12
  // in it and its offset at 16.
  SetFilePointer(h, -22, nullptr, FILE_END);
  ReadFile(h, end, 22, &got, nullptr);
  std::vector<unsigned char> cd(Get32(end + 12));
  SetFilePointer(h, static_cast<LONG>(Get32(end + 16)), nullptr, FILE_BEGIN);
  ReadFile(h, cd.data(), static_cast<DWORD>(cd.size()), &got, nullptr);
  CloseHandle(h);
  return cd;
}

inline bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace zipbench
