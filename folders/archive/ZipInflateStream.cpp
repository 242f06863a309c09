/*
 * Delivers the plain bytes of one archive entry. Read calls ReadAvailable, which takes stored data
 * straight from the archive or goes through ReadCompressed to Inflate, the place where compressed
 * input is fetched, decrypted and unpacked. _compressedLeft keeps the reads inside the entry's
 * data, and _delivered decides when the final checks run. Begin comes first, then SetPassword for
 * an encrypted entry, before any read, as it consumes the bytes in front of the data. Nobody else
 * may move the underlying stream meanwhile.
 */
#include "folders/archive/ZipInflateStream.h"

#include <cstring>

namespace {

const wchar_t ReadName[] = L"ZipInflateStream::Read";

}  // namespace

ZipInflateStream::~ZipInflateStream() {
  if (_inflateReady) inflateEnd(&_z);
}

void ZipInflateStream::Begin(Result& out, InStream* underlying, const ZipEntryData& entry) {
  Result ignored;
  // Close wipes the keys and any kept failure, so a password has to be set again after each Begin.
  Close(ignored);
  _entry = entry;
  _underlying = underlying;
  _underlying->Position_Set(entry.DataOffset);
  _output.Reserve(BufferSize);
  _input.Reserve(BufferSize);
  _compressedLeft = entry.CompressedSize;
  _begun = true;
  if (entry.Compressed) {
    _z = z_stream();
    if (inflateInit2(&_z, -15) != Z_OK) {
      // Reset also clears _begun, so later reads report a stream that was not begun.
      Reset();
      out = ErrorInArchive(L"the decompressor could not be started");
      return;
    }
    _inflateReady = true;
  }
  out = Result::Success();
}

void ZipInflateStream::Fail(const Result& failure) {
  // The first failure wins: a read error kept by Inflate is not replaced by the damage report its
  // callers make afterwards.
  if (_failed) return;
  _failed = true;
  _failure = failure;
}

void ZipInflateStream::FailDamaged(const wchar_t* what) {
  // One wrong password in 256 gets past the check byte and turns the data into noise, which then
  // fails here: for an encrypted entry the password is the likelier cause.
  Fail(ErrorInArchive(_encrypted ? L"wrong password, or the entry's data is damaged" : what));
}

void ZipInflateStream::SetPassword(Result& out, const String& password) {
  if (!_begun) {
    out = ErrorObjectNotCreated(L"ZipInflateStream::SetPassword");
    return;
  }
  if (_failed) {
    out = _failure;
    return;
  }
  StringA bytes;
  bytes.AssignFromWide(password.Ptr());
  _encrypted = !bytes.IsEmpty();
  out = Result::Success();
  if (!_encrypted) return;
  unsigned char header[ZipKeys::HeaderSize];
  // CompressedSize counts the header too: of 112 bytes, 100 remain for the data once the 12 are
  // taken.
  if (_compressedLeft < ZipKeys::HeaderSize) {
    Fail(ErrorInArchive(L"the encrypted entry is shorter than its encryption header"));
    out = _failure;
    return;
  }
  _underlying->Read(out, header, ZipKeys::HeaderSize);
  if (out.status != Result::StatusSuccess) {
    Fail(out);
    return;
  }
  _compressedRead += ZipKeys::HeaderSize;
  _compressedLeft -= ZipKeys::HeaderSize;
  _keys.Init(bytes.Ptr(), bytes.Length_Get());
  // All 12 bytes must pass through Decrypt although only the last is compared, because each one
  // advances the keys to the state the entry's data starts with.
  _keys.Decrypt(header, ZipKeys::HeaderSize);
  if (header[ZipKeys::HeaderSize - 1] != _entry.CheckByte) {
    Fail(ErrorInArchive(L"wrong password"));
    out = _failure;
  }
}

void ZipInflateStream::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  ReadAvailable(out, data, length, delivered);
  // With 10 bytes left, a Read of 16 puts those 10 into data and then reports an error. The
  // position has moved on all the same, so the call cannot simply be repeated.
  if (out.status == Result::StatusSuccess && delivered != length)
    out = ErrorInArchive(L"ZipInflateStream::Read: read past the end of the entry");
}

void ZipInflateStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  delivered = 0;
  if (!_begun) {
    out = ErrorObjectNotCreated(ReadName);
    return;
  }
  if (_failed) {
    out = _failure;
    return;
  }
  uint64_t left = _entry.Size - _delivered;
  // Reading at the end is an error that is not kept through Fail. An entry of size 0 gives it on
  // the first read.
  if (_delivered >= _entry.Size || length == 0) {
    out = ErrorInArchive(ReadName);
    return;
  }
  // Never more than left, so _delivered cannot pass the entry's size and the subtraction above
  // cannot wrap. The cast is taken only when left is below a 32-bit length.
  uint32_t n = left < length ? static_cast<uint32_t>(left) : length;
  unsigned char* target = static_cast<unsigned char*>(data);
  if (_entry.Compressed) {
    ReadCompressed(out, target, n);
    if (out.status != Result::StatusSuccess) return;
  } else {
    if (n > _compressedLeft) {
      Fail(ErrorInArchive(L"the stored data is shorter than the entry"));
      out = _failure;
      return;
    }
    _underlying->Read(out, target, n);
    if (out.status != Result::StatusSuccess) {
      Fail(out);
      return;
    }
    _compressedLeft -= n;
    _compressedRead += n;
    if (_encrypted) _keys.Decrypt(target, n);
  }
  // Runs over the plain data, after decryption and inflation, in the order of delivery.
  _crc = static_cast<uint32_t>(crc32(_crc, target, n));
  _delivered += n;
  // The checks can run only with the last byte. When one fails, delivered stays 0 although the
  // bytes are already in the caller's memory, so the caller must discard what it received earlier
  // as well.
  if (_delivered == _entry.Size) {
    if (_entry.Compressed && HasMoreData()) {
      FailDamaged(L"the entry's data is longer than its recorded size");
      out = _failure;
      return;
    }
    if (_crc != _entry.Crc) {
      FailDamaged(L"CRC error: the entry's data is damaged");
      out = _failure;
      return;
    }
  }
  delivered = n;
  out = Result::Success();
}

