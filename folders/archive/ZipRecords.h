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

// The high byte of "version made by" for Windows NTFS (0 is MS-DOS).
const uint16_t HostNtfs = 11;

const uint16_t ExtraZip64 = 0x0001;
const uint16_t ExtraUnicodePath = 0x7075;

// What a 32-bit size or offset and a 16-bit count can hold without ZIP64, whose records this
// system neither reads nor writes: 0xFFFFFFFF and 0xFFFF themselves mark ZIP64 values.
const uint64_t MaxPlainValue = 0xFFFFFFFEull;
const uint32_t MaxEntries = 0xFFFF;

}  // namespace ZipFormat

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

// Cursors over a record's bytes for its field list: each field takes its size, in order.
struct ZipFieldReader {
  const unsigned char* p;
  void operator()(uint16_t& v) {
    v = ZipGet16(p);
    p += 2;
  }
  void operator()(uint32_t& v) {
    v = ZipGet32(p);
    p += 4;
  }
};

struct ZipFieldWriter {
  unsigned char* p;
  void operator()(uint16_t v) {
    ZipPut16(p, v);
    p += 2;
  }
  void operator()(uint32_t v) {
    ZipPut32(p, v);
    p += 4;
  }
};

// What every record does through its field list: it moves as one block of its Size bytes. A
// read that gets less fails and leaves the record as it was.
template <class R> struct ZipRecord {
  void FromBytes(const unsigned char* p) {
    ZipFieldReader reader{p};
    R::Fields(static_cast<R&>(*this), reader);
  }
  void ToBytes(unsigned char* p) const {
    ZipFieldWriter writer{p};
    R::Fields(static_cast<const R&>(*this), writer);
  }
  static void Read(Result& out, InStream& stream, R& record) {
    unsigned char bytes[R::Size];
    uint32_t got = 0;
    stream.ReadAvailable(out, bytes, R::Size, got);
    if (out.status != Result::StatusSuccess) return;
    if (got != R::Size) {
      out = ErrorInArchive(L"the archive ends inside a record");
      return;
    }
    record.FromBytes(bytes);
  }
  static void Write(Result& out, InStream& stream, const R& record) {
    unsigned char bytes[R::Size];
    record.ToBytes(bytes);
    stream.Write(out, bytes, R::Size);
  }
};

struct ZipLocalHeader : ZipRecord<ZipLocalHeader> {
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

  // The fields in their order on disk.
  template <class Record, class Io> static void Fields(Record& r, Io& io) {
    io(r.Signature);
    io(r.VersionNeeded);
    io(r.Flags);
    io(r.Method);
    io(r.Time);
    io(r.Date);
    io(r.Crc);
    io(r.CompressedSize);
    io(r.UncompressedSize);
    io(r.NameLength);
    io(r.ExtraLength);
  }
};

struct ZipCentralRecord : ZipRecord<ZipCentralRecord> {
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

  // The fields in their order on disk.
  template <class Record, class Io> static void Fields(Record& r, Io& io) {
    io(r.Signature);
    io(r.VersionMadeBy);
    io(r.VersionNeeded);
    io(r.Flags);
    io(r.Method);
    io(r.Time);
    io(r.Date);
    io(r.Crc);
    io(r.CompressedSize);
    io(r.UncompressedSize);
    io(r.NameLength);
    io(r.ExtraLength);
    io(r.CommentLength);
    io(r.DiskNumberStart);
    io(r.InternalAttributes);
    io(r.ExternalAttributes);
    io(r.LocalHeaderOffset);
  }
};

struct ZipEndRecord : ZipRecord<ZipEndRecord> {
  static const uint32_t Size = 22;

  uint32_t Signature = 0;
  uint16_t DiskNumber = 0;
  uint16_t CentralDisk = 0;
  uint16_t RecordsOnDisk = 0;
  uint16_t RecordsTotal = 0;
  uint32_t CentralSize = 0;
  uint32_t CentralOffset = 0;
  uint16_t CommentLength = 0;

  // The fields in their order on disk.
  template <class Record, class Io> static void Fields(Record& r, Io& io) {
    io(r.Signature);
    io(r.DiskNumber);
    io(r.CentralDisk);
    io(r.RecordsOnDisk);
    io(r.RecordsTotal);
    io(r.CentralSize);
    io(r.CentralOffset);
    io(r.CommentLength);
  }
};

// Read only: its data, DataSize bytes, follows it and is skipped.
struct ZipSignatureRecord : ZipRecord<ZipSignatureRecord> {
  static const uint32_t Size = 6;

  uint32_t Signature = 0;
  uint16_t DataSize = 0;

  // The fields in their order on disk.
  template <class Record, class Io> static void Fields(Record& r, Io& io) {
    io(r.Signature);
    io(r.DataSize);
  }
};
