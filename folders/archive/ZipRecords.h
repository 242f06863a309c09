#pragma once
// The records of the ZIP format as this system reads and writes them: the local file header, the
// central directory record, the end of central directory record and the signature header. All
// fields are little-endian and packed with no gaps; each record moves as one block of its size
// (one read or write of the stream per record, not one per field: under Wine every call to the
// file system is a round trip to the server). None of the operations checks a signature or any
// other value, and none of them reads or writes the name that follows a header.
#include <cstdint>

#include "foundation/InStream.h"
#include "foundation/Result.h"

namespace ZipFormat {

const uint32_t LocalSignature = 0x04034b50;
const uint32_t CentralSignature = 0x02014b50;
const uint32_t EndSignature = 0x06054b50;
const uint32_t SignatureSignature = 0x05054b50;
const uint32_t Zip64EndSignature = 0x06064b50;
const uint32_t Zip64LocatorSignature = 0x07064b50;

const uint16_t MethodStored = 0;
const uint16_t MethodDeflated = 8;

const uint16_t FlagEncrypted = 0x0001;
const uint16_t FlagMaximumCompression = 0x0002;
const uint16_t FlagDataDescriptor = 0x0008;
const uint16_t FlagStrongEncryption = 0x0040;
const uint16_t FlagUtf8 = 0x0800;

const uint16_t ExtraZip64 = 0x0001;
const uint16_t ExtraUnicodePath = 0x7075;

// What a 32-bit size or offset and a 16-bit count can hold without ZIP64, whose records this
// system neither reads nor writes: 0xFFFFFFFF and 0xFFFF themselves mark ZIP64 values.
const uint64_t MaxPlainValue = 0xFFFFFFFEull;
const uint32_t MaxEntries = 0xFFFF;

}  // namespace ZipFormat

struct ZipLocalHeader {
  static const uint32_t Size = 30;

  uint32_t Signature = 0;
  uint16_t VersionNeeded = 0;
  uint16_t Flags = 0;
  uint16_t Method = 0;
  uint16_t Time = 0;
  uint16_t Date = 0;
  uint32_t Crc = 0;
  uint32_t CompressedSize = 0;
  uint32_t UncompressedSize = 0;
  uint16_t NameLength = 0;
  uint16_t ExtraLength = 0;

  void FromBytes(const unsigned char* p);
  void ToBytes(unsigned char* p) const;
  static void Read(Result& out, InStream& stream, ZipLocalHeader& header);
  static void Write(Result& out, InStream& stream, const ZipLocalHeader& header);
};

struct ZipCentralRecord {
  static const uint32_t Size = 46;

  uint32_t Signature = 0;
  uint16_t VersionMadeBy = 0;
  uint16_t VersionNeeded = 0;
  uint16_t Flags = 0;
  uint16_t Method = 0;
  uint16_t Time = 0;
  uint16_t Date = 0;
  uint32_t Crc = 0;
  uint32_t CompressedSize = 0;
  uint32_t UncompressedSize = 0;
  uint16_t NameLength = 0;
  uint16_t ExtraLength = 0;
  uint16_t CommentLength = 0;
  uint16_t DiskNumberStart = 0;
  uint16_t InternalAttributes = 0;
  uint32_t ExternalAttributes = 0;
  uint32_t LocalHeaderOffset = 0;

  void FromBytes(const unsigned char* p);
  void ToBytes(unsigned char* p) const;
  static void Read(Result& out, InStream& stream, ZipCentralRecord& record);
  static void Write(Result& out, InStream& stream, const ZipCentralRecord& record);
};

struct ZipEndRecord {
  static const uint32_t Size = 22;

  uint32_t Signature = 0;
  uint16_t DiskNumber = 0;
  uint16_t CentralDisk = 0;
  uint16_t RecordsOnDisk = 0;
  uint16_t RecordsTotal = 0;
  uint32_t CentralSize = 0;
  uint32_t CentralOffset = 0;
  uint16_t CommentLength = 0;

  void FromBytes(const unsigned char* p);
  void ToBytes(unsigned char* p) const;
  static void Read(Result& out, InStream& stream, ZipEndRecord& record);
  static void Write(Result& out, InStream& stream, const ZipEndRecord& record);
};

// Read only: its data, DataSize bytes, follows it and is skipped.
struct ZipSignatureRecord {
  static const uint32_t Size = 6;

  uint32_t Signature = 0;
  uint16_t DataSize = 0;

  void FromBytes(const unsigned char* p);
  static void Read(Result& out, InStream& stream, ZipSignatureRecord& record);
};

// Little-endian field access for the records and for the extra fields that follow names.
inline uint16_t ZipGet16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ZipGet32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void ZipPut16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void ZipPut32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}
