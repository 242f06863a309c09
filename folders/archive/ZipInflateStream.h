#pragma once
// Reads one entry's data from the archive file: stored data is copied, deflated data inflated
// (raw inflate, 32 KiB window), both decrypted first when the entry is encrypted. The entry's
// CRC-32 is computed over the data handed out and compared when its last byte is delivered; a
// wrong password (the check byte of the encryption header), data that ends before the entry's
// size, data longer than it and a CRC mismatch are all "Error in archive" and make every later
// read fail until the stream is begun again. A wrong password that passes the check byte shows as
// damage, which for an encrypted entry is reported as a wrong password too.
#include <zlib.h>

#include <cstdint>

#include "folders/archive/ZipKeys.h"
#include "folders/archive/ZipStreamBase.h"
#include "foundation/String.h"
#include "foundation/ValueBuffer.h"

// Where an entry's data is and what it must turn into.
struct ZipEntryData {
  uint64_t DataOffset = 0;      // in the archive file
  uint64_t CompressedSize = 0;  // the encryption header included
  uint64_t Size = 0;
  bool Compressed = true;       // deflated, else stored
  uint32_t Crc = 0;
  unsigned char CheckByte = 0;  // the last byte of the decrypted encryption header
};

class ZipInflateStream : public ZipStreamBase {
public:
  static const uint32_t BufferSize = InStream::DefaultCopyBufferSize;

  ZipInflateStream() = default;
  ~ZipInflateStream() override;

  void Begin(Result& out, InStream* underlying, const ZipEntryData& entry);
  // An empty password switches decryption off. A non-empty one consumes the encryption header
  // and checks it; a wrong one makes every following read fail.
  void SetPassword(Result& out, const String& password);

  // Exactly length bytes or an error.
  void Read(Result& out, void* data, uint32_t length) override;
  // At most length bytes, cut to what is left of the entry; a read at the end is an error.
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  void Write(Result& out, const void* data, uint32_t length) override;
  uint64_t Position_Get() override { return _delivered; }
  void Position_Set(uint64_t) override {}
  uint64_t Size_Get() override { return _entry.Size; }
  void Size_Set(uint64_t) override {}
  void Close(Result& out) override;

  bool Begun_Get() const { return _begun; }

private:
  enum Refill { RefillData, RefillEnd, RefillNothing, RefillError };

  void Fail(const Result& failure);
  // Data that does not decode: reported as itself, or for an encrypted entry as a wrong password.
  void FailDamaged(const wchar_t* what);
  void ReadCompressed(Result& out, unsigned char* data, uint32_t length);
  // Inflates into target until capacity bytes came out, the deflate stream ended or the data ran
  // out; produced tells how many.
  int Inflate(unsigned char* target, uint32_t capacity, uint32_t& produced);
  // Whether the deflate stream still gives data after the entry's last byte.
  bool HasMoreData();
  void Reset();

  z_stream _z = {};
  ValueBuffer<unsigned char, uint32_t> _output;
  ValueBuffer<unsigned char, uint32_t> _input;
  ZipEntryData _entry;
  uint64_t _delivered = 0;
  uint64_t _compressedLeft = 0;
  uint64_t _compressedRead = 0;
  uint64_t _produced = 0;
  uint32_t _bufferUsed = 0;
  uint32_t _bufferFilled = 0;
  uint32_t _crc = 0;
  bool _begun = false;
  ZipKeys _keys;
  bool _encrypted = false;
  bool _inflateReady = false;
  bool _streamEnded = false;
  bool _dummyGiven = false;
  bool _failed = false;
  Result _failure;
};
