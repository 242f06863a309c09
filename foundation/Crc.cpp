// The CRC tables: CRC-32 and CRC-16 are built on first use (a function-local static, so two
// threads asking at once both get the finished table); CRC-64 is fixed when the program is built.
#include "foundation/Crc.h"

namespace {

// Entry i is the effect of byte i on the register after eight one-bit steps, so the loops below
// take a byte per lookup.
struct Crc32Table {
  uint32_t entries[256];
  Crc32Table() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
      entries[i] = c;
    }
  }
};

struct Crc16Table {
  uint16_t entries[256];
  Crc16Table() {
    for (uint32_t i = 0; i < 256; ++i) {
      // The byte starts at the top of a 16-bit register, but c is wider and keeps the bits shifted
      // out; the cast below drops them. For i = 1, seven shifts give 0x8000, the eighth gives
      // 0x10000 ^ 0x8005 = 0x18005, stored as 0x8005.
      uint32_t c = i << 8;
      for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? (c << 1) ^ 0x8005 : c << 1;
      entries[i] = static_cast<uint16_t>(c);
    }
  }
};

struct Crc64Table {
  uint64_t entries[256];
  constexpr Crc64Table() : entries() {
    for (uint64_t i = 0; i < 256; ++i) {
      uint64_t c = i;
      // For i = 1 the first step gives 0xD800000000000000 and seven plain shifts leave
      // 0x01B0000000000000.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xD800000000000000ull : c >> 1;
      entries[i] = c;
    }
  }
};

constexpr Crc64Table kCrc64Table;

const uint32_t* Crc32Entries() {
  static const Crc32Table table;
  return table.entries;
}

const uint16_t* Crc16Entries() {
  static const Crc16Table table;
  return table.entries;
}

}  // namespace

uint32_t Crc32(const void* data, size_t length) {
  const uint32_t* table = Crc32Entries();
  const unsigned char* p = static_cast<const unsigned char*>(data);
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) crc = (crc >> 8) ^ table[(crc ^ p[i]) & 0xFF];
  // With no bytes the two exclusive-ors cancel and the result is 0.
  return crc ^ 0xFFFFFFFFu;
}

uint16_t Crc16Update(uint16_t crc, const void* data, size_t length) {
  const uint16_t* table = Crc16Entries();
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < length; ++i)
    crc = static_cast<uint16_t>((crc << 8) ^ table[((crc >> 8) ^ p[i]) & 0xFF]);
  // Returned without the final complement, so it can be passed in again for the next piece of
  // data.
  return crc;
}

uint16_t Crc16(const void* data, size_t length) {
  return Crc16Finish(Crc16Update(Crc16Start(), data, length));
}

uint64_t Crc64(const void* data, size_t length) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  uint64_t crc = 0;
  for (size_t i = 0; i < length; ++i) crc = kCrc64Table.entries[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}
