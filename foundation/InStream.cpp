/*
 * Supplies the stream operations that derived classes can share, built on their Read and Write.
 * CopyTo and Read32 go through ReadAvailable, so a stream that can deliver short must override it
 * for its shortfall to be noticed.
 */
#include "foundation/InStream.h"

#include <memory>

void InStream::Close(Result& out) { out = ErrorNotImplemented(L"InStream::Close()"); }

void InStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  Read(out, data, length);
  delivered = out.status == Result::StatusSuccess ? length : 0;
}

void InStream::Read32(Result& out, void* buffer) {
  uint32_t got = 0;
  ReadAvailable(out, buffer, 4, got);
  if (out.status == Result::StatusSuccess && got != 4) out = Result(L"InStream::Read32: the stream ended");
}

void InStream::CopyTo(Result& out, InStream& target, uint64_t count, StreamProgressCallback* progress) {
  out = Result::Success();
  uint32_t chunk = CopyBufferSize < target.CopyBufferSize ? CopyBufferSize : target.CopyBufferSize;
  // A buffer size of 0 on either stream falls back to the default. Copying 150000 bytes with
  // 65536-byte buffers takes chunks of 65536, 65536 and 18928.
  if (chunk == 0) chunk = DefaultCopyBufferSize;
  if (count == 0) return;
  if (count < chunk) chunk = static_cast<uint32_t>(count);
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[chunk]);
  uint64_t done = 0;
  while (done < count) {
    uint64_t left = count - done;
    uint32_t length = left < chunk ? static_cast<uint32_t>(left) : chunk;
    uint32_t got = 0;
    ReadAvailable(out, buffer.get(), length, got);
    if (out.status != Result::StatusSuccess) return;
    // Keeps the write inside the buffer if an override reports more than was asked for.
    if (got > length) got = length;
    if (got > 0) {
      target.Write(out, buffer.get(), got);
      if (out.status != Result::StatusSuccess) return;
      done += got;
      if (progress) progress->AddDone(got);
    }
    if (got < length) {
      // The count is exact: a source that runs out early must not pass for a complete copy.
      out = Result(L"InStream::CopyTo: the source ended before all bytes were read");
      return;
    }
    // The poll also follows the last chunk, so a cancel seen there gives a cancelled result
    // although all bytes were written.
    if (progress && progress->IsCancelled()) {
      out = Result::Cancelled();
      return;
    }
  }
}
