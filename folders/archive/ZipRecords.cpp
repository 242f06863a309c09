/*
 * Moves ZIP records between a stream and their structs through a stack buffer of exactly Size
 * bytes. Each Read goes through ReadRecord, which hands a complete buffer to FromBytes; each Write
 * has ToBytes fill the buffer and then sends it in one call. The offsets in a FromBytes and its
 * ToBytes spell out the same disk layout, so a change to one needs the same change in the other
 * and a matching Size.
 */
#include "folders/archive/ZipRecords.h"

namespace {

// One block read: a record is all there or the read fails, and the record is left as it was.
template <class R> void ReadRecord(Result& out, InStream& stream, R& record) {
  unsigned char bytes[R::Size];
  uint32_t got = 0;
  stream.ReadAvailable(out, bytes, R::Size, got);
  // A stream failure keeps its own result; only a short read that succeeded becomes the archive
  // error below.
  if (out.status != Result::StatusSuccess) return;
  // With 12 bytes left, a local header gets 12 of its 30 and fails here; a got of 0 is no special
  // case.
  if (got != R::Size) {
    out = ErrorInArchive(L"the archive ends inside a record");
    return;
  }
  record.FromBytes(bytes);
}

template <class R> void WriteRecord(Result& out, InStream& stream, const R& record) {
  // Starts uninitialised, so ToBytes has to set every byte up to Size: in the local header the
  // last field takes bytes 28 and 29 of 30.
  unsigned char bytes[R::Size];
  record.ToBytes(bytes);
  stream.Write(out, bytes, R::Size);
}

}  // namespace

void ZipLocalHeader::FromBytes(const unsigned char* p) {
  Signature = ZipGet32(p);
  VersionNeeded = ZipGet16(p + 4);
  Flags = ZipGet16(p + 6);
  Method = ZipGet16(p + 8);
  Time = ZipGet16(p + 10);
  Date = ZipGet16(p + 12);
  Crc = ZipGet32(p + 14);
  CompressedSize = ZipGet32(p + 18);
  UncompressedSize = ZipGet32(p + 22);
  // The name and the extra field follow the 30 header bytes in this order, so lengths of 8 and 4
  // put the entry's data 42 bytes after the header's start.
  NameLength = ZipGet16(p + 26);
  ExtraLength = ZipGet16(p + 28);
}

void ZipLocalHeader::ToBytes(unsigned char* p) const {
  ZipPut32(p, Signature);
  ZipPut16(p + 4, VersionNeeded);
  ZipPut16(p + 6, Flags);
  ZipPut16(p + 8, Method);
  ZipPut16(p + 10, Time);
  ZipPut16(p + 12, Date);
  ZipPut32(p + 14, Crc);
  ZipPut32(p + 18, CompressedSize);
  ZipPut32(p + 22, UncompressedSize);
  ZipPut16(p + 26, NameLength);
  ZipPut16(p + 28, ExtraLength);
}

void ZipLocalHeader::Read(Result& out, InStream& stream, ZipLocalHeader& header) { ReadRecord(out, stream, header); }

void ZipLocalHeader::Write(Result& out, InStream& stream, const ZipLocalHeader& header) {
  WriteRecord(out, stream, header);
}

// VersionMadeBy takes bytes 4 and 5, so the fields shared with the local header sit two bytes
// further on here: Crc at 16, not 14.
void ZipCentralRecord::FromBytes(const unsigned char* p) {
  Signature = ZipGet32(p);
  VersionMadeBy = ZipGet16(p + 4);
  VersionNeeded = ZipGet16(p + 6);
  Flags = ZipGet16(p + 8);
  Method = ZipGet16(p + 10);
  Time = ZipGet16(p + 12);
  Date = ZipGet16(p + 14);
  Crc = ZipGet32(p + 16);
  CompressedSize = ZipGet32(p + 20);
  UncompressedSize = ZipGet32(p + 24);
  NameLength = ZipGet16(p + 28);
  ExtraLength = ZipGet16(p + 30);
  CommentLength = ZipGet16(p + 32);
  DiskNumberStart = ZipGet16(p + 34);
  InternalAttributes = ZipGet16(p + 36);
  ExternalAttributes = ZipGet32(p + 38);
  LocalHeaderOffset = ZipGet32(p + 42);
}

void ZipCentralRecord::ToBytes(unsigned char* p) const {
  ZipPut32(p, Signature);
  ZipPut16(p + 4, VersionMadeBy);
  ZipPut16(p + 6, VersionNeeded);
  ZipPut16(p + 8, Flags);
  ZipPut16(p + 10, Method);
  ZipPut16(p + 12, Time);
  ZipPut16(p + 14, Date);
  ZipPut32(p + 16, Crc);
  ZipPut32(p + 20, CompressedSize);
  ZipPut32(p + 24, UncompressedSize);
  ZipPut16(p + 28, NameLength);
  ZipPut16(p + 30, ExtraLength);
  ZipPut16(p + 32, CommentLength);
  ZipPut16(p + 34, DiskNumberStart);
  ZipPut16(p + 36, InternalAttributes);
  ZipPut32(p + 38, ExternalAttributes);
  ZipPut32(p + 42, LocalHeaderOffset);
}

void ZipCentralRecord::Read(Result& out, InStream& stream, ZipCentralRecord& record) { ReadRecord(out, stream, record); }

void ZipCentralRecord::Write(Result& out, InStream& stream, const ZipCentralRecord& record) {
  WriteRecord(out, stream, record);
}

void ZipEndRecord::FromBytes(const unsigned char* p) {
  Signature = ZipGet32(p);
  DiskNumber = ZipGet16(p + 4);
  CentralDisk = ZipGet16(p + 6);
  RecordsOnDisk = ZipGet16(p + 8);
  RecordsTotal = ZipGet16(p + 10);
  CentralSize = ZipGet32(p + 12);
  CentralOffset = ZipGet32(p + 16);
  // Ends the fixed 22 bytes; the archive comment of this length follows them.
  CommentLength = ZipGet16(p + 20);
}

void ZipEndRecord::ToBytes(unsigned char* p) const {
  ZipPut32(p, Signature);
  ZipPut16(p + 4, DiskNumber);
  ZipPut16(p + 6, CentralDisk);
  ZipPut16(p + 8, RecordsOnDisk);
  ZipPut16(p + 10, RecordsTotal);
  ZipPut32(p + 12, CentralSize);
  ZipPut32(p + 16, CentralOffset);
  ZipPut16(p + 20, CommentLength);
}

void ZipEndRecord::Read(Result& out, InStream& stream, ZipEndRecord& record) { ReadRecord(out, stream, record); }

void ZipEndRecord::Write(Result& out, InStream& stream, const ZipEndRecord& record) { WriteRecord(out, stream, record); }

void ZipSignatureRecord::FromBytes(const unsigned char* p) {
  Signature = ZipGet32(p);
  DataSize = ZipGet16(p + 4);
}

void ZipSignatureRecord::Read(Result& out, InStream& stream, ZipSignatureRecord& record) {
  ReadRecord(out, stream, record);
}