// Empties what is left in _output first and refills only when nothing remains. If 10 bytes are
// wanted and a refill gives 300, 290 wait there for the next call.
void ZipInflateStream::ReadCompressed(Result& out, unsigned char* data, uint32_t length) {
  uint32_t copied = 0;
  while (copied < length) {
    if (_bufferUsed == _bufferFilled) {
      uint32_t want = length - copied;
      // A large read is inflated straight into the reader's memory; small ones go through the
      // buffer so that zlib is not called for each of them.
      uint32_t produced = 0;
      int code;
      if (want >= BufferSize / 2) {
        code = Inflate(data + copied, want, produced);
      } else {
        // Inflate writes its count directly into _bufferFilled, so _bufferUsed has to restart at 0
        // with it; otherwise the two would not describe the same contents.
        _bufferUsed = 0;
        code = Inflate(_output.Data_Get(), BufferSize, _bufferFilled);
      }
      if (code == RefillError) {
        // A failed read of the archive was kept by Inflate and stays the reason.
        FailDamaged(L"the compressed data is damaged");
        out = _failure;
        return;
      }
      copied += produced;
      // Only the direct path sets produced. It leaves the buffer empty, so without this jump the
      // test below would take its success for the end of the data.
      if (produced > 0) continue;
      if (_bufferUsed == _bufferFilled) {
        // Nothing more comes out, yet the entry's size is not reached.
        FailDamaged(L"the compressed data ends before the entry's size");
        out = _failure;
        return;
      }
    }
    uint32_t take = _bufferFilled - _bufferUsed;
    if (take > length - copied) take = length - copied;
    std::memcpy(data + copied, _output.Data_Get() + _bufferUsed, take);
    _bufferUsed += take;
    copied += take;
  }
  out = Result::Success();
}

// Called when the last byte was delivered. Bytes left in the buffer are surplus; otherwise one
// more Inflate is tried, which may overwrite the buffer because it is used up. An error there
// counts as no more data and leaves the verdict to the CRC comparison.
bool ZipInflateStream::HasMoreData() {
  if (_bufferUsed < _bufferFilled) return true;
  if (_streamEnded || !_inflateReady) return false;
  _bufferUsed = 0;
  int code = Inflate(_output.Data_Get(), BufferSize, _bufferFilled);
  return code != RefillError && _bufferFilled > 0;
}

int ZipInflateStream::Inflate(unsigned char* target, uint32_t capacity, uint32_t& produced) {
  produced = 0;
  if (!_begun || !_inflateReady || _streamEnded) return RefillNothing;
  unsigned char* in = _input.Data_Get();
  while (produced < capacity) {
    // Input is fetched only when zlib has used up the last piece, since next_in points into _input
    // between calls.
    if (_z.avail_in == 0) {
      if (_compressedLeft > 0) {
        uint32_t piece = _compressedLeft < BufferSize ? static_cast<uint32_t>(_compressedLeft) : BufferSize;
        Result read;
        _underlying->Read(read, in, piece);
        if (read.status != Result::StatusSuccess) {
          Fail(read);
          return RefillError;
        }
        _compressedRead += piece;
        _compressedLeft -= piece;
        // Each piece is decrypted once and in archive order, as the keys depend on all the bytes
        // before it.
        if (_encrypted) _keys.Decrypt(in, piece);
        _z.next_in = in;
        _z.avail_in = piece;
      } else if (!_dummyGiven) {
        // Raw inflate may want one byte beyond the data to see the end of the last block.
        _dummyGiven = true;
        in[0] = 0;
        _z.next_in = in;
        _z.avail_in = 1;
      } else {
        break;
      }
    }
    _z.next_out = target + produced;
    _z.avail_out = capacity - produced;
    int rc = inflate(&_z, Z_NO_FLUSH);
    produced = capacity - _z.avail_out;
    if (rc == Z_STREAM_END) {
      _streamEnded = true;
      break;
    }
    if (rc == Z_BUF_ERROR) break;  // no progress possible: the input ran out
    if (rc != Z_OK) return RefillError;  // raw data never asks for a dictionary
  }
  _produced += produced;
  // The callers tell only RefillError apart and otherwise go by the count in produced.
  if (produced > 0) return _streamEnded ? RefillEnd : RefillData;
  if (_streamEnded) return RefillEnd;
  return RefillNothing;
}

void ZipInflateStream::Write(Result& out, const void*, uint32_t) {
  out = ErrorNotImplemented(L"ZipInflateStream::Write");
}

// Checks nothing: an entry that was read only in part closes with success and without a CRC
// comparison.
void ZipInflateStream::Close(Result& out) {
  Reset();
  out = Result::Success();
}

// The two buffers keep their memory for the next entry.
void ZipInflateStream::Reset() {
  if (_inflateReady) inflateEnd(&_z);
  _inflateReady = false;
  _z = z_stream();
  _entry = ZipEntryData();
  _delivered = _compressedLeft = _compressedRead = _produced = 0;
  _bufferUsed = _bufferFilled = 0;
  _crc = 0;
  _begun = false;
  _keys = ZipKeys();
  _encrypted = false;
  _streamEnded = false;
  _dummyGiven = false;
  _failed = false;
  _failure = Result::Success();
  _underlying = nullptr;
}
