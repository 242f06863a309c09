#pragma once
// Compresses what is written into raw deflate data (level 9, 32 KiB window) appended to another
// stream at a given position, counting the CRC-32 and both sizes that go into the entry's headers.
// Closing always finishes the deflate stream, also for an entry into which nothing was written,
// so the entry's complete compressed data follows its name; the first failure (a write error of
// the underlying stream, a full disk, an entry too large for the format) is kept and returned by
// Close as well, so it reaches whoever ends the modification.
#include <zlib.h>

#include <cstdint>

#include "folders/archive/ZipStreamBase.h"
#include "foundation/ValueBuffer.h"

class ZipDeflateStream : public ZipStreamBase {
public:
  static const uint32_t BufferSize = InStream::DefaultCopyBufferSize;

  ZipDeflateStream() = default;
  ~ZipDeflateStream() override;

  // Starts a compressed entry at position of underlying.
  void Begin(Result& out, InStream* underlying, uint64_t position);

  // Any length: larger writes are compressed piece by piece.
  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  uint64_t Position_Get() override { return 0; }
  void Position_Set(uint64_t) override {}
  uint64_t Size_Get() override { return _outCount; }
  void Size_Set(uint64_t) override {}
  // Finishes the compression, records the results and returns to inactive. The result is the
  // first failure of this entry's compression, or success.
  void Close(Result& out) override;

  bool Active_Get() const { return _active; }

  // The results of the last Close.
  uint32_t ResultCrc = 0;
  uint32_t ResultSize = 0;
  uint32_t ResultCompressedSize = 0;

  const int Level = 9;

private:
  void Fail(const Result& failure);
  void Flush(Result& out);
  void Finish(Result& out);
  void Reset();

  uint64_t _start = 0;
  ValueBuffer<unsigned char, uint32_t> _output;
  z_stream _z = {};
  bool _initialised = false;
  bool _active = false;
  bool _failed = false;
  Result _failure;
  uint32_t _inCount = 0;
  uint32_t _crc = 0;
  uint32_t _pending = 0;
  uint32_t _outCount = 0;
};
