#include "foundation/MemoryStream.h"

#include <cstdint>
#include <cstring>

void MemoryStream::Write(Result& out, const void* data, uint32_t length) {
  if (length == 0) {
    out = Result::Success();
    return;
  }
  uint64_t end = Position + length;
  if (end < Position || end > static_cast<uint64_t>(SIZE_MAX)) {
    out = ErrorOutOfRange();
    return;
  }
  uint64_t held = Buffer.Size_Get();
  Buffer.Reserve(end);
  unsigned char* bytes = Buffer.Data_Get();
  // A position set past the bytes held (after growing Size) leaves a gap: zero it instead of
  // exposing whatever the allocation contained.
  if (Position > held) std::memset(bytes + held, 0, static_cast<size_t>(Position - held));
  std::memcpy(bytes + Position, data, length);
  Position = end;
  if (Position > Size) Size = Position;
  // Only written bytes count as held; a size set beyond them reads as zeros.
  Buffer.Size_Set(held > end ? held : end);
  out = Result::Success();
}

void MemoryStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  delivered = 0;
  if (length == 0) {
    out = Result::Success();
    return;
  }
  if (Position >= Size) {
    out = Result::Error();
    return;
  }
  uint64_t n = Size - Position;
  if (n > length) n = length;
  // Size may have been set beyond the bytes written; those bytes read as zeros, never past the
  // buffer.
  uint64_t held = Buffer.Size_Get();
  uint64_t fromBuffer = Position < held ? held - Position : 0;
  if (fromBuffer > n) fromBuffer = n;
  if (fromBuffer > 0) std::memcpy(data, Buffer.Data_Get() + Position, static_cast<size_t>(fromBuffer));
  if (n > fromBuffer)
    std::memset(static_cast<unsigned char*>(data) + fromBuffer, 0, static_cast<size_t>(n - fromBuffer));
  Position += n;
  delivered = static_cast<uint32_t>(n);
  out = Result::Success();
}

void MemoryStream::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  ReadAvailable(out, data, length, delivered);
}

void MemoryStream::Size_Set(uint64_t size) {
  Size = size;
  if (Position > Size) Position = Size;
}
