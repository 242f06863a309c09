/*
 * Builds the archive in memory, growing the local records and the central directory side by side
 * in one pass over the entries, then closing with the end record.
 */
#pragma once
// The bytes of a ZIP archive whose entries are stored (not compressed), all dated 1 Jan 1980, for
// tests that need an archive of given names and contents.
#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Low byte first, as ZIP wants: u32 of 0x04034b50 gives the bytes 50 4b 03 04.
  auto u16 = [](std::string& s, unsigned v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8 & 0xFF); };
  auto u32 = [&](std::string& s, unsigned long v) { u16(s, v & 0xFFFF), u16(s, v >> 16 & 0xFFFF); };
  std::string local, central, end;
  for (const auto& [name, data] : entries) {
    unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    // Taken before this entry's header is appended, so the central record points at it: after an
    // entry "a" holding "xy", the next offset is 30 + 1 + 2 = 33.
    unsigned long offset = local.size();
    // 0x21 is the DOS date: day 1, month 1 shifted left by 5, year 0 from 1980.
    u32(local, 0x04034b50), u16(local, 10), u16(local, 0), u16(local, 0), u16(local, 0), u16(local, 0x21);
    u32(local, crc), u32(local, data.size()), u32(local, data.size()), u16(local, name.size()), u16(local, 0);
    local += name + data;
    u32(central, 0x02014b50), u16(central, 20), u16(central, 10), u16(central, 0), u16(central, 0), u16(central, 0);
    u16(central, 0x21), u32(central, crc), u32(central, data.size()), u32(central, data.size()), u16(central, name.size());
    u16(central, 0), u16(central, 0), u16(central, 0), u16(central, 0), u32(central, 0), u32(central, offset);
    central += name;
  }
  unsigned count = static_cast<unsigned>(entries.size());
  u32(end, 0x06054b50), u16(end, 0), u16(end, 0), u16(end, count), u16(end, count), u32(end, central.size());
  // The size of local is also where the central directory starts, so the joining order below must
  // stay.
  u32(end, local.size()), u16(end, 0);
  return local + central + end;
}

inline std::string StoredZip(const std::string& name, const std::string& data) { return StoredZip({{name, data}}); }

}  // namespace testsupport
