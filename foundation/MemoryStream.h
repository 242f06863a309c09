#pragma once
// A growable in-memory stream. Unlike a file, a read across its end delivers the bytes that are
// there and says so only through ReadAvailable's count: image code hands memory streams to the
// system as IStreams, which report short reads that way.
#include <cstdint>

#include "foundation/InStream.h"
#include "foundation/ValueBuffer.h"

class MemoryStream : public InStream {
public:
  MemoryStream() = default;

  // Always succeeds (running out of memory ends the program).
  void Write(Result& out, const void* data, uint32_t length) override;
  // Success with min(length, Size - Position) bytes; the plain error result at or past the end.
  void Read(Result& out, void* data, uint32_t length) override;
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  uint64_t Position_Get() override { return Position; }
  // Clamped to the size.
  void Position_Set(uint64_t position) override { Position = position < Size ? position : Size; }
  uint64_t Size_Get() override { return Size; }
  // Pulls the position back to a smaller size; the bytes kept in memory are not changed.
  void Size_Set(uint64_t size) override;

  // The bytes held (Size_Get of them are the stream's content as far as they were written).
  const unsigned char* Data_Get() const { return Buffer.Data_Get(); }

  uint64_t Position = 0;
  uint64_t Size = 0;
  ValueBuffer<unsigned char, unsigned long long> Buffer;
};
