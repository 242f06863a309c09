#pragma once
// Checksums of the system: CRC-32 (the one of ZIP and zlib), CRC-16 (the key of the text indexes)
// and CRC-64 (ISO 3309 polynomial; names of configuration mutexes, shell subscriptions, the texts
// of the text boxes).
#include <cstddef>
#include <cstdint>

// Reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF, final complement.
uint32_t Crc32(const void* data, size_t length);

// Polynomial 0x8005, most significant bit first, initial value 0xFFFF, final complement.
uint16_t Crc16(const void* data, size_t length);
// The same in steps: Crc16Finish(Crc16Update(Crc16Start(), ...)) equals Crc16.
inline uint16_t Crc16Start() { return 0xFFFF; }
uint16_t Crc16Update(uint16_t crc, const void* data, size_t length);
inline uint16_t Crc16Finish(uint16_t crc) { return static_cast<uint16_t>(crc ^ 0xFFFF); }

// x^64 + x^4 + x^3 + x + 1, least significant bit first, initial value 0, no final exclusive-or.
// No bytes (also a null pointer with length 0) give 0.
uint64_t Crc64(const void* data, size_t length);
