#pragma once
// The traditional PKWARE encryption of ZIP entries: three 32-bit keys initialised from the
// password's bytes and advanced with every plain byte. This system only decrypts; it never writes
// encrypted entries.
#include <cstdint>

class ZipKeys {
public:
  static const uint32_t HeaderSize = 12;

  void Init(const char* password, int length);
  // The next byte of the key stream, which is XORed with a data byte.
  unsigned char StreamByte() const {
    uint32_t t = (_keys[2] | 2) & 0xFFFF;
    return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
  }
  void Update(unsigned char plain);
  unsigned char Decrypt(unsigned char cipher) {
    unsigned char plain = static_cast<unsigned char>(cipher ^ StreamByte());
    Update(plain);
    return plain;
  }
  void Decrypt(unsigned char* data, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) data[i] = Decrypt(data[i]);
  }

private:
  uint32_t _keys[3] = {0, 0, 0};
};
