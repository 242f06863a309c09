#pragma once
// The one stream abstraction of the system: files, memory, text views and the folder model's file
// streams all derive from InStream, so any two streams can be copied into each other with CopyTo.
#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "foundation/ProgressCallback.h"
#include "foundation/Result.h"

class InStream : public Object {
public:
  static const uint32_t DefaultCopyBufferSize = 0x10000;

  InStream() = default;
  InStream(const InStream&) = delete;
  InStream& operator=(const InStream&) = delete;

  virtual void Write(Result& out, const void* data, uint32_t length) = 0;
  // Delivers exactly length bytes or reports an error. A memory stream is the one exception: a
  // read across its end delivers fewer bytes; callers that need the count use ReadAvailable.
  virtual void Read(Result& out, void* data, uint32_t length) = 0;
  virtual uint64_t Position_Get() = 0;
  virtual void Position_Set(uint64_t position) = 0;
  virtual uint64_t Size_Get() = 0;
  virtual void Size_Set(uint64_t size) = 0;
  // The stream's modification time; 0 (no time) unless the stream has one.
  virtual DateTime Time_Get() { return DateTime(); }
  virtual void Close(Result& out);

  // A read that also tells how many bytes it delivered. Streams whose Read is all-or-error keep
  // this form (length on success, 0 on failure); a stream that can deliver fewer bytes overrides
  // it with the real count.
  virtual void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered);

  // Copies count bytes from this stream's position into target, in chunks of the smaller of the
  // two CopyBufferSizes. Only the bytes actually read are written; a source that ends before count
  // bytes is an error. Progress is added after every chunk and a cancel is polled there. Virtual
  // for streams that can only hand their data over whole (a RAR entry is extracted in one pass).
  virtual void CopyTo(Result& out, InStream& target, uint64_t count, StreamProgressCallback* progress);

  // Exactly 4 bytes into buffer; fewer is an error.
  void Read32(Result& out, void* buffer);

  // Not owned. Text streams take their parent's at construction.
  IProgressCallback* ProgressCallback = nullptr;
  uint32_t CopyBufferSize = DefaultCopyBufferSize;
};
