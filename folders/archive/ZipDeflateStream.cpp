/*
 * Compresses one archive entry at a time through a single output buffer. Write feeds zlib, Flush
 * hands the buffer to the underlying stream whenever it is full, and Close lets Finish end the
 * deflate stream before it publishes the CRC and both sizes. The first failure is kept by Fail,
 * answers every later Write and stops Close from writing more. Begin must precede Write, and the
 * underlying stream must not be repositioned by others until Close, because its position is set
 * just once.
 */
#include "folders/archive/ZipDeflateStream.h"

#include "folders/archive/ZipRecords.h"

namespace {

const wchar_t TooLarge[] = L"an entry of 4 GiB or more needs ZIP64, which is not supported";

}  // namespace

// Frees zlib's state but writes nothing: bytes still pending are lost unless Close ran before.
ZipDeflateStream::~ZipDeflateStream() {
  if (_initialised) deflateEnd(&_z);
}

void ZipDeflateStream::Begin(Result& out, InStream* underlying, uint64_t position) {
  Result ignored;
  // Closing first completes an entry that is still open, while _underlying is still its stream.
  // The results are zeroed afterwards because Close fills them.
  Close(ignored);
  ResultCrc = ResultSize = ResultCompressedSize = 0;
  _underlying = underlying;
  _start = position;
  _underlying->Position_Set(position);
  _output.Reserve(BufferSize);
  _z = z_stream();
  // The negative window size selects raw deflate without zlib's header and trailer; 15 bits give
  // the 32 KiB window.
  if (deflateInit2(&_z, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    out = ErrorInArchive(L"the compressor could not be started");
    Reset();
    return;
  }
  _initialised = true;
  _active = true;
  out = Result::Success();
}

void ZipDeflateStream::Read(Result& out, void*, uint32_t) { out = ErrorNotImplemented(L"ZipDeflateStream::Read"); }

void ZipDeflateStream::Fail(const Result& failure) {
  if (_failed) return;
  _failed = true;
  _failure = failure;
}

void ZipDeflateStream::Flush(Result& out) {
  out = Result::Success();
  if (_pending == 0) return;
  // The sum is made in 64 bits, since a 32-bit one could wrap and pass the test. It is tested
  // before writing, so _outCount cannot overflow.
  if (static_cast<uint64_t>(_outCount) + _pending > ZipFormat::MaxPlainValue) {
    out = ErrorInArchive(TooLarge);
    return;
  }
  _underlying->Write(out, _output.Data_Get(), _pending);
  if (out.status != Result::StatusSuccess) return;
  _outCount += _pending;
  _pending = 0;
}

void ZipDeflateStream::Write(Result& out, const void* data, uint32_t length) {
  if (!_active) {
    out = ErrorObjectNotCreated(L"ZipDeflateStream::Write");
    return;
  }
  if (_failed) {
    out = _failure;
    return;
  }
  if (static_cast<uint64_t>(_inCount) + length > ZipFormat::MaxPlainValue) {
    Fail(ErrorInArchive(TooLarge));
    out = _failure;
    return;
  }
  _inCount += length;
  _crc = static_cast<uint32_t>(crc32(_crc, static_cast<const Bytef*>(data), length));
  _z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  _z.avail_in = length;
  while (_z.avail_in > 0) {
    // A partly filled buffer is kept for the next Write, so small writes are gathered. Flushing a
    // full one guarantees deflate some output space.
    if (_pending == BufferSize) {
      Flush(out);
      if (out.status != Result::StatusSuccess) {
        Fail(out);
        return;
      }
    }
    _z.next_out = _output.Data_Get() + _pending;
    _z.avail_out = BufferSize - _pending;
    int rc = deflate(&_z, Z_NO_FLUSH);
    // With 100 bytes pending and 40 more produced, avail_out ends at BufferSize - 140, so _pending
    // becomes 140.
    _pending = BufferSize - _z.avail_out;
    if (rc != Z_OK) {
      Fail(ErrorInArchive(L"the compressor failed"));
      out = _failure;
      return;
    }
  }
  out = Result::Success();
}

void ZipDeflateStream::Finish(Result& out) {
  _z.next_in = nullptr;
  _z.avail_in = 0;
  for (;;) {
    if (_pending == BufferSize) {
      Flush(out);
      if (out.status != Result::StatusSuccess) return;
    }
    _z.next_out = _output.Data_Get() + _pending;
    _z.avail_out = BufferSize - _pending;
    int rc = deflate(&_z, Z_FINISH);
    _pending = BufferSize - _z.avail_out;
    if (rc == Z_STREAM_END) break;
    // Without new input, Z_OK and Z_BUF_ERROR mean that the output space ran out; the next round
    // flushes and continues until Z_STREAM_END.
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      out = ErrorInArchive(L"the compressor failed");
      return;
    }
  }
  Flush(out);
}

void ZipDeflateStream::Close(Result& out) {
  out = Result::Success();
  if (_initialised) {
    if (!_failed) {
      Result finished;
      Finish(finished);
      if (finished.status != Result::StatusSuccess) Fail(finished);
    }
    deflateEnd(&_z);
    _initialised = false;
    // Must be copied before Reset clears the counters. Reset leaves the public results alone, so
    // they can be read after Close.
    ResultCrc = _crc;
    ResultSize = _inCount;
    ResultCompressedSize = _outCount;
    if (_failed) out = _failure;
  }
  Reset();
}

void ZipDeflateStream::Reset() {
  if (_initialised) deflateEnd(&_z);
  _initialised = false;
  _active = false;
  _failed = false;
  _failure = Result::Success();
  _z = z_stream();
  _inCount = _crc = _pending = _outCount = 0;
  _start = 0;
  _underlying = nullptr;
}
