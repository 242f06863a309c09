/*
 * Derives the three keys from the password and advances them with each plain byte, so data must be
 * decrypted in order and each byte just once.
 */
#include "folders/archive/ZipKeys.h"

#include <zlib.h>

namespace {

inline uint32_t CrcByte(const z_crc_t* table, uint32_t crc, unsigned char b) {
  return table[(crc ^ b) & 0xFF] ^ (crc >> 8);
}

}  // namespace

void ZipKeys::Init(const char* password, int length) {
  _keys[0] = 0x12345678;
  _keys[1] = 0x23456789;
  _keys[2] = 0x34567890;
  for (int i = 0; i < length; ++i) Update(static_cast<unsigned char>(password[i]));
}

void ZipKeys::Update(unsigned char plain) {
  static const z_crc_t* const table = get_crc_table();
  _keys[0] = CrcByte(table, _keys[0], plain);
  // Uses the new first key, and the next line uses this result: the order is fixed.
  _keys[1] = (_keys[1] + (_keys[0] & 0xFF)) * 134775813u + 1;
  _keys[2] = CrcByte(table, _keys[2], static_cast<unsigned char>(_keys[1] >> 24));
}
